/*
 * Derives the farm's extents in its own space, the column standing on the same footprint that
 * callers can ask for.
 */
#include "workspace/view/view_frustum.h"

#include "sim/grid/grid_manager.h"

namespace qeld::ViewFrustum {

using engine::Vec2;
using engine::Vec3;

float DrawnTop(const engine::Mat4& sceneToWorld, float maxRenderHeight) {
    // Measured over the scene's origin, since in a tilted scene the local height would vary across
    // the plane.
    return engine::TransformPoint(glm::inverse(sceneToWorld), Vec3(Vec2(sceneToWorld[3]), maxRenderHeight)).z;
}

engine::Rect Footprint(engine::Vec2i size) {
    // Halfway to the last cell, which takes the first to lie at zero.
    const Vec2 center = Vec2(GridManager::CellToLocal(engine::Vec3i(size - 1, 0))) / 2.0f;
    return engine::Rect::FromSize(center - Vec2(size) / 2.0f, size);
}

engine::Bounds Column(engine::Vec2i size, int minDepth, float floor) {
    const engine::Rect footprint = Footprint(size);
    const auto top = static_cast<float>(-minDepth);
    // A floor above the surface drops to it, so the box goes flat, not inside out: depth 2 and
    // floor 5 give -2 for both.
    return {Vec3(footprint.min, std::min(floor, top)), Vec3(footprint.max, top)};
}

} // namespace qeld::ViewFrustum
