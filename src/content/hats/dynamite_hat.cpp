/*
 * Makes a dig explode at the block on top of the dug cell, provided that one dynamite can be taken
 * from the farm's items. Without dynamite the dig keeps its cost and gets no blast.
 */
#include "content/hats/dynamite_hat.h"

#include "content/entities/dynamite.h"
#include "core/design_constants.h"
#include "sim/farm.h"
#include "sim/simulation.h"

namespace qeld {

void DynamiteHat::OnEquip(ProgramState* /*programState*/) {
    RequireOnlyWearer("error_explosive_drill_already_used");
}

void DynamiteHat::OnDig(engine::Vec2i dugPosition, double& ops) {
    Farm& farm = *sim.farm;
    if (!farm.items.Remove(StringIds::GetItemId("dynamite"), 1))
        return;
    Dynamite::Explode(farm.grid, farm.grid.CellAt(dugPosition).TopBlock(), Dynamite::GetExplosionEnergy(farm),
                      Dynamite::EXPLOSION_SPREAD, true,
                      DesignConstants::Inst()->vfx.explosiveDrillCrumblePushAngle);
    // Lowers the cost to one action at most; a cheaper dig keeps its price.
    ops = std::min(sim.actionOps, ops);
    sim.UnlockAchievement("EXPLOSIVE_DRILL");
}

} // namespace qeld
