/*
 * Checks the texts that settings show, how stored values step and snap, and how a key combination
 * is taken from the keyboard. The settings tests fill an OptionSO by hand and translate through a
 * small map, so no game is launched. The key test describes a keyboard as a list of held sets, one
 * per frame; Keys turns each set into held and newly pressed keys, and Capture feeds them in order
 * to one KeyCapture until it takes a combination.
 */
#include "engine/base/text/unicode.h"
#include "menus/settings/key_capture.h"
#include "menus/settings/settings_values.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

namespace qeld {
namespace {

using engine::KeyCode;
using namespace SettingsValues;

// A key that the map lacks comes back as its own text, which is how the tests stand for a missing
// translation. The map is captured by value, so the returned function may outlive this call.
Localize Table(std::map<std::string, std::u16string, std::less<>> texts) {
    return [texts](std::string_view key) {
        const auto found = texts.find(key);
        return found != texts.end() ? found->second : engine::ToUtf16(key);
    };
}

TEST(SettingsValues, ValueTextsTranslateAndFrameRatesShareOneEntry) {
    const Localize english = Table({{"low", u"Low"}, {"60 fps", u"60 per second"}});
    const struct {
        std::string_view value;
        std::u16string text;
    } cases[] = {{"", u""},
                 {"low", u"Low"},
                 {"45 fps", u"45 per second"},
                 {"-5 fps", u"-5 fps"},
                 {"4 5 fps", u"4 5 fps"},
                 {"fps", u"fps"},
                 {"odd", u"odd"}};
    // The one "60 fps" entry serves other rates by putting their number in place of 60, so 45
    // reads "45 per second". A sign, a space among the digits or no digits at all makes the value
    // plain text, which comes back unchanged.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ValueText(value, english), text) << value;
    // Without a "60 fps" entry, or with one whose text has no 60 to replace, there is no frame
    // rate text at all.
    EXPECT_EQ(FrameRateText("45 fps", Table({})), std::nullopt);
    EXPECT_EQ(FrameRateText("45 fps", Table({{"60 fps", u"fast"}})), std::nullopt);
}

// An option's own entry comes first, so a shipped theme shows its translated name and a word agrees with
// its option; a theme of the player's keeps the name of its file.
TEST(SettingsValues, AnOptionsOwnEntryComesFirst) {
    const Localize french = Table(
        {{"high", u"Élevé"}, {"mobile graphics: high", u"Élevée"}, {"color theme: Dusk", u"Crépuscule"}});
    OptionSO theme;
    theme.optionName = "color theme";
    OptionSO sharpness;
    sharpness.optionName = "mobile graphics";
    OptionSO detail;
    detail.optionName = "gfx mesh detail";
    // The entry tried first is "option name: value", here "color theme: Dusk". The mesh detail
    // option has no such entry for "high", so the plain word answers.
    EXPECT_EQ(ValueText(theme, "Dusk", french), u"Crépuscule");
    EXPECT_EQ(ValueText(theme, "My Greens", french), u"My Greens");
    EXPECT_EQ(ValueText(sharpness, "high", french), u"Élevée");
    EXPECT_EQ(ValueText(detail, "high", french), u"Élevé");
}

TEST(SettingsValues, DescriptionsShowOnlyWhenTranslated) {
    OptionSO option;
    option.optionName = "volume";
    option.tooltip = "tip";
    // The table gives "tip" back for "tip", and a tooltip that comes back as its own key counts as
    // untranslated, so the description stays empty.
    EXPECT_EQ(DescriptionOf(option, Table({})), u"");
    EXPECT_EQ(DescriptionOf(option, Table({{"tip", u"Loud"}})), u"Loud");
    EXPECT_EQ(NameOf(option, Table({{"volume", u"All sound"}})), u"All sound");
}

TEST(SettingsValues, SwitchesStepFromTheStoredText) {
    OptionSO option;
    option.options = {"enabled", "disabled"};
    EXPECT_EQ(NextCycleValue(option, "enabled"), "disabled");
    EXPECT_EQ(NextCycleValue(option, "disabled"), "enabled");
    // A stored text that is not among the options steps to the second one, just as the first
    // option does.
    EXPECT_EQ(NextCycleValue(option, "stranger"), "disabled");
    option.options.clear();
    EXPECT_EQ(NextCycleValue(option, "enabled"), std::nullopt);
}

TEST(SettingsValues, SlidersFormatBySizeOfStep) {
    const auto format = [](std::string name, OptionKind kind, float step, float value) {
        OptionSO option;
        option.optionName = std::move(name);
        option.kind = kind;
        option.stepSize = step;
        return SliderFormat::Of(option).Format(value);
    };
    // A fraction with a step of 0.05 is shown in percent, while a PercentSlider's value is in
    // percent already and is not multiplied again.
    EXPECT_EQ(format("volume", OptionKind::Slider, 0.05f, 0.75f), u"75%");
    EXPECT_EQ(format("mobile UI size", OptionKind::PercentSlider, 5, 100), u"100%");
    // A step of 0.1 gives one decimal, a whole step groups the thousands, and a step of zero falls
    // back to two decimals.
    EXPECT_EQ(format("scroll sensitivity", OptionKind::Slider, 0.1f, 1.26f), u"1.3");
    EXPECT_EQ(format("vfx limit", OptionKind::Slider, 1, 1500), u"1,500");
    EXPECT_EQ(format("free", OptionKind::Slider, 0, 0.5f), u"0.50");
}

TEST(SettingsValues, SnappingNeedsAStep) {
    // 0.73 / 0.05 is 14.6, which rounds to 15 steps, or 0.75. With a step of zero nothing is
    // divided, but the range still holds, so 3 becomes 1.
    EXPECT_FLOAT_EQ(SnapSliderValue(0.73f, 0.05f, 0, 1), 0.75f);
    EXPECT_FLOAT_EQ(SnapSliderValue(0.73f, 0, 0, 1), 0.73f);
    EXPECT_FLOAT_EQ(SnapSliderValue(3, 0, 0, 1), 1);
    // NaN compares false with both ends of the range, so plain comparisons alone would let it
    // through.
    EXPECT_FALSE(std::isnan(SnapSliderValue(NAN, 0, 0, 1)));
}

// A tiny keyboard: each step says which keys are held and which of them went down.
class Keys {
public:
    KeyCapture::Keys Frame(std::set<KeyCode> nowHeld) {
        wentDown.clear();
        for (KeyCode key : nowHeld) {
            if (!held.contains(key))
                wentDown.insert(key);
        }
        // Replaced only after the loop, which needs the keys of the frame before to tell a new
        // press from a key that stays down.
        held = std::move(nowHeld);
        // Both functions read this object's sets when called, so they answer for the latest frame
        // and need the object to be alive.
        return {.held = [this](KeyCode key) { return held.contains(key); },
                .wentDown = [this](KeyCode key) { return wentDown.contains(key); }};
    }

private:
    std::set<KeyCode> held;
    std::set<KeyCode> wentDown;
};

// Frames after the one that completes a combination are not played. lastPrompt is overwritten on
// each frame, so it ends with the prompt of the last frame played.
std::optional<std::string> Capture(std::vector<std::set<KeyCode>> frames, bool mouse = false,
                                   std::string* lastPrompt = nullptr) {
    KeyCapture capture(mouse);
    Keys keys;
    for (const auto& frame : frames) {
        const KeyCapture::Result result = capture.Listen(keys.Frame(frame));
        if (lastPrompt)
            *lastPrompt = result.prompt;
        if (result.taken)
            return result.taken->ToString();
    }
    return std::nullopt;
}

TEST(KeyCapture, TakesTheCombinationOnceAllIsLetGo) {
    using K = KeyCode;
    std::string prompt;
    // Ctrl is let go a frame before S and still belongs to the result. Of two plain keys, the one
    // pressed later wins.
    EXPECT_EQ(Capture({{K::LeftControl}, {K::LeftControl, K::S}, {K::S}, {}}), "Ctrl S");
    EXPECT_EQ(Capture({{K::A}, {K::A, K::B}, {K::B}, {}}), "B");
    EXPECT_EQ(Capture({{K::Escape}, {}}), "Escape");
    // A modifier pressed and let go alone takes nothing and is forgotten, so the R that follows
    // comes without Shift.
    EXPECT_EQ(Capture({{K::LeftShift}, {}, {K::R}, {}}), "R");
    EXPECT_EQ(Capture({{K::Mouse1}, {}}), std::nullopt);
    EXPECT_EQ(Capture({{K::Mouse1}, {}}, true), "Mouse1");
    // The key is still down when the frames end, so nothing is taken and the prompt shows the part
    // held so far.
    EXPECT_EQ(Capture({{K::LeftControl}}, false, &prompt), std::nullopt);
    EXPECT_EQ(prompt, "Ctrl ");
    EXPECT_EQ(Capture({{K::LeftShift}, {}}, false, &prompt), std::nullopt);
    EXPECT_EQ(prompt, KeyCapture::PROMPT);
}

} // namespace
} // namespace qeld
