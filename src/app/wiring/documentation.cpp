/*
 * Connects the documentation windows, the example farm and the buttons of the game screen. One
 * example stage sits on the documentation farm's root, and the window template hands that same
 * stage to each window it builds.
 */
#include "app/wiring/documentation.h"

#include "app/wiring/farm_scene.h"
#include "docs/elements/video_ui.h"
#include "docs/example/example_stage.h"
#include "docs/window/docs_window.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"
#include "workspace/button_row.h"
#include "workspace/hud/warning_icon.h"
#include "workspace/view/world_render_gate.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {

void AddDocumentation(const WorkspaceScene& screen, const Farms& farms) {
    Workspace& workspace = screen.workspace;
    const FarmView& view = farms.stage.documentation;
    ExampleStage& stage = view.root.Add<ExampleStage>(farms.documentation, view.camera, workspace);
    // Runs later, after this function has returned, so it captures the stage that the farm's root
    // holds and no local.
    workspace.docWinTemplate = [&stage](engine::Node container) -> Window& {
        return DocsWindow::Build(container, stage);
    };
    // A screen may come without a render gate.
    if (screen.renderGate)
        screen.renderGate->videoPlaying = VideoUI::AnyPlaying;
    screen.buttonRow.AddButton(MainButton::Info, [&workspace] { workspace.CallAddNewDocsWindow(); });
    // Takes the log of the player's farm, not that of the examples.
    WarningIcon::AddTo(screen.buttonRow, workspace, farms.main.GetLogger());
}

} // namespace qeld
