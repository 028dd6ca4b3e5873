#pragma once

#include "engine/base/math/color.h"
#include "engine/gfx/view.h"
#include "render/shadows/cache/draw_on.h"

#include <limits>
#include <optional>
#include <string_view>

namespace qeld {

// The graphics options that the farm's drawing follows.
struct FarmQuality {
    bool gridShadows = true;
    bool shadowsHigh = false;
    // Of the sun-shadow cache: above 3 draws it finer.
    int shadowCacheResolution = 2;
    GridShadowDrawOn shadowCacheOn = GridShadowDrawOn::Cpu;
    bool tracedGrass = true;
    // A name that ends in "low", "medium" or neither.
    std::string_view meshTier = "low";
};

// Everything outside the snapshot that one frame of a farm depends on.
struct FarmFrame {
    // From farm space to the world.
    engine::Mat4 sceneTransform{1};
    // How many levels the farm has been raised to keep its dug part in view.
    float heightOffset = 0;
    std::optional<engine::View> view;
    float zoom = std::numeric_limits<float>::infinity();
    int layer = 0;
    // In seconds.
    double time = 0;
    float deltaTime = 0;
    // Seconds since the game started, whatever the clock of the farm does.
    double realTime = 0;
    engine::Color fogColor;
    std::optional<engine::Vec3i> hoveredBlock;
    // In the world.
    std::optional<engine::Bounds> piggyBankBounds;
    FarmQuality quality;
};

} // namespace qeld
