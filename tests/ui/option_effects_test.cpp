/*
 * Checks that options have the right values after loading and that changing one takes effect in
 * the running app. The tests write an options file or set an option, restart where a value must
 * survive or a default must be chosen afresh, and then read the device, the graphics, the labels
 * or the popup. Translations swaps the asset root for a temporary folder with small languages of
 * its own, and FreshDevice repeats a language test on three devices. The desktop tests cover
 * screen mode, quality levels and vertical sync.
 */
#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "engine/base/files/assets.h"
#include "ui/options/display_options.h"
#include "ui/options/vsync_fallback.h"
#include "ui/panels/warning_popup.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;
using OptionEffect = InterfaceTest;

// Each case replaces the whole options file and loads it again, so no case sees the values of the
// one before. Old words are mapped to current ones, a frame rate of 100 comes down to 90, and a
// value that cannot be understood gives way to a usable one. One old key can also feed another
// option: "Keyboard switches" ends up as "Keyboard sound", which is silent if the file also
// disables the vibration.
TEST_F(OptionEffect, OldAndOddValuesAreBroughtUpToDate) {
    struct Case {
        const char* file;
        const char* option;
        OptionValue expected;
    };
    const Case cases[] = {
        {"mobile graphics = ultra", "mobile graphics", "low"},
        {"gfx shadows = disabled", "gfx shadows", "off"},
        {"gfx traced grass = disabled", "gfx traced grass", "mesh"},
        {"vibration =  Enabled", "vibration", "full"},
        {"mobile frames = 100 fps", "mobile frames", "90 fps"},
        {"mobile frames = fast", "mobile frames", "30 fps"},
        {"language = ../..", "language", "EN"},
        {"mobile UI size = 80", "mobile UI size landscape", 80.0f},
        {"Keyboard switches = Blue Clicky", "Keyboard sound", "mechanical"},
        {"Keyboard switches = blue clicky\nKeyboard vibration = disabled", "Keyboard sound", "silent"},
    };
    for (const Case& c : cases) {
        data.Write("options.txt", c.file);
        OptionHolder::LoadOptions();
        EXPECT_EQ(OptionHolder::GetOption(c.option), c.expected) << c.file;
        // The old name must be gone from the options, not just copied to the new one.
        EXPECT_EQ(OptionHolder::GetOption("Keyboard switches"), std::nullopt);
    }
}

TEST_F(OptionEffect, TheDefaultsSuitTheDevice) {
    // The locale has to be in place before the restart, because the defaults are picked while the
    // app starts.
    services.locale = "fr-CH";
    Restart();
    EXPECT_EQ(OptionHolder::GetString("Keyboard layout"), "azerty");
    EXPECT_THAT(OptionHolder::FindAsset("mobile frames")->options,
                testing::ElementsAre("30 fps", "60 fps", "90 fps", "120 fps"));
}

TEST_F(OptionEffect, TheFrameRateAppliesAtOnceAndAfterARestart) {
    EXPECT_EQ(runtime->device.FrameRateLimit(), 30);
    OptionHolder::SetOptionForTheRun("mobile frames", "60 fps");
    // No frame passes between the change and this check, so the limit must be applied within the
    // call itself.
    EXPECT_EQ(runtime->device.FrameRateLimit(), 60);
    Restart();
    // Despite the setter's name, the value is still there after a restart.
    EXPECT_EQ(runtime->device.FrameRateLimit(), 60);
    EXPECT_EQ(runtime->graphics.qualityLevels.CurrentName(), "Mobile Medium");
}

// The shipped files, with languages of the test's own.
class Translations : public InterfaceTest {
protected:
    // Links every shipped entry except the languages into the temporary folder, so that the app
    // finds its usual files next to the test's strings. The root has to change before the restart,
    // which loads everything again from there.
    explicit Translations(DeviceProfile device = DeviceProfile::Phone()) : InterfaceTest(std::move(device)) {
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "Languages")
                std::filesystem::create_symlink(entry.path(), assets.path / entry.path().filename());
        }
        assets.Write("Languages/EN/Strings/a.txt", "@hi = Hello\n@bye = Bye\n@ok = OK");
        assets.Write("Languages/DE/Strings/a.txt", "@hi = Hallo");
        assets.Write("Languages/CZ/Strings/a.txt", "@hi = Ahoj");
        assets.Write("Languages/UA/Strings/a.txt", "@hi = Привіт");
        Assets::SetRoot(assets.path);
        Restart();
    }
    // Runs before the members and the base are destroyed, so the root no longer points into the
    // temporary folder when `assets` goes away.
    ~Translations() override { Assets::SetRoot(shipped); }

    // Initialized before the constructor's body moves the root, so it keeps the original path for
    // the links and for the destructor.
    const Path shipped = Assets::Root();
    TempFolder assets;
};

TEST_F(Translations, ALanguageChangeRelabelsAtOnce) {
    // The label is given a key, not a text. It looks up the string itself, which is why it can
    // change along with the language.
    Label& label = AddLabel(AddPortCanvas(Scene(), "Canvas", 0).Child("Label"), "hi");
    OptionHolder::SetOptionForTheRun("language", "DE");
    EXPECT_EQ(label.Text(), u"Hallo");
    label.SetText(u"bye");
    // The German file has no @bye, so the English string stands in.
    EXPECT_EQ(label.Text(), u"Bye");
    EXPECT_FALSE(WarningPopup::Inst()->IsOpen());
}

