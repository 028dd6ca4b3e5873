/*
 * Builds block effects from a snapshot and sets tumbling pieces in motion. Crumbles, slides and
 * breaks take their colour and decorations from LookOf, and there is no effect if the block has no
 * colour. What differs is the kind, the clock and the velocity that each method fills in
 * afterwards. StartTumbling is the shared way into free motion, for new pieces and for slides that
 * turn into pops. The caller owns the effects; the two methods that change an existing one do so
 * in place.
 */
#include "render/effects/blocks/crumble_factory.h"

#include "content/catalogue/ground_so.h"
#include "render/effects/blocks/block_space.h"
#include "render/farm/ground/block_color.h"
#include "render/farm/ground/decorations.h"

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

constexpr float MAX_START_SPIN = 90;
constexpr float MAX_BREAK_AXIS_TILT = 0.25f;
constexpr float NEGLIGIBLE_LENGTH = 0.01f;

struct Face {
    FaceDirection direction;
    Vec3i toNeighbor;
};

// The position in this table is also the decoration's slot in the effect. Top leads to depth - 1,
// as depth counts downwards.
const Face FACES[] = {{FaceDirection::Top, {0, 0, -1}},
                      {FaceDirection::North, {0, 1, 0}},
                      {FaceDirection::East, {1, 0, 0}},
                      {FaceDirection::South, {0, -1, 0}},
                      {FaceDirection::West, {-1, 0, 0}}};

Vec3 TurnedAboutZ(Vec3 vector, float degrees) {
    return AngleAxis(degrees, {0, 0, 1}) * vector;
}

bool IsSolidVoxel(const GroundData& groundData, Vec3i block) {
    return groundData.IsBlockPresent(block);
}

CrumbleDecoration CreateCrumbleDecoration(const GroundSO& ground, Vec3i block, FaceDirection face) {
    if (const auto sampled = ground.SampleDecoration(block.x, block.y, block.z, face, 0))
        return {sampled->mesh, GetDecorationRotation(face, sampled->rotation)};
    // An empty decoration has no mesh, and the drawer passes over it.
    return {};
}

// The decorations of the faces that were open, as the ground showed them.
void AddCrumbleDecorations(CrumbleEffect& effect, const GroundData& groundData, const GroundSO& ground,
                           Vec3i block) {
    for (size_t i = 0; i < std::size(FACES); ++i) {
        const auto& [direction, toNeighbor] = FACES[i];
        if (!IsSolidVoxel(groundData, block + toNeighbor))
            effect.decorations[i] = CreateCrumbleDecoration(ground, block, direction);
    }
}

// A cube in the block's place that looks as the block did.
std::optional<CrumbleEffect> LookOf(const GroundData& groundData, Vec3i block) {
    const std::optional<Color> color = TryGetBlockColor(groundData, block);
    // The colour is checked first, so that the ground type below is only followed for a block that
    // has one.
    if (!color)
        return std::nullopt;
    CrumbleEffect effect{.localPosition = BlockCenterLocalPosition(block), .color = *color};
    AddCrumbleDecorations(effect, groundData, *groundData.GroundAt(block).groundSo, block);
    return effect;
}

bool CanAddSlidingBlockEffect(const RenderPackage& package, const SlidingBlockCall& call, float duration) {
    // A pop with a duration of its own may last no time at all: it then pops on its first update.
    const bool isTimedPop = call.popEffect && call.overrideDuration;
    // A plain slide has to change columns, whereas a pop may stay where it is. Both columns must
    // lie inside the grid.
    return (duration > 0 || isTimedPop) && (call.popEffect || call.sourcePos != call.targetPos) &&
           ColumnDepth(package, call.sourcePos) && ColumnDepth(package, call.targetPos);
}

} // namespace

std::optional<CrumbleEffect> CrumbleFactory::Crumble(const RenderPackage& package, Vec3i block) {
    std::optional<CrumbleEffect> effect = LookOf(package.groundData, block);
    if (effect) {
        const bool isSpecial = package.groundData.GroundAt(block).groundSo->moreVisibleCavein;
        StartTumbling(*effect, isSpecial ? CrumbleEffectKind::SpecialCrumble : CrumbleEffectKind::Crumble,
                      CreateCrumbleVelocity(package, effect->localPosition));
    }
    return effect;
}

std::optional<CrumbleEffect> CrumbleFactory::SlidingBlock(const RenderPackage& package,
                                                          const SlidingBlockCall& call) {
    const float duration =
        call.overrideDuration ? std::max(call.duration, 0.f) : design.blockSlideEffectDuration;
    if (!CanAddSlidingBlockEffect(package, call, duration))
        return std::nullopt;
    // The look is taken from the target cell, where the snapshot already has the block.
    std::optional<CrumbleEffect> effect = LookOf(package.groundData, Vec3i(call.targetPos, call.targetDepth));
    if (!effect)
        return std::nullopt;

    // The snapshot shows the grid after the push, so the block stood one above its column's new top.
    const Vec3 end = effect->localPosition;
    if (!call.startAtTarget)
        effect->localPosition = BlockAboveColumnLocalPosition(package, call.sourcePos);
    // Each leg of the slide lasts the full duration, so the whole way is divided by it on every
    // axis. One column across and two down in 0.5 s gives a speed of 2 sideways and 4 downwards,
    // and the slide takes 1 s altogether.
    if (duration > 0)
        effect->velocity = (end - effect->localPosition) / duration;
    // A block with nowhere to go waits instead, with its clock starting below zero. With a count
    // of 3 and a duration of 0.5 it starts at -1 and stands still for 1.5 s, three durations.
    // Counts below 1 are taken as 1.
    if (end == effect->localPosition)
        effect->elapsedTime = static_cast<float>(1 - std::max(call.lifetimeCount, 1)) * duration;

    effect->kind = call.popEffect ? CrumbleEffectKind::SlideAndPop : CrumbleEffectKind::SlidingBlock;
    effect->lifetime = duration;
    // The slide's suppression is released by this cell, so it must be the column that was
    // suppressed at the start.
    effect->targetCell = call.targetPos;
    if (call.overridePopVelocity)
        effect->popVelocity = call.popVelocity;
    return effect;
}

