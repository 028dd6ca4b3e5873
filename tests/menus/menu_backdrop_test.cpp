/*
 * Checks how the title's backdrop gets its sky colour and what a save switch shows while the game
 * builds. The choice of a theme is tested on hand-made lists, then in a running scene, where the
 * painted sky must equal the graded background of the expected builtin theme. The last test
 * launches a game per device and steps it from the loading scene into play.
 */
#include "core/options/option_holder.h"
#include "driver/game_driver.h"
#include "driver/interface_test.h"
#include "engine/canvas/draw/image.h"
#include "menus/menu.h"
#include "menus/title/menu_backdrop.h"
#include "render/camera/shader_grading.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

ThemePtr Named(const char* name) {
    auto theme = std::make_shared<ColorTheme>();
    theme->themeName = name;
    return theme;
}

// The match ignores case, so "DUSK" finds Dusk. A name that matches nothing falls to Default even
// where Default is second in the list, and only a list without Default gives its first entry. An
// empty list gives null, which a caller has to expect before it reads a colour.
TEST(MenuBackdrop, ChoosesTheNamedThemeElseTheDefaultElseTheFirst) {
    const std::vector<ThemePtr> themes = {Named("Dusk"), Named("Default"), Named("High Contrast")};
    const std::vector<ThemePtr> withoutDefault = {Named("Dusk"), Named("Orchard")};
    const struct {
        const std::vector<ThemePtr>* themes;
        std::string_view chosen;
        const char* expected;
    } cases[] = {
        {&themes, "high contrast", "High Contrast"},
        {&themes, "DUSK", "Dusk"},
        {&themes, "Gone", "Default"},
        {&themes, "", "Default"},
        {&withoutDefault, "Gone", "Dusk"},
    };
    for (const auto& [list, chosen, expected] : cases)
        EXPECT_EQ(ChooseTheme(*list, chosen)->themeName, expected) << chosen;
    EXPECT_EQ(ChooseTheme({}, "Dusk"), nullptr);
}

class Backdrop : public InterfaceTest {
protected:
    // The sky hangs under the persistent root, not the scene. The chain is dereferenced unchecked,
    // so the sky has to exist before this is called.
    engine::Color SkyColor() {
        return runtime->world.Persistent().FindDescendant("Sky")->Get<engine::Image>()->GetColor();
    }
    // Grades the theme's raw background as the expected value, since the sky is compared after
    // grading and not with the theme's own colour.
    static engine::Color SkyOf(const char* themeName) {
        return ShaderGrading::GradeBackground(
            ChooseTheme(ThemeManager::ReadBuiltinThemes(), themeName)->ui.background);
    }
};

TEST_F(Backdrop, PaintsTheSkyInTheChosenThemeBeforeAnyThemeManager) {
    OptionHolder::SetOptionForTheRun("color theme", "dusk");
    Scene().FindDescendant("ThemeManager")->Destroy();
    Step();
    ASSERT_EQ(ThemeManager::Inst(), nullptr);

    MenuBackdrop::Ensure().Show(MenuBackdrop::Part::Sky, true);
    Step();
    EXPECT_EQ(SkyColor(), SkyOf("Dusk"));
    // Were both colours equal, the check above would also pass for a backdrop that ignored the
    // option and fell back to Default.
    EXPECT_NE(SkyOf("Dusk"), SkyOf("Default"));

    // From then on the manager's current theme decides, as the player changes it.
    Scene().CreateChild("ThemeManager").Add<ThemeManager>();
    OptionHolder::SetOptionForTheRun("color theme", "Daylight");
    Step();
    EXPECT_EQ(SkyColor(), SkyOf("Daylight"));
}

// A save switch shows the title and gear on the sky for as long as the game takes to build, and no longer.
TEST(LoadingScene, ShowsOverTheSkyAndLetsTheGameStraightIntoPlay) {
    LogCapture log;
    for (const char* device : {"phone", "tablet", "desktop"}) {
        SCOPED_TRACE(device);
        GameDriver game(*engine::DeviceProfile::Named(device));
        const TempFolder service;
        game.services.gameServiceFolder = service.path;
        game.Launch();
        // Looks the menu up at each call, so that no pointer taken before the reload is used after
        // it.
        const auto menu = [&game] { return game.Scene().GetInChildren<Menu>(); };
        menu()->ReloadSave("Save0");
        game.Step();
        EXPECT_TRUE(game.ShowsText("Loading"));
        EXPECT_TRUE(game.runtime->world.Persistent().FindDescendant("Sky")->IsActiveInHierarchy());
        game.SaveScreenshot(fmt::format("loading_{}", device));
        game.Step(2);
        ASSERT_NE(menu(), nullptr);
        EXPECT_FALSE(menu()->IsOpen());
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

} // namespace
} // namespace qeld
