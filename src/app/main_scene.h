#pragma once

namespace qeld {

namespace engine {
class Object;
class Preferences;
} // namespace engine

struct RunState;

// The game itself: the farm, the workspace over it and the menu in front, wired to each other. The
// preferences outlive the scene.
void BuildMainScene(engine::Object& root, RunState& run, engine::Preferences& preferences);

} // namespace qeld
