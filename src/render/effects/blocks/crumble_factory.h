#pragma once

#include "core/design_constants.h"
#include "engine/base/math/random.h"
#include "render/effects/blocks/crumble_effect.h"
#include "sim/render_package.h"

namespace qeld {

// Makes the effect for each kind of request. A request for a block that has no colour, because it lies
// outside the grid or the loaded chunks, gives none.
class CrumbleFactory {
public:
    using Design = DesignConstants::VFXDesignConstants;

    CrumbleFactory(const Design& design, engine::Random& random) : design(design), random(random) {}

    std::optional<CrumbleEffect> Crumble(const RenderPackage& package, engine::Vec3i block);
    std::optional<CrumbleEffect> SlidingBlock(const RenderPackage& package, const SlidingBlockCall& call);
    std::optional<CrumbleEffect> BlockBreak(const RenderPackage& package, const VFXCall& call);
    CrumbleEffect FallingBamboo(const RenderPackage& package, const VFXCall& call);

    void TurnSlideAndPopIntoPop(const RenderPackage& package, CrumbleEffect& effect);

    // Throws a tumbling piece away from a blast, unless an earlier blast has done so.
    void PushFromExplosion(CrumbleEffect& effect, engine::Vec3 explosionLocalPos, float pushAngle);

private:
    void StartTumbling(CrumbleEffect& effect, CrumbleEffectKind kind, engine::Vec3 velocity);
    engine::Vec3 CreateCrumbleVelocity(const RenderPackage& package, engine::Vec3 localPosition);
    engine::Vec3 RandomHeading();
    float Spread(float limit) { return random.Range(-limit, limit); }

    const Design& design;
    engine::Random& random;
};

} // namespace qeld
