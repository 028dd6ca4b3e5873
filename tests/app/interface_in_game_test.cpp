/*
 * Checks touch, sizes, themes, scrolling and button states on the real game screen, on a phone and
 * a tablet held both ways. SetUp launches the game, turns the device where the parameter asks for
 * it and lets two seconds pass before the test body begins. Many checks use the Plus button, which
 * the helpers look up anew at every call. The sound of a button is tested apart, on the plain
 * GameTest, because the recording has to be chosen before the launch.
 */
#include "core/options/option_holder.h"
#include "docs/window/page_scroller.h"
#include "driver/game_test.h"
#include "engine/canvas/widgets/button.h"
#include "ui/panels/warning_popup.h"
#include "ui/theme/theme_manager.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using namespace engine;

struct Holding {
    const char* name;
    // A function rather than a profile, so the profile is made in the fixture's constructor and
    // not while the parameters are listed.
    DeviceProfile (*profile)();
    bool turned;
};

// What the interface's foundation promises, seen on the real game screen.
class InterfaceInGame : public GameTest, public testing::WithParamInterface<Holding> {
protected:
    InterfaceInGame() : GameTest(GetParam().profile()) {}

    void SetUp() override {
        LaunchAndPlay();
        // Turned after the launch, so the running game has to rearrange itself instead of starting
        // in that shape.
        if (GetParam().turned)
            Rotate();
        Wait(2);
    }

    // Plus must be in reach when this is called; behind an open popup FindReachable gives null.
    Object& Plus() { return *Ref(FindReachable("Plus")); }
    Rect PlusRect() { return RectOf(Plus())->WorldRect(); }
    Vec2 ViewPosition() { return Scene().GetInChildren<Workspace>()->view.ContentPosition(); }
    const Button& PlusButton() { return *Plus().Get<Button>(); }

    // The middle of the part of the first page that is on the screen: a turn may push the window aside.
    Vec2 OnThePage() {
        const Rect page = RectOf(Scene().GetInChildren<PageScroller>()->Owner())->WorldRect();
        return page.Intersection(Rect{Vec2(0), ScreenSize()}).Center();
    }
    float PagePosition() { return Scene().GetInChildren<PageScroller>()->ContentPosition().y; }

    // The share of the pixels in the part of `rect` on the screen that differ between two pictures.
    float ChangedShare(const Bitmap& a, const Bitmap& b, Rect rect) {
        // Clipped first, so that no pixel outside the pictures is read. A rect wholly off the
        // screen leaves no pixels and counts as unchanged. With 40 differing pixels in 100 by 50
        // the share is 40 / 5000 = 0.008, just within the 0.01 the theme test allows.
        rect = rect.Intersection(Rect{Vec2(0), ScreenSize()});
        int changed = 0;
        int all = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x, ++all)
                changed += a.At(x, y) != b.At(x, y);
        }
        return all > 0 ? static_cast<float>(changed) / static_cast<float>(all) : 0;
    }
};

TEST_P(InterfaceInGame, AButtonVibratesAndKeepsItsTouchFromTheFarm) {
    int vibrations = 0;
    const auto listening = runtime->device.vibrated.Subscribe([&](auto&) { ++vibrations; });
    const Vec2 before = ViewPosition();
    const size_t windows = Scene().GetAllInChildren<Window>().size();
    // The drag begins on the button and ends in the middle of the screen. The press may vibrate
    // once, but it must neither pan the view nor open a window.
    Drag(Plus(), ScreenSize() / 2.0f - PointOf(Plus()));
    Wait(0.5f);
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(ViewPosition(), before);
    EXPECT_EQ(Scene().GetAllInChildren<Window>().size(), windows);
}

TEST_P(InterfaceInGame, TheSizeOptionResizesTheControlsWithinTheSafeArea) {
    const Rect before = PlusRect();
    // The test runs upright and sideways, so the size is set under both names.
    OptionHolder::SetOptionForTheRun("mobile UI size", 50.0f);
    OptionHolder::SetOptionForTheRun("mobile UI size landscape", 50.0f);
    Step(2);
    EXPECT_LT(PlusRect().Height(), before.Height());
    for (const Rect& rect : {before, PlusRect()})
        EXPECT_EQ(rect.Intersection(runtime->device.SafeArea()), rect);
}

