/*
 * Plays the settings screen in a running game on a tablet and a phone, using taps, drags, key
 * presses, rotation and plugged-in devices. A fixture opens the screen before each of its tests,
 * and its Control helper drags a row into view so that the test can touch it. Results are read
 * from OptionHolder, from visible labels and from world rectangles, in which y grows upwards.
 * Steps and waits stand between an action and a check that depends on the game having caught up.
 */
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "keyboard/preview/keyboard_preview.h"
#include "keyboard/preview/keyboard_test_field.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "menus/settings/settings_row.h"
#include "menus/settings/settings_screen.h"
#include "workspace/input/input_boss.h"

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::KeyCode;
using engine::Object;
using engine::Rect;

// The settings screen, opened from the title as a player does.
template <DeviceProfile (*Profile)()>
class SettingsTest : public GameTest {
protected:
    // The device profile is a template argument because the test framework creates fixtures
    // without constructor arguments, so the type itself has to carry the choice.
    SettingsTest() : GameTest(Profile()) {}

    void SetUp() override { OpenSettings(); }

    // Kept apart from SetUp so that a test can quit and come back to the screen through a second
    // launch.
    void OpenSettings() {
        this->Launch();
        this->Tap("Settings");
        this->Step(2);
    }

    Object& Screen() { return *this->runtime->world.Root().FindDescendant("SettingsScreen"); }
    bool IsOpen() { return this->Scene().template GetInChildren<SettingsScreen>()->IsOpen(); }

    // The control of an option's row, brought into the list's view by dragging.
    Object& Control(std::string_view option, std::string_view control) {
        // The search begins at the list of options, so the row's page has to be open before this
        // is called.
        Object& row = *this->runtime->world.Root().FindDescendant("OptionsList")->FindDescendant(option);
        const Rect view =
            engine::RectOf(*this->runtime->world.Root().FindDescendant("OptionsList"))->WorldRect();
        // The limit ends the loop for a row that never fits, for instance one taller than the
        // view. The control is then returned wherever it stands.
        for (int attempt = 0; attempt < 30; ++attempt) {
            // Measured again on every pass, since each drag moves the row.
            const Rect rect = engine::RectOf(row)->WorldRect();
            if (rect.min.y >= view.min.y && rect.max.y <= view.max.y)
                break;
            // A drag covers the distance to the view's centre but at most half the view's height,
            // so a finger that starts in the middle stays inside. In a view 600 high, a row 800
            // away takes a first step of 300, and one 250 away takes 250.
            const float step = std::min(view.Height() / 2, std::abs(rect.Center().y - view.Center().y));
            // Along the rows' left edge, where no control takes the finger.
            const Vec2 grip(view.min.x + 12, view.Center().y);
            // The content follows the finger: a row below the centre needs an upward drag, which
            // is a positive y.
            this->Drag(grip, {0, rect.Center().y < view.Center().y ? step : -step});
            // Gives the list time to settle before the row is measured again.
            this->Wait(0.5f);
        }
        return *row.FindDescendant(control);
    }

    InputBoss& Hotkeys() { return *this->Scene().template GetInChildren<InputBoss>(); }
};

using TabletSettings = SettingsTest<DeviceProfile::Tablet>;
using PhoneSettings = SettingsTest<DeviceProfile::Phone>;

TEST_F(TabletSettings, ShowsEachCategoryUnderItsBands) {
    // The shown texts mix section titles with option names. "More" must be absent from the audio
    // page, whose options form a single section without a title.
    const struct {
        const char* category;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } pages[] = {
        {"general",
         {"Interface", "Code editor", "Gameplay", "More", "Show warnings", "Catch forgotten brackets",
          "Allow locked features"},
         {"Keyboard"}},
        {"audio", {"All sound", "Music"}, {"More"}},
        {"visuals", {"Quality", "Effects", "Sharpness", "Shadows"}, {"Fine tuning", "Edge smoothing"}},
        {"controls", {"Mouse", "Shortcuts", "Run program"}, {}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.category);
        Tap(page.category);
        Wait(0.2f);
        // The page's own rows; the list of categories beside them names the keyboard's page too.
        const auto listed = [&](const char* text) {
            Object& options = *runtime->world.Root().FindDescendant("OptionsList");
            // Part of a label is enough for a match, so a text listed as hidden must not occur
            // even inside a longer label. Inactive labels do not count.
            return std::ranges::any_of(
                options.GetAllInChildren<engine::Label>(), [&](const engine::Label* label) {
                    return label->IsActiveAndEnabled() &&
                           label->Text().find(engine::ToUtf16(text)) != std::u16string::npos;
                });
        };
        for (const char* text : page.shown)
            EXPECT_TRUE(listed(text)) << text;
        for (const char* text : page.hidden)
            EXPECT_FALSE(listed(text)) << text;
        SaveScreenshot(std::string("settings_tablet_") + page.category);
    }
    EXPECT_TRUE(ShowsText("Version 0.1.0"));
    EXPECT_TRUE(ShowsText("Controls"));
}

