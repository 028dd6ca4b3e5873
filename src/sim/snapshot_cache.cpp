/*
 * Keeps flat copies of a farm's entity meshes and ground columns, and renews only what the
 * simulation's counters and clock show to be out of date. A counted entity change rebuilds both,
 * while time alone rewrites just the animating entities' meshes in place. The mesh revision rises
 * on a rebuild or a real movement, the column revision on each copy.
 */
#include "sim/snapshot_cache.h"

#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

void SnapshotCache::Update(const Simulation& sim) {
    const Farm& farm = *sim.farm;
    const Duration now = sim.CurrentTime();
    const std::uint64_t changes = sim.EntityChanges();
    const bool changed = std::exchange(entityChanges, changes) != changes;
    const bool timePassed = std::exchange(updatedAt, now) != now;
    if (changed || (timePassed && !TryMoveAnimated(farm, now)))
        CollectMeshes(farm, now);
    // The exchange comes before `changed`, so the new water count is remembered even when an
    // entity change forces the copy anyway.
    if (const std::uint64_t water = farm.grid.WaterChanges();
        std::exchange(waterChanges, water) != water || changed)
        CopyColumns(farm);
}

// An empty optional equals no count or time, so the next Update rebuilds everything.
void SnapshotCache::Forget() {
    entityChanges.reset();
    waterChanges.reset();
    updatedAt.reset();
}

void SnapshotCache::CollectMeshes(const Farm& farm, Duration now) {
    meshes.clear();
    animated.clear();
    const std::span<const GridManager::Cell> cells = farm.grid.Cells();
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const Entity* entity = cells[cell].entity.get();
        if (!entity)
            continue;
        // If earlier entities gave 3 meshes and this one adds 2, its range is first 3, count 2.
        const std::size_t first = meshes.size();
        entity->GetMeshes(meshes);
        if (entity->IsAnimatingAt(now))
            animated.push_back({cell, first, meshes.size() - first});
    }
    ++meshesRevision;
}

// On false some meshes may already be overwritten, so the caller must rebuild them all.
bool SnapshotCache::TryMoveAnimated(const Farm& farm, Duration now) {
    if (animated.empty())
        return true;
    const std::span<const GridManager::Cell> cells = farm.grid.Cells();
    bool moved = false;
    for (const Animated& at : animated) {
        const Entity* entity = at.cell < cells.size() ? cells[at.cell].entity.get() : nullptr;
        if (!entity)
            return false;
        scratch.clear();
        entity->GetMeshes(scratch);
        // A different count would no longer fit the range between its neighbours' meshes.
        if (scratch.size() != at.count)
            return false;
        const auto target = meshes.begin() + static_cast<std::ptrdiff_t>(at.first);
        moved = moved || !std::equal(scratch.begin(), scratch.end(), target);
        std::ranges::copy(scratch, target);
    }
    // An animation that has ended has been drawn at its end, where it stays.
    std::erase_if(animated, [&](const Animated& at) { return !cells[at.cell].entity->IsAnimatingAt(now); });
    if (moved)
        ++meshesRevision;
    return true;
}

void SnapshotCache::CopyColumns(const Farm& farm) {
    columns.depths.clear();
    columns.waterVolumes.clear();
    for (const GridManager::Cell& cell : farm.grid.Cells()) {
        columns.depths.push_back(cell.depth);
        columns.waterVolumes.push_back(cell.waterVolume);
    }
    // minmax needs at least one element; without cells the former bounds stay.
    if (!columns.depths.empty()) {
        const auto [shallowest, deepest] = std::ranges::minmax(columns.depths);
        columns.minDepth = shallowest;
        columns.maxDepth = deepest;
    }
    columns.averageDepth = farm.grid.ComputeAverageDepth();
    ++columnsRevision;
}

} // namespace qeld
