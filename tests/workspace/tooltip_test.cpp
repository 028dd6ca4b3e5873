/*
 * Tests the tooltips in two layers. The TooltipPlacement tests are plain geometry on rectangles,
 * with y growing upward and no game running. The others launch a phone or a tablet and point at a
 * Probe, a target whose tooltip the test sets through its fields. The tooltip asks the probe for
 * its info and hands it a refresh callback, which the probe keeps until it is told that the
 * tooltip is gone, so a test can read from `refresh` whether the probe is still being described.
 */
#include "workspace/tooltip_test.h"

#include "engine/canvas/canvas.h"
#include "ui/widgets/templates.h"
#include "workspace/tooltip/tooltip_placement.h"

#include <array>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// A square with whatever tooltip a test gives it.
struct Probe : engine::Component, ITooltipHandler, engine::IClickHandler {
    // Both anchors are the same fraction, which pins the square to one point of the screen. Its
    // canvas sorts one above the given order, so a probe at POPUP_ORDER lies on POPUP_ORDER + 1.
    static Probe& AddAt(engine::Object& scene, Vec2 screenFraction, int sortingOrder = 0) {
        const engine::Node canvas = AddGameplayCanvas(scene, "Probes", sortingOrder + 1);
        return canvas.Child("Probe").Anchors(screenFraction, screenFraction).CatchRays().Add<Probe>();
    }

    // Returns a copy of the current `info`, so a test can change the field and call `refresh` to
    // have it read again. Each request replaces the callback kept before.
    std::optional<TooltipInfo> GetTooltipInfo(std::function<void()> updateTooltip) override {
        refresh = std::move(updateTooltip);
        return info;
    }
    void TooltipGone() override { refresh = nullptr; }
    // Finger and mouse share one mode, so a test sets a single field for either device.
    TouchTriggerMode GetTouchTriggerMode() const override { return mode; }
    TouchTriggerMode GetMouseTriggerMode() const override { return mode; }
    void OnPointerClick(engine::PointerEvent&) override { ++clicks; }

    Rect Bounds() const { return engine::RectOf(Owner())->WorldRect(); }

    TooltipInfo info{.text = u"probe"};
    TouchTriggerMode mode = TouchTriggerMode::Default;
    std::function<void()> refresh;
    int clicks = 0;
};

// Frames to step before a tooltip without a delay is expected to have appeared or gone.
constexpr int SETTLED = 4;
// A point by the left edge of the screen, used to take the pointer off the probes.
constexpr Vec2 NOWHERE{5, 400};

// At 700 the target ends at 720, and 720 + 12 = 732 leaves room for the height of 200 under 990.
// At 800 the top would reach 832 + 200 = 1032, so the panel goes below, to 800 - 12 - 200 = 588.
// The last target is centred on x = 490, and the panel is pushed back from 440 to 390 to end at
// the room's edge.
TEST(TooltipPlacement, StandsAboveItsTargetUnlessThereIsMoreRoomBelow) {
    const TooltipPlacement panel{.size = {100, 200}, .room = {{10, 10}, {490, 990}}};
    const auto lowerLeft = [&](Vec2 target) { return panel.NextToTarget({target, target + 20.0f}, 12).min; };
    EXPECT_EQ(lowerLeft({240, 700}), Vec2(200, 732));
    EXPECT_EQ(lowerLeft({240, 800}), Vec2(200, 588));
    EXPECT_EQ(lowerLeft({480, 0}), Vec2(390, 32));
}

