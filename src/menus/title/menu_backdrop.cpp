/*
 * Keeps one lasting backdrop of sky and code window, and colours the sky by the theme. Ensure
 * makes it on first use, OnCreated builds both parts hidden, and Show switches them. PaintSky,
 * called from LateUpdate too, asks the running theme manager, or else SelectedTheme.
 */
#include "menus/title/menu_backdrop.h"

#include "core/options/option_holder.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/image.h"
#include "engine/scene/world.h"
#include "menus/title/title_code_window.h"
#include "platform/platform_manager.h"
#include "render/camera/shader_grading.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr std::string_view THEME_OPTION = "color theme";
constexpr std::string_view DEFAULT_THEME_NAME = "Default";

} // namespace

ThemePtr ChooseTheme(std::span<const ThemePtr> themes, std::string_view chosenName) {
    const auto named = [&themes](std::string_view name) {
        const auto found = std::ranges::find_if(themes, [name](const ThemePtr& theme) {
            return engine::EqualsIgnoringCase(theme->themeName, name);
        });
        return found != themes.end() ? *found : nullptr;
    };
    if (ThemePtr chosen = chosenName.empty() ? nullptr : named(chosenName))
        return chosen;
    if (ThemePtr fallback = named(DEFAULT_THEME_NAME))
        return fallback;
    return themes.empty() ? nullptr : themes.front();
}

MenuBackdrop& MenuBackdrop::Ensure() {
    return Inst() ? *Inst()
                  : engine::World::Inst()->Persistent().CreateChild("MenuBackdrop").Add<MenuBackdrop>();
}

void MenuBackdrop::Show(Part part, bool shown) const {
    (part == Part::Sky ? sky->Owner() : codeWindow->Owner()).SetActive(shown);
}

ThemePtr MenuBackdrop::SelectedTheme() {
    // The flag marks an answer read from the options, which is final even if the option changes
    // later. Before a platform handler exists, the default is kept in selectedTheme with the flag
    // unset, so the first call with a handler still replaces it.
    if (selectedThemeRead)
        return selectedTheme;
    std::string chosenName;
    if (PlatformManager::Handler()) {
        selectedThemeRead = true;
        chosenName = OptionHolder::GetString(THEME_OPTION);
    } else if (selectedTheme) {
        return selectedTheme;
    }
    selectedTheme = ChooseTheme(ThemeManager::ReadBuiltinThemes(), chosenName);
    return selectedTheme;
}

void MenuBackdrop::PaintSky() {
    if (!sky)
        return;
    const ThemePtr theme = ThemeManager::Inst() ? ThemeManager::Theme() : SelectedTheme();
    if (painted && theme == paintedTheme)
        return;
    painted = true;
    paintedTheme = theme;
    // Without a theme the sky keeps its last colour, which at first is the black from OnCreated.
    if (theme)
        sky->SetColor(ShaderGrading::GradeBackground(theme->ui.background));
}

void MenuBackdrop::OnCreated() {
    const engine::Node canvas = AddPortCanvas(Owner(), "Canvas", style::MENU_ORDER - 1);
    sky = &canvas.Child("Sky").Stretch().Active(false).AddFill(engine::Color::BLACK);
    codeWindow = &canvas.Child("TitleCodeWindow").Active(false).Add<TitleCodeWindow>();
    // Needs the sky made above, as PaintSky returns without one. Painting now spares the sky from
    // staying black until the first LateUpdate.
    PaintSky();
}

} // namespace qeld
