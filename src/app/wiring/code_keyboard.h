#pragma once

namespace qeld {

namespace engine {
class Object;
}

// Gives the game screen its code keyboard, over the windows and the controls and below menus and popups.
void AddCodeKeyboard(engine::Object& scene);

} // namespace qeld
