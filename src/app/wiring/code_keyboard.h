#pragma once

namespace qeld {

namespace engine {
class Object;
}

class KeyboardState;
struct WorkspaceScene;

// Gives the game screen its code keyboard, over the windows and the controls and below menus and popups, and
// the handles and menu of touch selections just below it. Both share the run's `keys`.
void AddCodeKeyboard(engine::Object& scene, const WorkspaceScene& screen, KeyboardState& keys);

} // namespace qeld
