#pragma once

namespace qeld {

namespace engine {
class Object;
}

class Menu;
class Saver;
struct WorkspaceScene;

// The research tree and the button that swaps it with the farm.
void AddResearchScreen(engine::Object& root, const WorkspaceScene& screen, Saver& saver, Menu& menu);

} // namespace qeld
