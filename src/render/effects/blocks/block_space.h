// Between the blocks of the underground, at (x, y, depth), and the farm's local space.
#pragma once

#include "engine/base/math/math.h"

#include <optional>

namespace qeld {

class GroundData;
struct RenderPackage;

engine::Vec3i LocalToVoxelBlock(engine::Vec3 localPosition);
engine::Vec3 BlockCenterLocalPosition(engine::Vec3i block);

// The depth of a column's top block. None outside the grid, which does not wrap here.
std::optional<int> ColumnDepth(const RenderPackage& package, engine::Vec2i column);

// The middle of the block just above a column's top, inside the grid.
engine::Vec3 BlockAboveColumnLocalPosition(const RenderPackage& package, engine::Vec2i column);

// Towards the deeper neighbours and over the farm's edge, in grid axes. Zero on level ground.
engine::Vec2 CalculateDownhillDirection(const RenderPackage& package, engine::Vec2i column);

struct VoxelContact {
    float penetration;
    engine::Vec3 normal;
};

// The deepest contact of a ball with the solid blocks around it.
std::optional<VoxelContact> TryGetSphereVoxelCollision(engine::Vec3 center, float radius,
                                                       const GroundData& groundData);

} // namespace qeld
