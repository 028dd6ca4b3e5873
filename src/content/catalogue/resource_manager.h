#pragma once

#include "core/platform_kind.h"

#include <span>
#include <string_view>

namespace qeld {

class GroundFeature;
struct DroneSO;
struct EntitySO;
struct GroundSO;
struct GroundVariants;
struct HatSO;
struct ItemSO;
struct LeaderboardSO;
struct UnlockSO;

// The content catalogue: every item, entity kind, ground, hat, leaderboard, research and ground feature
// of the game, read from the tables in assets/Content.
//
// The records never change once loaded and live as long as the process, so any thread may read them and
// keep pointers to them. Lookups by name answer null for a name that the catalogue does not hold.
class ResourceManager {
public:
    // Loads and checks the tables, unless a lookup has done so already. A mistake in a table throws an
    // error that names its file and field.
    static void LoadAll();

    static const EntitySO* GetEntity(std::string_view name);
    static const GroundSO* GetGround(std::string_view name);
    static const HatSO* GetHat(std::string_view name);
    static const LeaderboardSO* GetLeaderboard(std::string_view name);
    static const UnlockSO* GetUnlock(std::string_view name);

    // These two throw std::out_of_range for what the catalogue does not hold.
    static const GroundFeature* GetGroundFeature(std::string_view name);
    static const ItemSO* GetItem(int itemId);

    static const DroneSO& GetDrone();
    static const GroundVariants& GetGroundVariants();

    // Items come in id order, features in the order in which they run, the rest in their table's order.
    static std::span<const ItemSO* const> GetAllItems();
    static std::span<const EntitySO* const> GetAllEntitites();
    static std::span<const GroundSO* const> GetAllGrounds();
    static std::span<const HatSO* const> GetAllHats();
    static std::span<const LeaderboardSO* const> GetAllLeaderboards();
    static std::span<const UnlockSO* const> GetAllUnlocks();
    static std::span<const GroundFeature* const> GetAllGroundFeatures();

    // The research that grants a key on this platform: of several, the one nearest to the root.
    static const UnlockSO* GetUnlockOf(std::string_view name);
    static void InvalidateUnlockCache();

    // The platform that the two queries below answer for; Unknown until it is set.
    static void SetPlatform(EPlatform platform);

    // A key is hidden where every research that names it is.
    static bool IsKeyHiddenOnPlatform(std::string_view key);
    static bool IsLinkHiddenOnPlatform(std::string_view link);
};

} // namespace qeld
