#pragma once

#include "engine/base/math/math.h"

#include <optional>

namespace qeld {

class GroundData;

struct BlockHit {
    engine::Vec3i block;
    engine::Vec3 point; // in grid coordinates: cell centres at whole x and y, z as a depth
};

// The first block that a ray from the world hits, looking no deeper than just above `maxDepth`.
// `sceneScale` takes the farm's local space to the world. Nothing is generated.
std::optional<BlockHit> RaycastBlocks(const GroundData& ground, const engine::Ray& ray,
                                      const engine::Mat4& sceneScale, int maxDepth);

} // namespace qeld
