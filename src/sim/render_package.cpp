/*
 * Copies one frame of a farm into a package that is used again and again. The drones are rebuilt
 * on every call, the meshes and cell columns are taken from the cache only if it or their revision
 * differs, and the ground store decides for itself which chunks to copy.
 */
#include "sim/render_package.h"

#include "content/hats/hat.h"
#include "sim/farm.h"
#include "sim/simulation.h"
#include "sim/snapshot_cache.h"

#include <algorithm>

namespace qeld {

void RenderPackage::Fill(Simulation& sim, bool markMainDronePaused, const SnapshotCache& cache) {
    const Farm& farm = *sim.farm;

    droneMeshes.clear();
    for (const auto& drone : farm.drones) {
        if (!drone)
            continue;
        // Comes before GetTransform, so that the transform is read after the height update.
        drone->TryUpdateHeight();
        droneMeshes.push_back({drone->hat->hatSO, markMainDronePaused && drone->droneId == farm.mainDroneId,
                               drone->GetTransform(),
                               static_cast<float>(drone->GetDiggingDurationRemaining().Seconds())});
    }
    const Drone& mainDrone = farm.MainDrone();
    dronePos = {mainDrone.pos, mainDrone.Depth()};
    mainDroneLocalPosition = mainDrone.AnimatedPosition();

    // All three exchanges run before any test. Inside the conditions, short-circuiting could skip
    // one and leave an outdated revision on record.
    const bool sameCache = std::exchange(copiedFrom, &cache) == &cache;
    const bool meshesCopied = std::exchange(copiedMeshes, cache.MeshesRevision()) == cache.MeshesRevision();
    const bool columnsCopied =
        std::exchange(copiedColumns, cache.ColumnsRevision()) == cache.ColumnsRevision();
    if (!sameCache || !meshesCopied)
        farmMeshes = cache.Meshes();
    if (!sameCache || !columnsCopied) {
        const SnapshotCache::Columns& columns = cache.CellColumns();
        cellDepths = columns.depths;
        cellWaterVolumes = columns.waterVolumes;
        minDepth = columns.minDepth;
        maxDepth = columns.maxDepth;
        averageDepth = columns.averageDepth;
    }
    groundData.CopyFrom(farm.grid.groundData);
}

void RenderPackage::ClearEffects() {
    vfxCalls.clear();
    crumblingBlocks.clear();
    slidingBlocks.clear();
}

} // namespace qeld
