/*
 * Steps the piggy bank's flight and the items that fly to it, with plain numbers and no scene.
 * PiggyFlight is advanced over a flat 4 by 4 farm, with or without a pointer to follow, while
 * FlyingItems reports its arrivals as a count per update.
 */
#include "render/effects/piggy/flying_items.h"
#include "render/effects/piggy/piggy_flight.h"
#include "sim/render_package.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Vec2;

class Piggy : public testing::Test {
protected:
    Piggy() {
        package.groundData.sizexy = {4, 4};
        package.cellDepths.assign(16, 0);
    }

    void Fly(float seconds, std::optional<Vec2> pointer = {}) {
        // Ten coarse steps a second, so two seconds are 20 steps of 0.1.
        for (int frame = 0; frame < engine::RoundToInt(seconds * 10); ++frame)
            flight.Step(design, package, pointer, 0.1f);
    }

    const DesignConstants::PiggyBankDesignConstants design;
    RenderPackage package;
    PiggyFlight flight{.position = {-1, 1, design.hoverHeight}};
};

TEST_F(Piggy, FollowsANearPointerNoseFirst) {
    // This pointer is 3 away from the start at (-1, 1); the one in the next test is 5 away.
    Fly(2, Vec2(-1, 4));
    EXPECT_GT(flight.position.y, 2);
    EXPECT_LE(glm::length(flight.velocity), design.maxSpeed + 1e-4f);
    EXPECT_GT((flight.rotation * engine::Vec3(-1, 0, 0)).y, 0.99f);
}

TEST_F(Piggy, IgnoresAFarPointerAndDriftsHome) {
    Fly(2, Vec2(-1, 6));
    EXPECT_LT(flight.position.y, 1);
}

TEST_F(Piggy, DodgesARaisedColumnInProportionToItsHeight) {
    package.cellDepths[2 + 4] = -1;
    // Index 2 + 4 is column (2, 1), at local (-2, 1), so from (-1, 1) the way out is +x.
    const Vec2 low = flight.ObstacleDodge(design, package);
    EXPECT_GT(low.x, 0);
    package.cellDepths[2 + 4] = -3;
    EXPECT_FLOAT_EQ(flight.ObstacleDodge(design, package).x, 3 * low.x);

    // Right above the column the sideways distance is zero and gives no direction, yet a push must
    // still come out.
    flight.position.x = -2;
    EXPECT_GT(flight.ObstacleDodge(design, package).x, 0) << "at rest right over the column";
}

TEST_F(Piggy, SettlesAfterAJumpOf500LevelsAtTenFramesASecond) {
    package.averageDepth = 500;
    Fly(1);
    EXPECT_NEAR(flight.position.z, design.hoverHeight - 500, 0.01);
}

TEST(FlyingItems, EachItemWithAMeshArrivesOnceAtAnyFrameRate) {
    const DesignConstants::VFXDesignConstants design;
    for (const float frameSeconds : {1.0f / 120, 1.0f / 3}) {
        FlyingItems items(design);
        items.Start(MeshId("Items/hay"), {0, 0, 0});
        items.Start(MeshId("Items/hay"), {-31, 31, -40});
        items.Start(MeshId(), {0, 0, 0});
        int arrivals = 0;
        for (int frame = 0; frame < engine::RoundToInt(5 / frameSeconds); ++frame)
            arrivals += items.UpdateMovingMeshEffects({1, 1, 2}, frameSeconds);
        EXPECT_EQ(arrivals, 2);
    }
}

} // namespace
} // namespace qeld
