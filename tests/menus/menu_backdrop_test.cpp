#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "engine/canvas/draw/image.h"
#include "menus/title/menu_backdrop.h"
#include "render/camera/shader_grading.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

ThemePtr Named(const char* name) {
    auto theme = std::make_shared<ColorTheme>();
    theme->themeName = name;
    return theme;
}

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
    engine::Color SkyColor() {
        return runtime->world.Persistent().FindDescendant("Sky")->Get<engine::Image>()->GetColor();
    }
    static engine::Color SkyOf(const char* themeName) {
        return ShaderGrading::GradeBackground(
            ChooseTheme(ThemeManager::ReadBuiltinThemes(), themeName)->ui.background);
    }
};

TEST_F(Backdrop, PaintsTheSkyInTheChosenThemeBeforeAnyThemeManager) {
    OptionHolder::SetOption("color theme", "dusk");
    Scene().FindDescendant("ThemeManager")->Destroy();
    Step();
    ASSERT_EQ(ThemeManager::Inst(), nullptr);

    MenuBackdrop::Ensure().Show(MenuBackdrop::Part::Sky, true);
    Step();
    EXPECT_EQ(SkyColor(), SkyOf("Dusk"));
    EXPECT_NE(SkyOf("Dusk"), SkyOf("Default"));

    // From then on the manager's current theme decides, as the player changes it.
    Scene().CreateChild("ThemeManager").Add<ThemeManager>();
    OptionHolder::SetOption("color theme", "Daylight");
    Step();
    EXPECT_EQ(SkyColor(), SkyOf("Daylight"));
}

} // namespace
} // namespace qeld
