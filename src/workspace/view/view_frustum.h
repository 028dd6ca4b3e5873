// Boxes and heights of the farm as it is drawn, in its own space, where z is minus the depth.
#pragma once

#include "engine/base/math/math.h"

namespace qeld::ViewFrustum {

// The lowest height that shows through the fog.
inline float FogFloor(float fogHeight, float fogFade, float renderHeightOffset) {
    return fogHeight - fogFade - renderHeightOffset;
}

// The height above which nothing is drawn; `maxRenderHeight` is the same in the world.
float DrawnTop(const engine::Mat4& sceneToWorld, float maxRenderHeight);

// That height, kept between the farm's lowest and highest surface.
inline float FramedTop(int minDepth, int maxDepth, float drawnTop) {
    return engine::Clamp(drawnTop, static_cast<float>(-maxDepth), static_cast<float>(-minDepth));
}

// The grid seen from above, out to the edges of its cells.
engine::Rect Footprint(engine::Vec2i size);

// The farm from its highest surface down to the floor.
engine::Bounds Column(engine::Vec2i size, int minDepth, float floor);

} // namespace qeld::ViewFrustum
