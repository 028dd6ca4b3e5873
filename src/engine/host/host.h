#pragma once

#include <functional>
#include <string>

namespace qeld::engine {

class Runtime;

// Plays a device on a PC: opens a window, has `startGame` set up the runtime, and runs frames until the game
// or the player quits. Gives main()'s exit code.
int RunHost(int argc, char** argv, const std::string& appName,
            const std::function<void(Runtime&)>& startGame);

} // namespace qeld::engine
