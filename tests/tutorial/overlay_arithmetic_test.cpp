/*
 * Checks the arithmetic that places and times the tutorial's overlay, without drawing anything. A
 * screen's shape is cut into a region for the speech bubble and one for the stage; within its
 * region the bubble looks for a resting place off the targets that must stay visible. Further
 * tests cover the dimming, the gesture hint, the bubble's glide with its change of text, and the
 * frames around controls. Places are in pixels with y growing upwards, and times are in seconds.
 */
#include "tutorial/bubble/bubble_motion.h"
#include "tutorial/bubble/bubble_rest.h"
#include "tutorial/bubble/free_spot.h"
#include "tutorial/overlay/blocker.h"
#include "tutorial/overlay/gesture_hint.h"
#include "tutorial/overlay/outlines.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/step/tutorial_settings.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// A screen with a safe area inset by 100 pixels at the top and a bottom bar stack of 200.
ScreenShape Shape(Vec2 screen, bool phone) {
    // As y grows upwards, the inset at the top lowers the safe area's upper edge: a screen 2000
    // high has its band from 200 to 1900.
    return {.screenPx = screen,
            .safeAreaPx = {{0, 0}, {screen.x, screen.y - 100}},
            .bottomStackPx = 200,
            .phone = phone};
}

struct RegionCase {
    const char* name;
    Vec2 screen;
    bool phone;
    std::optional<BubbleContext> context;
    Rect bubble;
    Rect stage;
};

