#pragma once

namespace qeld {

namespace engine {
class Object;
}

struct WorkspaceScene;

// Gives the game screen its code keyboard, over the windows and the controls and below menus and popups, and
// the handles and menu of touch selections just below it.
void AddCodeKeyboard(engine::Object& scene, const WorkspaceScene& screen);

} // namespace qeld