TEST_F(TabletSettings, ControlsWriteTheirOptionsAndTheyOutlastARestart) {
    Tap(Control("increment number effect", "Switch"));
    EXPECT_TRUE(OptionHolder::IsDisabled("increment number effect"));

    Tap(Control("vibration", "Segment2"));
    EXPECT_EQ(OptionHolder::GetString("vibration"), "off");

    Tap(Control("color theme", "Picker"));
    Step(2);
    SaveScreenshot("settings_tablet_picker");
    // Escape closes the picker alone: its items go away and the settings stay open, so the picker
    // has to be opened again for the choice below.
    Press(KeyCode::Escape);
    Step(2);
    EXPECT_FALSE(FindReachable("Item1"));
    EXPECT_TRUE(IsOpen());
    Tap(Control("color theme", "Picker"));
    Step(2);
    Tap("Item1");
    // Items are numbered from 0, so "Item1" is the second value. Reading the expected value from
    // the option itself keeps theme names out of the test.
    EXPECT_EQ(OptionHolder::GetString("color theme"), OptionHolder::FindAsset("color theme")->options[1]);
    EXPECT_FALSE(FindReachable("Item1"));

    Tap("audio");
    // The bar is measured after Control has brought the row into view. The volume runs from 0 to 1
    // along it: on a bar from x 100 to 500 the tap lands at 400, which gives 0.75 and the text
    // "75%".
    const Rect bar = engine::RectOf(*Control("volume", "Slider").FindDescendant("Bar"))->WorldRect();
    Tap(Vec2(bar.min.x + bar.Width() * 0.75f, bar.Center().y));
    EXPECT_FLOAT_EQ(OptionHolder::GetFloat("volume", 0), 0.75f);
    EXPECT_TRUE(ShowsText("75%"));

    // Nothing sets these options again after the second launch, so the values must come from what
    // the first run saved.
    Quit();
    OpenSettings();
    EXPECT_TRUE(OptionHolder::IsDisabled("increment number effect"));
    EXPECT_EQ(OptionHolder::GetString("vibration"), "off");
    EXPECT_FLOAT_EQ(OptionHolder::GetFloat("volume", 0), 0.75f);
}

TEST_F(TabletSettings, BindsKeysWhileTheHotkeysRest) {
    // Hotkeys are off for as long as the settings are open, so a combination pressed to bind it
    // does not also trigger its action. The end of the test checks that closing the screen turns
    // them on again.
    EXPECT_FALSE(Hotkeys().IsEnabled());
    Tap("controls");
    // Tapping the key caps starts the wait for a combination, and the prompt shows until one
    // arrives.
    Tap(Control("start execution", "Keys"));
    Step(2);
    const engine::Label& prompt = *Control("start execution", "Prompt").Get<engine::Label>();
    EXPECT_EQ(prompt.Text(), u"<Enter Key>");
    EXPECT_TRUE(prompt.IsActiveAndEnabled());
    Press(KeyCode::R, {.control = true});
    Step(3);
    EXPECT_EQ(OptionHolder::GetKeyCombination("start execution").ToString(), "Ctrl R");
    EXPECT_TRUE(ShowsText("Ctrl"));

    // Escape can be bound, and then closes nothing.
    Tap(Control("menu", "Keys"));
    Step(2);
    Press(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(OptionHolder::GetKeyCombination("menu").ToString(), "Escape");
    EXPECT_TRUE(IsOpen());

    // A second press on the caps cancels.
    Tap(Control("undo", "Keys"));
    Step(2);
    Tap(Control("undo", "Keys"));
    Step(2);
    // This key comes after the cancel, so it must not be taken as a binding, and undo keeps the
    // combination it had.
    Press(KeyCode::U);
    Step(3);
    EXPECT_EQ(OptionHolder::GetKeyCombination("undo").ToString(), "Ctrl Z");

    Tap("Close");
    Step(3);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Hotkeys().IsEnabled());
}