std::optional<CrumbleEffect> CrumbleFactory::BlockBreak(const RenderPackage& package, const VFXCall& call) {
    if (call.lifetime <= 0)
        return std::nullopt;
    std::optional<CrumbleEffect> effect = LookOf(package.groundData, LocalToVoxelBlock(call.localPos));
    if (effect) {
        const Vec3 axis{Spread(1), Spread(1), Spread(MAX_BREAK_AXIS_TILT)};
        effect->kind = CrumbleEffectKind::BlockBreak;
        // The effect sits at the call's exact position, not at the centre of the block that lent
        // its look.
        effect->localPosition = call.localPos;
        effect->lifetime = call.lifetime;
        effect->breakRotationAxis =
            glm::length(axis) > NEGLIGIBLE_LENGTH ? glm::normalize(axis) : Vec3(1, 0, 0);
    }
    return effect;
}

CrumbleEffect CrumbleFactory::FallingBamboo(const RenderPackage& package, const VFXCall& call) {
    static const MeshId bambooDecoration("Props/bamboo_piece");
    // The colour can stay at its default, as no cube is drawn for this kind. The bamboo takes the
    // first slot and the other four remain empty.
    CrumbleEffect effect{.localPosition = call.localPos};
    effect.decorations.front().mesh = bambooDecoration;
    StartTumbling(effect, CrumbleEffectKind::InvisibleBlock, CreateCrumbleVelocity(package, call.localPos));
    return effect;
}

void CrumbleFactory::TurnSlideAndPopIntoPop(const RenderPackage& package, CrumbleEffect& effect) {
    // A given pop velocity is used as it is, without the design's extra z speed. That is added
    // only to the downhill velocity.
    const Vec3 velocity = effect.popVelocity ? *effect.popVelocity
                                             : CreateCrumbleVelocity(package, effect.localPosition) +
                                                   Vec3(0, 0, design.popEffectZVelocity);
    StartTumbling(effect, CrumbleEffectKind::SpecialCrumble, velocity);
}

void CrumbleFactory::PushFromExplosion(CrumbleEffect& effect, Vec3 explosionLocalPos, float pushAngle) {
    const Vec3 fromBlast = effect.localPosition - explosionLocalPos;
    const float distance = glm::length(fromBlast);
    // Each piece is pushed once at most, since the mark is never cleared here. This check also
    // guards the division below: a range of zero or less lets no distance through.
    if (!effect.IsTumbling() || effect.wasPushedByExplosion || distance >= design.explosionCrumblePushRange)
        return;

    const Vec3 level(fromBlast.x, fromBlast.y, 0);
    // Straight above or below the blast there is no level direction to follow, so a random one is
    // taken.
    const Vec3 outward = glm::length(level) > NEGLIGIBLE_LENGTH ? glm::normalize(level) : RandomHeading();
    const Vec3 push = TurnedAboutZ(outward, pushAngle) * design.explosionCrumblePushHorizontal +
                      Vec3(0, 0, design.explosionCrumblePushVertical);
    // The push fades with the square of closeness: at half the range it is 0.5 * 0.5, a quarter of
    // full strength.
    const float closeness = 1 - distance / design.explosionCrumblePushRange;
    // The limit holds for the sum, so a piece that was already faster than it is slowed down to
    // it.
    effect.velocity = ClampMagnitude(effect.velocity + push * closeness * closeness,
                                     std::max(design.explosionCrumbleMaxSpeed, 0.f));
    effect.wasPushedByExplosion = true;
}

void CrumbleFactory::StartTumbling(CrumbleEffect& effect, CrumbleEffectKind kind, Vec3 velocity) {
    effect.kind = kind;
    effect.velocity = velocity;
    effect.angularVelocity = {Spread(MAX_START_SPIN), Spread(MAX_START_SPIN), Spread(MAX_START_SPIN)};
    // A slide arrives here with its clock at its lifetime. Without the reset the new piece would
    // start out already aged.
    effect.elapsedTime = 0;
    effect.lifetime = design.crumbleEffectLifetime;
}

Vec3 CrumbleFactory::CreateCrumbleVelocity(const RenderPackage& package, Vec3 localPosition) {
    const Vec2 downhill = CalculateDownhillDirection(package, Vec2i(LocalToVoxelBlock(localPosition)));
    // The downhill direction is in grid axes, so x changes sign to become local. On ground without
    // a slope the heading is random.
    const Vec3 heading = downhill == Vec2(0) ? RandomHeading() : Vec3(-downhill.x, downhill.y, 0);
    // Negative speeds from the design are raised to 0, so a piece cannot start off uphill by a
    // flipped sign.
    const float speed = random.Range(std::max(design.crumbleEffectStartSpeedMin, 0.f),
                                     std::max(design.crumbleEffectStartSpeedMax, 0.f));
    // The turn is about z only, so the start velocity stays level and keeps its speed.
    return TurnedAboutZ(heading * speed, Spread(design.crumbleEffectStartDirectionRandomAngle));
}

Vec3 CrumbleFactory::RandomHeading() {
    return TurnedAboutZ({1, 0, 0}, random.Range(0.f, 360.f));
}

} // namespace qeld