TEST_P(InterfaceInGame, AThemeReachesTheScreenInOneFrameAndBackClosesOnlyThePopup) {
    OptionHolder::SetOptionForTheRun("color theme", "Daylight");
    Step();
    // Taken one frame after the change. Anything that takes up the theme later differs from the
    // picture made 30 frames on. Only the windows and Plus are compared, as the farm keeps moving.
    const Bitmap picture = SaveScreenshot(std::string("daylight_") + GetParam().name);
    EXPECT_THAT(picture.pixels, testing::Contains(ThemeManager::Theme()->ui.button.normal.ToColor32()));
    Step(30);
    const Bitmap later = Screenshot();
    for (const Window* window : Scene().GetAllInChildren<Window>())
        EXPECT_LT(ChangedShare(picture, later, RectOf(window->Owner())->WorldRect()), 0.01f)
            << window->Owner().name;
    EXPECT_LT(ChangedShare(picture, later, PlusRect()), 0.01f);

    WarningPopup::Inst()->ShowMessage(u"popup_warning_unofficial_language");
    Wait(0.4f);
    SaveScreenshot(std::string("message_") + GetParam().name);
    EXPECT_EQ(FindReachable("Plus"), nullptr);
    Press(KeyCode::Escape);
    Step();
    EXPECT_NE(FindReachable("Plus"), nullptr);
}

// With a finger, also where there is a mouse: a mouse that drags over a page selects its text.
TEST_P(InterfaceInGame, AFlickedPageCoastsStretchesAndSpringsBack) {
    const auto flick = [&](Vec2 offset, int frames) {
        // The start is read once, because the page moves under the finger.
        const Vec2 start = OnThePage();
        Finger(0, TouchPhase::Began, start);
        for (int frame = 1; frame <= frames; ++frame)
            Finger(0, TouchPhase::Moved,
                   start + offset * static_cast<float>(frame) / static_cast<float>(frames));
        Finger(0, TouchPhase::Ended, start + offset);
    };
    // Pulling the page down at its top takes its position below zero, and within a second it has
    // to be back at 0.
    flick({0, -60}, 6);
    EXPECT_LT(PagePosition(), -5);
    Wait(1);
    EXPECT_NEAR(PagePosition(), 0, 0.5f);

    // The same 60 as before but in 4 moves, so 15 a move instead of 10. After the release the page
    // must travel at least 10 further by itself.
    flick({0, 60}, 4);
    const float released = PagePosition();
    Wait(0.5f);
    EXPECT_GT(PagePosition(), released + 10);
}

TEST_P(InterfaceInGame, OnlyAMouseShadesAButton) {
    const Button& plus = PlusButton();
    if (profile.hasMouse) {
        Hover(Plus());
        Wait(0.3f);
        EXPECT_EQ(plus.CurrentState(), Selectable::State::Highlighted);
        EXPECT_EQ(plus.TargetGraphic()->Tint(), plus.Colors().highlighted);
        return;
    }
    PointerDown(Plus());
    Wait(0.3f);
    EXPECT_EQ(plus.CurrentState(), Selectable::State::Pressed);
    // Three button heights away the finger is off the button, and neither there nor after the
    // release may it leave the highlight of a mouse behind.
    PointerMove(PointOf(Plus()) + Vec2(0, 3 * PlusRect().Height()));
    Wait(0.3f);
    EXPECT_NE(plus.CurrentState(), Selectable::State::Highlighted);
    PointerUp();
    Wait(0.3f);
    EXPECT_NE(plus.CurrentState(), Selectable::State::Highlighted);
}

TEST_F(GameTest, APressedButtonIsHeard) {
    audioOutput = AudioOutput::Recording;
    // Written before the launch, so that the game starts with these volumes at zero. The press has
    // to be heard all the same.
    data.Write("options.txt", "music volume = 0\nambience volume = 0\ndrone volume = 0\nSFX volume = 0\n");
    LaunchAndPlay();
    const auto loudestOver = [&](float seconds) {
        // The first take throws away what was recorded earlier, so the result covers only the
        // seconds waited. They must be long enough to record something, as ranges::max needs at
        // least one sample.
        runtime->audio.TakeRecording();
        Wait(seconds);
        return std::ranges::max(runtime->audio.TakeRecording());
    };
    // The pointer rests on the button for two seconds first, so that a sound made by the hover has
    // died away before the silence is measured.
    Hover("Plus");
    Wait(2);
    EXPECT_LT(loudestOver(0.2f), 0.001f);
    PointerDown("Plus");
    EXPECT_GT(loudestOver(0.2f), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Devices, InterfaceInGame,
                         testing::Values(Holding{"phone_upright", DeviceProfile::Phone, false},
                                         Holding{"phone_sideways", DeviceProfile::Phone, true},
                                         Holding{"tablet_sideways", DeviceProfile::Tablet, false},
                                         Holding{"tablet_upright", DeviceProfile::Tablet, true}),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace qeld
