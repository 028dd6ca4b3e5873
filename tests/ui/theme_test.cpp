/*
 * Checks colour themes from choosing one to the colours that reach the screen. The tests of the
 * fixture run in a live game: they pick a theme through the "color theme" option or write theme
 * files, then read back a panel's colour, a label's text or the list of choices. Files written
 * before a Restart are found at start, while one rewritten during play shows its effect after a
 * Step. The colour parsing test needs no game and reads its JSON directly.
 */
#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "engine/base/text/unicode.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"
#include "ui/widgets/tooltip_action_button.h"

namespace qeld {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

class Themes : public InterfaceTest {
protected:
    // The Content role takes its colour from docs.background, which is why the tests compare the
    // panel with that field. The panel belongs to the current scene, so a test that restarts adds
    // a new one.
    Image& AddContentPanel() {
        return AddPanel(AddPortCanvas(Scene(), "Canvas", 0).Child("Panel"), PortColor::Content);
    }

    // Sets nothing but the name, the version and docs.background. The doubled braces are fmt's
    // escape for single ones. An empty name is allowed and makes the theme go by its file name.
    void WriteTheme(const std::string& file, const std::string& name, const std::string& paper,
                    int version = 1) {
        data.Write(
            "Themes/" + file + ".qeldTheme",
            fmt::format(R"({{"theme_name": "{}", "theme_version": {}, "docs": {{"background": "{}"}}}})",
                        name, version, paper));
    }
};

// The contrast ratio of the web's accessibility guidelines.
float Contrast(const Color& a, const Color& b) {
    // The 0.05 is part of the returned value, so the ratio is a plain division: white on black
    // gives 1.05 / 0.05 = 21. Alpha is dropped, so both colours count as opaque.
    const auto luminance = [](const Color& color) {
        return glm::dot(Vec3(color.ToLinear().ToVec4()), Vec3(0.2126f, 0.7152f, 0.0722f)) + 0.05f;
    };
    return std::max(luminance(a) / luminance(b), luminance(b) / luminance(a));
}

TEST_F(Themes, EveryBuiltInTextIsLegible) {
    // The list must hold at least five themes for first(5) to be valid, and a theme behind the
    // fifth is not checked.
    for (const ThemePtr& theme : ThemeManager::Inst()->AvailableThemes().first(5)) {
        const ColorTheme& t = *theme;
        const auto role = [&](PortColor color) { return PortPalette::Get(t, color); };
        // Ink comes first and paper second.
        std::vector<std::pair<Color, Color>> pairs = {
            {t.ui.text.text, t.ui.windowFrame},
            {t.ui.text.text, t.code.windowFrameExec},
            {t.ui.buttonText, t.ui.button.normal},
            {t.ui.buttonText, t.ui.button.highlighted},
            {t.ui.buttonText, t.code.buttonExec.normal},
            {t.docs.text.text, t.docs.background},
            {t.docs.text.text, t.ui.tooltip},
            {t.docs.link, t.docs.background},
            {t.docs.link, t.ui.tooltip},
            {Color::WHITE, TooltipActionButton::SECONDARY_FACE},
            {t.code.errorTitle, t.code.errorBackground},
            {t.code.completeSelectedText, t.code.completeSelectedBackground},
            {role(PortColor::AccentInk), role(PortColor::Accent)},
            {role(PortColor::MutedText), role(PortColor::Content)},
        };
        const auto& code = t.code;
        for (const Color& ink : {code.text.text, code.comment, code.string, code.number, code.keyword,
                                 code.function, code.builtin})
            pairs.emplace_back(ink, code.background);
        for (const auto& [ink, paper] : pairs)
            EXPECT_GE(Contrast(ink, paper), 4.5f)
                << t.themeName << ": " << ink.ToHex() << " on " << paper.ToHex();
    }
}

// A found word on the running line must stand apart from the line's own highlight.
TEST_F(Themes, FindMatchesAndTheRunningLineHaveTheirOwnHues) {
    for (const ThemePtr& theme : ThemeManager::Inst()->AvailableThemes().first(5)) {
        const float running = theme->code.execOverlay.ToHsv().x;
        for (const Color& match : {theme->ui.searchMatch, theme->ui.searchMatchCurrent}) {
            // Hue is a circle from 0 to 1, so the shorter way round counts: 0.95 and 0.05 differ
            // by 0.9 but lie only 0.1 apart, which is less than the sixth, or 60 degrees, asked
            // for.
            const float apart = std::abs(match.ToHsv().x - running);
            EXPECT_GE(std::min(apart, 1 - apart), 1.0f / 6) << theme->themeName << ": " << match.ToHex();
        }
    }
}

TEST_F(Themes, ChoosingOneRepaintsAtOnceAndIsRemembered) {
    const Image& panel = AddContentPanel();
    // The lower-case name must find "Daylight" too. The colour is copied, so it can still be
    // compared after the restart.
    const Color daylight = ThemeManager::Inst()->FindThemeByName("daylight")->docs.background;
    OptionHolder::SetOptionForTheRun("color theme", "Daylight");
    EXPECT_EQ(panel.GetColor(), daylight);

    // An unknown name logs an error and leaves the current theme in place.
    OptionHolder::SetOptionForTheRun("color theme", "Gone");
    EXPECT_EQ(panel.GetColor(), daylight);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Could not find selected theme with name: 'Gone'"));

    // The option still holds "Gone", so a valid choice is needed again before the restart.
    OptionHolder::SetOptionForTheRun("color theme", "Daylight");
    Restart();
    EXPECT_EQ(AddContentPanel().GetColor(), daylight);
}

TEST_F(Themes, CodeInALabelIsColouredAnew) {
    // This styler answers with the current theme's name, so the label's text tells under which
    // theme it was last styled.
    Localizer::SetCodeStyler([](std::u16string_view) { return ToUtf16(ThemeManager::Theme()->themeName); });
    const Label& label = AddLabel(AddPortCanvas(Scene(), "Canvas", 0).Child("Label"), "ok");
    OptionHolder::SetOptionForTheRun("color theme", "Dusk");
    EXPECT_EQ(label.Text(), u"Dusk");
}

TEST_F(Themes, TheTemplateHasTheDefaultsColours) {
    const std::string custom = ThemeManager::Inst()->FindThemeByName("Custom")->ToJson();
    const std::string standard = ThemeManager::Theme()->ToJson();
    // Comparing from the "ui" key on leaves out whatever is written before it, such as differing
    // names.
    EXPECT_EQ(custom.substr(custom.find("\"ui\"")), standard.substr(standard.find("\"ui\"")));
    EXPECT_THAT(standard, testing::Not(HasSubstr("#000000FF"))) << "a key of the built-in theme is misspelt";
}

TEST_F(Themes, FilesAreListedUnlessTheyClashOrAreOfAnotherVersion) {
    WriteTheme("nameless", "", "#ffffff");
    WriteTheme("clash", "DEFAULT", "#ffffff");
    WriteTheme("future", "Future", "#ffffff", 2);
    Restart();
    // The order ignores case, or "nameless" would stand behind "Orchard". "DEFAULT" clashes with
    // "Default" for the same reason.
    EXPECT_THAT(OptionHolder::FindAsset("color theme")->options,
                ElementsAre("Custom", "Daylight", "Default", "Dusk", "High Contrast", "nameless", "Orchard"));
}

TEST_F(Themes, ASavedFileRepaintsLiveAndABrokenOneChangesNothing) {
    WriteTheme("mine", "Mine", "#ff8000");
    data.Write("options.txt", "color theme = Mine\n");
    Restart();
    const Image& panel = AddContentPanel();
    EXPECT_EQ(panel.GetColor(), Color::Rgb(0xFF8000));

    WriteTheme("mine", "Mine", "#0080ff");
    Step();
    EXPECT_EQ(panel.GetColor(), Color::Rgb(0x0080FF));

    // JSON cut off in the middle must keep the last good colour, not fall back to a default.
    data.Write("Themes/mine.qeldTheme", "{ \"theme_name\": ");
    Step();
    EXPECT_EQ(panel.GetColor(), Color::Rgb(0x0080FF));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Failed to load theme at")));
}

TEST(ThemeFiles, ABadColourTurnsBlack) {
    // The strings bring their own quotes, so that the bare 7 reaches the parser as a number. The
    // valid scrollbar beside each bad value must still be read, alpha included.
    for (const char* bad : {R"("#12345")", R"("#fff")", R"("123456789")", R"("#GG0000")", "7"}) {
        const std::string text = fmt::format(R"({{"ui": {{"tooltip": {}, "scrollbar": "#ffffff80"}}}})", bad);
        const ColorTheme theme = ColorTheme::FromJson(text, "theme");
        EXPECT_EQ(theme.ui.tooltip, Color::BLACK) << bad;
        EXPECT_EQ(ColorTheme::ToColorString(theme.ui.scrollbar), "#FFFFFF80");
    }
}

TEST_F(Themes, RolesWithoutAPaletteEntryAreMixed) {
    ColorTheme paper;
    paper.docs.background = Color::WHITE;
    paper.unlocks.alreadyUnlocked = Color::Rgb(0x101040);
    EXPECT_EQ(PortPalette::Get(paper, PortColor::Card), Color::WHITE);
    EXPECT_FLOAT_EQ(PortPalette::Get(paper, PortColor::Raised).r, 0.89f);
    EXPECT_EQ(PortPalette::Get(paper, PortColor::AccentInk), Color::WHITE);

    // White has no room to brighten, so it darkens to 0.85, while a middle grey brightens from 0.5
    // to 0.575.
    EXPECT_FLOAT_EQ(PortPalette::Hover(Color::WHITE).r, 0.85f);
    EXPECT_FLOAT_EQ(PortPalette::Hover({0.5f, 0.5f, 0.5f}).r, 0.575f);
}

} // namespace
} // namespace qeld
