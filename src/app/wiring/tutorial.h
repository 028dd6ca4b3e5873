#pragma once

namespace qeld {

namespace engine {
class Object;
}

class KeyboardState;
class Saver;
class UISim;
struct WorkspaceScene;

// The tutorial and its overlay, on the mobile layout only; false elsewhere, where no save starts it. The
// HUD and the research screen must be there. Its steps limit the keys of the run's keyboard, `keys`.
bool AddTutorial(engine::Object& root, const WorkspaceScene& screen, Saver& saver, const UISim& documentation,
                 KeyboardState& keys);

} // namespace qeld
