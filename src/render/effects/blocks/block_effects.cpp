/*
 * Keeps one list of block effects, adds to it from snapshots and moves it on with each update. The
 * Add methods let the factory build an effect and append what it returns. UpdateCrumbleEffects
 * then passes each effect to the tumbling, sliding or breaking update and drops it when that
 * answers false. A slide that ends in a pop becomes a tumbling piece in place, without leaving the
 * list. Plain slides also keep their target column suppressed at the host, and give it back when
 * they end or are cancelled.
 */
#include "render/effects/blocks/block_effects.h"

#include "render/effects/blocks/block_space.h"

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

// The block that is being dug has an effect of its own, and must not crumble as well.
std::optional<Vec3i> BreakingBlock(const RenderPackage& package) {
    std::optional<Vec3i> block;
    // If several such calls are in the snapshot, the last one wins.
    for (const VFXCall& call : package.vfxCalls) {
        if (call.effect == VFXType::block_break && call.lifetime > 0)
            block = LocalToVoxelBlock(call.localPos);
    }
    return block;
}

bool HasHorizontalVelocity(Vec3 velocity) {
    return velocity.x != 0 || velocity.y != 0;
}

} // namespace

// The design, the random source and the host are kept by reference, so they must outlive this
// object.
BlockEffects::BlockEffects(const Design& design, Random& random, IBlockEffectHost& host)
    : design(design), random(random), host(host), factory(design, random), motion(design) {}

void BlockEffects::AddCrumbleEffects(const RenderPackage& package, float highestLocalZ, double realTime) {
    const auto isCandidate = [&, breaking = BreakingBlock(package)](const CrumblingBlockCall& call) {
        // Without a breaking block the optional is empty and differs from every position, so only
        // the height counts. With a limit of -2, a block at depth 1 (centre -1.5) is left out and
        // one at depth 2 (centre -2.5) is kept.
        return call.pos != breaking && BlockCenterLocalPosition(call.pos).z <= highestLocalZ;
    };
    // The whole batch is counted before anything spawns, because the chance depends on its size as
    // well as on the effects already alive. Each candidate is then drawn on its own, so the number
    // spawned varies around the expected one.
    const auto candidateCount = static_cast<int>(std::ranges::count_if(package.crumblingBlocks, isCandidate));
    const float chance = spawnRate.CalculateCrumbleSpawnChanceForBatch(
        realTime, design.crumbleEffectExpectedCountLimit, static_cast<int>(crumbleEffects.size()),
        candidateCount);
    int spawned = 0;
    Vec3 positionSum(0);
    for (const CrumblingBlockCall& call : package.crumblingBlocks) {
        if (!isCandidate(call) || random.NextDouble() >= chance)
            continue;
        if (const std::optional<CrumbleEffect> piece = factory.Crumble(package, call.pos)) {
            crumbleEffects.push_back(*piece);
            positionSum += piece->localPosition;
            ++spawned;
        }
    }
    // One sound stands for the whole batch, at the mean position of its pieces. The check also
    // keeps the division from being by zero.
    if (spawned > 0)
        host.PlayAvalancheStartSound(positionSum / static_cast<float>(spawned), spawned);
}

void BlockEffects::AddSlidingBlockEffect(const RenderPackage& package, const SlidingBlockCall& call) {
    const std::optional<CrumbleEffect> effect = factory.SlidingBlock(package, call);
    if (effect)
        crumbleEffects.push_back(*effect);
    // A popping slide never suppresses its target, so there is nothing to undo for it later
    // either.
    if (call.popEffect)
        return;
    // The renderer hides the target as soon as it sees the request, so a refused slide must undo that.
    if (effect)
        host.SuppressBlock(call.targetPos);
    else
        host.ReleaseBlockSuppression(call.targetPos);
}

void BlockEffects::AddBlockBreakEffect(const RenderPackage& package, const VFXCall& call) {
    if (const std::optional<CrumbleEffect> effect = factory.BlockBreak(package, call))
        crumbleEffects.push_back(*effect);
}

void BlockEffects::AddFallingBambooEffect(const RenderPackage& package, const VFXCall& call) {
    crumbleEffects.push_back(factory.FallingBamboo(package, call));
}

void BlockEffects::PushCrumbleEffectsFromExplosion(Vec3 explosionLocalPos, float pushAngle) {
    for (CrumbleEffect& effect : crumbleEffects)
        factory.PushFromExplosion(effect, explosionLocalPos, pushAngle);
}

