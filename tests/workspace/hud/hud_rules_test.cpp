/*
 * Checks the arithmetic behind the bars, the icon's hop and the leaderboard's clock with plain
 * numbers and no scene. The motion objects keep their state between calls, so the order and length
 * of the ticks are part of each case.
 */
#include "workspace/hud/bar/bar_metrics.h"
#include "workspace/hud/bar/motions.h"
#include "workspace/hud/inventory/icon_hop.h"
#include "workspace/hud/leaderboard/leaderboard.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

TEST(BarMetrics, TheRowFitsAPhoneAndIsCappedOnATablet) {
    EXPECT_NEAR(RowPixelsPerUnit(1170, 460, 1), 2.1667, 1e-4);
    EXPECT_NEAR(RowPixelsPerUnit(2000, 300, 1), 1.4764, 1e-4);
    EXPECT_NEAR(RowPixelsPerUnit(2000, 300, 0.5f), 0.7382, 1e-4);
}

TEST(BarMetrics, TheExecutionBarRestsOnTheRowOrAtTheBottomOfTheSafeArea) {
    BarMetrics bar{.landscape = false, .safeArea = {{100, 0}, {1100, 2000}}, .rowScale = 2, .popupScale = 3};
    // The bar is centred in the safe area, not on the screen: the middle between 100 and 1100 is
    // 600, so a width of 600 starts at 300.
    EXPECT_EQ(bar.Rest(600).rect, engine::Rect::FromSize({300, 210}, {600, 180}));
    EXPECT_EQ(bar.Rest(600).hideLine, 180);

    bar.landscape = true;
    bar.safeArea.min.y = 200;
    EXPECT_EQ(bar.Rest(600).rect.min.y, 100);
    EXPECT_EQ(bar.Rest(600).hideLine, 0);
}

TEST(ExecutionBarMotion, HoldsAfterAStopAndSpendsTheRestOfTheFrameOnLeaving) {
    ExecutionBarMotion motion;
    motion.StopPressed();
    motion.Tick(0.125f, true);
    EXPECT_FLOAT_EQ(motion.Shown(), 0.875f);
    EXPECT_FLOAT_EQ(motion.SlotShown(2), 0.75f);
    motion.Tick(1, true);

    motion.StopPressed();
    motion.Tick(0.2f, true);
    EXPECT_FALSE(motion.Entering());
    EXPECT_EQ(motion.Shown(), 1);
    // Passes the end of the hold in the middle of the tick. The remainder already moves the bar,
    // which would otherwise still be at 1.
    motion.Tick(0.225f, false);
    EXPECT_NEAR(motion.Shown(), 0.875f, 1e-5);
}

TEST(RecenterViewMotion, ComesAfterARestAndStaysUntilSomethingIsInView) {
    RecenterViewMotion motion;
    motion.Tick(0.25f, true, false);
    // This tick starts the wait over, or the two quarters around it would add up to enough.
    motion.Tick(1, true, true);
    motion.Tick(0.25f, true, false);
    EXPECT_FALSE(motion.Pressable());
    motion.Tick(0.1f, true, false);
    EXPECT_TRUE(motion.Pressable());
    motion.Tick(1, true, true);
    EXPECT_EQ(motion.Shown(), 1);

    motion.Tick(0.1f, false, true);
    EXPECT_FALSE(motion.Pressable());
    EXPECT_FLOAT_EQ(motion.Shown(), 0.5f);
}

TEST(IconHop, StretchesByTheShareOfTheGainAndEndsAtRest) {
    IconHop hop;
    hop.OnCountChanged(100, 101, 0);
    // Comes during the first hop and must neither enlarge nor prolong it.
    hop.OnCountChanged(101, 500, 0.04);
    EXPECT_NEAR(hop.PoseAt(0.05).stretch, 1.1, 1e-5);
    EXPECT_EQ(hop.PoseAt(0.2), IconHop::Pose());

    // A falling count causes no hop.
    hop.OnCountChanged(5, 0, 1);
    EXPECT_EQ(hop.PoseAt(1.05), IconHop::Pose());
    hop.OnCountChanged(0, 5, 2);
    EXPECT_NEAR(hop.PoseAt(2.05).stretch, 1.3, 1e-5);
    EXPECT_NEAR(hop.PoseAt(2.1).lift, 2.5, 1e-4);
}

TEST(LeaderboardTime, ShowsHoursOnlyWhenThereAreAny) {
    // Given in nanoseconds and cut off, not rounded: 83.500999999 seconds stay at .500.
    EXPECT_EQ(StringFromTimeSpan({83'500'999'999}), u"01:23.500");
    EXPECT_EQ(StringFromTimeSpan({3'723'004'000'000}), u"1:02:03.004");
    // Hours run on past 24 instead of turning into days.
    EXPECT_EQ(StringFromTimeSpan(Duration::FromSeconds(100 * 3600)), u"100:00:00.000");
}

} // namespace
} // namespace qeld