TEST(TooltipPlacement, NextToATargetLeavesItsNeighboursInSightWhereThereIsRoom) {
    const TooltipPlacement panel{.size = {100, 200}, .room = {{10, 10}, {490, 990}}};
    const Rect target{{240, 500}, {260, 520}};
    const Rect overIt = target.Moved({0, 60});
    const Rect underIt = target.Moved({0, -60});
    const auto lowerLeft = [&](std::vector<Rect> inSight) {
        return panel.NextToTarget(target, 12, inSight).min;
    };
    // Above, from 532 to 732, it would cover the neighbour at 560 to 580, so it goes below: 500 -
    // 12 - 200 = 288. With neighbours on both sides it stands to the right, at 260 + 12 = 272,
    // level with the target's lower edge.
    EXPECT_EQ(lowerLeft({overIt}), Vec2(200, 288));
    EXPECT_EQ(lowerLeft({overIt, underIt}), Vec2(272, 500));
    // Where every place hides as much, the usual one.
    EXPECT_EQ(lowerLeft({overIt, underIt, target.Moved({-70, 0}), target.Moved({70, 0})}), Vec2(200, 532));
    // With no room above or below, it hides what it must, but not the target.
    const TooltipPlacement tall{.size = {100, 400}, .room = {{10, 10}, {490, 700}}};
    const Rect middle{{240, 350}, {260, 370}};
    EXPECT_TRUE(tall.NextToTarget(middle, 12).Overlaps(middle));
    // The whole room is to be kept in sight, so each place hides some of it and the target
    // decides: to the right at 272, moved down from 350 to 300 so that a height of 400 ends at
    // 700.
    EXPECT_EQ(tall.NextToTarget(middle, 12, std::vector{tall.room}).min, Vec2(272, 300));
    // Across a row along the room's bottom, which every place beside it would hide too: just above the row.
    const Rect low{{240, 10}, {260, 30}};
    // The usual place, 42 to 242, would cover the row, which reaches up to 60. The panel stands
    // the same gap above the row instead: 60 + 12 = 72.
    EXPECT_EQ(panel.NextToTarget(low, 12, std::vector{Rect{{10, 20}, {490, 60}}}).min, Vec2(200, 72));
}

TEST(TooltipPlacement, OpensTowardTheMiddleAndKeepsItsTopLeftCornerInside) {
    const Vec2 screen{500, 1000};
    const TooltipPlacement panel{.size = {100, 200}, .room = {{10, 10}, {490, 990}}};
    const auto lowerLeft = [&](TooltipInfo::Anchor anchor, Vec2 pointer) {
        return panel.AtCorner(pointer, OpeningDirection(anchor, pointer, screen), 20).min;
    };
    // The pointer is right of and below the middle, so the panel opens to the upper left: x = 450
    // - 20 - 100 = 330 and y = 50 + 20 = 70.
    EXPECT_EQ(lowerLeft(TooltipInfo::Anchor::Auto, {450, 50}), Vec2(330, 70));
    EXPECT_EQ(lowerLeft(TooltipInfo::Anchor::Auto, {50, 950}), Vec2(70, 730));
    EXPECT_EQ(lowerLeft(TooltipInfo::Anchor::TopRight, {300, 600}), Vec2(320, 620));
    // A fixed anchor keeps its direction and is then clamped: 470 and 970 become 390 and 790, the
    // furthest that 100 by 200 fits.
    EXPECT_EQ(lowerLeft(TooltipInfo::Anchor::TopRight, {450, 950}), Vec2(390, 790));

    const TooltipPlacement huge{.size = {600, 1200}, .room = panel.room};
    // A panel larger than the room keeps its left edge at 10 and its top at 990, and runs over on
    // the right and at the bottom, so that a reader can start at the beginning.
    EXPECT_EQ(huge.ClampToScreen({0, 0}), (Rect{{10, -210}, {610, 990}}));
}

TEST(TooltipPlacement, AtThePointerItReachesPastWhatItMustKeepClearOf) {
    const TooltipPlacement panel{.size = {100, 200}, .room = {{10, 10}, {490, 990}}};
    const Vec2 pointer{250, 500};
    const Vec2 toUpperRight{1, 1};
    const Rect upperRight = panel.AtCorner(pointer, toUpperRight, 20);
    const Rect error{{260, 530}, {480, 640}};
    EXPECT_EQ(panel.AtClearCorner(pointer, toUpperRight, 20, {}), upperRight);
    // The upper right place, x 270 to 370 and y 520 to 720, overlaps the error. The upper left one
    // ends at x = 230, short of the error's 260, and is taken.
    EXPECT_EQ(panel.AtClearCorner(pointer, toUpperRight, 20, std::array{error}),
              panel.AtCorner(pointer, {-1, 1}, 20));
    const Rect wide{{100, 300}, {400, 800}};
    // This one reaches under all four corners around the pointer, so moving would gain nothing and
    // the preferred corner stays.
    EXPECT_EQ(panel.AtClearCorner(pointer, toUpperRight, 20, std::array{wide}), upperRight);
}

