/*
 * Converts between grid blocks and local positions, and answers questions about the ground's
 * shape. Local x runs against grid x, and depth grows as local z falls. Column lookups read the
 * snapshot's cell depths, while the ball test asks the ground data block by block and keeps the
 * deepest contact. The functions hold no state.
 */
#include "render/effects/blocks/block_space.h"

#include "sim/render_package.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float HALF_BLOCK = 0.5f;
constexpr float MIN_DISTANCE = 1e-4f;

// Out through the nearest face; on equal gaps x comes before y, and y before z.
VoxelContact ContactFromInside(Vec3 fromBlockCenter, float radius) {
    const Vec3 gaps = HALF_BLOCK - glm::abs(fromBlockCenter);
    const int axis = gaps.x <= gaps.y && gaps.x <= gaps.z ? 0 : gaps.y <= gaps.z ? 1 : 2;
    Vec3 normal(0);
    normal[axis] = fromBlockCenter[axis] >= 0 ? 1 : -1;
    // The ball has to travel the gap and its own radius to be clear of the face. At (0.4, 0, 0)
    // with radius 0.25 that is 0.1 + 0.25 = 0.35 along +x.
    return {gaps[axis] + radius, normal};
}

// The penetration is not positive when they do not touch.
VoxelContact ContactWithBlock(Vec3 fromBlockCenter, float radius) {
    // Clamping gives the block's nearest point to the ball's centre. At (0.7, 0, 0) with radius
    // 0.25 the distance is 0.2 and the penetration 0.05.
    const Vec3 fromSurface = fromBlockCenter - glm::clamp(fromBlockCenter, -HALF_BLOCK, HALF_BLOCK);
    const float distance = glm::length(fromSurface);
    // With the centre inside or on the surface there is no length to divide by, so the normal has
    // to come from the nearest face.
    if (distance <= MIN_DISTANCE)
        return ContactFromInside(fromBlockCenter, radius);
    return {radius - distance, fromSurface / distance};
}

} // namespace

// x and y are centred on whole numbers, but a block at depth d reaches from z = -d down to -(d +
// 1), hence rounding for two axes and floor for the third. (-3.2, 4.4, -2.5) lies in block (3, 4,
// 2).
Vec3i LocalToVoxelBlock(Vec3 localPosition) {
    return {RoundToInt(-localPosition.x), RoundToInt(localPosition.y), FloorToInt(-localPosition.z)};
}

Vec3 BlockCenterLocalPosition(Vec3i block) {
    return Vec3(-block.x, block.y, -block.z) - Vec3(0, 0, HALF_BLOCK);
}

Vec3 BlockAboveColumnLocalPosition(const RenderPackage& package, Vec2i column) {
    return BlockCenterLocalPosition(Vec3i(column, ColumnDepth(package, column).value_or(0) - 1));
}

std::optional<int> ColumnDepth(const RenderPackage& package, Vec2i column) {
    const Vec2i size = package.groundData.sizexy;
    const bool isInside = column.x >= 0 && column.x < size.x && column.y >= 0 && column.y < size.y;
    // A depth list that does not fit the grid's size counts as no answer, so the index below stays
    // in range.
    if (!isInside || std::ssize(package.cellDepths) != size.x * size.y)
        return std::nullopt;
    return package.cellDepths[static_cast<size_t>(column.x + column.y * size.x)];
}

Vec2 CalculateDownhillDirection(const RenderPackage& package, Vec2i column) {
    const std::optional<int> depth = ColumnDepth(package, column);
    if (!depth)
        return Vec2(0);
    Vec2 sum(0);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            // A smaller depth means higher ground. A neighbour outside the grid takes this
            // column's own depth and so is not uphill. If only the neighbour at (1, 0) is higher,
            // the other seven add up to (-1, 0), and so does its own share, which gives (-1, 0).
            const bool isUphill = ColumnDepth(package, column + Vec2i(dx, dy)).value_or(*depth) < *depth;
            sum += glm::normalize(Vec2(dx, dy)) * (isUphill ? -1.f : 1.f);
        }
    }
    return glm::length(sum) > MIN_DISTANCE ? glm::normalize(sum) : Vec2(0);
}

std::optional<VoxelContact> TryGetSphereVoxelCollision(Vec3 center, float radius,
                                                       const GroundData& groundData) {
    // Only the blocks that the ball's bounding box overlaps: eight at most for a whole block.
    const Vec3 reach(-radius, radius, -radius);
    const Vec3i first = LocalToVoxelBlock(center - reach);
    const Vec3i last = LocalToVoxelBlock(center + reach);

    VoxelContact deepest{0, Vec3(0)};
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y) {
            for (int depth = first.z; depth <= last.z; ++depth) {
                if (!groundData.IsBlockPresent({x, y, depth}))
                    continue;
                const VoxelContact contact =
                    ContactWithBlock(center - BlockCenterLocalPosition({x, y, depth}), radius);
                // Starting from 0 and comparing strictly leaves out blocks that are merely
                // touched.
                if (contact.penetration > deepest.penetration)
                    deepest = contact;
            }
        }
    }
    return deepest.penetration > 0 ? std::optional(deepest) : std::nullopt;
}

} // namespace qeld
