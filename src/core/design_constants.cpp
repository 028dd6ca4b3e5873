/*
 * Loads the tuning table from JSON over the built-in defaults and derives the fog and view levels
 * from it. The described field lists drive one generic reader, which walks nested records by
 * calling itself and leaves unnamed fields at their defaults. A field added to a record must also
 * be added to its list here, or a table that names it is rejected. The level calculations build on
 * each other: fog height and fade give the view's centre, which in turn gives the deepest visible
 * level.
 */
#include "core/design_constants.h"

#include "engine/base/files/json_view.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>

namespace qeld {

using engine::JsonView;
using FarmRendererConstants = DesignConstants::FarmRendererDesignConstants;

// The fields that the table may set, under these names.
BOOST_DESCRIBE_STRUCT(DesignConstants::CaveInDesignConstants, (),
                      (doCaveins, neighborsInStabilityPropagation, allowWrappingDigAndMeasure))
BOOST_DESCRIBE_STRUCT(
    DesignConstants::VFXDesignConstants, (),
    (collectEffectAcceleration, collectEffectStartZVelocity, collectEffectGravity, collectEffectMaxSpeed,
     collectEffectShrinkSpeed, crumbleEffectGravity, crumbleEffectStartSpeedMin, crumbleEffectStartSpeedMax,
     crumbleEffectStartDirectionRandomAngle, crumbleEffectCollisionRestitution,
     crumbleEffectCollisionFriction, crumbleEffectCollisionFrictionOverLifetime,
     crumbleEffectCollisionRemainingLifetimeMultiplier, crumbleEffectMaxAngularSpeed,
     crumbleEffectExpectedCountLimit, crumbleEffectCollisionSoundBlockCountThreshold,
     crumbleEffectCollisionSoundForceThreshold, crumbleEffectLifetime,
     crumbleEffectDroneProximityLifetimeRadiusByWorldSize, crumbleEffectDroneProximityLifetimeSpeedMultiplier,
     crumbleEffectMoveSpeedLifetimeSpeedMultiplier, crumbleEffectSizeOverLifetime,
     crumbleEffectSpecialSizeOverLifetime, popEffectZVelocity, blockBreakEffectSizeOverLifetime,
     blockBreakEffectRotationAngle, blockBreakEffectWigglesPerSecond, blockSlideEffectDuration,
     explosionCrumblePushHorizontal, explosionCrumblePushVertical, explosionCrumblePushRange,
     explosionCrumbleMaxSpeed, explosiveDrillCrumblePushAngle, pyramidRevealDelayPerBlock,
     pyramidPopEffectVelocityHorizontal, pyramidPopEffectVelocityZ))
BOOST_DESCRIBE_STRUCT(DesignConstants::PiggyBankDesignConstants, (),
                      (maxSpeed, acceleration, accelerationTowardsCursor, maxRotation, maxDistance,
                       obstacleDodgeAcceleration, obstacleDodgeRadius, hoverHeight, zFollowSpeedFactor,
                       zFollowSpeedPower, coinEffectHeight))
BOOST_DESCRIBE_STRUCT(DesignConstants::FarmRendererDesignConstants, (),
                      (cameraFollowSpeedFactor, cameraFollowSpeedPower, cameraFollowHeightMaxDepthFactor,
                       cameraFollowMaxDistance, casterShadowDarkness, casterShadowFadeHeight,
                       gridShadowMapShader, gridShadowStampShader, gridShadowFarShader,
                       minimumAmbientOcclusionBrightness, reducedMeshZoomLow, reducedMeshZoomMedium,
                       reducedMeshZoomHigh, propellerOffset1, propellerOffset2, propellerOffset3,
                       propellerOffset4, propellerBlurScale, renderPropellerMeshes, propellerBlurMode,
                       propellerSemiBlurSpinSpeed, drillShrinkSpeed, renderDrones, renderFarm, renderChunks,
                       renderDecorations, renderHover, fogHeight, fogHeightPerGridCell, fogFadeDistance,
                       fogFadePerGridCell, fogColor, maxRenderFadeDistance, maxFarmRenderHeight))
BOOST_DESCRIBE_STRUCT(DesignConstants::CameraDesignConstants, (),
                      (zoomSpeed, angularTiltSpeed, maxCamTiltSpeedup, maxXAngle, holeDepthForMaxXAngle,
                       xFactor, yFactor, cameraXRotFact, islandScale))
BOOST_DESCRIBE_STRUCT(DesignConstants::BalancingDesignConstants, (),
                      (prospectIronCost, prospectQuartzCost, maxHardness, maxStability,
                       placeMinDepthBelowOffset))
BOOST_DESCRIBE_STRUCT(DesignConstants::ColorConstants, (), (mushroomColors))
BOOST_DESCRIBE_STRUCT(DesignConstants, (),
                      (caveIn, vfx, piggyBank, farmRenderer, cameraController, balancingDesignConstants,
                       colors))

static void FromJson(const JsonView& view, DesignConstants::ConsideredNeighborsKind& kind) {
    // The names stand in the order of the enumerators, and both lists have to change together.
    kind = view.AsEnum<DesignConstants::ConsideredNeighborsKind>({"four", "eight"});
}

// For an enum field, overload resolution prefers this plain function to the record template below.
static void FromJson(const JsonView& view, FarmRendererConstants::PropellerBlurMode& mode) {
    mode = view.AsEnum<FarmRendererConstants::PropellerBlurMode>({"Off", "FullBlur", "SemiBlur"});
}

// Every field is optional, but a misspelt one is an error.
template <class Record, class Fields = boost::describe::describe_members<Record, boost::describe::mod_public>>
static void FromJson(const JsonView& view, Record& record) {
    // The loop runs over what the table contains, not over the record, so an absent field is never
    // touched.
    for (const auto& [key, value] : view.Members()) {
        bool known = false;
        // Each field has its own type, so the fields are visited at compile time, with one
        // instance of the lambda for each. The visit has no early exit; `known` carries the result
        // out.
        boost::mp11::mp_for_each<Fields>([&](auto field) {
            if (key == field.name) {
                // The member's type selects the overload: a nested record comes back to this
                // template, and an enum goes to its own reader above.
                FromJson(value, record.*field.pointer);
                known = true;
            }
        });
        if (!known)
            value.Fail("is no design constant");
    }
}

namespace {

float CellsBeyondTheFirst(engine::Vec2i gridSize) {
    // The longer side counts: {1, 3} gives 2. The 1 in the list keeps an empty grid at 0 instead
    // of -1.
    return static_cast<float>(std::max({gridSize.x, gridSize.y, 1}) - 1);
}

// The first four farms are too small to fill the view, and are lifted less.
float BaseDepthOffset(engine::Vec2i gridSize) {
    // The position in this list is the offset itself, so the order matters: {1, 1} gives 0 and {4,
    // 4} gives 3. Any other size is not found and gives 4, and so does {3, 1}, because the pairs
    // are compared exactly.
    constexpr std::array<engine::Vec2i, 4> SMALL_FARMS{{{1, 1}, {1, 3}, {3, 3}, {4, 4}}};
    return static_cast<float>(std::ranges::find(SMALL_FARMS, gridSize) - SMALL_FARMS.begin());
}

} // namespace

const DesignConstants* DesignConstants::Inst() {
    // Initialising a local static is thread-safe and happens once. If loading throws, the next
    // call tries again.
    static const auto constants = JsonView::LoadAsset("DesignConstants.json").As<DesignConstants>();
    return &constants;
}

float FarmRendererConstants::EffectiveFogHeight(engine::Vec2i gridSize) const {
    // With the default values, a 6x6 farm has 5 cells beyond the first: -20 - 1 * 5 = -25.
    return fogHeight - fogHeightPerGridCell * CellsBeyondTheFirst(gridSize);
}

float FarmRendererConstants::EffectiveFogFade(engine::Vec2i gridSize) const {
    // For the same 6x6 farm this is 30 + 1 * 5 = 35.
    return fogFadeDistance + fogFadePerGridCell * CellsBeyondTheFirst(gridSize);
}

float FarmRendererConstants::FarmDepthOffset(engine::Vec2i gridSize, float averageDepth,
                                             float maxDepth) const {
    // For a 6x6 farm dug to a maximum depth of 50, the defaults give 4 - 25 + 50 - 17.5 = 11.5.
    const float offset =
        BaseDepthOffset(gridSize) + EffectiveFogHeight(gridSize) + maxDepth - EffectiveFogFade(gridSize) / 2;
    // On a shallow farm the sum can be negative, as at a maximum depth of 10, where it is -28.5.
    // The average depth then takes over.
    return std::max(offset, averageDepth);
}

int FarmRendererConstants::MaxVisibleDepth(engine::Vec2i gridSize, float averageDepth, float maxDepth) const {
    // Continuing the 6x6 example with an offset of 11.5: 11.5 + 25 + 35 = 71.5, which becomes 72
    // levels.
    const float fogEnd = FarmDepthOffset(gridSize, averageDepth, maxDepth) - EffectiveFogHeight(gridSize) +
                         EffectiveFogFade(gridSize);
    // Rounding up includes a level that is only partly reached, and the floor of 0 keeps the
    // result usable as a count.
    return std::max(0, engine::CeilToInt(fogEnd));
}

} // namespace qeld
