#pragma once

namespace qeld {

namespace engine {
class Runtime;
}

// Starts the interface services and a fresh run state, registers the three scenes and loads the first. A
// process may start the game any number of times, each in a new world.
void StartGame(engine::Runtime& runtime);

} // namespace qeld
