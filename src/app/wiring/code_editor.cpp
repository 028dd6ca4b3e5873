#include "app/wiring/code_editor.h"

#include "app/wiring/farm_scene.h"
#include "core/localization/localizer.h"
#include "editor/beam/pointer_beam_pump.h"
#include "editor/completion/code_completer.h"
#include "editor/debug/blink_manager.h"
#include "editor/debug/execution_display.h"
#include "editor/find/search_box.h"
#include "editor/markup/code_markup.h"
#include "editor/window/code_window.h"
#include "editor/window/code_window_template.h"
#include "engine/canvas/canvas_group.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"
#include "ui/widgets/colored_button.h"
#include "workspace/button_row.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {

void StyleCodeInTexts() {
    Localizer::SetCodeStyler([](std::u16string_view prose) { return ApplyCodeTags(prose); },
                             [](std::u16string_view code) { return CodeSpan(code); });
}

void AddCodeEditor(const WorkspaceScene& screen, const Farms& farms) {
    Workspace& workspace = screen.workspace;
    workspace.codeWinTemplate = [&workspace](engine::Node container) -> Window& {
        Window& window = BuildCodeWindow(container, workspace);
        // The tutorial hides a window and fades it back in.
        window.Owner().GetOrAdd<engine::CanvasGroup>();
        return window;
    };
    CodeCompleter::AddTo(workspace);
    SearchBox& searchBox = SearchBox::AddTo(screen.hudCanvas, workspace, screen.buttonRow.GetRect());
    ColoredButton& searchButton =
        screen.buttonRow.AddButton(MainButton::Search, [&searchBox] { searchBox.StartSearch(); });
    // The box opens next to the button, where its tooltip would otherwise cover the field.
    searchButton.tooltipAnchor = TooltipInfo::Anchor::BesideTarget;
    searchButton.tooltipKeepClear = searchBox.GetRect();

    const auto enqueueBlink = [queue = workspace.Owner().Add<BlinkManager>(workspace).queue](NodeRef node) {
        queue->EnqueueBlink(std::move(node));
    };
    farms.main.onBlink = enqueueBlink;
    farms.documentation.onBlink = enqueueBlink;
    farms.main.display = std::make_unique<ExecutionDisplay>(workspace);
    // A mouse or pen over text that can be selected takes the shape of the text cursor.
    workspace.Owner().Add<PointerBeamPump>(workspace);
}

} // namespace qeld
