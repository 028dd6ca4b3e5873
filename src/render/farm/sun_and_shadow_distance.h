#pragma once

#include "engine/gfx/view.h"

#include <optional>
#include <span>

// How far the farm camera's sun shadows reach, and the sun turned onto the farm's fixed sun.
namespace qeld {

struct ShadowDistanceInput {
    // How many levels the farm has been raised, eased.
    float heightOffset = 0;
    int maxDepth = 0;
    float fogHeight = 0;
    float fogFade = 0;
    float sceneScale = 1;
    bool farmCoversHalfTheScreen = false;
};

constexpr float BASE_SHADOW_DISTANCE = 13;
constexpr float MAX_SUN_SNAP_DEGREES = 5;

// From the deepest level in view when the farm fills the screen, else from the fog.
float ShadowDistance(const ShadowDistanceInput& input);

// Whether the farm's outer corners cover more than half of the view. `cellDepths` at x + y * width, or
// `averageDepth` for them all when there are too few. A corner at or behind the camera counts as covering.
bool FarmCoversMoreThanHalf(const engine::View& view, const engine::Mat4& sceneTransform, engine::Vec2i size,
                            std::span<const int> cellDepths, float averageDepth);

// The sun's rotation that points its light along `towardSunGrid` (grid space is farm space with x negated),
// or `authored` itself when it is more than MAX_SUN_SNAP_DEGREES away.
engine::Quat SnapSun(engine::Quat authored, const engine::Mat4& sceneTransform, engine::Vec3 towardSunGrid);

} // namespace qeld
