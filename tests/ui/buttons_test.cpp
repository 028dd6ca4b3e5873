/*
 * Drives button widgets and their hover and idle effects through simulated touch, mouse and time,
 * then checks geometry, colours and counters. The fixture owns one 200 by 60 node on which each
 * test builds its widget, and its counters record what the callbacks did. Input helpers act on the
 * widget, while Step and Wait advance frames, so effects that are polled or animated are checked
 * only after time has moved.
 */
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "ui/input/input_module.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/hover_tint.h"
#include "ui/widgets/motions.h"
#include "ui/widgets/templates.h"
#include "ui/widgets/tooltip_action_button.h"

namespace qeld {
namespace {

using namespace engine;

class Buttons : public TabletInterfaceTest {
protected:
    Buttons() {
        vibrated = runtime->device.vibrated.Subscribe([this](auto&) { ++vibrations; });
    }

    SimpleButton& AddOk(ButtonLook look = ButtonLook::Regular) {
        SimpleButton& button = AddTextButton(node, "ok", look);
        button.Keep(button.onClick.Subscribe([this] { ++clicks; }));
        Step();
        return button;
    }
    // The lookup result is dereferenced unchecked, so the widget must already have been built on
    // the node and have a descendant of this name.
    Image& Part(std::string_view name) const { return *node.GetObject().FindDescendant(name)->Get<Image>(); }
    Rect PlaceOf(std::string_view name) const { return Part(name).GetRect().RectIn(node.GetRect()); }
    void Touch(TouchPhase phase, Vec2 offset = {}) { Finger(0, phase, ScreenSize() / 2.0f + offset); }

