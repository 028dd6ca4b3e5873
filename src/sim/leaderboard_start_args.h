#pragma once

#include "script/runtime/deep_copy.h"
#include "sim/simulation_setup.h"

#include <string>
#include <utility>
#include <vector>

namespace qeld {

// A program's request to run a code file on a second farm, for `simulate` or a leaderboard. It
// shares nothing with the program that made it.
struct LeaderboardStartArgs {
    std::string fileName;
    SimulationSetup farm;
    std::vector<std::pair<std::u16string, SealedValue>> globals;

    std::string steamLeaderboardName; // the board's name in the platform's leaderboard service
    ContentGroup contentGroup = ContentGroup::base;
};

} // namespace qeld
