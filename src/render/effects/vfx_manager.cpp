/*
 * Turns the requests in a farm's snapshots into running effects and draws them. Update takes in a
 * snapshot when its serial is new, then draws, then advances what moves by the frame's time, so a
 * snapshot shown for several frames starts its effects once. Requests go to the block effects, to
 * the items flying to the piggy bank or to the pool. The block effects call back through the host
 * methods at the end to hide blocks and make sounds.
 */
#include "render/effects/vfx_manager.h"

#include "core/options/option_holder.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/time.h"
#include "render/effects/piggy/piggy_bank.h"
#include "render/farm/farm_renderer.h"
#include "render/world_visibility.h"
#include "sim/sim_runner.h"
#include "ui/sound/sound_manager.h"

namespace qeld {

using namespace engine;

namespace {

// Effect starts per second, used when the option gives no value.
constexpr float DEFAULT_VFX_LIMIT = 50;
// Effects fog with depth as the farm does, but are never cut off at its highest level.
constexpr float EFFECT_MAX_RENDER_HEIGHT = 100'000;

} // namespace

// Members are initialised in the order of their declaration, not of this list. `design` has to
// stay declared before the flying items and the blocks, which are built from it.
VFXManager::VFXManager(const ISimRunner& simRunner, const WorldVisibility& visibility,
                       FarmRenderer& farmRenderer, PiggyBank& piggyBank)
    : simRunner(simRunner),
      isMainWorld(simRunner.IsPlayersFarm()),
      visibility(visibility),
      design(*DesignConstants::Inst()),
      farmRenderer(farmRenderer),
      piggyBank(piggyBank),
      pool(EffectTemplates::Get(), random),
      flyingItems(design.vfx),
      blocks(design.vfx, random, *this) {}

void VFXManager::Update() {
    const RenderPackage* package = simRunner.GetRenderPackage();
    // While the player's farm is hidden the serial is not recorded either, so the snapshot that is
    // current when the farm shows again still counts as new. Flying items and block pieces stand
    // still meanwhile.
    if (!package || (isMainWorld && visibility.worldHidden))
        return;
    // `playedSerial` starts empty, which differs from every number, so the first snapshot is taken
    // in whatever its serial.
    if (std::exchange(playedSerial, package->serial) != package->serial)
        TakeIn(*package);
    // Drawing before advancing shows new items and pieces once where they start.
    Draw();
    Advance(*package);
}

void VFXManager::OnDisable() {
    blocks.CancelSlidingBlockEffects();
}

// The pieces come first, so that an explosion throws the blocks that it has just removed.
void VFXManager::TakeIn(const RenderPackage& package) {
    blocks.AddCrumbleEffects(package, HighestLocalZ(), Time::UnscaledNow());
    for (const SlidingBlockCall& call : package.slidingBlocks)
        blocks.AddSlidingBlockEffect(package, call);
    for (const VFXCall& call : package.vfxCalls) {
        switch (call.effect) {
        case VFXType::falling_bamboo: blocks.AddFallingBambooEffect(package, call); break;
        case VFXType::block_break: blocks.AddBlockBreakEffect(package, call); break;
        case VFXType::moving_mesh_piggy: flyingItems.Start(call.mesh, call.localPos); break;
        // An explosion pushes the pieces and then also plays as a pooled effect. The push happens
        // even if the pool drops the effect.
        case VFXType::explosion:
            blocks.PushCrumbleEffectsFromExplosion(call.localPos, call.crumblePushAngle);
            [[fallthrough]];
        default: Play(call);
        }
    }
}

void VFXManager::Play(const VFXCall& call) {
    // The limit is looked up for each request, so a changed option applies at once. A dropped
    // request is not tried again.
    pool.Play(call, Time::Now(), OptionHolder::GetFloat("vfx limit", DEFAULT_VFX_LIMIT));
}

void VFXManager::Draw() {
    fogProperties = farmRenderer->FogProperties();
    // This has to follow the assignment, which would replace it with the farm's own height. The
    // properties are a member that is filled anew each frame, and the frame below only points to
    // them.
    fogProperties.Set("_MaxZ", EFFECT_MAX_RENDER_HEIGHT);
    const EffectFrame frame{Graphics::Inst()->world, farmRenderer->SceneTransform(), simRunner.RenderLayer(),
                            &fogProperties};
    flyingItems.DrawMovingMeshEffects(frame);
    blockDrawer.Draw(blocks.Effects(), frame);
    pool.Draw(frame, Time::Now());
}

void VFXManager::Advance(const RenderPackage& package) {
    // Several items can arrive in one frame, and each gets its own sound, swell and coins.
    const int arrivals = flyingItems.UpdateMovingMeshEffects(piggyBank->Position(), Time::DeltaTime());
    for (int i = 0; i < arrivals; ++i)
        DropIntoPiggyBank();
    blocks.UpdateCrumbleEffects(package, {.deltaTime = Time::DeltaTime(),
                                          .realDeltaTime = Time::UnscaledDeltaTime(),
                                          .timeFactor = static_cast<float>(simRunner.TimeFactor()),
                                          .view = GetDroneView(package)});
}

void VFXManager::DropIntoPiggyBank() {
    if (isMainWorld)
        AudioEventManager::PlaySound(SoundEffectType::PickUpItem,
                                     SoundManager::ZoomAdjustedPosition(piggyBank->Position()));
    piggyBank->Swell();
    // The coins go through the pool's rate limit like any request, so under heavy load the bank
    // may swell without them.
    Play({.effect = VFXType::coins,
          .localPos = piggyBank->Position() + Vec3(0, 0, design.piggyBank.coinEffectHeight)});
}

// The ceiling is given in world space, but the pieces move in the farm's. In a scene scaled by 2
// and not shifted, a ceiling of 10 becomes a local height of 5.
float VFXManager::HighestLocalZ() const {
    const Vec3 ceiling(0, 0, design.farmRenderer.maxFarmRenderHeight);
    return TransformPoint(glm::inverse(farmRenderer->SceneTransform()), ceiling).z;
}

DroneView VFXManager::GetDroneView(const RenderPackage& package) const {
    // Goes from the camera's space to the world and from there into the farm's. In the result,
    // column 3 is the camera's position and column 2 its z axis, which is normalised because the
    // scene's scale is still in it.
    const Mat4 cameraToFarm = glm::inverse(farmRenderer->SceneTransform()) *
                              farmRenderer->FarmCamera()->GetTransform().LocalToWorld();
    return {.cameraPosition = cameraToFarm[3],
            .cameraForward = NormalizedOrZero(cameraToFarm[2]),
            .mainDroneLocalPosition = package.mainDroneLocalPosition};
}

void VFXManager::SuppressBlock(Vec2i column) {
    farmRenderer->SuppressBlock(column);
}

void VFXManager::ReleaseBlockSuppression(Vec2i column) {
    farmRenderer->ReleaseBlockSuppression(column);
}

void VFXManager::PlayAvalancheStartSound(Vec3 localPosition, int blockCount) {
    if (isMainWorld)
        AudioEventManager::PlaySound(SoundEffectType::AvalancheStart,
                                     SoundManager::ZoomAdjustedPosition(localPosition), "BlockCount",
                                     static_cast<float>(blockCount));
}

void VFXManager::PlayCollisionSound(Vec3 localPosition, float force) {
    if (isMainWorld)
        AudioEventManager::PlaySound(SoundEffectType::AvalancheCollision,
                                     SoundManager::ZoomAdjustedPosition(localPosition), "Force", force);
}

} // namespace qeld
