#pragma once

namespace qeld {

namespace engine {
class Object;
}

struct FarmView;
struct WorkspaceScene;

// Adds the tooltip, and lets the player point at the blocks of the farm.
void AddTooltips(engine::Object& root, const WorkspaceScene& screen, const FarmView& farm);

} // namespace qeld
