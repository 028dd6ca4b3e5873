// The grid's blocks: bringing in chunks, and changing and removing ground.
#include "content/catalogue/ground_so.h"
#include "content/catalogue/resource_manager.h"
#include "core/options/option_holder.h"
#include "sim/grid/grid_manager.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <fmt/format.h>

#include <stdexcept>

namespace qeld {

using engine::Vec2i;
using engine::Vec3i;

// Levels above the store become air without asking the generator, while levels below it, and null
// gaps within it, are generated.
std::shared_ptr<GridManager::Chunk> GridManager::ChunkAt(int depth, JumpTargets droneJumpTargets) {
    if (const auto& stored = groundData.SharedChunkAt(depth))
        return stored;

    const auto storedRange = [this] {
        return std::pair(groundData.startChunkIndex, groundData.EndChunkIndex());
    };
    // Taken before the store is touched, so that the controllers hear of it only when an end has
    // moved. Filling a null gap moves neither.
    const auto oldRange = storedRange();
    const int chunkIndex = GroundData::ChunkIndexOf(depth);

    // With a store that starts at chunk 0, depth -20 is chunk -2, so chunks -1 and -2 are both
    // added as air. Trimming stays off, because it could drop them again at once and leave the
    // requested one to the generator.
    for (int index = groundData.startChunkIndex - 1; index >= chunkIndex; --index)
        groundData.SetChunk(index, Chunk::CreateEmpty(index, worldSize), false);

    std::shared_ptr<Chunk> chunk = groundData.SharedChunkAt(depth);
    if (!chunk) {
        chunk = generator.GenerateChunk(chunkIndex, droneJumpTargets);
        groundData.SetChunk(chunkIndex, chunk, true);
    }

    if (const auto range = storedRange(); range != oldRange) {
        // The end is exclusive: chunks 0 to 2 are reported as levels 0 to 48.
        for (GridController* controller : controllers.All())
            controller->OnChunksAddedOrRemoved(range.first * CHUNK_EXTENT, range.second * CHUNK_EXTENT);
    }
    return chunk;
}

void GridManager::EnsureChunksThroughDepth(int depth) {
    // Depth 40 lies in chunk 2, so a store that ends at 1 gets chunks 1 and 2. Null gaps before
    // the end are left alone.
    const int lastIndex = GroundData::ChunkIndexOf(std::max(depth, 0));
    for (int index = groundData.EndChunkIndex(); index <= lastIndex; ++index)
        ChunkAt(index * CHUNK_EXTENT);
}

std::optional<GridManager::Ground> GridManager::TryGetExistingGroundAt(Vec3i pos) const {
    return groundData.IsBlockPresent(pos) ? std::optional(groundData.GroundAt(pos)) : std::nullopt;
}

void GridManager::SetGround(Vec2i pos, std::string_view name, std::optional<int> overrideHardness) {
    const GroundSO* kind = ResourceManager::GetGround(name);
    if (!kind)
        throw std::invalid_argument(fmt::format("The catalogue has no ground named '{}'.", name));
    SetGround(CellAt(pos).TopBlock(), *kind, overrideHardness);
}

void GridManager::SetGround(Vec3i pos, const GroundSO& kind, std::optional<int> overrideHardness) {
    Ground block = Ground::Of(kind);
    block.hardness = overrideHardness.value_or(block.hardness);
    SetGround(pos, block);
}

void GridManager::SetGround(Vec3i pos, Ground block) {
    const std::shared_ptr<Chunk> chunk = ChunkAt(pos.z);
    // A block placed in air lifts the top of its column by one level, say from depth 5 to 4, which
    // fits a block set directly on the top one. This must be tested before SetBlockPresent sets
    // the bit.
    if (!chunk->IsBlockPresent(pos))
        --CellAt({pos.x, pos.y}).depth;
    chunk->GroundAt(pos) = block;
    // Needed even if the block was present already: it raises the chunk's revision, without which
    // snapshots would keep the old ground.
    SetBlockPresent(pos, true);
}

void GridManager::SetBlockPresent(Vec3i pos, bool isPresent) {
    sim.MarkEntitiesChanged();
    // ChunkAt has to come before the marking, which raises a revision only in a chunk that is
    // stored.
    ChunkAt(pos.z)->SetBlockPresent(pos, isPresent);
    groundData.MarkPositionChanged(pos);
}

void GridManager::ClearGround(Vec2i pos, int upToDepth, bool crumbleEffect,
                              const GroundClearedCallback& onGroundCleared) {
    Cell& cell = CellAt(pos);
    // A cell that is already this deep keeps its entity too.
    if (cell.depth >= upToDepth)
        return;

    const bool crumble = crumbleEffect && sim.simRunner && !OptionHolder::IsDisabled("avalanche particles");
    // Going from depth 3 to 6 removes levels 3, 4 and 5, and level 6 becomes the top. The callback
    // runs while its block is still present and the cell still has its old depth.
    for (Vec3i block = cell.TopBlock(); block.z < upToDepth; ++block.z) {
        if (onGroundCleared)
            onGroundCleared(block, *GroundAt(block).groundSo);
        if (crumble)
            sim.simRunner->CrumbleEffect(block);
        SetBlockPresent(block, false);
    }
    sim.MarkEntitiesChanged();
    cell.depth = upToDepth;
    maxUncoveredDepth = std::max(maxUncoveredDepth, upToDepth);
    RemoveEntity(pos, true);
}

} // namespace qeld