// Official languages are offered only where their strings ship.
TEST_F(Translations, AnUnofficialLanguageIsListedApartAndWarnedOf) {
    const std::span entries = OptionHolder::FindAsset("language")->options;
    EXPECT_THAT(entries, testing::ElementsAre("EN", "DE", "", "CZ", "UA"));
    OptionHolder::SetOptionForTheRun("language", "CZ");
    // The popup ignores taps in its first moment, so the tap has to come later.
    Wait(0.4f);
    Tap("OK");
    EXPECT_FALSE(WarningPopup::Inst()->IsOpen());

    // With the scene emptied, the popup is gone too. Choosing the unofficial language must then
    // still work, and the next option must still be applied.
    Scene().DestroyChildren();
    Step();
    OptionHolder::SetOptionForTheRun("language", "CZ");
    OptionHolder::SetOptionForTheRun("color theme", "Dusk");
    EXPECT_EQ(OptionHolder::GetString("color theme"), "Dusk");
}

// Runs the translation setup on the device named by the parameter. GoogleTest sets the parameter
// before it builds the fixture, so the constructor may read it. The name must be one that
// DeviceProfile knows, as the result is dereferenced at once.
class FreshDevice : public Translations, public testing::WithParamInterface<const char*> {
protected:
    FreshDevice() : Translations(*DeviceProfile::Named(GetParam())) {}
};

TEST_P(FreshDevice, SpeaksTheLanguageOfTheDevicesLocale) {
    // The region does not matter where the language has strings: de-AT gives DE. Korean and French
    // have none in this folder and fall back to EN.
    const std::pair<const char*, const char*> cases[] = {
        {"uk-UA", "UA"}, {"de-AT", "DE"}, {"cs-CZ", "CZ"}, {"ko-KR", "EN"}, {"fr-FR", "EN"}};
    for (const auto& [locale, language] : cases) {
        services.locale = locale;
        // Without a stored file the next start counts as the first one. Otherwise the language of
        // the previous case could be kept.
        std::filesystem::remove(data.path / "options.txt");
        Restart();
        EXPECT_EQ(Localizer::Lang(), language) << locale;
        EXPECT_FALSE(WarningPopup::Inst()->IsOpen());
    }
    // What the player chose outlives a change of the device's language.
    OptionHolder::SetOptionForTheRun("language", "DE");
    // The options file is left in place this time, so the stored DE wins over the Czech locale.
    services.locale = "cs-CZ";
    Restart();
    EXPECT_EQ(Localizer::Lang(), "DE");
}

// The last argument names each run after its device instead of a number. GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(EveryDevice, FreshDevice, testing::Values("phone", "tablet", "desktop"),
                         [](const auto& info) { return std::string(info.param); });

struct DesktopOptions : InterfaceTest {
    DesktopOptions() : InterfaceTest(DeviceProfile::Desktop()) {}
};

TEST_F(DesktopOptions, TheScreenModeTakesOnlyAWellFormedResolution) {
    OptionHolder::SetOptionForTheRun("screen mode", "fullscreen");
    EXPECT_EQ(runtime->device.display.resolution, Vec2i(1920, 1080));
    // The asterisk makes the value malformed. It leaves no resolution at all, rather than the
    // previous one, and logs a single error.
    OptionHolder::SetOptionForTheRun("resolution", "1920*1080");
    EXPECT_EQ(runtime->device.display.resolution, std::nullopt);
    EXPECT_THAT(log.TakeErrors(), testing::SizeIs(1));
}

TEST_F(DesktopOptions, TheGraphicsSettingPicksTheQualityLevelAndNamesOnlyKnownOnes) {
    // Bound once and read after each change, so the levels have to write into this same object.
    const engine::RenderSettings& settings = runtime->graphics.shading.settings;
    EXPECT_EQ(runtime->graphics.qualityLevels.CurrentName(), "Medium");
    OptionHolder::SetOptionForTheRun("graphics", "high");
    EXPECT_EQ(runtime->graphics.qualityLevels.CurrentName(), "High");
    EXPECT_EQ(settings.renderScale, 1);
    EXPECT_EQ(settings.msaaSamples, 4);
    OptionHolder::SetOptionForTheRun("graphics", "low");
    EXPECT_EQ(settings.renderScale, 0.5f);
    EXPECT_EQ(settings.msaaSamples, 1);
    OptionHolder::SetOptionForTheRun("graphics", "extreme");
    EXPECT_EQ(runtime->graphics.qualityLevels.CurrentName(), "Low");

    DisplayOptions::SetQualityLevelByName("Mobile Medium");
    EXPECT_EQ(*runtime->graphics.qualityLevels.Current(), 3);
    // An unknown name leaves the level at index 3, where "Mobile Medium" put it, and is only
    // logged.
    DisplayOptions::SetQualityLevelByName("Ultra");
    EXPECT_EQ(*runtime->graphics.qualityLevels.Current(), 3);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("'Ultra' not found")));
}

// The driver always runs at 60 frames per second, as a display that ignores the sync would.
TEST_F(DesktopOptions, ASyncThatDoesNotLimitGivesWayToTheSoftwareLimiter) {
    OptionHolder::SetOptionForTheRun("frames", "full vsync");
    // Full sync expects the 60 frames that the driver delivers, so even six seconds give no reason
    // to step in.
    Wait(6);
    EXPECT_FALSE(VSyncFallback::Inst()->IsActive());

    OptionHolder::SetOptionForTheRun("frames", "half vsync");
    // Half sync should give 30 frames but the driver still runs at 60. The sync is left alone at
    // 4.5 seconds and has been replaced by a target of 30 a second later.
    Wait(4.5f);
    EXPECT_EQ(runtime->device.display.vSyncCount, 2);
    Wait(1);
    EXPECT_EQ(runtime->device.display.vSyncCount, 0);
    EXPECT_EQ(runtime->device.display.targetFrameRate, 30);
}

} // namespace
} // namespace qeld
