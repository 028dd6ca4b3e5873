#pragma once

#include "render/effects/blocks/block_effect_host.h"
#include "render/effects/blocks/crumble_factory.h"
#include "render/effects/blocks/crumble_spawn_rate.h"
#include "render/effects/blocks/piece_motion.h"

#include <span>
#include <vector>

namespace qeld {

// The blocks of one farm that are tumbling, sliding, popping or breaking.
//
// The grid changes at once when a block is dug or pushed; these cubes show the change happening.
class BlockEffects {
public:
    using Design = DesignConstants::VFXDesignConstants;

    struct Step {
        float deltaTime = 0;
        float realDeltaTime = 0;
        // Slides and breaks keep pace with the simulation; tumbling pieces do not.
        float timeFactor = 1;
        DroneView view;
    };

    BlockEffects(const Design& design, engine::Random& random, IBlockEffectHost& host);

    // Turns some of a snapshot's removed blocks into pieces, leaving out those above `highestLocalZ`.
    void AddCrumbleEffects(const RenderPackage& package, float highestLocalZ, double realTime);
    void AddSlidingBlockEffect(const RenderPackage& package, const SlidingBlockCall& call);
    void AddBlockBreakEffect(const RenderPackage& package, const VFXCall& call);
    void AddFallingBambooEffect(const RenderPackage& package, const VFXCall& call);
    void PushCrumbleEffectsFromExplosion(engine::Vec3 explosionLocalPos, float pushAngle);

    void UpdateCrumbleEffects(const RenderPackage& package, const Step& step);

    // Gives the sliding blocks' columns back to the ground.
    void CancelSlidingBlockEffects();

    // In no particular order.
    std::span<const CrumbleEffect> Effects() const { return crumbleEffects; }

private:
    static constexpr int MAX_COLLISION_SOUNDS_PER_FRAME = 4;

    // These answer whether the effect lives on.
    bool UpdateSlidingBlockEffect(const RenderPackage& package, CrumbleEffect& effect, float elapsed);
    bool UpdateBlockBreakEffect(CrumbleEffect& effect, float elapsed) const;
    bool UpdatePiece(const RenderPackage& package, CrumbleEffect& piece, const Step& step);

    const Design& design;
    engine::Random& random;
    IBlockEffectHost& host;
    CrumbleFactory factory;
    PieceMotion motion;
    CrumbleSpawnRate spawnRate;
    std::vector<CrumbleEffect> crumbleEffects;
    float proximityRadius = 0;
    int collisionSoundsThisFrame = 0;
};

} // namespace qeld
