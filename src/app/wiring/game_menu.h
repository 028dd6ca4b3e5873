#pragma once

namespace qeld {

namespace engine {
class Object;
}

class CloudSaveBridge;
class Menu;
class Saver;
struct WorkspaceScene;

// The saver loads nothing by itself: the menu has it do so when the scene starts.
Saver& AddSaver(engine::Object& root, const WorkspaceScene& screen);

// Adds the title page, the button that leads back to it, and the autosave.
Menu& AddGameMenu(engine::Object& root, const WorkspaceScene& screen, Saver& saver, bool& playOnArrival,
                  CloudSaveBridge& cloud);

} // namespace qeld
