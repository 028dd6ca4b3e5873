/*
 * Multiplies the drop amount by the path length; a harvest clears the cell and counts towards an
 * achievement before it pays.
 */
#include "content/entities/underground_treasure.h"

#include "sim/grid/grid_manager.h"
#include "sim/simulation.h"

namespace qeld {

ItemBlock UndergroundTreasure::GetYield() const {
    return DropsOf(objectSO->dropAmount * treasurePathLength * YieldFactor());
}

HarvestResult UndergroundTreasure::Harvest() {
    Grid().RemoveEntity(Pos(), true);
    sim.IncrementAchievementStat("total_treasure_map", 1);
    return {GetYield(), {}};
}

} // namespace qeld
