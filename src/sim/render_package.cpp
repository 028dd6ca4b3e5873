#include "sim/render_package.h"

#include "content/hats/hat.h"
#include "sim/farm.h"
#include "sim/simulation.h"

#include <algorithm>

namespace qeld {

void RenderPackage::Fill(Simulation& sim, bool markMainDronePaused) {
    const Farm& farm = *sim.farm;

    droneMeshes.clear();
    for (const auto& drone : farm.drones) {
        if (!drone)
            continue;
        drone->TryUpdateHeight();
        droneMeshes.push_back({drone->hat->hatSO, markMainDronePaused && drone->droneId == farm.mainDroneId,
                               drone->GetTransform(),
                               static_cast<float>(drone->GetDiggingDurationRemaining().Seconds())});
    }
    const Drone& mainDrone = farm.MainDrone();
    dronePos = {mainDrone.pos, mainDrone.Depth()};
    mainDroneLocalPosition = mainDrone.AnimatedPosition();

    farmMeshes.clear();
    cellDepths.clear();
    cellWaterVolumes.clear();
    for (const GridManager::Cell& cell : farm.grid.Cells()) {
        if (cell.entity)
            cell.entity->GetMeshes(farmMeshes);
        cellDepths.push_back(cell.depth);
        cellWaterVolumes.push_back(cell.waterVolume);
    }
    minDepth = std::ranges::min(cellDepths);
    maxDepth = std::ranges::max(cellDepths);
    averageDepth = farm.grid.ComputeAverageDepth();
    groundData.CopyFrom(farm.grid.groundData);
}

void RenderPackage::ClearEffects() {
    vfxCalls.clear();
    crumblingBlocks.clear();
    slidingBlocks.clear();
}

} // namespace qeld