TEST_F(TabletTooltip, HoverWaitsItsDelayAndAPressClosesItUntilThePointerReturns) {
    Probe& probe = Probe::AddAt(Scene(), {0.2f, 0.8f});
    probe.info.delay = TooltipInfo::HOVER_DELAY;
    Step();
    const auto restOnProbe = [&](float seconds) {
        Hover(NOWHERE);
        Hover(probe);
        Wait(seconds);
    };
    // Two rests of 0.6 seconds do not add up, because the trip to NOWHERE starts the delay again.
    // The further 0.4 makes one rest of a full second, and the tooltip shows.
    restOnProbe(0.6f);
    restOnProbe(0.6f);
    EXPECT_FALSE(Shows());
    Wait(0.4f);
    EXPECT_EQ(Text(), "probe");

    Tap(probe);
    Wait(1);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(probe.clicks, 1);
    restOnProbe(1);
    EXPECT_TRUE(Shows());

    Hover(NOWHERE);
    EXPECT_FALSE(Shows());
    EXPECT_FALSE(probe.refresh);
}

TEST_F(TabletTooltip, ARefreshDoesNotBlinkAndAnEmptyTextHides) {
    Probe& probe = Probe::AddAt(Scene(), {0.2f, 0.8f}, style::POPUP_ORDER);
    Step();
    Hover(probe);
    Step(SETTLED);
    EXPECT_GT(Tip().Owner().Get<engine::Canvas>()->SortingOrder(), style::POPUP_ORDER + 1);

    probe.info.text = u"changed";
    // Calls a copy, because the refresh may ask the probe for its info again, which assigns to
    // `probe.refresh` while the call is still running.
    std::function(probe.refresh)();
    EXPECT_EQ(Text(), "changed");
    probe.info.text.clear();
    std::function(probe.refresh)();
    Step(SETTLED);
    EXPECT_FALSE(Shows());
}

TEST_F(TabletTooltip, AClickTogglesAndARightClickOpensThePage) {
    Probe& probe = Probe::AddAt(Scene(), {0.2f, 0.5f});
    probe.mode = TouchTriggerMode::TapToToggle;
    probe.info.docs = "items/hay";
    Step();
    // It explains itself on hover too, but only a click makes it stay.
    Hover(probe);
    Step(SETTLED);
    EXPECT_TRUE(Shows() && !Tip().Stays());
    // The pointer leaves after each click, so what still shows is there because of the click and
    // not of the hover. The first click keeps the hovered tooltip, the second closes it and the
    // third opens it again.
    for (const bool open : {true, false, true}) {
        Tap(probe);
        Hover(NOWHERE);
        Step(SETTLED);
        EXPECT_EQ(Shows(), open);
    }
    RightClick(probe);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(workspace->OpenWindows().size(), 1u);
}

TEST_F(TabletTooltip, HoldingTheMouseKeepsADocumentationTooltipOpen) {
    Probe& probe = Probe::AddAt(Scene(), {0.2f, 0.5f});
    probe.info.documentation = true;
    Step();
    Hold(probe, 0.7f);
    Hover(NOWHERE);
    Step(SETTLED);
    EXPECT_TRUE(Shows() && Tip().DocumentationStays());
    // The long hold only pins the tooltip. Its release does not count as a click on the target.
    EXPECT_EQ(probe.clicks, 0);
    Tap(NOWHERE);
    EXPECT_FALSE(Shows());
}