    Node node = AddPortCanvas(Scene(), "Canvas", 0).Child("Button").Size({200, 60});
    Subscription vibrated;
    int vibrations = 0;
    // Counts whatever callback a test hooks up, including holds and tooltip actions.
    int clicks = 0;
};

TEST_F(Buttons, APressSinksTheFaceVibratesAndClicks) {
    AddOk();
    const Rect face = PlaceOf("Face");
    const Rect lip = PlaceOf("Shadow");
    EXPECT_FLOAT_EQ(face.min.y - lip.min.y, 6);

    Touch(TouchPhase::Began);
    // The face sinks 4.2 of the 6 units by which it stands above the lip, leaving 1.8, while the
    // lip stays put.
    EXPECT_NEAR(PlaceOf("Face").min.y, face.min.y - 4.2f, 1e-3);
    EXPECT_NEAR(PlaceOf("Shadow").min.y, lip.min.y, 1e-3);
    EXPECT_EQ(vibrations, 1);

    Touch(TouchPhase::Ended);
    EXPECT_NEAR(PlaceOf("Face").min.y, face.min.y, 1e-3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, SlidingOffCancels) {
    const SimpleButton& button = AddOk();
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Moved, {0, 200});
    EXPECT_FALSE(button.IsPushed());
    // Sliding back with the finger still down pushes the button again, so leaving suspends the
    // press; only a release outside loses the click.
    Touch(TouchPhase::Moved);
    EXPECT_TRUE(button.IsPushed());
    Touch(TouchPhase::Moved, {0, 200});
    Touch(TouchPhase::Ended, {0, 200});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, AGuardedOrLockedOrWithheldPressClicksNothing) {
    SimpleButton& button = AddOk();
    button.ignoresPressesUntil = 1;
    Tap(button);
    // Lets the guard time pass, so the next tap can be stopped only by the button not being
    // interactable.
    Wait(1);
    button.SetInteractable(false);
    Tap(button);
    EXPECT_EQ(vibrations, 0);

    button.SetInteractable(true);
    PointerDown(button);
    // Must come between press and release: the press is accepted, and only its click is dropped.
    CustomStandaloneInputModule::WithholdClickFromPressOn(Part("Face").Owner());
    PointerUp();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, OnlyAMouseGetsTheHoverShadeAndItFollowsTheTheme) {
    const SimpleButton& button = AddOk(ButtonLook::Primary);
    Touch(TouchPhase::Began);
    EXPECT_EQ(Part("Face").GetColor(), PortPalette::Current(PortColor::Accent));
    Touch(TouchPhase::Ended);

    Hover(button);
    OptionHolder::SetOptionForTheRun("color theme", "Daylight");
    // The theme changed under a resting mouse, so the hover shade must be derived again from the
    // new accent.
    EXPECT_EQ(Part("Face").GetColor(), PortPalette::Hover(PortPalette::Current(PortColor::Accent)));
    Hover(Vec2(5, 5));
    EXPECT_EQ(Part("Face").GetColor(), PortPalette::Current(PortColor::Accent));
}

TEST_F(Buttons, AHoldFiresOnceUnlessReleasedOrHidden) {
    ColoredButton& button = AddIconButton(node, Icon::Run);
    button.holdDuration = 0.5f;
    button.onHeld.Subscribe([this] { ++clicks; }).Detach();
    Hold(button, 0.3f);
    // Waits well past 0.5 to show that the release at 0.3 stopped the timer rather than pausing
    // it.
    Wait(1);
    EXPECT_EQ(clicks, 0);
    // 1.2 is more than twice the hold duration, so a hold that repeated would count twice.
    Hold(button, 1.2f);
    EXPECT_EQ(clicks, 1);

    PointerDown(button);
    // Hidden and shown again within one frame, with the pointer still down: the old hold must not
    // carry on.
    node.Active(false).Active(true);
    Wait(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AColoredButtonShowsItsStateAndRefreshesItsTooltip) {
    ColoredButton& button = AddIconButton(node, Icon::Run, "ok");
    button.SetRunning(true);
    EXPECT_EQ(Part("Face").Tint(), ThemeManager::Theme()->code.buttonExec.normal);

    int refreshes = 0;
    const std::optional<TooltipInfo> info = button.GetTooltipInfo([&] { ++refreshes; });
    EXPECT_EQ(info.value().text, u"OK");
    EXPECT_FALSE(info->fixedPosition);
    // Same description as before, so no refresh; only the change to "cancel" calls back.
    button.SetTooltipDescription("ok");
    button.SetTooltipDescription("cancel");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(Buttons, ARaisedButtonStaysPressedAtItsVeryTop) {
    AddIconButton(node, Icon::Run);
    node.Add<RaisedColoredButton>();
    const float restingTop = PlaceOf("Face").max.y;
    // Presses 1 unit below the resting top. The face then sinks 4.2, leaving the pointer 3.2 above
    // it, and the press must still hold over the following frames instead of flickering.
    PointerDown(node.GetRect().ToWorld({0, restingTop - 1}));
    for (int frame = 0; frame < 3; ++frame, Step())
        EXPECT_NEAR(PlaceOf("Face").max.y, restingTop - 4.2f, 1e-3);
    PointerUp();
    EXPECT_NEAR(PlaceOf("Face").max.y, restingTop, 1e-3);
}

TEST_F(Buttons, ATooltipActionGreysOutAndMayHideItself) {
    bool affordable = false;
    auto& button = node.Add<TooltipActionButton>();
    button.Show({"ok", TooltipAction::Style::Unlock, [&] { return affordable; },
                 [&] {
                     // Hides the button from inside its own action and then uses the captures
                     // again, so the callback must outlive Hide.
                     button.Hide();
                     ++clicks;
                 }});
    Step();
    Tap("OK");
    EXPECT_EQ(Part("Face").GetColor(), Color::Rgb(0x8A8A8A));
    affordable = true;
    // The condition is a callback, so a frame runs before the tap to let the button pick up the
    // new answer.
    Step();
    Tap("OK");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AHoverTintKeepsAColourThatSomeoneElseSet) {
    Image& fill = node.AddFill(Color::CLEAR);
    Image& wash = node.Child("Wash").Stretch().AddFill(Color::CLEAR);
    node.Add<HoverTint>(&wash).AddFill(fill);
    Hover(fill);
    EXPECT_EQ(wash.GetColor(), PortPalette::HoverWash());

    // A colour set from outside during hover becomes the new base: the fill takes its own hover
    // shade, the wash clears, and leaving restores black, not the original clear.
    fill.SetColor(Color::BLACK);
    Step();
    EXPECT_EQ(wash.GetColor(), Color::CLEAR);
    EXPECT_EQ(fill.GetColor(), PortPalette::Hover(Color::BLACK));
    Hover(Vec2(5, 5));
    EXPECT_EQ(fill.GetColor(), Color::BLACK);
}

TEST_F(Buttons, IdleMotionsReturnToRest) {
    auto& bob = node.Add<HoverMotion>(HoverMotion::Settings{.period = 1, .randomizePhase = false});
    Wait(0.25f);
    // A quarter of the one-second period, reached predictably because the phase is not randomised.
    EXPECT_NEAR(node.GetRect().AnchoredPosition().y, 12, 0.2f);
    bob.SetEnabled(false);
    EXPECT_NEAR(node.GetRect().AnchoredPosition().y, 0, 1e-3);

    const Vec2 corner = node.GetRect().WorldCorners()[0];
    auto& spin = node.Add<SpinMotion>(-90);
    Wait(1);
    // One second at -90 degrees per second gives -90, which reads as 270.
    EXPECT_NEAR(ToEuler(node.GetRect().LocalRotation()).z, 270, 2);
    spin.SetEnabled(false);
    node.GetRect().SetLocalScale(Vec3(1.2f));
    // The corner was recorded before the spin and the 1.2 scale, so the resting corners must leave
    // the scale out.
    EXPECT_NEAR(glm::distance(RestingCorners(node.GetRect(), node.GetRect())[0], corner), 0, 1e-2);

    EXPECT_EQ(ImgFrameAnimator::FrameAt(1.0 / 30, 10), 1);
    // At 30 frames a second this is position 9.6, which goes up to 10 and wraps to 0; truncating
    // would give 9.
    EXPECT_EQ(ImgFrameAnimator::FrameAt(9.6 / 30, 10), 0);
}

} // namespace
} // namespace qeld
