#include "app/wiring/code_keyboard.h"

#include "engine/canvas/node.h"
#include "keyboard/host/code_keyboard_host.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

// Above the game screen's layers and below the first menu.
constexpr int KEYBOARD_ORDER = style::MENU_ORDER - 10;

} // namespace

void AddCodeKeyboard(engine::Object& scene) {
    // One canvas unit is one screen pixel, which is what the keyboard's sizes are measured in.
    const engine::Node canvas = engine::Node::RootCanvas(scene, "KeyboardCanvas", KEYBOARD_ORDER);
    canvas.Add<CodeKeyboardHost>(canvas);
}

} // namespace qeld
