#include "render/farm/sun_and_shadow_distance.h"
#include "render/shadows/cache/grid_shadow_cache.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

TEST(ShadowDistance, FollowsTheFogOrTheDepthInView) {
    // Scene scale 1, fog height -0.5 and fade 2.5, the farm small on the screen.
    EXPECT_FLOAT_EQ(ShadowDistance({.fogHeight = -0.5f, .fogFade = 2.5f}), 15);
    // Filling the screen: the deepest level, less the offset rounded half to even (3.5 gives 4).
    EXPECT_FLOAT_EQ(
        ShadowDistance(
            {.heightOffset = 3.5f, .maxDepth = 10, .sceneScale = 2, .farmCoversHalfTheScreen = true}),
        13 + 2 * (10 - 4 + 2 - 1));
    // A value below the fog's base depth, also from 2.5 rounded to 2, gives the base distance.
    EXPECT_FLOAT_EQ(ShadowDistance({.heightOffset = 2.5f, .maxDepth = 0, .farmCoversHalfTheScreen = true}),
                    13);
    EXPECT_FLOAT_EQ(ShadowDistance({.fogHeight = 5, .fogFade = 1}), 13);
}

TEST(ShadowDistance, AFarmCornerBehindTheCameraCoversTheScreen) {
    engine::View view;
    view.position = {0, 0, 10};
    view.rotation = engine::FromEuler({180, 0, 0});
    view.pixelSize = {100, 100};
    const std::vector<int> depths(16, 0);
    EXPECT_FALSE(FarmCoversMoreThanHalf(view, engine::Trs({0, 0, -100}), {4, 4}, depths, 0));
    EXPECT_TRUE(FarmCoversMoreThanHalf(view, engine::Trs({0, 0, 20}), {4, 4}, depths, 0));
    EXPECT_FALSE(FarmCoversMoreThanHalf(view, Mat4(1), {0, 4}, depths, 0));
}

TEST(SunSnapping, TurnsANearSunOntoTheFarmsSunAndLeavesAFarOne) {
    const Vec3 grid = GridShadowCache::TowardSunGrid();
    const Vec3 farm(-grid.x, grid.y, grid.z);
    const Quat exact = engine::FromToRotation({0, 0, -1}, farm);
    const Vec3 side = glm::normalize(glm::cross(farm, Vec3(0, 0, 1)));
    for (const float degrees : {0.0f, 4.0f, 6.0f}) {
        const Quat authored = engine::AngleAxis(degrees, side) * exact;
        const Quat snapped = SnapSun(authored, engine::Trs(Vec3(3, 1, -2), Quat(), Vec3(2)), grid);
        const Vec3 towardSun = snapped * Vec3(0, 0, -1);
        if (degrees < 5)
            EXPECT_NEAR(glm::distance(towardSun, farm), 0, 1e-5f) << degrees;
        else
            EXPECT_EQ(snapped, authored);
    }
}

} // namespace
} // namespace qeld
