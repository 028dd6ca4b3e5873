#pragma once

#include "core/item_block.h"
#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"
#include "engine/base/math/math.h"

#include <string>
#include <vector>

namespace qeld {

// The game's tuning values. The values here are the defaults; assets/DesignConstants.json replaces
// those that it names. They never change afterwards, so any thread may read them.
struct DesignConstants {
    enum class ConsideredNeighborsKind { four, eight };

    struct CaveInDesignConstants {
        bool doCaveins = true;
        ConsideredNeighborsKind neighborsInStabilityPropagation = ConsideredNeighborsKind::eight;
        // Whether probing a neighbour, and placing ore, reaches across the farm's edges.
        bool allowWrappingDigAndMeasure = true;
    };

    // Times are in seconds, angles in degrees and lengths in cells.
    struct VFXDesignConstants {
        // Collected items on their way to the piggy bank.
        float collectEffectAcceleration = 50;
        float collectEffectStartZVelocity = 15;
        float collectEffectGravity = 20;
        float collectEffectMaxSpeed = 200;
        float collectEffectShrinkSpeed = 0.5f;

        // Blocks that tumble into a hole.
        float crumbleEffectGravity = 40;
        float crumbleEffectStartSpeedMin = 10;
        float crumbleEffectStartSpeedMax = 15;
        float crumbleEffectStartDirectionRandomAngle = 15;
        float crumbleEffectCollisionRestitution = 0.4f;
        float crumbleEffectCollisionFriction = 0.5f;
        engine::Curve crumbleEffectCollisionFrictionOverLifetime{{{0, 1}, {1, 1}}};
        float crumbleEffectCollisionRemainingLifetimeMultiplier = 0.5f;
        float crumbleEffectMaxAngularSpeed = 360;
        int crumbleEffectExpectedCountLimit = 100; // 0 switches them off
        int crumbleEffectCollisionSoundBlockCountThreshold = 50;
        float crumbleEffectCollisionSoundForceThreshold = 5;
        float crumbleEffectLifetime = 1;
        engine::Curve crumbleEffectDroneProximityLifetimeRadiusByWorldSize;
        float crumbleEffectDroneProximityLifetimeSpeedMultiplier = 3;
        engine::Curve crumbleEffectMoveSpeedLifetimeSpeedMultiplier;
        engine::Curve crumbleEffectSizeOverLifetime{{{0, 1}, {1, 0}}};
        engine::Curve crumbleEffectSpecialSizeOverLifetime;

        // Blocks that are dug, pushed or popped.
        float popEffectZVelocity = 30;
        engine::Curve blockBreakEffectSizeOverLifetime{{{0, 1}, {1, 0}}};
        float blockBreakEffectRotationAngle = 12;
        float blockBreakEffectWigglesPerSecond = 8;
        float blockSlideEffectDuration = 0.25f;

        // How a blast throws tumbling blocks about.
        float explosionCrumblePushHorizontal = 10;
        float explosionCrumblePushVertical = 10;
        float explosionCrumblePushRange = 10;
        float explosionCrumbleMaxSpeed = 40;
        float explosiveDrillCrumblePushAngle = -45;

        float pyramidRevealDelayPerBlock = 0.1f;
        float pyramidPopEffectVelocityHorizontal = 30;
        float pyramidPopEffectVelocityZ = 30;
    };

    struct PiggyBankDesignConstants {
        float maxSpeed = 1;
        float acceleration = 0.02f;
        float accelerationTowardsCursor = 0.5f;
        float maxRotation = 60;
        float maxDistance = 4;
        float obstacleDodgeAcceleration = 0.5f;
        float obstacleDodgeRadius = 1.5f;
        float hoverHeight = 1.81f;
        float zFollowSpeedFactor = 1;
        float zFollowSpeedPower = 2;
        float coinEffectHeight = 0.56f;
    };

    struct FarmRendererDesignConstants {
        enum class PropellerBlurMode { Off, FullBlur, SemiBlur };

