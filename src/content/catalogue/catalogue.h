#pragma once

#include "content/catalogue/asset_table.h"
#include "content/catalogue/drone_so.h"
#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/leaderboard_so.h"
#include "content/catalogue/unlock_so.h"
#include "content/worldgen/ground_feature.h"

#include <functional>

namespace qeld {

// All content tables, read and checked. The game's own catalogue is behind ResourceManager.
struct Catalogue {
    // Gives the table of that name: "items", "entities" and so on.
    using TableSource = std::function<engine::JsonView(std::string_view)>;

    // Also installs the item ids. Throws engine::JsonError at the first mistake.
    explicit Catalogue(const TableSource& source);

    AssetTable<ItemSO> items;
    AssetTable<EntitySO> entities;
    AssetTable<GroundSO> grounds;
    AssetTable<HatSO> hats;
    AssetTable<LeaderboardSO> leaderboards;
    AssetTable<UnlockSO> unlocks;
    AssetTable<GroundFeature> features;
    DroneSO drone;
};

// Checks every reference between the tables, and all that the rules take for granted of them.
void CheckFarmContent(const Catalogue& catalogue);
void CheckResearchTree(const Catalogue& catalogue);

} // namespace qeld