void BlockEffects::UpdateCrumbleEffects(const RenderPackage& package, const Step& step) {
    collisionSoundsThisFrame = 0;
    proximityRadius = design.crumbleEffectDroneProximityLifetimeRadiusByWorldSize.Evaluate(
        static_cast<float>(package.groundData.sizexy.x));
    const float simulatedTime = step.deltaTime * std::max(step.timeFactor, 0.f);

    int expired = 0;
    // Walking from the end lets an expired effect be overwritten by the last one, which has
    // already been updated. With five effects, when number 2 expires, number 4 takes its place and
    // is not updated twice.
    for (size_t i = crumbleEffects.size(); i-- > 0;) {
        CrumbleEffect& effect = crumbleEffects[i];
        const bool livesOn = effect.IsTumbling()  ? UpdatePiece(package, effect, step)
                             : effect.IsSliding() ? UpdateSlidingBlockEffect(package, effect, simulatedTime)
                                                  : UpdateBlockBreakEffect(effect, simulatedTime);
        if (!livesOn) {
            effect = crumbleEffects.back();
            crumbleEffects.pop_back();
            ++expired;
        }
    }
    spawnRate.UpdateCrumbleExpirationRate(expired, step.realDeltaTime);
}

void BlockEffects::CancelSlidingBlockEffects() {
    // The columns must be released before the effects go, since only the effects know them.
    // Popping slides hold no suppression but are erased as well.
    for (const CrumbleEffect& effect : crumbleEffects) {
        if (effect.kind == CrumbleEffectKind::SlidingBlock)
            host.ReleaseBlockSuppression(effect.targetCell);
    }
    std::erase_if(crumbleEffects, [](const CrumbleEffect& effect) { return effect.IsSliding(); });
}

// A block first slides across at its own height, then takes as long again to drop into its place.
bool BlockEffects::UpdateSlidingBlockEffect(const RenderPackage& package, CrumbleEffect& effect,
                                            float elapsed) {
    // Start of the second leg: the clock restarts and only the vertical speed is left, so this
    // branch cannot be taken again.
    if (effect.elapsedTime >= effect.lifetime && HasHorizontalVelocity(effect.velocity) &&
        effect.velocity.z != 0) {
        effect.elapsedTime = 0;
        effect.velocity = {0, 0, effect.velocity.z};
    }
    if (effect.elapsedTime < effect.lifetime) {
        // Cutting the time off at the lifetime makes the block stop exactly on its target. With a
        // lifetime of 0.5 and steps of 0.3, the second step moves it for 0.2 only.
        const float reached = std::min(effect.elapsedTime + elapsed, effect.lifetime);
        const Vec3 axes = HasHorizontalVelocity(effect.velocity) ? Vec3(1, 1, 0) : Vec3(0, 0, 1);
        effect.localPosition += effect.velocity * axes * (reached - effect.elapsedTime);
        effect.elapsedTime = reached;
        // The step that reaches the end still answers true, so the block rests at its target until
        // the next update ends the slide.
        return true;
    }
    if (effect.kind == CrumbleEffectKind::SlideAndPop) {
        factory.TurnSlideAndPopIntoPop(package, effect);
        return true;
    }
    host.ReleaseBlockSuppression(effect.targetCell);
    return false;
}

bool BlockEffects::UpdateBlockBreakEffect(CrumbleEffect& effect, float elapsed) const {
    effect.elapsedTime += elapsed;
    // The factory refuses breaks without a positive lifetime, so this never divides by zero.
    const float progress = std::min(effect.elapsedTime / effect.lifetime, 1.f);
    const float wiggle = std::sin(effect.elapsedTime * design.blockBreakEffectWigglesPerSecond * 2 * PI);
    // The swing widens with progress: halfway through it reaches at most half of the design's
    // angle.
    effect.rotation = glm::angleAxis(glm::radians(progress * design.blockBreakEffectRotationAngle * wiggle),
                                     effect.breakRotationAxis);
    effect.scale = design.blockBreakEffectSizeOverLifetime.Evaluate(progress);
    return effect.elapsedTime < effect.lifetime;
}

bool BlockEffects::UpdatePiece(const RenderPackage& package, CrumbleEffect& piece, const Step& step) {
    if (!motion.Age(piece, step.deltaTime, step.view, proximityRadius))
        return false;
    const float impactSpeed = motion.Move(piece, step.deltaTime, package.groundData);
    // A piece sounds only on a hard enough hit, among enough live effects of whatever kind, and
    // while this update's share of sounds is not used up.
    if (impactSpeed > design.crumbleEffectCollisionSoundForceThreshold &&
        std::ssize(crumbleEffects) > design.crumbleEffectCollisionSoundBlockCountThreshold &&
        collisionSoundsThisFrame < MAX_COLLISION_SOUNDS_PER_FRAME) {
        ++collisionSoundsThisFrame;
        host.PlayCollisionSound(piece.localPosition, impactSpeed);
    }
    return true;
}

} // namespace qeld