TEST(KeyboardSettings, ShowOnceTheGameHasAKeyboardOfItsOwn) {
    GameDriver game(DeviceProfile::Tablet());
    game.Launch();
    game.Tap("Settings");
    game.Step(2);
    game.Tap("keyboard");
    EXPECT_TRUE(game.Scene().GetInChildren<SettingsScreen>()->KeyboardPage());
    // The row is looked up on every call, so no pointer is held across an option change.
    const auto available = [&](const char* option) {
        return game.runtime->world.Root().FindDescendant(option)->Get<SettingsOptionRow>()->Available();
    };
    // No step follows the change, so a row's availability has to reflect the option at once. The
    // row for the keyboard type stays available under both values, as it is the way back from
    // "system".
    OptionHolder::SetOptionForTheRun("Keyboard type", "system");
    EXPECT_FALSE(available("Keyboard layout"));
    EXPECT_TRUE(available("Keyboard type"));
    OptionHolder::SetOptionForTheRun("Keyboard type", "custom");
    EXPECT_TRUE(available("Keyboard layout"));
    game.SaveScreenshot("settings_tablet_keyboard");
}

TEST_F(PhoneSettings, ListsCategoriesThenOpensOnePageAtATime) {
    // The phone starts with neither mouse nor hardware keyboard, and without them the controls
    // category is not listed. There is no Back either, since the list is the first level.
    EXPECT_TRUE(FindReachable("general"));
    EXPECT_FALSE(FindReachable("controls"));
    EXPECT_FALSE(FindReachable("Back"));
    SaveScreenshot("settings_phone_list");

    // The device changes underneath the open screen, and the wait gives the game time to notice
    // it.
    runtime->device.mouseConnected = true;
    Wait(0.6f);
    EXPECT_TRUE(FindReachable("controls"));
    Tap("controls");
    // A mouse alone brings the mouse options but not the shortcuts. Those join once a keyboard is
    // connected, on the page that is already open.
    EXPECT_TRUE(ShowsText("Wheel zoom speed"));
    EXPECT_FALSE(ShowsText("Run program"));
    runtime->device.hardwareKeyboardConnected = true;
    Wait(0.6f);
    EXPECT_TRUE(ShowsText("Move view up"));

    // Unplugged while its page shows, the category leaves and the list comes back.
    runtime->device.hardwareKeyboardConnected = false;
    runtime->device.mouseConnected = false;
    Wait(0.6f);
    EXPECT_FALSE(FindReachable("controls"));
    EXPECT_TRUE(FindReachable("general"));

    Tap("general");
    // Called only for its dragging: the option lies far enough down that the list has to scroll,
    // and the returned control is not needed.
    Control("allow locked features", "Switch");
    const auto scrolled = [&] {
        return runtime->world.Root()
            .FindDescendant("OptionsList")
            ->Get<engine::ScrollView>()
            ->ContentPosition()
            .y;
    };
    const float dragged = scrolled();
    EXPECT_GT(dragged, 0);
    // A language change relabels everything and keeps the place: the row that the top edge cut shows whole.
    OptionHolder::OnOptionChanged.Raise("language");
    Step();
    const float upright = scrolled();
    // The position may move back to uncover the cut row, but never further down, and by less than
    // 300. If the list stood at 500, a result above 200 and up to 500 passes, while a jump to the
    // top fails.
    EXPECT_LE(upright, dragged);
    EXPECT_GT(upright, dragged - 300);
    SaveScreenshot("settings_phone_general_scrolled");

    Rotate();
    Wait(0.5f);
    SaveScreenshot("settings_phone_sideways");
    // Sideways the phone has the wide shape, with the categories beside the options, and the list
    // must not fall back to its top.
    EXPECT_TRUE(runtime->world.Root().FindDescendant("SideList")->IsActiveInHierarchy());
    EXPECT_GT(scrolled(), 0);
    Rotate();
    Wait(0.5f);
    // The row that the top edge cut is shown whole.
    EXPECT_LE(scrolled(), upright);
    EXPECT_GT(scrolled(), upright - 300);

    // The first Escape leaves the page for the list of categories, the second closes the screen.
    Press(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(FindReachable("general"));
    Press(KeyCode::Escape);
    Step(2);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PhoneSettings, AThumbScrollsOverASliderAndATapSetsIt) {
    Tap("general");
    const float before = OptionHolder::GetFloat("mobile UI size landscape", 0);
    Object& slider = Control("mobile UI size landscape", "Slider");
    const Rect bar = engine::RectOf(*slider.FindDescendant("Bar"))->WorldRect();
    // The finger lands at nine tenths of the bar and moves straight up. A slider that reacted to
    // the touch itself would change its value here, so the equality below shows that the list took
    // the gesture.
    Drag(Vec2(bar.min.x + bar.Width() * 0.9f, bar.Center().y), {0, 200});
    Wait(0.3f);
    EXPECT_EQ(OptionHolder::GetFloat("mobile UI size landscape", 0), before);
    EXPECT_GT(
        runtime->world.Root().FindDescendant("OptionsList")->Get<engine::ScrollView>()->ContentPosition().y,
        100);

    // The bar moved along with the list, so the earlier rectangle no longer says where to tap.
    const Rect moved = engine::RectOf(*slider.FindDescendant("Bar"))->WorldRect();
    // The tap lands one unit inside the left end, yet the value must be exactly 50, the low end of
    // this slider, so the position is snapped to a step.
    Tap(Vec2(moved.min.x + 1, moved.Center().y));
    EXPECT_EQ(OptionHolder::GetFloat("mobile UI size landscape", 0), 50);
}

// A row whose description takes two lines is taller than its switch, and a slider at its end still holds its
// handle over the bar.
TEST_F(PhoneSettings, ControlsKeepTheirShapeInTallRows) {
    Tap("general");
    const Rect knob = engine::RectOf(Control("code highlights", "Knob"))->WorldRect();
    const Rect track = engine::RectOf(Control("code highlights", "Track"))->WorldRect();
    // The track has to stay clearly wider than high, and its height is tied to the knob instead of
    // the row. With a knob 40 high the track must stay below 60, however tall the description
    // makes the row.
    EXPECT_GT(track.Width(), 1.5f * track.Height());
    EXPECT_LT(track.Height(), knob.Height() * 1.5f);

    Object& slider = Control("mobile UI size", "Slider");
    const Rect bar = engine::RectOf(*slider.FindDescendant("Bar"))->WorldRect();
    Tap(Vec2(bar.max.x - 1, bar.Center().y));
    Wait(0.3f);
    const Rect handle = engine::RectOf(*slider.FindDescendant("Handle"))->WorldRect();
    // At the end of the range the handle is centred on the bar's edge, so half of it reaches past
    // the bar. The slider's own rectangle must leave room for that half, with 0.5 allowed for
    // rounding.
    EXPECT_NEAR(handle.Center().x, bar.max.x, 1);
    EXPECT_LE(handle.max.x, engine::RectOf(slider)->WorldRect().max.x + 0.5f);
}

TEST_F(PhoneSettings, TheKeyboardPageShowsAPreviewThatTypesAndFollowsTheOptions) {
    SettingsScreen& settings = *Scene().GetInChildren<SettingsScreen>();
    // There may be no preview at all, so the pointer is tested first. An active preview counts as
    // shown only if its top is above the screen's lower edge at 0.
    const auto previewShows = [&] {
        const KeyboardPreview* preview = settings.Preview();
        return preview && preview->IsActiveAndEnabled() && preview->TopScreenY() > 0;
    };
    // The frame's smallest y is its lower edge, the one that has to make way for the preview.
    const auto frameBottom = [&] {
        return engine::RectOf(*Screen().FindDescendant("Frame"))->WorldRect().min.y;
    };
    Tap("general");
    Step(2);
    EXPECT_FALSE(previewShows()) << "only on the keyboard's page";
    Press(KeyCode::Escape);
    Step(2);

    Tap("keyboard");
    Step(3);
    // Stops the test on failure, because the next line dereferences the preview.
    ASSERT_TRUE(previewShows());
    KeyboardPreview& preview = *settings.Preview();
    EXPECT_GE(frameBottom(), preview.TopScreenY() - 1) << "the options stand above the preview";
    // Searches the keys active at the time of the call, since a layout change may alter them, and
    // gives null if the wanted key is not among them.
    const auto keyLabel = [&](EKeyboardKey wanted) -> KeyboardKey* {
        for (KeyboardKey* key : preview.PreviewKeyboard().ActiveKeys()) {
            if (key->Key() == wanted)
                return key;
        }
        return nullptr;
    };
    ASSERT_NE(keyLabel(EKeyboardKey::H), nullptr);
    Tap(keyLabel(EKeyboardKey::H)->Background());
    Step(2);
    Tap(keyLabel(EKeyboardKey::I)->Background());
    Step(2);
    EXPECT_EQ(preview.Field().Text(), u"hi");
    SaveScreenshot("settings_phone_keyboard_preview");

    // A layout change shows at once: on QWERTZ the key right of T is Z.
    const Vec2 rightOfT = PointOf(keyLabel(EKeyboardKey::Y)->Background());
    OptionHolder::SetOptionForTheRun("Keyboard layout", std::string("qwertz"));
    Step(2);
    Tap(rightOfT);
    Step(2);
    EXPECT_EQ(preview.Field().Text(), u"hiz");

    // The system's keyboard has no preview, and the options take the whole height again.
    OptionHolder::SetOptionForTheRun("Keyboard type", std::string("system"));
    Step(2);
    EXPECT_FALSE(previewShows());
    // The preview is still asked for its top while hidden, so hiding it must not destroy the
    // object.
    EXPECT_LT(frameBottom(), preview.TopScreenY() + 200);
    OptionHolder::SetOptionForTheRun("Keyboard type", std::string("custom"));
    Step(2);
    EXPECT_TRUE(previewShows());

    // Sideways a phone has no room for it.
    Rotate();
    Wait(0.5f);
    EXPECT_FALSE(previewShows());
    Rotate();
    Wait(0.5f);
    EXPECT_TRUE(previewShows());

    // One Escape returns from the page to the list and the next closes the screen, which must take
    // the preview with it.
    Press(KeyCode::Escape);
    Step(2);
    Press(KeyCode::Escape);
    Step(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(previewShows());
}

// A phone's sizes stop at 100 %, and a turned phone has too little height even for that.
TEST_F(PhoneSettings, ASidewaysSizeBeyondTheScreenShowsTheSizeInEffect) {
    Rotate();
    Wait(0.3f);
    Tap("general");
    Object& slider = Control("mobile UI size landscape", "Slider");
    const Rect bar = engine::RectOf(*slider.FindDescendant("Bar"))->WorldRect();
    // One unit inside the right end is close enough to select the maximum, 100.
    Tap(Vec2(bar.max.x - 1, bar.Center().y));
    Wait(0.3f);
    // The option keeps the chosen 100 even though the screen cannot give that size. The row makes
    // up for the difference: the value box still names the set 100% beside its chevron, and the
    // slider marks the part held back.
    EXPECT_EQ(OptionHolder::GetFloat("mobile UI size landscape", 0), 100);
    Object& box = Control("mobile UI size landscape", "Value");
    EXPECT_TRUE(box.FindDescendant("Chevron")->IsActiveInHierarchy());
    EXPECT_TRUE(box.FindDescendant("Set")->Get<engine::Label>()->Text() == u"100%");
    EXPECT_TRUE(slider.FindDescendant("HeldBack")->IsActiveInHierarchy());
    SaveScreenshot("settings_phone_sideways_held_back");
}

TEST_F(PhoneSettings, APickerIsASheetUprightAndACardSideways) {
    Tap("general");
    Tap(Control("color theme", "Picker"));
    Step(2);
    const Rect sheet = engine::RectOf(*Screen().FindDescendant("Card"))->WorldRect();
    // Upright, the picker reaches the screen's lower edge at 0 or beyond it. Sideways, the check
    // below wants it clear of that edge.
    EXPECT_LE(sheet.min.y, 0);
    SaveScreenshot("settings_phone_picker");
    // The picker is open while the phone turns, so it has to change its layout in place and keep
    // its items within reach.
    Rotate();
    Wait(0.5f);
    const Rect card = engine::RectOf(*Screen().FindDescendant("Card"))->WorldRect();
    EXPECT_GT(card.min.y, 0);
    EXPECT_TRUE(FindReachable("Item0"));
    SaveScreenshot("settings_phone_picker_sideways");
}

} // namespace
} // namespace qeld
