/*
 * Looks for ore in the position lists that the chunks carry, instead of scanning their blocks.
 * Both public searches hand their own distance measure to FindClosestOre, which fetches the chunks
 * in range from the grid and checks each listed position against the present ground.
 */
#include "sim/grid/ore_search.h"

#include "content/catalogue/ground_so.h"
#include "sim/grid/grid_manager.h"

#include <cmath>

namespace qeld {
namespace {

constexpr int MAX_PROSPECT_RANGE = 32;
// Two chunks either way. The division rounds down, so a range that is no multiple of 16 would
// leave its outermost levels unsearched.
constexpr int CHUNKS_IN_RANGE = MAX_PROSPECT_RANGE / GroundData::CHUNK_EXTENT;

// The list may name blocks since dug out or replaced. Presence is tested first, so the ground of
// an absent block is not looked at.
bool StillHolds(const GroundData::Chunk& chunk, engine::Vec3i pos, std::string_view ore) {
    return chunk.IsBlockPresent(pos) && chunk.GroundAt(pos).groundSo->objectName == ore;
}

template <class DistanceFunction>
std::optional<engine::Vec3i> FindClosestOre(GridManager& grid, engine::Vec3i from, std::string_view ore,
                                            DistanceFunction distanceTo) {
    std::optional<engine::Vec3i> closest;
    float closestDistance = 0;

    const int ownChunk = GroundData::ChunkIndexOf(from.z);
    // From level 40, in chunk 2, this covers chunks 0 to 4, which are levels 0 to 79. Chunks above
    // level 0 are skipped.
    for (int index = std::max(ownChunk - CHUNKS_IN_RANGE, 0); index <= ownChunk + CHUNKS_IN_RANGE; ++index) {
        const auto chunk = grid.ChunkAt(index * GroundData::CHUNK_EXTENT);
        const auto listed = chunk->oreCache.find(ore);
        if (listed == chunk->oreCache.end())
            continue;
        for (engine::Vec3i pos : listed->second) {
            if (!StillHolds(*chunk, pos, ore))
                continue;
            const float distance = distanceTo(pos);
            // A distance of exactly 32 still counts. The strict comparison keeps the first of
            // equally near blocks.
            if (distance <= MAX_PROSPECT_RANGE && (!closest || distance < closestDistance)) {
                closest = pos;
                closestDistance = distance;
            }
        }
    }
    return closest;
}

} // namespace

std::optional<engine::Vec3i> FindClosestOreHamiltonDistance(GridManager& grid, engine::Vec3i from,
                                                            std::string_view ore) {
    return FindClosestOre(grid, from, ore, [&](engine::Vec3i to) {
        // Measured from the top of the ore's column, not from `from.z`: two cells away, at level
        // 12 under a top at 5, the distance is 2 + 7 = 9.
        const int levelsToDig = to.z - grid.CellAt({to.x, to.y}).depth;
        return static_cast<float>(std::abs(to.x - from.x) + std::abs(to.y - from.y) + levelsToDig);
    });
}

std::optional<engine::Vec3i> FindClosestOreEuclideanDistance(GridManager& grid, engine::Vec3i from,
                                                             std::string_view ore) {
    return FindClosestOre(grid, from, ore, [&](engine::Vec3i to) { return BlockDistance(from, to); });
}

float BlockDistance(engine::Vec3i from, engine::Vec3i to) {
    return glm::length(engine::Vec3(to - from));
}

} // namespace qeld