        float cameraFollowSpeedFactor = 0.2f;
        float cameraFollowSpeedPower = 2;
        float cameraFollowHeightMaxDepthFactor = 0.5f;
        float cameraFollowMaxDistance = 10;

        float casterShadowDarkness = 1;
        float casterShadowFadeHeight = 3;
        // The shaders that draw the sun-shadow cache on the GPU.
        std::string gridShadowMapShader = "Hidden/Grid Shadow Map";
        std::string gridShadowStampShader = "Hidden/Grid Shadow Stamp";
        std::string gridShadowFarShader = "Hidden/Grid Shadow Far";
        float minimumAmbientOcclusionBrightness = 0.55f;

        // The zoom below which each graphics tier draws the reduced meshes.
        float reducedMeshZoomLow = 0.35f;
        float reducedMeshZoomMedium = 0.25f;
        float reducedMeshZoomHigh = 0.15f;

        engine::Vec3 propellerOffset1{-0.52f, 0.519f, 0.211f};
        engine::Vec3 propellerOffset2{0.52f, 0.516f, 0.211f};
        engine::Vec3 propellerOffset3{0.526f, -0.52f, 0.211f};
        engine::Vec3 propellerOffset4{-0.524f, -0.525f, 0.211f};
        float propellerBlurScale = 1.5f;
        bool renderPropellerMeshes = true;
        PropellerBlurMode propellerBlurMode = PropellerBlurMode::Off;
        float propellerSemiBlurSpinSpeed = 50;
        float drillShrinkSpeed = 1;

        bool renderDrones = true;
        bool renderFarm = true;
        bool renderChunks = true;
        bool renderDecorations = true;
        bool renderHover = true;

        // The fog lies lower and fades more slowly under a larger farm.
        float fogHeight = -20;
        float fogHeightPerGridCell = 1;
        float fogFadeDistance = 30;
        float fogFadePerGridCell = 1;
        engine::Color fogColor{133 / 255.f, 175 / 255.f, 219 / 255.f, 1}; // while no theme is loaded
        float maxRenderFadeDistance = 0.3f;
        float maxFarmRenderHeight = 3;

        float EffectiveFogHeight(engine::Vec2i gridSize) const;
        float EffectiveFogFade(engine::Vec2i gridSize) const;
        // The level that the view is centred on as the farm is dug down.
        float FarmDepthOffset(engine::Vec2i gridSize, float averageDepth, float maxDepth) const;
        // The level where the fog hides everything; the underground is generated down to it.
        int MaxVisibleDepth(engine::Vec2i gridSize, float averageDepth, float maxDepth) const;
    };

    struct CameraDesignConstants {
        float zoomSpeed = 3;
        float angularTiltSpeed = 5;
        float maxCamTiltSpeedup = 10;
        float maxXAngle = -10;
        int holeDepthForMaxXAngle = 20;
        float xFactor = 6;
        float yFactor = -6;
        float cameraXRotFact = 0;
        float islandScale = 0.69f;
    };

    struct BalancingDesignConstants {
        std::vector<SerializableItem> prospectIronCost;
        std::vector<SerializableItem> prospectQuartzCost;
        // The most that world generation gives a block.
        int maxHardness = 10;
        int maxStability = 5;
        // How far above the view's centre blocks can be stacked, as a negative number of levels.
        int placeMinDepthBelowOffset = -70;
    };

    struct ColorConstants {
        std::vector<engine::Color> mushroomColors;
    };

    // Reads the table on the first call; never null.
    static const DesignConstants* Inst();

    CaveInDesignConstants caveIn;
    VFXDesignConstants vfx;
    PiggyBankDesignConstants piggyBank;
    FarmRendererDesignConstants farmRenderer;
    CameraDesignConstants cameraController;
    BalancingDesignConstants balancingDesignConstants;
    ColorConstants colors;
};

} // namespace qeld
