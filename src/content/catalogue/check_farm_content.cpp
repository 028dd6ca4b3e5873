/*
 * Tests a loaded catalogue against what the rules assume about it, reading the tables and changing
 * nothing. CheckFarmContent first demands the required items, then hands the catalogue to the
 * checks of entities, grounds, hats, ground features and leaderboards. For entities, grounds and
 * hats the names that must exist are demanded first, and then each entry of the table is checked,
 * required or not. A failed check goes through the table that holds the entry, and later steps
 * count on it not returning.
 */
#include "content/catalogue/catalogue.h"
#include "content/catalogue/ground_variants.h"
#include "content/controllers/grid_controllers.h"
#include "content/entities/entity_classes.h"
#include "content/hats/hat.h"
#include "engine/base/ranges.h"

#include <fmt/core.h>

namespace qeld {
namespace {

// Only the presence of these is demanded; none of their fields are looked at here.
constexpr std::array REQUIRED_ITEMS{"power", "weird_substance", "cactus", "water", "fertilizer", "bone",
                                    "block", "pumpkin",         "bamboo", "hay",   "dynamite",   "mushroom",
                                    "wood",  "carrot",          "gold",   "rice",  "iron",       "quartz",
                                    "coal"};

constexpr std::array REQUIRED_HATS{"straw_hat", "mining_hat", "dinosaur_hat"};

// The kinds that the rules place by name, and the classes that they expect to get.
constexpr std::pair<const char*, const char*> REQUIRED_ENTITIES[]{
    {"grass", "Growable"},    {"bush", "BushPlant"},      {"carrot", "Growable"},
    {"tree", "TreePlant"},    {"sunflower", "Sunflower"}, {"dead_pumpkin", "DeadPumpkin"},
    {"dynamite", "Dynamite"}, {"hedge", "HedgePlant"},    {"treasure", "Treasure"},
    {"apple", "Apple"},       {"dinosaur", "Dinosaur"},   {"underground_treasure", "UndergroundTreasure"}};

// Their rules depend on where they stand.
constexpr std::array<std::string_view, 6> ROOTED_CLASSES{"Pumpkin", "HedgePlant", "Treasure",
                                                         "Apple",   "Dinosaur",   "UndergroundTreasure"};

// What one ground must offer. An entry that gives a name alone still demands something: that the
// ground has no controller.
struct RequiredGround {
    const char* name;
    // Compared for equality, so the empty default means "must have none", not "may have any".
    const char* controller = "";
    // A minimum; a ground may list more decorations than this.
    std::size_t decorationCount = 0;
};

// The count for soot follows GroundVariants::COUNTER_COUNT, so raising that constant also raises
// the number of decorations that the table must list.
constexpr RequiredGround REQUIRED_GROUNDS[]{{"grassland"},
                                            {"soil"},
                                            {"dirt"},
                                            {"rock"},
                                            {"bedrock"},
                                            {"clay"},
                                            {"rice_terrace"},
                                            {"dry_rice_terrace"},
                                            {"iron"},
                                            {"quartz"},
                                            {"petrified_pumpkin"},
                                            {"sand"},
                                            {"limestone"},
                                            {"block_red"},
                                            {"block_green"},
                                            {"block_blue"},
                                            {"mushroom", "Mushroom", 1},
                                            {"dynamite", "Sweeper"},
                                            {"soot", "Sweeper", GroundVariants::COUNTER_COUNT},
                                            {"basalt", "TreasureMap"},
                                            {"treasure_map", "TreasureMap"},
                                            {"treasure_path", "TreasureMap", 2},
                                            {"treasure_goal", "TreasureMap"}};

// An empty name stands for "no research" and passes; any other name must be in the unlock table.
bool IsResearchOrEmpty(const Catalogue& catalogue, const std::string& name) {
    return name.empty() || catalogue.unlocks.Find(name);
}

// Checks one entity by itself and in its references to research and grounds. Conditions of the
// form "!a || b" read as "if a, then b", so a field is only held to a rule where the rule applies.
void CheckEntity(const Catalogue& catalogue, const EntitySO& entity) {
    const auto check = [&](bool holds, std::string_view field, std::string_view problem) {
        catalogue.entities.Check(holds, entity, field, problem);
    };
    const EntityClass* entityClass = FindEntityClass(entity.className);
    // Must come first: the next checks read through entityClass, even while building their
    // messages, and a null pointer must not get that far.
    check(entityClass, "className", "is no entity class");
    check(entity.meshes.size() >= entityClass->meshCount, "meshes",
          fmt::format("must list at least {}", entityClass->meshCount));
    check(!entityClass->grows || !entity.gooMeshes.empty(), "gooMeshes",
          "must list at least one for a plant");
    // A class in ROOTED_CLASSES is refused only if it is marked as swappable. Other classes may
    // choose either value.
    check(!entity.canBeSwapped || !engine::Contains(ROOTED_CLASSES, entity.className), "canBeSwapped",
          "must be false for this class");
    check(entity.meanGrowTime >= 0, "meanGrowTime", "must not be negative");
    // Keeps the shortest grow time above zero for a positive mean. A mean of 10 seconds with 0.2
    // gives 8 to 12 seconds; with 1 the lower end would be 0.
    check(entity.growTimeDeviationPercent >= 0 && entity.growTimeDeviationPercent < 1,
          "growTimeDeviationPercent", "must be a fraction below 1");
    check(IsResearchOrEmpty(catalogue, entity.yieldUpgradeName), "yieldUpgradeName", "is no research");
    for (const std::string& ground : entity.placeableOn) {
        // The addresses are compared, not just the text, so "all" counts as the mark only in first
        // place. In {"all", "soil"} it passes and "soil" is looked up; in {"soil", "all"} the
        // second entry is looked up as a ground.
        const bool isExclusionMark = ground == "all" && &ground == &entity.placeableOn.front();
        check(isExclusionMark || catalogue.grounds.Find(ground), "placeableOn", "names no ground: " + ground);
    }
}

void CheckEntities(const Catalogue& catalogue) {
    // The rules place these by name and expect the class's behaviour, so an entry that exists with
    // another class is refused too.
    for (const auto& [name, className] : REQUIRED_ENTITIES) {
        const EntitySO& entity = catalogue.entities.Require(name);
        catalogue.entities.Check(entity.className == className, entity, "className",
                                 fmt::format("must be {}", className));
    }
    for (const EntitySO* entity : catalogue.entities.All())
        CheckEntity(catalogue, *entity);
}

// The required grounds are matched against their exact controller, then each ground in the table
// against the general limits.
void CheckGrounds(const Catalogue& catalogue) {
    const auto& table = catalogue.grounds;
    for (const RequiredGround& required : REQUIRED_GROUNDS) {
        const GroundSO& ground = table.Require(required.name);
        // Both sides are compared as text. A "soil" with a controller fails here even if that
        // controller exists.
        table.Check(ground.controller == required.controller, ground, "controller",
                    fmt::format("must be '{}'", required.controller));
        table.Check(ground.decorations.size() >= required.decorationCount, ground, "decorations",
                    fmt::format("must list at least {}", required.decorationCount));
    }
    for (const GroundSO* ground : table.All()) {
        // GroundSO::GetController looks up any name that is not empty, so a name outside
        // GridControllers::NAMES has to be caught here.
        table.Check(ground->controller.empty() ||
                        engine::Contains(GridControllers::NAMES, ground->controller),
                    *ground, "controller", "is no grid controller");
        // A ground left at the field's default of 0 fails.
        table.Check(ground->maxHardness >= 1, *ground, "maxHardness", "must be at least 1");
        table.Check(IsResearchOrEmpty(catalogue, ground->yieldUpgradeName), *ground, "yieldUpgradeName",
                    "is no research");
    }
}

void CheckHats(const Catalogue& catalogue) {
    for (const char* name : REQUIRED_HATS)
        catalogue.hats.Require(name);
    // Runs over the required hats again, since demanding them tested only that they exist.
    for (const HatSO* hat : catalogue.hats.All()) {
        catalogue.hats.Check(Hat::IsHatClass(hat->className), *hat, "className", "is no hat class");
        // Binds only the DinosaurHat class; other hats may set preventWrapping as they like.
        catalogue.hats.Check(hat->className != "DinosaurHat" || hat->preventWrapping, *hat, "preventWrapping",
                             "must be true for a dinosaur");
    }
}

void CheckLeaderboard(const Catalogue& catalogue, const LeaderboardSO& board) {
    const auto check = [&](bool holds, std::string_view field, std::string_view problem) {
        catalogue.leaderboards.Check(holds, board, field, problem);
    };
    // Of the leaderboard types, only these two are accepted. A race for items needs a goal, while
    // a reset board is not asked for one.
    const bool racesForItems = board.leaderboardType == LeaderboardType::farm_resources;
    check(racesForItems || board.leaderboardType == LeaderboardType::reset, "leaderboardType",
          "must be reset or farm_resources");
    check(!racesForItems || !board.goalItems.IsEmpty(), "goalItems", "must not be empty");

    const std::vector<std::string>& features = board.whitelistedGroundFeatureUnlocks;
    for (const std::string& feature : features)
        check(catalogue.features.Find(feature), "whitelistedGroundFeatureUnlocks",
              "names no feature: " + feature);
    // The lists run side by side, entry by entry. Three features need exactly three chunk entries,
    // and either three depths or none; a board without features must leave both lists empty.
    check(board.pretendedFeatureChunks.size() == features.size(), "pretendedFeatureChunks",
          "must have one entry for each feature");
    check(board.pretendedChunkDepths.empty() || board.pretendedChunkDepths.size() == features.size(),
          "pretendedChunkDepths", "must be empty or have one entry for each feature");
}

// Both research names may be empty, but one that is given must exist.
void CheckFeatures(const Catalogue& catalogue) {
    for (const GroundFeature* feature : catalogue.features.All()) {
        catalogue.features.Check(IsResearchOrEmpty(catalogue, feature->associatedUnlockForGroundLoop),
                                 *feature, "associatedUnlockForGroundLoop", "is no research");
        catalogue.features.Check(IsResearchOrEmpty(catalogue, feature->associatedUnlockForJumpCommand),
                                 *feature, "associatedUnlockForJumpCommand", "is no research");
    }
}

} // namespace

// Each check reads the catalogue alone and none uses another's result, so their order only decides
// which of several mistakes is reported first.
void CheckFarmContent(const Catalogue& catalogue) {
    for (const char* name : REQUIRED_ITEMS)
        catalogue.items.Require(name);
    CheckEntities(catalogue);
    CheckGrounds(catalogue);
    CheckHats(catalogue);
    CheckFeatures(catalogue);
    for (const LeaderboardSO* board : catalogue.leaderboards.All())
        CheckLeaderboard(catalogue, *board);
}

} // namespace qeld
