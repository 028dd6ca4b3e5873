#pragma once

#include "content/catalogue/content_group.h"
#include "core/item_block.h"
#include "script/values/py_asset.h"

#include <string>
#include <vector>

namespace qeld {

// What a simulation is for: the player's farm, `simulate`, a race for a research or a race for items.
enum class LeaderboardType { none, simulation, reset, farm_resources };

// The fixed farm and the goal of one leaderboard.
struct LeaderboardSO : PyAssetOf<AssetKind::Leaderboard> {
    std::string leaderboardName;
    std::string steamLeaderboardName; // The board's name in the platform's leaderboard service.
    LeaderboardType leaderboardType = LeaderboardType::none;
    ContentGroup contentGroup = ContentGroup::base; // decides which research opens it
    ItemBlock startItems;
    ItemBlock goalItems;
    bool everythingUnlocked = false;
    bool singleDrone = false;
    bool fullyGenerateUnderground = false;
    // See WorldGenSettings for these three.
    std::vector<std::string> whitelistedGroundFeatureUnlocks;
    std::vector<int> pretendedFeatureChunks;
    std::vector<int> pretendedChunkDepths;

    std::string_view ScriptName() const override { return leaderboardName; }
};

} // namespace qeld