TEST_F(PhoneTooltip, ARestingFingerReadsWithoutPressing) {
    Probe& probe = Probe::AddAt(Scene(), {0.5f, 0.8f});
    probe.info.delay = TooltipInfo::HOVER_DELAY;
    int vibrations = 0;
    const auto listening = runtime->device.vibrated.Subscribe([&](auto&) { ++vibrations; });
    Step();
    PointerDown(probe);
    Wait(1);
    EXPECT_TRUE(Shows());
    // One vibration for the whole hold, not one for each frame that the finger rests.
    EXPECT_EQ(vibrations, 1);
    PointerUp();
    Step(SETTLED);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(probe.clicks, 0);

    Tap(probe);
    Wait(1);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(PhoneTooltip, TapsOpenMoveAndCloseAStayingTooltip) {
    Probe& high = Probe::AddAt(Scene(), {0.5f, 0.92f});
    Probe& low = Probe::AddAt(Scene(), {0.5f, 0.3f});
    high.mode = low.mode = TouchTriggerMode::TapToToggle;
    Step();
    Tap(high);
    Step(SETTLED);
    // Near the top of the screen the tooltip goes below its target. The lower probe has room above
    // and gets it there.
    EXPECT_LT(Bounds().max.y, high.Bounds().min.y);
    Tap(low);
    Step(SETTLED);
    EXPECT_GT(Bounds().min.y, low.Bounds().max.y);
    EXPECT_LT(Bounds().max.y, ScreenSize().y / 2);
    // Moving to the other probe has to tell the first one that its tooltip is gone, or it would
    // keep a callback to a tooltip that now describes something else.
    EXPECT_FALSE(high.refresh);

    Tap(Bounds().Center());
    EXPECT_TRUE(Shows());
    Tap(low);
    Step(SETTLED);
    EXPECT_FALSE(Shows());
}

TEST_F(PhoneTooltip, ASecondPressConfirmsAndTheActionMayDismissItsOwnTooltip) {
    Probe& probe = Probe::AddAt(Scene(), {0.5f, 0.3f});
    int actions = 0;
    probe.mode = TouchTriggerMode::TapToConfirm;
    // The action dismisses its own tooltip before it counts. The callback must outlive that
    // dismissal, since it still uses its captured reference afterwards.
    probe.info.action = {.labelKey = "ok", .onClick = [&actions] {
                             Tip().DismissTooltip();
                             ++actions;
                         }};
    Step();
    PointerDown(probe);
    Step(SETTLED);
    EXPECT_TRUE(Shows());
    PointerUp();
    Tap(probe);
    EXPECT_TRUE(Shows());
    // Both presses reach the target as clicks. The tooltip opens on the first without swallowing
    // it.
    EXPECT_EQ(probe.clicks, 2);

    EXPECT_FALSE(FindReachable("TooltipDocs"));
    Tap("TooltipAction");
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(Shows());
}

TEST_F(PhoneTooltip, ItEndsWithItsTarget) {
    // With no delay the tooltip is up when its target is destroyed. With 0.5 it is still pending,
    // and the wait of one second outlasts the delay, so a tooltip that came up for a destroyed
    // target would be seen.
    for (const float delay : {0.0f, 0.5f}) {
        Probe& probe = Probe::AddAt(Scene(), {0.5f, 0.3f});
        probe.info.delay = delay;
        Tip().ShowTapTooltip(probe.Owner());
        Step(SETTLED);
        EXPECT_EQ(Shows(), delay == 0);
        probe.Owner().Destroy();
        Wait(1);
        EXPECT_FALSE(Shows() || Tip().Info());
    }

    Probe& probe = Probe::AddAt(Scene(), {0.5f, 0.3f});
    Tip().ShowTapTooltip(probe.Owner());
    // Copied before Launch, so that the callback can still be called when the probe it was given
    // to is no longer to be touched. Coming that late, it must not bring any info back.
    const std::function<void()> lateRefresh = probe.refresh;
    Launch();
    lateRefresh();
    EXPECT_FALSE(Tip().Info());
}

TEST_F(PhoneTooltip, ALongTextShrinksToFitASidewaysScreen) {
    // Turned first, so that the 41 lines of text have only the short side of the phone for their
    // height.
    Turn();
    Probe& probe = Probe::AddAt(Scene(), {0.5f, 0.5f});
    for (int line = 0; line < 40; ++line)
        probe.info.text += u"\nanother line";
    Tip().ShowTapTooltip(probe.Owner());
    Step(SETTLED);
    ExpectReadable("tooltip_long");
}

} // namespace
} // namespace qeld