// Upright, the bubble takes the top 0.42 of the band on a phone (714 of 1700) and a third on a
// tablet. Sideways it takes the right 800 of 2000. FarmHalf splits the band in equal halves, with
// the bubble below or to the right. In the tech tree and the docs the bubble may use the whole
// band, while the stage keeps its usual size.
TEST(ScreenRegions, TheBandIsSplitBetweenBubbleAndStageByOrientationAndContext) {
    // Upright, the band runs from 200 to 1900: 1700 high.
    const RegionCase cases[] = {
        {"phone upright",
         {1000, 2000},
         true,
         BubbleContext::Farm,
         {{0, 1900 - 0.42f * 1700}, {1000, 1900}},
         {{0, 200}, {1000, 1900 - 0.42f * 1700}}},
        {"tablet upright",
         {1000, 2000},
         false,
         BubbleContext::Farm,
         {{0, 1900 - 1700.0f / 3}, {1000, 1900}},
         {{0, 200}, {1000, 1900 - 1700.0f / 3}}},
        {"farm half upright",
         {1000, 2000},
         true,
         BubbleContext::FarmHalf,
         {{0, 200}, {1000, 1050}},
         {{0, 1050}, {1000, 1900}}},
        {"tree on an upright phone",
         {1000, 2000},
         true,
         BubbleContext::TechTree,
         {{0, 200}, {1000, 1900}},
         {{0, 200}, {1000, 1900 - 0.42f * 1700}}},
        {"no part yet",
         {1000, 2000},
         false,
         std::nullopt,
         {{0, 1900 - 1700.0f / 3}, {1000, 1900}},
         {{0, 200}, {1000, 1900 - 1700.0f / 3}}},
        // Sideways the band is 0 to 900 high and 2000 wide.
        {"sideways farm half",
         {2000, 1000},
         true,
         BubbleContext::FarmHalf,
         {{1000, 200}, {2000, 900}},
         {{0, 200}, {1000, 900}}},
        {"sideways farm",
         {2000, 1000},
         true,
         BubbleContext::Farm,
         {{1200, 200}, {2000, 900}},
         {{0, 200}, {1200, 900}}},
        {"sideways docs",
         {2000, 1000},
         false,
         BubbleContext::Docs,
         {{0, 200}, {2000, 900}},
         {{0, 200}, {1200, 900}}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenShape shape = Shape(c.screen, c.phone);
        const Rect bubble = ScreenRegions::BubbleRegionPx(shape, c.context);
        // The stage depends on the context only through this flag, so the tree and the docs get
        // the same stage as the farm.
        const Rect stage = ScreenRegions::StageRegionPx(shape, c.context == BubbleContext::FarmHalf);
        EXPECT_NEAR(bubble.min.y, c.bubble.min.y, 0.01f);
        EXPECT_NEAR(bubble.max.y, c.bubble.max.y, 0.01f);
        EXPECT_NEAR(bubble.min.x, c.bubble.min.x, 0.01f);
        EXPECT_NEAR(bubble.max.x, c.bubble.max.x, 0.01f);
        EXPECT_NEAR(stage.min.y, c.stage.min.y, 0.01f);
        EXPECT_NEAR(stage.max.y, c.stage.max.y, 0.01f);
        EXPECT_NEAR(stage.max.x, c.stage.max.x, 0.01f);
    }
}

TEST(ScreenRegions, ABarTallerThanTheSafeAreaLeavesABandOnePixelHigh) {
    ScreenShape shape = Shape({1000, 2000}, true);
    // The bar would end far above the safe area's top at 1900. The band keeps that top and begins
    // at 1899, so its height never turns negative.
    shape.bottomStackPx = 5000;
    const Rect band = ScreenRegions::BandPx(shape);
    EXPECT_EQ(band.max.y, 1900);
    EXPECT_EQ(band.Height(), 1);
}

TEST(ScreenRegions, LerpClampsAndApartIsStrict) {
    const Rect a{{0, 0}, {10, 10}};
    const Rect b{{20, 30}, {40, 50}};
    EXPECT_EQ(ScreenRegions::Lerp(a, b, -1), a);
    EXPECT_EQ(ScreenRegions::Lerp(a, b, 2), b);
    EXPECT_EQ(ScreenRegions::Lerp(a, b, 0.5f), (Rect{{10, 15}, {25, 30}}));
    const Rect moved = a.Moved({50, 0});
    // The rectangles are exactly 50 apart in place, which is not more than 50.
    EXPECT_FALSE(ScreenRegions::Apart(a, moved, 50));
    EXPECT_TRUE(ScreenRegions::Apart(a, moved, 49.9f));
}

TEST(FreeSpot, TouchingEdgesDoNotCoverAndHidingNeedsMoreThanHalf) {
    const Rect r{{0, 100}, {100, 200}};
    // A bubble 50 wide and 40 high on x = 150: its left edge touches r's right edge.
    EXPECT_FALSE(FreeSpot::Covers(r, 150, 50, 120, 40, 0));
    // The bubble reaches 50 to either side of x, so at 149 its left edge is at 99, one pixel
    // inside r.
    EXPECT_TRUE(FreeSpot::Covers(r, 149, 50, 120, 40, 0));
    // Standing on 200 with room below of 10, the room reaches into r.
    EXPECT_TRUE(FreeSpot::Covers(r, 50, 10, 200, 40, 10));
    // With 10 of room below, 210 reaches down to 200, the upper edge of r, and only touches it.
    EXPECT_FALSE(FreeSpot::Covers(r, 50, 10, 210, 40, 10));
    // The first rectangle covers 60 of the 100 columns of r and hides it; exactly 50 is not
    // enough.
    EXPECT_TRUE(FreeSpot::Hides({{0, 100}, {60, 200}}, r));
    EXPECT_FALSE(FreeSpot::Hides({{0, 100}, {50, 200}}, r));
}

TEST(FreeSpot, TheNearestFreeCandidateWinsAndTheEarlierTakesATie) {
    const std::vector<float> candidates{100, 60, 140, 20};
    const auto freeAbove50 = [](float b) { return b > 50; };
    EXPECT_EQ(FreeSpot::Nearest(candidates, 100, 0, 200, freeAbove50), 100);
    // 60 and 140 are both 40 away from 100, and 60 comes first in the list.
    EXPECT_EQ(FreeSpot::Nearest(candidates, 100, 0, 200, [](float b) { return b != 100; }), 60);
    // The upper limit of 130 rules out 140, and the test for being free leaves only 20, the
    // farthest of all.
    EXPECT_EQ(FreeSpot::Nearest(candidates, 100, 0, 130, [](float b) { return b < 50; }), 20);
    EXPECT_FALSE(FreeSpot::Nearest(candidates, 100, 0, 200, [](float) { return false; }));
}

TEST(BubbleRest, TheRestMovesToTheNearestSpotOffTheKeptClearTargets) {
    RestQuery q{.region = {{0, 0}, {1000, 600}},
                .top = 600,
                .lowest = 75,
                .centerX = 500,
                .height = 100,
                .halfWidth = 200,
                .below = 75,
                .gap = 20,
                .atRegionBottom = true};
    EXPECT_EQ(RestingBottom(q, {}), 75);
    // A target right where the bubble rests: it goes just over it, with its room below.
    const Rect kept{{400, 50}, {600, 150}};
    // The bubble would span 75 to 175 and cover the target. Any place under the target would need
    // a bottom of -70 or less, which is below `lowest`, so it goes above: the target's top, the
    // gap, then the room below the bubble.
    EXPECT_EQ(RestingBottom(q, std::span(&kept, 1)), 150 + 20 + 75);
    // Centred in the region when not held at its bottom.
    q.atRegionBottom = false;
    // The bubble is centred together with its room below: a bottom of 287.5 makes the two span
    // 212.5 to 387.5, with 300 in the middle.
    EXPECT_EQ(RestingBottom(q, {}), 300 + (75 - 100) / 2.0f);
}

TEST(Blocker, TheDimStepsByTheColoursAlphaAndLandsOnItsTarget) {
    // The dim would cross the colour's whole alpha in the last argument's time, so 0.1 s of 0.25 s
    // moves it by 0.288. From 0.45 that would pass 0.5, so it stops there. A time of 0 lands on
    // the target at once.
    EXPECT_FLOAT_EQ(StepDim(0, 0.5f, 0.1f, 0.72f, 0.25f), 0.1f * 0.72f / 0.25f);
    EXPECT_EQ(StepDim(0.45f, 0.5f, 0.1f, 0.72f, 0.25f), 0.5f);
    EXPECT_EQ(StepDim(0.3f, 0, 0.01f, 0.72f, 0), 0);
    EXPECT_FLOAT_EQ(StepDim(0.5f, 0, 0.1f, 0.5f, 0.25f), 0.3f);
}

TEST(GestureHint, OneCycleFadesInPressesGlidesLiftsAndRests) {
    const TutorialSettings s;
    const GesturePose appearing = GesturePose::At(s, 0.1);
    EXPECT_NEAR(appearing.opacity, 0.5f * s.GestureHintAlpha, 1e-5f);
    EXPECT_EQ(appearing.progress, 0);
    const GesturePose pressed = GesturePose::At(s, 0.4);
    EXPECT_NEAR(pressed.scale, s.GestureHintPressScale, 1e-5f);
    EXPECT_NEAR(pressed.opacity, s.GestureHintPressedAlpha, 1e-5f);
    EXPECT_NEAR(GesturePose::At(s, 0.9).progress, 0.5f, 1e-5f);
    const GesturePose resting = GesturePose::At(s, 2.2);
    EXPECT_EQ(resting.opacity, 0);
    EXPECT_EQ(resting.scale, s.GestureHintLiftScale);
    // A second cycle begins after 2.35 s.
    EXPECT_NEAR(GesturePose::At(s, 2.35 + 0.1).opacity, appearing.opacity, 1e-4f);

    TutorialSettings instant = s;
    // With all times scaled to 0 a cycle has no length to take a remainder by. The pose must still
    // be defined: the hint at the end of its path, lifted and invisible.
    instant.transitionTimeScale = 0;
    const GesturePose empty = GesturePose::At(instant, 5);
    EXPECT_EQ(empty.opacity, 0);
    EXPECT_EQ(empty.progress, 1);
    EXPECT_EQ(empty.scale, s.GestureHintLiftScale);
}

TEST(BubbleMotion, AGlideAcrossTheWholeHeightTakesTheExtraTimeAndTheNewTextFadesInLate) {
    const TutorialSettings s;
    const Rect low{{0, 0}, {10, 10}};
    // The time is 0.5 s and up to 0.25 s more by the share of the height crossed: a tenth adds
    // 0.025 s, and 2000 of 1000 counts as the whole.
    EXPECT_FLOAT_EQ(BubbleMoveSeconds(s, low, low.Moved({0, 2000}), 1000), 0.75f);
    EXPECT_FLOAT_EQ(BubbleMoveSeconds(s, low, low.Moved({0, 100}), 1000), 0.525f);

    // With a glide of 0.5 s, the old text is gone after 0.15 s and the new one starts at 0.35 s.
    EXPECT_NEAR(TextFade::At(s, 0.075, 0.5f, 1).old, 0.5f, 1e-5f);
    EXPECT_EQ(TextFade::At(s, 0.2, 0.5f, 1).old, 0);
    EXPECT_EQ(TextFade::At(s, 0.3, 0.5f, 1).fresh, 0);
    // The new text takes 0.25 s from 0.35 s, so it is half visible here and complete at 0.6 s,
    // after the glide has ended.
    EXPECT_NEAR(TextFade::At(s, 0.475, 0.5f, 1).fresh, 0.5f, 1e-5f);
    EXPECT_TRUE(TextFade::At(s, 0.6, 0.5f, 1).done);
    // An older text that was still fading keeps fading from where it stood.
    EXPECT_NEAR(TextFade::At(s, 0, 0.5f, 0.4f).old, 0.4f, 1e-5f);
}

TEST(Outlines, ASlideEasesAndADistanceCountsSizeAndPlace) {
    const Rect a{{0, 0}, {100, 50}};
    const Rect b = a.Moved({100, 0});
    EXPECT_EQ(Outlines::SlideStep(a, b, 0.5f), a.Moved({50, 0}));
    // A quarter of the time covers less than a quarter of the way, because the slide starts
    // slowly.
    EXPECT_LT(Outlines::SlideStep(a, b, 0.25f).min.x, 25);
    EXPECT_FLOAT_EQ(Outlines::Distance(a, b), 100);
    // The size changes by 30 and 40, a length of 50, and the centre moves by 15 and 20, a length
    // of 25, which makes 75.
    EXPECT_FLOAT_EQ(Outlines::Distance(a, {{0, 0}, {130, 90}}), 50 + glm::length(Vec2(15, 20)));
}

// A find box from edge to edge standing on the keyboard is framed on its own edges, inside the room above the
// keyboard; a frame stays about its control's centre.
TEST(Outlines, AFrameStaysInsideTheRoomWhereItCanShow) {
    const Rect room{{0, 300}, {400, 800}};
    // The margin of 8 is cut alike on opposite sides to keep the centre. No room is left below
    // this box, so the top gets no margin either, although there is space above it.
    EXPECT_EQ(Outlines::FrameRect({{0, 300}, {400, 360}}, 8, room), (Rect{{0, 300}, {400, 360}}));
    EXPECT_EQ(Outlines::FrameRect({{0, 400}, {300, 460}}, 8, room), (Rect{{0, 392}, {300, 468}}));
    EXPECT_EQ(Outlines::FrameRect({{100, 400}, {200, 450}}, 8, room), (Rect{{92, 392}, {208, 458}}));
    EXPECT_EQ(Outlines::FrameRect({{100, 0}, {200, 50}}, 8, room), (Rect{{92, -8}, {208, 58}}))
        << "a frame wholly out of sight stays where its control is";
}

TEST(StageFraming, AStageFitsWithinFourPixelsAndMovesBelowHalfAPixelCountAsStill) {
    const Rect region{{0, 0}, {100, 100}};
    EXPECT_TRUE(StageFraming::Fits({{-4, -4}, {104, 104}}, region));
    EXPECT_FALSE(StageFraming::Fits({{-4.5f, 0}, {50, 50}}, region));
    EXPECT_TRUE(StageFraming::SameRect(region, region.Moved({0.3f, 0.3f})));
    EXPECT_FALSE(StageFraming::SameRect(region, region.Moved({0.5f, 0})));
}

} // namespace
} // namespace qeld
