#include "menus/title/menu_backdrop.h"

#include "engine/scene/world.h"
#include "menus/title/title_code_window.h"
#include "render/camera/shader_grading.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"

namespace qeld {

MenuBackdrop& MenuBackdrop::Ensure() {
    return Inst() ? *Inst()
                  : engine::World::Inst()->Persistent().CreateChild("MenuBackdrop").Add<MenuBackdrop>();
}

void MenuBackdrop::Show(Part part, bool shown) const {
    (part == Part::Sky ? *sky : codeWindow->Owner()).SetActive(shown);
}

void MenuBackdrop::OnCreated() {
    const engine::Node canvas = AddPortCanvas(Owner(), "Canvas", style::MENU_ORDER - 1);
    engine::Image& fill = canvas.Child("Sky").Stretch().Active(false).AddFill(engine::Color::BLACK);
    sky = &fill.Owner();
    Keep(ThemeManager::OnThemeChanged([&fill](const ColorTheme& theme) {
        fill.SetColor(ShaderGrading::GradeBackground(theme.ui.background));
    }));
    codeWindow = &canvas.Child("TitleCodeWindow").Active(false).Add<TitleCodeWindow>();
}

} // namespace qeld
