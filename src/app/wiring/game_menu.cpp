#include "app/wiring/game_menu.h"

#include "menus/autosave.h"
#include "menus/main_menu.h"
#include "menus/menu.h"
#include "menus/options/option_page.h"
#include "menus/settings/settings_screen.h"
#include "platform/platform_manager.h"
#include "saves/saver.h"
#include "sim/runners/main_sim.h"
#include "workspace/button_row.h"
#include "workspace/input/input_boss.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {

Saver& AddSaver(engine::Object& root, const WorkspaceScene& screen) {
    return root.CreateChild("Saver").Add<Saver>(screen.workspace.sim, screen.workspace);
}

Menu& AddGameMenu(engine::Object& root, const WorkspaceScene& screen, Saver& saver) {
    Menu& menu = root.CreateChild("GameMenu").Add<Menu>(screen.workspace.sim, screen.workspace, saver);
    menu.uiCanvases.push_back(screen.hudCanvas.GetObject());
    if (PlatformManager::UsesMobileLayout())
        menu.settings = &SettingsScreen::Create(menu.Owner(), screen.inputBoss);
    else
        menu.optionPage = &OptionPage::Create(menu.Owner(), screen.inputBoss);
    MainMenu::Create(menu).gameInput = &screen.inputBoss;
    root.CreateChild("Autosave").Add<Autosave>(menu, saver);

    screen.workspace.overlays.menu = &menu;
    screen.buttonRow.AddButton(MainButton::Menu, [&menu] { menu.Open(); });
    return menu;
}

} // namespace qeld
