#pragma once

namespace qeld {

namespace engine {
class Object;
}

struct RunState;

// The game itself: the farm, the workspace over it and the menu in front, wired to each other.
void BuildMainScene(engine::Object& root, RunState& run);

} // namespace qeld
