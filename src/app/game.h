#pragma once

#include <memory>

namespace qeld {

namespace engine {
class Runtime;
}
struct RunState;

// Starts the interface services and a fresh run state, registers the three scenes and loads the first. A
// process may start the game any number of times, each in a new world. The run's state lives as long as the
// world's scenes; the answer lets a caller look into it without keeping it.
std::weak_ptr<RunState> StartGame(engine::Runtime& runtime);

} // namespace qeld
