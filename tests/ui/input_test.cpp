/*
 * Drives the touch, pen and keyboard input through simulated fingers and keys and checks what the
 * game would read from it. The gesture tests share one TouchController: they feed it fingers frame
 * by frame, then ask for the current or the previous touch. The pen test steps a GestureRecognizer
 * by hand, without an app. The last tests cover the announced input source, key bindings with
 * modifiers, and the splitting of rectangles around a hole.
 */
#include "driver/interface_test.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/input/pointer_beam.h"
#include "ui/input/touch_controller.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;
using enum TouchPhase;

class Gestures : public InterfaceTest {
protected:
    TouchController& touch = *TouchController::Inst();
    const Vec2 middle = ScreenSize() / 2.0f;
};

TEST_F(Gestures, ATapAHoldASwipeAndAPinchAreToldApart) {
    // Waiting 0.6 seconds makes this a long press before the finger moves. The later move of about
    // 55 pixels does not turn it into a swipe, but it does cost the press its point.
    const auto holdThenPan = [&] {
        PointerDown(middle);
        Wait(0.6f);
        PointerMoveBy({-42, -36}, 10);
        PointerUp();
    };
    // Only a finger that lifts from a tap or from a hold where it began still points there.
    const std::tuple<std::function<void()>, TouchType, bool> cases[] = {
        {[&] { Tap(middle); }, TouchType::ShortPress, true},
        {[&] { Hold(middle, 0.6f); }, TouchType::LongPress, true},
        {holdThenPan, TouchType::LongPress, false},
        {[&] { Drag(middle, {3, 2}); }, TouchType::ShortPress, true},
        {[&] { Drag(middle, {80, 0}); }, TouchType::Swipe, false},
        {[&] { Pinch(middle, 100, 200); }, TouchType::Pinch, false},
        {[&] { Pinch(middle, 100, 100); }, TouchType::DoubleTap, false},
    };
    // The table's limits show in its pairs: a drag by (3, 2) is still a short press while one by
    // (80, 0) is a swipe, and two fingers that keep their distance of 100 count as a double tap,
    // not as a pinch.
    for (const auto& [gesture, type, points] : cases) {
        gesture();
        // The gesture has to be over before the Previous values describe it and TouchActive() is
        // false.
        Step(2);
        EXPECT_EQ(touch.PreviousTouchType(), type);
        EXPECT_EQ(touch.PreviousTouchPoints(), points) << static_cast<int>(type);
        EXPECT_FALSE(touch.TouchActive());
    }
    // An index without a finger gives a zero position.
    EXPECT_EQ(touch.GetTouchPosition(3), Vec2(0));
}

TEST_F(Gestures, ASwipeGetsItsVerticalDirectionAtTheRelease) {
    Finger(0, Began, middle);
    Finger(0, Moved, middle + Vec2(30, 100));
    // While the finger is down, a move by (30, 100) reads as a swipe to the right, although its
    // vertical part is larger. Only the release below turns the same offset into an upward swipe.
    EXPECT_TRUE(touch.SwipeStart() && touch.RightSwipe() && !touch.UpSwipe());
    Finger(0, Ended, middle + Vec2(30, 100));
    EXPECT_TRUE(touch.SwipeRelease() && touch.UpSwipe() && !touch.RightSwipe());
    EXPECT_FLOAT_EQ(touch.ClampedMagnitude(), 0.5f);
}

TEST_F(Gestures, TwoTapsMakeADoubleTapOnlyWhenClose) {
    for (const auto& [pause, offset, expected] :
         {std::tuple(0.2f, 30.f, true), {0.35f, 0, false}, {0.2f, 60, false}}) {
        // The long pause keeps the last tap of one round from pairing with the first tap of the
        // next.
        Wait(1);
        Finger(0, Began, middle);
        Finger(0, Ended, middle);
        Wait(pause);
        Finger(0, Began, middle + Vec2(offset, 0));
        Finger(0, Ended, middle + Vec2(offset, 0));
        EXPECT_EQ(touch.DoubleTap(), expected) << pause << " " << offset;
    }
}

TEST_F(Gestures, SwappingAFingerKeepsThePinchSteady) {
    Finger(0, Began, {100, 400});
    Finger(1, Began, {200, 400});
    Finger(1, Moved, {300, 400});
    EXPECT_TRUE(touch.PinchDown());
    EXPECT_FLOAT_EQ(touch.PinchRatio(), 2);

    Finger(2, Began, {100, 800});
    // The pair is now fingers 0 and 2, which are 400 apart instead of 200. The ratio stays at 2
    // because the new distance becomes the base for what follows: closing from 400 to 200 then
    // halves it to 1.
    Finger(1, Ended, {300, 400});
    Step();
    EXPECT_FLOAT_EQ(touch.PinchRatio(), 2);
    EXPECT_EQ(touch.PinchCenterDelta(), Vec2(0));
    Finger(2, Moved, {100, 600});
    EXPECT_FLOAT_EQ(touch.PinchRatio(), 1);
}

