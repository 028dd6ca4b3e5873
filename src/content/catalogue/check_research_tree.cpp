/*
 * Checks that the research tree holds together: names survive saving, parents lead up to a single
 * root, levels have their costs and texts, and grants name things that exist. CheckResearchTree
 * tests the table as a whole, then runs a ResearchCheck on each research, and last makes sure that
 * everything gated can be obtained. The set from GatedKeys serves both directions: a grant may
 * name a key in it, and each key in it needs a grant or a place among the start unlocks.
 */
#include "content/catalogue/catalogue.h"
#include "content/catalogue/key_index.h"
#include "content/controllers/treasure_map_controller.h"
#include "engine/base/text/unicode.h"
#include "script/syntax/parser.h"
#include "sim/builtins/farm_language.h"
#include "sim/grid/ground_data.h"
#include "sim/research_levels.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using Keys = std::set<std::string, std::less<>>;

// The research whose level the rules read.
constexpr std::array REQUIRED_RESEARCH{
    "polyculture",  "mazes",     "dinosaurs", "dynamite",   "pyramid",     "mushrooms",
    "treasure_map", "ore_boost", "coal",      "quartz",     "expand",      "speed",
    "mining",       "megafarm",  "watering",  "fertilizer", "leaderboard", "underground_leaderboard",
    "loops",        "variables", "trees",     "measure",    "import"};

// Listed by hand and merged with the keys that GatedKeys collects from the builtins, the parser
// and the entities.
constexpr std::array SYNTAX_FEATURES{"variables", "operators", "functions", "lists", "dicts", "sets"};

// The stratum and the map take two levels of the path's chunk.
constexpr int MAX_TREASURE_MAP_LEVEL =
    GroundData::CHUNK_EXTENT - 2 - TreasureMapController::BASE_TREASURE_DEPTH;

// All that a program can only use once it is researched.
Keys GatedKeys(const Catalogue& catalogue) {
    // A set, so a key that comes from two sources is held once.
    Keys keys(SYNTAX_FEATURES.begin(), SYNTAX_FEATURES.end());
    for (const Builtin& builtin : FarmLanguage::Get().builtins)
        keys.emplace(builtin.functionName);
    // Stored in lower case: a word spelled "True" would become the key "true", and a grant has to
    // use that form.
    for (std::string_view word : Parser::ReservedWords())
        keys.insert(engine::ToLower(word));
    // An entity that cannot be planted needs no grant, though a grant may still name it through
    // NamesAsset.
    for (const EntitySO* entity : catalogue.entities.All()) {
        if (entity->canBePlanted)
            keys.insert(entity->objectName);
    }
    return keys;
}

// Leaderboards and ground features are not searched, so a grant that names only one of those is
// refused.
bool NamesAsset(const Catalogue& catalogue, std::string_view key) {
    return catalogue.items.Find(key) || catalogue.entities.Find(key) || catalogue.grounds.Find(key) ||
           catalogue.hats.Find(key) || catalogue.unlocks.Find(key);
}

// The checks of a single research. It holds references only, so it must not outlive the catalogue;
// CheckResearchTree makes a new one for each research.
class ResearchCheck {
public:
    ResearchCheck(const Catalogue& catalogue, const UnlockSO& research)
        : catalogue(catalogue), table(catalogue.unlocks), research(research) {}

    // Saves write a level as "name_3", and find the farm's size by searching for "expand".
    void CheckName() const {
        const std::string& name = research.unlockName;
        // Parsing must give the name back whole. A research called "speed_3" would be read as
        // level 3 of "speed".
        Check(SavedResearch::Parse(name, false).name == name, "unlockName", "must not end like a level");
        // The search is for a substring, so "expand_farm" is refused as well, while "expand"
        // itself is allowed.
        Check(name == "expand" || name.find("expand") == std::string::npos, "unlockName",
              "must not contain 'expand'");
    }

    // Climbs from this research to the root, then checks the extra requirement.
    void CheckPlaceInTree() const {
        std::size_t steps = 0;
        for (const UnlockSO* node = &research; !node->parentUnlock.empty();
             node = table.Find(node->parentUnlock)) {
            const UnlockSO* parent = table.Find(node->parentUnlock);
            // Must precede the loop's step, which looks up the same parent again and reads it
            // without a test. The error names the node whose parent is wrong, which may lie above
            // this research.
            table.Check(parent && parent->enabled, *node, "parentUnlock", "is no enabled research");
            // Ends a climb that would never reach a root. With 3 researches a sound path has at
            // most 2 steps; a circle reaches step 4 and fails.
            Check(++steps <= table.All().size(), "parentUnlock", "leads round in a circle");
        }
        const AdditionalUnlockRequirement& requirement = research.additionalUnlockRequirement;
        if (requirement.unlockName.empty())
            return;
        const UnlockSO* required = table.Find(requirement.unlockName);
        // An unknown name fails before its level limit is read.
        Check(required && requirement.level <= required->maxUnlockLevel, "additionalUnlockRequirement",
              "is no level of a research");
    }

