#pragma once

#include <functional>
#include <span>
#include <string>

namespace qeld {

// One line of a leaderboard that the platform keeps.
struct LeaderboardEntryData {
    std::string playerName;
    int score = 0; // milliseconds
    int rank = 0;
};

using LeaderboardEntries = std::span<const LeaderboardEntryData>;
using LeaderboardCallback = std::function<void(LeaderboardEntries)>;

} // namespace qeld
