/*
 * Lists which stats earn which achievements, and turns a stat's value into steps. A caller with a
 * changed stat asks ByStat for the definitions that depend on it, then asks each one for its
 * steps. The index behind ByStat is built once from the constant table and points into it.
 */
#include "platform/achievements/achievement_progress.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace qeld {
namespace {

using Def = AchievementProgressDef;

// Incremental takes the threshold and then the number of steps, and divides them to get the units
// per step: 100'000 over 10'000 gives 10. Keep the division exact, because a remainder is dropped:
// 1'500 over 1'000 would give 1, and the last step would come at 1'000.
constexpr Def ALL[] = {
    Def::Incremental("CARROT_FARMER", "total_carrot", 1'000, 1'000),
    Def::Incremental("HAY_FARMER", "total_hay", 1'000, 1'000),
    Def::Incremental("WOOD_FARMER", "total_wood", 1'000, 1'000),
    Def::Incremental("PUMPKIN_FARMER", "total_pumpkin", 1'000, 1'000),
    Def::Incremental("POWER_FARMER", "total_power", 1'000, 1'000),
    Def::Incremental("CACTUS_FARMER", "total_cactus", 1'000, 1'000),
    Def::Incremental("GOLD_FARMER", "total_gold", 1'000, 1'000).StandardOnPlayGames(),
    Def::Incremental("BONE_FARMER", "total_bone", 1'000, 1'000),
    Def::Incremental("BIG_CARROT_FARMER", "total_carrot", 1'000'000'000, 10'000),
    Def::Incremental("BIG_HAY_FARMER", "total_hay", 1'000'000'000, 10'000),
    Def::Incremental("BIG_WOOD_FARMER", "total_wood", 1'000'000'000, 10'000),
    Def::Incremental("BIG_CACTUS_FARMER", "total_cactus", 100'000'000, 10'000),
    Def::Incremental("BIG_PUMPKIN_FARMER", "total_pumpkin", 100'000'000, 10'000),
    Def::Incremental("BIG_BONE_FARMER", "total_bone", 100'000'000, 10'000),
    Def::Incremental("BIG_GOLD_FARMER", "total_gold", 100'000'000, 10'000),
    Def::Incremental("BIG_POWER_FARMER", "total_power", 100'000, 10'000),
    Def::Incremental("SUNFLOWER_MASTER", "power", 12'000, 6'000),
    Def::Incremental("CACTUS_MASTER", "cactus", 20'000'000, 10'000),
    Def::Incremental("PUMPKIN_MASTER", "pumpkin", 20'000'000, 10'000),
    Def::Incremental("DINO_MASTER", "bone", 1'000'000, 10'000),
    Def::Incremental("HAY_MASTER", "hay", 200'000'000, 10'000),
    Def::Incremental("CARROT_MASTER", "carrot", 200'000'000, 10'000),
    Def::Incremental("WOOD_MASTER", "wood", 1'000'000'000, 10'000),
    Def::Incremental("MAZE_MASTER", "gold", 2'000'000, 10'000),
    Def::Incremental("DO_1000_FLIPS", "flips", 1'000, 1'000),
    Def::Threshold("DO_A_FLIP", "flips", 1),
};

// The is_transparent mark here and the equal_to<> in the map together let find take a string_view
// without building a string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return boost::hash<std::string_view>()(text); }
};

using ByStatMap =
    boost::unordered_flat_map<std::string, std::vector<const Def*>, StringHash, std::equal_to<>>;

// The static is filled on the first call, which the language guarantees happens once even with
// several threads, and is only read afterwards.
const ByStatMap& BuildByStat() {
    static const ByStatMap byStat = [] {
        ByStatMap map;
        for (const Def& def : ALL)
            map[std::string(def.statKey)].push_back(&def);
        return map;
    }();
    return byStat;
}

} // namespace

// Partial steps are dropped. At 10 units per step and 10'000 steps, 12'345 gives 1'234, and
// 2'000'000 gives 200'000, which is cut to 10'000. A Threshold definition has no steps, so it
// gives 0.
int AchievementProgressDef::StepsFor(std::int64_t statValue) const {
    // Incremental stores 0 units when it is given 0 steps, and the division below would then be by
    // zero.
    if (unitsPerStep <= 0)
        return 0;
    // The clamp runs in 64 bits before the cast, so a huge stat cannot wrap around in an int.
    return static_cast<int>(std::clamp<std::int64_t>(statValue / unitsPerStep, 0, totalSteps));
}

std::span<const AchievementProgressDef> AchievementProgressTable::All() {
    return ALL;
}

// One stat can earn several achievements: "total_carrot" gives CARROT_FARMER and then
// BIG_CARROT_FARMER.
std::span<const AchievementProgressDef* const> AchievementProgressTable::ByStat(std::string_view statKey) {
    const ByStatMap& byStat = BuildByStat();
    const auto found = byStat.find(statKey);
    return found != byStat.end() ? std::span<const Def* const>(found->second) : std::span<const Def* const>();
}

} // namespace qeld
