/*
 * Checks the options page on two levels: the value rules behind its rows, called directly, and the
 * page itself, worked by taps, hovers and key presses in a running game. The page tests share a
 * fixture that launches the desktop game and opens the options before each body runs. A body
 * chooses a category first, then works its rows, and reads the outcome back from OptionHolder or
 * from which objects are active. Steps between the actions give the page frames in which to
 * rebuild.
 */
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/rect_transform.h"
#include "menus/options/option_row_values.h"
#include "workspace/input/input_boss.h"

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::KeyCode;
using engine::Object;
using namespace OptionRowValues;

TEST(OptionRowValues, CyclesParsesAndSnaps) {
    const std::vector<std::string> levels{"low", "medium", "high"};
    EXPECT_EQ(NextCycleValue(levels, "high"), "low");
    // A value outside the list steps to the second entry, as if the first had been the current
    // one.
    EXPECT_EQ(NextCycleValue(levels, "stranger"), "medium");
    EXPECT_EQ(NextCycleValue({}, "low"), std::nullopt);

    EXPECT_EQ(ParseNumberField(u"0.337"), 0.337f);
    // Only digits with at most one point pass: a sign, a comma, a space, an exponent, a second
    // point or a point without digits gives no number at all, not a partly read one.
    for (const char16_t* refused : {u"-1", u"1,5", u" 1", u"", u".", u"1.2.3", u"1e3"})
        EXPECT_EQ(ParseNumberField(refused), std::nullopt) << engine::ToUtf8(refused);
    // The result is not the count of digits in the argument: 0.05 gives one decimal, 0.01 two.
    // Zero must give none.
    EXPECT_EQ(SliderDecimals(0.05f), 1);
    EXPECT_EQ(SliderDecimals(0.01f), 2);
    EXPECT_EQ(SliderDecimals(1), 0);
    EXPECT_EQ(SliderDecimals(0), 0);
}

TEST(OptionRowValues, DesktopCaptureTakesAModifierAFrameAndEndsOnAKey) {
    // Each inner list holds the keys that go down in one frame. One capture object sees all frames
    // in turn, so modifiers add up; the first complete frame ends the replay.
    const auto capture = [](std::vector<std::vector<KeyCode>> frames, bool mouse = false) {
        DesktopKeyCapture keys(mouse);
        for (const auto& frame : frames) {
            const auto [combination, complete] = keys.Listen(
                {.wentDown = [&](KeyCode key) { return std::ranges::find(frame, key) != frame.end(); }});
            if (complete)
                return std::optional(combination.ToString());
        }
        return std::optional<std::string>();
    };
    EXPECT_EQ(capture({{KeyCode::LeftShift}, {KeyCode::LeftControl}, {KeyCode::F5}}), "Ctrl Shift F5");
    EXPECT_EQ(capture({{KeyCode::Mouse1}}), std::nullopt);
    EXPECT_EQ(capture({{KeyCode::Mouse3}}), "Mouse3");
    EXPECT_EQ(capture({{KeyCode::A, KeyCode::B}}), "B");
}

class DesktopOptions : public GameTest {
protected:
    DesktopOptions() : GameTest(DeviceProfile::Desktop()) {}
    void SetUp() override {
        Launch();
        Tap("Options");
        Step(2);
    }
    // Searches below the page only, and anew on each call. The result is dereferenced unchecked,
    // so the row must exist by then.
    Object& Row(std::string_view option) {
        return *runtime->world.Root().FindDescendant("OptionPage")->FindDescendant(option);
    }
};

TEST_F(DesktopOptions, EachKindOfRowChangesItsOption) {
    EXPECT_TRUE(FindReachable("general") && FindReachable("audio") && FindReachable("visuals") &&
                FindReachable("controls"));
    SaveScreenshot("options_desktop_general");

    Hover(*Row("code highlights").FindDescendant("Title"));
    Wait(1.2f);
    EXPECT_TRUE(ShowsText("Lights up each part of your program"));

    const std::string before = OptionHolder::GetString("code highlights");
    Tap(*Row("code highlights").FindDescendant("Button"));
    EXPECT_NE(OptionHolder::GetString("code highlights"), before);

    Tap(*Row("color theme").FindDescendant("Button"));
    Step(2);
    SaveScreenshot("options_desktop_dropdown");
    Tap("Item1");
    EXPECT_EQ(OptionHolder::GetString("color theme"), OptionHolder::FindAsset("color theme")->options[1]);

    Tap("audio");
    Step(2);
    // Half of the bar's width should mean half volume; the tolerance of 0.03 absorbs rounding in
    // the tap and the slider.
    const engine::Rect bar = engine::RectOf(*Row("volume").FindDescendant("Bar"))->WorldRect();
    Tap(Vec2(bar.min.x + bar.Width() * 0.5f, bar.Center().y));
    EXPECT_NEAR(OptionHolder::GetFloat("volume", 0), 0.5f, 0.03f);
    SaveScreenshot("options_desktop_audio");

    Tap("controls");
    Step(2);
    InputBoss& hotkeys = *Scene().GetInChildren<InputBoss>();
    Tap(*Row("move up").FindDescendant("Button"));
    Step(2);
    EXPECT_FALSE(hotkeys.IsEnabled());
    // One modifier a frame, then the key.
    Press(KeyCode::LeftControl);
    Step();
    Press(KeyCode::R);
    Step(3);
    EXPECT_EQ(OptionHolder::GetKeyCombination("move up").ToString(), "Ctrl R");
    SaveScreenshot("options_desktop_controls");

    // The hotkeys rest while the page is open, so Escape closes only the page.
    EXPECT_FALSE(hotkeys.IsEnabled());
    Press(KeyCode::Escape);
    Step(3);
    EXPECT_TRUE(hotkeys.IsEnabled());
    EXPECT_TRUE(FindReachable("Options"));
}

// Upright there is no room for the tabs: a dropdown of the categories stands for them.
TEST_F(DesktopOptions, UprightADropdownChoosesTheCategory) {
    Rotate();
    Step(3);
    EXPECT_FALSE(FindReachable("audio"));
    Tap(*runtime->world.Root().FindDescendant("CategoryDropdown")->FindDescendant("Button"));
    Step(2);
    SaveScreenshot("options_desktop_upright_dropdown");
    Tap("Item1");
    Step(2);
    // The second item is the audio category, which its volume row proves.
    EXPECT_TRUE(Row("volume").IsActive());
    SaveScreenshot("options_desktop_upright");
    Rotate();
    Step(3);
    EXPECT_TRUE(FindReachable("audio"));
    EXPECT_TRUE(Row("volume").IsActive()) << "the category stays across the turn";
}

} // namespace
} // namespace qeld
