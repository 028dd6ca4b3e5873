/*
 * Keeps one constant table that ties the name the game raises for an achievement to its
 * identifiers on the game services, and answers lookups over it in both directions. Find goes from
 * a name to its identifiers and ByAndroidId goes from an Android identifier back to the whole
 * entry, both by scanning the table from the front. Map builds an index by name for callers with
 * many lookups. Spans and pointers handed out refer to the table itself, so callers neither free
 * them nor have to copy what they point at.
 */
#include "platform/achievements/achievement_ids.h"

#include <algorithm>

namespace qeld {
namespace {

// The game service's identifiers of every achievement, as the store listings configure them.
const AchievementId IDS[] = {
    {"RUN_YOUR_FIRST_CODE", {"qeld.achievement.run_your_first_code", "qeld_run_your_first_code"}},
    {"INFINITE_LOOP", {"qeld.achievement.infinite_loop", "qeld_infinite_loop"}},
    {"EXPAND", {"qeld.achievement.expand", "qeld_expand"}},
    {"CAUSE_A_RUNTIME_ERROR", {"qeld.achievement.cause_a_runtime_error", "qeld_cause_a_runtime_error"}},
    {"DO_A_FLIP", {"qeld.achievement.do_a_flip", "qeld_do_a_flip"}},
    {"PLANT_BUSH", {"qeld.achievement.plant_bush", "qeld_plant_bush"}},
    {"HAY_FARMER", {"qeld.achievement.hay_farmer", "qeld_hay_farmer"}},
    {"PLANT_CARROTS", {"qeld.achievement.plant_carrots", "qeld_plant_carrots"}},
    {"WOOD_FARMER", {"qeld.achievement.wood_farmer", "qeld_wood_farmer"}},
    {"EQUIP_A_NEW_HAT", {"qeld.achievement.equip_a_new_hat", "qeld_equip_a_new_hat"}},
    {"CARROT_FARMER", {"qeld.achievement.carrot_farmer", "qeld_carrot_farmer"}},
    {"PLANT_TREE", {"qeld.achievement.plant_tree", "qeld_plant_tree"}},
    {"PLANT_PUMPKIN", {"qeld.achievement.plant_pumpkin", "qeld_plant_pumpkin"}},
    {"PUMPKIN_FARMER", {"qeld.achievement.pumpkin_farmer", "qeld_pumpkin_farmer"}},
    {"PET_THE_PIGGY", {"qeld.achievement.pet_the_piggy", "qeld_pet_the_piggy"}},
    {"HIGHER_ORDER_PROGRAMMING",
     {"qeld.achievement.higher_order_programming", "qeld_higher_order_programming"}},
    {"PLANT_SUNFLOWER", {"qeld.achievement.plant_sunflower", "qeld_plant_sunflower"}},
    {"MUD_FARM", {"qeld.achievement.mud_farm", "qeld_mud_farm"}},
    {"POWER_FARMER", {"qeld.achievement.power_farmer", "qeld_power_farmer"}},
    {"PLANT_CACTUS", {"qeld.achievement.plant_cactus", "qeld_plant_cactus"}},
    {"CACTUS_FARMER", {"qeld.achievement.cactus_farmer", "qeld_cactus_farmer"}},
    {"SPAWN_MAZE", {"qeld.achievement.spawn_maze", "qeld_spawn_maze"}},
    {"GOLD_FARMER", {"qeld.achievement.gold_farmer", "qeld_gold_farmer"}},
    {"TREASURE_HUNTER", {"qeld.achievement.treasure_hunter", "qeld_treasure_hunter"}},
    {"USE_MULTIPLE_DRONES", {"qeld.achievement.use_multiple_drones", "qeld_use_multiple_drones"}},
    {"EQUIP_DINO_HAT", {"qeld.achievement.equip_dino_hat", "qeld_equip_dino_hat"}},
    {"HEALER", {"qeld.achievement.healer", "qeld_healer"}},
    {"BIG_FARM", {"qeld.achievement.big_farm", "qeld_big_farm"}},
    {"BONE_FARMER", {"qeld.achievement.bone_farmer", "qeld_bone_farmer"}},
    {"DO_1000_FLIPS", {"qeld.achievement.do_1000_flips", "qeld_do_1000_flips"}},
    {"CHAOS", {"qeld.achievement.chaos", "qeld_chaos"}},
    {"LONG_DINOSAUR", {"qeld.achievement.long_dinosaur", "qeld_long_dinosaur"}},
    {"BIG_POWER_FARMER", {"qeld.achievement.big_power_farmer", "qeld_big_power_farmer"}},
    {"SWARM", {"qeld.achievement.swarm", "qeld_swarm"}},
    {"GIANT_PUMPKIN", {"qeld.achievement.giant_pumpkin", "qeld_giant_pumpkin"}},
    {"CIRCULAR_IMPORT", {"qeld.achievement.circular_import", "qeld_circular_import"}},
    {"STACK_OVERFLOW", {"qeld.achievement.stack_overflow", "qeld_stack_overflow"}},
    {"BIG_WOOD_FARMER", {"qeld.achievement.big_wood_farmer", "qeld_big_wood_farmer"}},
    {"SIZE_MATTERS", {"qeld.achievement.size_matters", "qeld_size_matters"}},
    {"BIG_CACTUS_FARMER", {"qeld.achievement.big_cactus_farmer", "qeld_big_cactus_farmer"}},
    {"WRONG_ORDER", {"qeld.achievement.wrong_order", "qeld_wrong_order"}},
    {"BIG_PUMPKIN_FARMER", {"qeld.achievement.big_pumpkin_farmer", "qeld_big_pumpkin_farmer"}},
    {"BIG_HAY_FARMER", {"qeld.achievement.big_hay_farmer", "qeld_big_hay_farmer"}},
    {"BIG_BONE_FARMER", {"qeld.achievement.big_bone_farmer", "qeld_big_bone_farmer"}},
    {"SUNFLOWER_MASTER", {"qeld.achievement.sunflower_master", "qeld_sunflower_master"}},
    {"BIG_CARROT_FARMER", {"qeld.achievement.big_carrot_farmer", "qeld_big_carrot_farmer"}},
    {"CACTUS_MASTER", {"qeld.achievement.cactus_master", "qeld_cactus_master"}},
    {"DINO_MASTER", {"qeld.achievement.dino_master", "qeld_dino_master"}},
    {"RECYCLING", {"qeld.achievement.recycling", "qeld_recycling"}},
    {"FASHION_SHOW", {"qeld.achievement.fashion_show", "qeld_fashion_show"}},
    {"UNLOCK_EVERYTHING", {"qeld.achievement.unlock_everything", "qeld_unlock_everything"}},
    {"BIG_GOLD_FARMER", {"qeld.achievement.big_gold_farmer", "qeld_big_gold_farmer"}},
    {"HAY_MASTER", {"qeld.achievement.hay_master", "qeld_hay_master"}},
    {"WOOD_MASTER", {"qeld.achievement.wood_master", "qeld_wood_master"}},
    {"PUMPKIN_MASTER", {"qeld.achievement.pumpkin_master", "qeld_pumpkin_master"}},
    {"CARROT_MASTER", {"qeld.achievement.carrot_master", "qeld_carrot_master"}},
    {"MAZE_MASTER", {"qeld.achievement.maze_master", "qeld_maze_master"}},
};

} // namespace

// The span views the table in place, so its order is the table's own and it stays valid after the
// call.
std::span<const AchievementId> AchievementIds::All() {
    return IDS;
}

// Each call fills a new map and hands it over by value, so a caller with repeated lookups should
// keep the result instead of calling again. Only the index is new: its values point at the table's
// entries.
AchievementIdMap AchievementIds::Map() {
    AchievementIdMap map;
    // The loop variable has to be a reference. With a copy, the address stored below would be that
    // of a local that is gone after each round. Should a name ever stand in the table twice,
    // emplace keeps the first entry, which is also the one that Find returns.
    for (const AchievementId& entry : IDS)
        map.emplace(entry.name, &entry);
    return map;
}

// The match is exact, including case: "HAY_FARMER" finds its entry, while "hay_farmer" gives null.
// The result points into the table's entry, so it can be kept.
const PlatformId* AchievementIds::Find(std::string_view name) {
    // The projection compares the entry's name alone, so a bare name can be searched for without
    // building an entry.
    const auto found = std::ranges::find(IDS, name, &AchievementId::name);
    return found != std::end(IDS) ? &found->id : nullptr;
}

// The way back, for a caller that holds an identifier from the service and needs the game's name.
// It returns the whole entry because the name lies beside the identifiers, not within them. Null
// means that no entry has this Android identifier.
const AchievementId* AchievementIds::ByAndroidId(std::string_view androidId) {
    // The lambda reaches through the nested id, which a single member pointer cannot do. It takes
    // the entry by reference, so the view it returns points at text in the table and not at a
    // temporary.
    const auto found = std::ranges::find(
        IDS, androidId, [](const AchievementId& entry) -> std::string_view { return entry.id.android; });
    // The end check must come before the dereference, since an unmatched search leaves nothing to
    // point at.
    return found != std::end(IDS) ? &*found : nullptr;
}

} // namespace qeld
