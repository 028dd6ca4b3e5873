#pragma once

namespace qeld {

namespace engine {
class Object;
}

class CloudSaveBridge;
class Menu;
class Saver;
struct SavesAtStart;
struct WorkspaceScene;

// The saver loads nothing by itself: the menu has it do so when the scene starts.
Saver& AddSaver(engine::Object& root, const WorkspaceScene& screen);

// Adds the title page, the button that leads back to it, and the autosave. The menu tells the player what
// the start mended, once a run.
Menu& AddGameMenu(engine::Object& root, const WorkspaceScene& screen, Saver& saver, bool& playOnArrival,
                  SavesAtStart& savesAtStart, CloudSaveBridge& cloud);

} // namespace qeld
