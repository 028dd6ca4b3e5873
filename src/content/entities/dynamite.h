#pragma once

#include "content/entities/growable.h"

namespace qeld {

class Farm;

// A charge that goes off when the block below it is dug. On the soot of a minefield its grow time is
// a fuse, at the end of which the puzzle is lost.
class Dynamite : public Growable {
public:
    static constexpr EntityKinds KIND = EntityKind::Dynamite;
    EntityKinds Kinds() const override { return Growable::Kinds() | KIND; }

    static constexpr float BASE_EXPLOSION_ENERGY = 1000;
    static constexpr float EXPLOSION_SPREAD = 0.2f;

    using Growable::Growable;

    void OnDig(Drone& drone, ItemBlock& drops, double& ops) override;

    static float GetExplosionEnergy(const Farm& farm);

    // The farm's one kind of explosion. Energy spreads from the block `pos`: each block takes its
    // hardness and passes `explosionSpread` of the rest to every neighbour, and a charge, a mine or
    // soot starts it afresh. Every column is cleared down to the deepest block that was reached.
    static void Explode(GridManager& grid, engine::Vec3i pos, float explosionEnergy,
                        float explosionSpread = EXPLOSION_SPREAD, bool collectDrops = false,
                        float crumblePushAngle = 0);

protected:
    double YieldFactor() const override { return 1; }
    void OnFullyGrown() override;
};

} // namespace qeld
