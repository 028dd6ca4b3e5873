#pragma once

#include "content/catalogue/leaderboard_so.h"
#include "core/item_block.h"
#include "engine/base/math/math.h"

#include <string>
#include <vector>

namespace qeld {

// What decides a farm's ground, besides research and chance.
struct WorldSetup {
    engine::Vec2i worldSizeOverride{0}; // used when both parts are at least 1
    int startingChunk = 0;              // the surface starts this many chunks down
    bool fullyGenerateUnderground = true;

    // Leaderboards fix their underground with these; see WorldGenSettings.
    std::vector<std::string> whitelistedGroundFeatureUnlocks{};
    std::vector<int> pretendedFeatureChunks{};
    std::vector<int> pretendedChunkDepths{};
};

// Everything that a simulation starts from. The defaults give a new player's farm.
struct SimulationSetup {
    // Research as it is saved: "loops" for level 1, "speed_3" for a higher one.
    std::vector<std::string> unlocks{};
    bool resetUnlocks = false; // the levels come from an old save, which counted them differently
    ItemBlock items{};

    int seed = -1; // a negative one makes every run differ
    double actionOps = 200;
    double operationOps = 1;
    WorldSetup world{};

    LeaderboardType leaderboardType = LeaderboardType::none;
    std::string leaderboardName{};
    bool singleDrone = false; // neither "megafarm" nor "expand" can be bought
};

} // namespace qeld
