#pragma once

#include "engine/base/math/math.h"
#include "engine/gfx/draw_list.h"

#include <span>

namespace qeld {

// Where the effects of one farm draw themselves this frame.
struct EffectFrame {
    static constexpr size_t MAX_INSTANCES_PER_DRAW = 1023;

    engine::DrawList& draws;
    // From the farm's local space to the world.
    engine::Mat4 sceneTransform{1};
    int layer = 0;
    const engine::PropertyBlock* fogProperties = nullptr;

    // The world matrix of something at a farm-local place.
    engine::Mat4 Place(engine::Vec3 localPosition, engine::Quat rotation, float scale) const;

    // `colors` is empty or holds one colour per transform.
    void DrawInstanced(const engine::MeshPtr& mesh, const engine::MaterialPtr& material,
                       std::span<const engine::Mat4> transforms,
                       std::span<const engine::Color> colors = {}) const;
};

} // namespace qeld
