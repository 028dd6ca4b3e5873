#include "app/wiring/code_keyboard.h"

#include "editor/find/search_box.h"
#include "editor/selection/touch_selection.h"
#include "engine/canvas/node.h"
#include "keyboard/host/code_keyboard_host.h"
#include "ui/widgets/templates.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/workspace.h"
#include "workspace/workspace_scene.h"

namespace qeld {
namespace {

// Above the game screen's layers and below the first menu.
constexpr int KEYBOARD_ORDER = style::MENU_ORDER - 10;
constexpr int SELECTION_ORDER = KEYBOARD_ORDER - 1;

} // namespace

void AddCodeKeyboard(engine::Object& scene, const WorkspaceScene& screen, KeyboardState& keys) {
    const engine::Node layer = engine::Node::RootCanvas(scene, "SelectionCanvas", SELECTION_ORDER);
    SearchBox* searchBox = screen.hudCanvas.GetObject().GetInChildren<SearchBox>();
    layer.Add<TouchSelection>(
        layer, screen.workspace.overlays.tooltip.Get(),
        [searchBox](std::u16string_view term) {
            if (searchBox)
                searchBox->StartSearch(term);
        },
        keys);
    // One canvas unit is one screen pixel, which is what the keyboard's sizes are measured in.
    const engine::Node canvas = engine::Node::RootCanvas(scene, "KeyboardCanvas", KEYBOARD_ORDER);
    canvas.Add<CodeKeyboardHost>(canvas, keys);
}

} // namespace qeld