    void CheckLevels() const {
        Check(research.maxUnlockLevel >= 1, "maxUnlockLevel", "must be at least 1");
        Check(!research.IsMultiUnlock() || !research.multiUnlockCost.empty(), "multiUnlockCost",
              "must not be empty");
        Check(!research.IsMultiUnlock() || !research.multiUnlockDescr.empty(), "multiUnlockDescr",
              "is missing");
    }

    void CheckLook() const {
        // Either one is enough to show the research.
        Check(research.mesh || !research.displayCode.empty(), "mesh", "is missing, and so is displayCode");
        Check(research.gainResource.empty() || catalogue.items.Find(research.gainResource), "gainResource",
              "is no item");
        Check(research.unlockedHat.empty() || catalogue.hats.Find(research.unlockedHat), "unlockedHat",
              "is no hat");
    }

    // Takes each grant apart into key and level, then checks both. The key is a view and the entry
    // outlives it.
    void CheckGrants(const Keys& gatedKeys) const {
        for (const std::string& entry : research.unlocks) {
            const std::string_view key = WithoutLevel(entry);
            Check(gatedKeys.contains(key) || NamesAsset(catalogue, key), "unlocks",
                  "names nothing known: " + entry);
            // A level is the digit at the front of the entry, unlike in saved names. A leading '3'
            // gives 3 and needs a maxUnlockLevel of at least 3. An entry without a level leaves
            // the key unchanged and skips this test.
            Check(key == entry || entry.front() - '0' <= research.maxUnlockLevel, "unlocks",
                  "names a level that is never reached: " + entry);
            // A grant may name its own research or one that is not a multi unlock.
            const UnlockSO* other = table.Find(key);
            Check(!other || other == &research || !other->IsMultiUnlock(), "unlocks",
                  "would set this research back to level 1: " + entry);
        }
    }

private:
    void Check(bool holds, std::string_view field, std::string_view problem) const {
        table.Check(holds, research, field, problem);
    }

    const Catalogue& catalogue;
    const AssetTable<UnlockSO>& table;
    const UnlockSO& research;
};

// The reverse of CheckGrants: starts from the keys and looks for a research. The error belongs to
// the table, as no single research is at fault.
void CheckEverythingIsGranted(const AssetTable<UnlockSO>& table, const Keys& gatedKeys) {
    const KeyIndex index(table.All(), EPlatform::Unknown);
    for (const std::string& key : gatedKeys) {
        if (!index.GetUnlockOf(key) && std::ranges::count(START_UNLOCKS, key) == 0)
            table.Fail("has no research that grants '" + key + "'");
    }
}

} // namespace

void CheckResearchTree(const Catalogue& catalogue) {
    const AssetTable<UnlockSO>& table = catalogue.unlocks;
    for (const char* name : REQUIRED_RESEARCH)
        table.Require(name);
    // With one root and no circles, each climb in CheckPlaceInTree ends at the same research.
    if (std::ranges::count(table.All(), "", &UnlockSO::parentUnlock) != 1)
        table.Fail("must have exactly one research without a parentUnlock");

    const UnlockSO& treasureMap = table.Require("treasure_map");
    table.Check(
        treasureMap.maxUnlockLevel <= MAX_TREASURE_MAP_LEVEL, treasureMap, "maxUnlockLevel",
        fmt::format("must be at most {}, or a path no longer fits its chunk", MAX_TREASURE_MAP_LEVEL));

    // Built once, since each ResearchCheck and the final check use the same set.
    const Keys gatedKeys = GatedKeys(catalogue);
    for (const UnlockSO* research : table.All()) {
        const ResearchCheck check(catalogue, *research);
        check.CheckName();
        check.CheckPlaceInTree();
        check.CheckLevels();
        check.CheckLook();
        check.CheckGrants(gatedKeys);
    }
    // Comes after the loop, so the index is built from grants that have already been checked.
    CheckEverythingIsGranted(table, gatedKeys);
}

} // namespace qeld
