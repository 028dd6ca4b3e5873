#pragma once

#include "engine/scene/object.h"
#include "render/effects/blocks/block_effect_drawer.h"
#include "render/effects/blocks/block_effects.h"
#include "render/effects/piggy/flying_items.h"
#include "render/effects/pooled/effect_pool.h"
#include "render/update_order.h"
#include "render/world_visibility.h"

#include <cstdint>
#include <optional>

namespace qeld {

class FarmRenderer;
class ISimRunner;
class PiggyBank;

// Plays whatever should flash, fly or crumble on one farm.
//
// The simulation never touches the scene: it records requests in its snapshots, and this takes in each
// snapshot once. Only the player's farm makes sounds.
class VFXManager : public engine::Component, private IBlockEffectHost {
public:
    // The runner must outlive the last frame.
    VFXManager(const ISimRunner& simRunner, const WorldVisibility& visibility, FarmRenderer& farmRenderer,
               PiggyBank& piggyBank);

    const EffectPool& Pool() const { return pool; }
    const BlockEffects& Blocks() const { return blocks; }

    void Update() override;
    void OnDisable() override;
    int ExecutionOrder() const override { return FARM_EFFECTS_ORDER; }

private:
    void TakeIn(const RenderPackage& package);
    void Play(const VFXCall& call);
    void Draw();
    void Advance(const RenderPackage& package);
    void DropIntoPiggyBank();
    float HighestLocalZ() const;
    DroneView GetDroneView(const RenderPackage& package) const;

    void SuppressBlock(engine::Vec2i column) override;
    void ReleaseBlockSuppression(engine::Vec2i column) override;
    void PlayAvalancheStartSound(engine::Vec3 localPosition, int blockCount) override;
    void PlayCollisionSound(engine::Vec3 localPosition, float force) override;

    const ISimRunner& simRunner;
    const bool isMainWorld;
    const WorldVisibility& visibility;
    const DesignConstants& design;
    engine::Ref<FarmRenderer> farmRenderer;
    engine::Ref<PiggyBank> piggyBank;

    engine::Random random;
    EffectPool pool;
    FlyingItems flyingItems;
    BlockEffects blocks;
    BlockEffectDrawer blockDrawer;
    engine::PropertyBlock fogProperties;
    std::optional<std::uint64_t> playedSerial;
};

} // namespace qeld
