/*
 * Builds the saver and the game menu, and ties the menu to the workspace, the cloud bridge and the
 * button row. AddSaver comes first, since AddGameMenu takes its result. The menu then serves as
 * the hub: its pages, title page and autosave are each created with a reference to it or to its
 * object. Much is held by pointer or reference, so the screen, the saver and the bridge must
 * outlive the menu.
 */
#include "app/wiring/game_menu.h"

#include "cloud/cloud_save_bridge.h"
#include "engine/device/device.h"
#include "menus/autosave.h"
#include "menus/document_picker/document_picker.h"
#include "menus/main_menu.h"
#include "menus/menu.h"
#include "menus/options/option_page.h"
#include "menus/save_chooser/save_chooser.h"
#include "menus/settings/settings_screen.h"
#include "platform/platform_manager.h"
#include "saves/saver.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/input/input_boss.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {

Saver& AddSaver(engine::Object& root, const WorkspaceScene& screen) {
    return root.CreateChild("Saver").Add<Saver>(screen.workspace.sim, screen.workspace);
}

namespace {

// Above every panel and popup, as the system's own picker is.
constexpr int PICKER_ORDER = style::POPUP_ORDER + 100;

// The host's stand-in for the device's document picker, confined where the device says.
DocumentPicker& AddDocumentPicker(engine::Object& root) {
    const engine::DeviceServices& services = engine::Device::Inst()->services;
    const char* home = std::getenv("HOME");
    // The starting folder is the device's documents home if it has one, else a non-empty HOME,
    // else the confining root. getenv returns null when HOME is unset, so the pointer is tested
    // before its first character.
    const engine::Path start = !services.documentsHome.empty() ? services.documentsHome
                               : home && *home                 ? engine::Path(home)
                                                               : services.documentsRoot;
    return AddPortCanvas(root, "DocumentPicker", PICKER_ORDER)
        .Add<DocumentPicker>(DocumentPicker::Place{
            .picksFolders = !PlatformManager::IsMobile(), .root = services.documentsRoot, .home = start});
}

} // namespace

Menu& AddGameMenu(engine::Object& root, const WorkspaceScene& screen, Saver& saver, bool& playOnArrival,
                  SavesAtStart& savesAtStart, CloudSaveBridge& cloud) {
    Menu& menu = root.CreateChild("GameMenu")
                     .Add<Menu>(screen.workspace.sim, screen.workspace, saver, playOnArrival, savesAtStart);
    menu.uiCanvases.push_back(screen.hudCanvas.GetObject());
    // The links must be loaded before the feedback form below is given them.
    menu.links = MenuLinks::Load();
    menu.cloudNotices = &cloud.notices;
    root.CreateChild("FeedbackForm").Add<OpenFeedbackForm>(menu.links);
    // Only the current layout's pages are created and assigned: a single settings page on mobile,
    // separate options and save chooser pages elsewhere.
    if (PlatformManager::UsesMobileLayout()) {
        menu.pages.settingsPage = &SettingsScreen::Create(menu.Owner(), screen.inputBoss);
    } else {
        menu.pages.optionsPage = &OptionPage::Create(menu.Owner(), screen.inputBoss);
        menu.pages.saveChooserPage =
            &SaveChooser::Create(menu.Owner(), {menu, saver, screen.workspace.sim, screen.inputBoss});
    }
    MainMenu& title = MainMenu::Create(menu, cloud);
    title.gameInput = &screen.inputBoss;
    title.files.override = &AddDocumentPicker(root);
    root.CreateChild("Autosave").Add<Autosave>(menu, saver, cloud.notices);

    screen.workspace.overlays.menu = &menu;
    // The callback holds the menu by reference, so the button must not be clicked after the menu
    // is gone.
    screen.buttonRow.AddButton(MainButton::Menu, [&menu] { menu.Open(); });
    return menu;
}

} // namespace qeld