TEST_F(Gestures, ATouchThatBeginsOnAButtonBelongsToTheInterface) {
    const Node canvas = AddGameplayCanvas(Scene(), "Canvas");
    canvas.Child("Pan surface").Stretch().CatchRays().With<WorldSurface>();
    AddIconButton(canvas.Child("Button"), Icon::Run);
    // The finger leaves the button on its way, so the touch is judged by where it began.
    Drag(middle, {0, 200});
    Step(2);
    EXPECT_TRUE(touch.PreviousIsOverUi());

    // This point is covered by the pan surface, which catches rays too, but a WorldSurface does
    // not count as interface.
    Finger(0, Began, {20, 20});
    EXPECT_FALSE(touch.IsOverUi());
    // A claim made in mid-touch has to last over the following frames.
    touch.ClaimForUi();
    Step(2);
    EXPECT_TRUE(touch.IsOverUi());
}

TEST(PenGestures, ATapShorterThanAFrameStillBeginsAndEnds) {
    GestureRecognizer gestures({}, [](Vec2) { return false; });
    // The sample's flags are false and true, so one step must already report the press. The next
    // sample leaves both flags at their defaults and ends it.
    gestures.Step({1, 1.0, {}, PenSample{7, {50, 50}, false, true}});
    EXPECT_TRUE(gestures.PressDown() && gestures.PenOnly());
    EXPECT_EQ(gestures.PrimaryTouchId(), 7);
    gestures.Step({2, 1.02, {}, PenSample{7, {50, 50}}});
    EXPECT_TRUE(gestures.PressUp());
}

using InputSources = TabletInterfaceTest;

TEST_F(InputSources, AChangeOfKindIsAnnouncedWithTheLastPointer) {
    std::vector<InputSource> heard;
    const auto listening = CustomStandaloneInputModule::OnInputSourceChanged.Subscribe(
        [&](InputSource source) { heard.push_back(source); });
    Press(KeyCode::A);
    Hover(Vec2(10, 10));
    Hover(Vec2(20, 10));
    Pinch({300, 300}, 100, 100);
    Press(KeyCode::A);
    // The second hover adds nothing, as the kind stays the same. The last entry comes from the key
    // press, which reports the pointer used before it, while LastInput() names the keyboard
    // itself.
    EXPECT_THAT(heard, testing::ElementsAre(InputSource::Mouse, InputSource::Touch, InputSource::Touch));
    EXPECT_EQ(CustomStandaloneInputModule::LastInput(), InputSource::Keyboard);
}

TEST_F(InputSources, ABindingNeedsExactlyItsModifiers) {
    const KeyCombination save{.key = KeyCode::S, .ctrl = true};
    // The right control key satisfies a binding that asks only for ctrl.
    runtime->input.Report(report::Key{KeyCode::RightControl, true});
    runtime->input.Report(report::Key{KeyCode::S, true});
    Step(2);
    EXPECT_TRUE(GameInput::IsKeyPressed(save, false));
    EXPECT_FALSE(GameInput::IsKeyPressed({.key = KeyCode{-99999}, .ctrl = true}, false));
    EXPECT_FALSE(GameInput::IsKeyPressed({.ctrl = true}, false));

    // The binding does not name shift, so holding it as well blocks the match.
    runtime->input.Report(report::Key{KeyCode::LeftShift, true});
    Step();
    EXPECT_FALSE(GameInput::IsKeyPressed(save, false));
}

TEST(PointerBeams, AHoleSplitsOnlyTheBandsThatItOverlaps) {
    std::vector<Rect> bands = {{{0, 0}, {100, 10}}, {{0, 10}, {100, 20}}};
    // The first band loses its full height between 40 and 60, though the hole covers only 5 to 10.
    // The left part takes its place and the right part goes to the end. The second band merely
    // touches the hole at y = 10 and stays whole.
    PointerBeam::Subtract(bands, 0, {{40, 5}, {60, 10}});
    EXPECT_THAT(bands, testing::ElementsAre(Rect{{0, 0}, {40, 10}}, Rect{{0, 10}, {100, 20}},
                                            Rect{{60, 0}, {100, 10}}));
}

} // namespace
} // namespace qeld
