#pragma once

#include "core/mesh_id.h"
#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

#include <string>

namespace qeld {

enum class VFXType {
    dust,
    light_dust,
    hit,
    coins,
    water,
    hearts,
    stars,
    explosion,
    text_popup,
    print_sign,
    moving_mesh_piggy,
    block_break,
    falling_bamboo,
    explosion_low_smoke,
};

// A request for one visual effect, made by the rules and played by the view.
struct VFXCall {
    VFXType effect = VFXType::dust;
    engine::Vec3 localPos{0}; // in the farm's local space
    bool changeColor = false; // tint the effect with `color`
    engine::Color color{0, 0, 0, 0};
    MeshId mesh{};              // the flying item of moving_mesh_piggy
    std::u16string text{};      // of print_sign and text_popup
    float lifetime = 0;         // seconds, of block_break
    float crumblePushAngle = 0; // degrees about the vertical axis, of explosion
};

} // namespace qeld
