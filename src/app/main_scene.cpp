/*
 * Assembles the main scene in a single pass in which each step hands its result to later ones. The
 * farms go into the workspace, the resulting screen goes into nearly every addition after it, and
 * the saver and the menu go on to the research screen.
 */
#include "app/main_scene.h"

#include "app/run_state.h"
#include "app/wiring/code_editor.h"
#include "app/wiring/code_keyboard.h"
#include "app/wiring/documentation.h"
#include "app/wiring/farm_scene.h"
#include "app/wiring/game_menu.h"
#include "app/wiring/hud.h"
#include "app/wiring/interface_services.h"
#include "app/wiring/research_screen.h"
#include "app/wiring/tooltips.h"
#include "app/wiring/tutorial.h"
#include "devtools/cheat_console.h"
#include "devtools/keyboard_preview_switch.h"
#include "engine/scene/object.h"
#include "workspace/workspace_scene.h"

namespace qeld {

void BuildMainScene(engine::Object& root, RunState& run, engine::Preferences& preferences) {
    AddSceneInterface(root);
    // This local only refers to the simulations; a component under the root owns them, so they run
    // on after the function returns.
    const Farms farms = BuildFarms(root, run.visibility, run.achievements);
    const WorkspaceScene screen =
        BuildWorkspace(root, farms.stage.cameraController, farms.main, run.visibility);
    Saver& saver = AddSaver(root, screen);
    AddTooltips(root, screen, farms.stage.main);
    AddCodeEditor(screen, farms);
    // Must follow AddCodeEditor, which puts the search box on the HUD canvas. The keyboard's
    // wiring looks it up once, and without it a search from a text selection would silently do
    // nothing.
    AddCodeKeyboard(root, screen, run.keyboard);
    AddDocumentation(screen, farms);
    CheatConsole::AddTo(root, CheatConsole::Settings::Load(), farms.main);
    KeyboardPreviewSwitch::AddTo(root, preferences);
    Menu& menu = AddGameMenu(root, screen, saver, run.playOnArrival, run.savesAtStart, run.cloud);
    AddResearchScreen(root, screen, saver, menu);
    AddHud(root, screen, saver);
    run.tutorial.canRun = AddTutorial(root, screen, saver, farms.documentation, run.keyboard);
}

} // namespace qeld
