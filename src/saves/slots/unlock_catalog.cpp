/*
 * Counts the research levels and hats that a save's keys amount to, and cleans such keys down to
 * what the game knows. A key is a name, with a level behind its last underscore where there is
 * one: `plant_3` is `plant` at level 3. The constructor fills lookup tables with lower-case names,
 * Split takes a key apart, and Count and CleanKey look up the parts. Clean then merges what
 * CleanKey lets through.
 */
#include "saves/slots/unlock_catalog.h"

#include "content/catalogue/hat_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "engine/base/text/format.h"
#include "sim/research_levels.h"

namespace qeld {

using engine::ToLower;

namespace {

// Once valid, and dropped without a word.
constexpr std::array<std::string_view, 12> RETIRED_KEYS{
    "reset",       "benchmark",      "warmup",        "more_drones",
    "multi_trade", "capitalist_hat", "tomato",        "underground_pumpkins",
    "ore_yield",   "drill",          "digging_speed", "dynamite_hat"};

// Affects only the report: a retired key is dropped like an unknown one, but does not set
// `leftOut`.
bool IsRetired(const std::string& key) {
    return std::ranges::count(RETIRED_KEYS, ToLower(key)) > 0;
}

// The purchases behind a level add up: level 3 took 1 + 2 + 4 = 7, which is (1 << 3) - 1. From
// level 30 on there is no cap, which keeps the shift within an int.
int PurchasesFor(int level) {
    constexpr int FIRST_UNBOUNDED_LEVEL = 30;
    return level < FIRST_UNBOUNDED_LEVEL ? (1 << level) - 1 : std::numeric_limits<int>::max();
}

} // namespace

UnlockCatalog::UnlockCatalog(std::span<const UnlockSO* const> skillTree, Keys hatNames, Keys startKeys) {
    for (const UnlockSO* research : skillTree) {
        // A maximum below 1 is raised to 1, so the bounds of the clamp in Count stay in order and
        // the shift in PurchasesFor is not negative.
        const Entry& entry = entries[ToLower(research->unlockName)] = {
            research->unlockName, std::max(research->maxUnlockLevel, 1), Brought(*research)};
        for (const Key& key : entry.brought)
            otherKeys.insert(key.name);
    }
    // `insert` gives the place of the name whether it is new or was there already, so duplicates
    // do no harm.
    for (const std::string& hat : hatNames)
        otherKeys.insert(*hats.insert(ToLower(hat)).first);
    for (const std::string& key : startKeys)
        otherKeys.insert(*granted.insert(ToLower(key)).first);
    // Has to come last, when all names are in. Were a research also among the other keys, CleanKey
    // would refuse `plant_0` as research and then let it through as plain `plant`, which is level
    // 1.
    std::erase_if(otherKeys, [&](const std::string& key) { return entries.contains(key); });
}

const UnlockCatalog& UnlockCatalog::OfGame() {
    // Built once, at the first call; the language makes other threads wait until it is done. The
    // resources are loaded before they are listed.
    static const UnlockCatalog catalog = [] {
        ResourceManager::LoadAll();
        std::vector<std::string> hatNames;
        for (const HatSO* hat : ResourceManager::GetAllHats())
            hatNames.push_back(hat->hatName);
        const std::vector<std::string> startKeys(std::begin(START_UNLOCKS), std::end(START_UNLOCKS));
        return UnlockCatalog(ResourceManager::GetAllUnlocks(), hatNames, startKeys);
    }();
    return catalog;
}

UnlockCatalog::Counts UnlockCatalog::Count(Keys keys) const {
    int unlocks = 0;
    // A set, since a hat can come both from its own key and from research, and counts once.
    std::set<std::string> seenHats;
    for (const std::string& text : keys) {
        const Key key = Split(ToLower(text));
        if (hats.contains(key.name)) {
            seenHats.insert(key.name);
        } else if (const auto entry = entries.find(key.name); entry != entries.end()) {
            const int level = std::clamp(key.level, 0, entry->second.maxLevel);
            // A new farm has the first level of a granted research, so that level is taken off:
            // level 3 counts as 2. The max keeps level 0 from counting as -1.
            unlocks += std::max(level - (granted.contains(key.name) ? 1 : 0), 0);
            // Research brings a hat only from the level that its entry names.
            for (const Key& brought : entry->second.brought) {
                if (brought.level <= level && hats.contains(brought.name))
                    seenHats.insert(brought.name);
            }
        }
    }
    return {unlocks, static_cast<int>(seenHats.size())};
}

UnlockCatalog::Counts UnlockCatalog::CountOfNewFarm() const {
    return Count(std::vector(granted.begin(), granted.end()));
}

UnlockCatalog::Cleaned UnlockCatalog::Clean(Keys keys, bool asPurchases) const {
    Cleaned cleaned;
    std::vector<Key> kept;
    for (const std::string& text : keys) {
        const std::optional<Key> key = text.empty() ? std::nullopt : CleanKey(text, asPurchases, cleaned);
        if (!key)
            continue;
        // A repeated name keeps its first place in the list and the highest of its levels.
        const auto same = std::ranges::find_if(
            kept, [&](const Key& k) { return engine::EqualsIgnoringCase(k.name, key->name); });
        if (same == kept.end())
            kept.push_back(*key);
        else
            same->level = std::max(same->level, key->level);
    }
    // Level 1 is written without a number, which Split reads back as 1.
    for (const Key& key : kept)
        cleaned.keys.push_back(key.level < 2 ? key.name : fmt::format("{}_{}", key.name, key.level));
    return cleaned;
}

std::optional<UnlockCatalog::Key> UnlockCatalog::CleanKey(const std::string& text, bool asPurchases,
                                                          Cleaned& report) const {
    const Key key = Split(text);
    if (const auto entry = entries.find(ToLower(key.name)); entry != entries.end() && key.level > 0) {
        // With a maximum level of 3, an older save may keep up to 7 purchases, a newer one up to
        // level 3. Only the newer kind reports a key as lowered.
        const int cap = asPurchases ? PurchasesFor(entry->second.maxLevel) : entry->second.maxLevel;
        report.lowered |= !asPurchases && key.level > cap;
        // The name is given in the catalog's spelling, whatever case the save used.
        return Key{entry->second.name, std::min(key.level, cap)};
    }
    // The whole text is tried first, for a name that itself ends in an underscore and a number.
    // Such keys have no levels, so a number split off is dropped.
    for (const std::string& name : {text, key.name}) {
        if (otherKeys.contains(ToLower(name)))
            return Key{name};
    }
    report.leftOut |= !IsRetired(text) && !IsRetired(key.name);
    return std::nullopt;
}

// The text stays whole, at level 1, when nothing behind the last underscore reads as a number that
// fits an int, and for any key that starts with "debug".
UnlockCatalog::Key UnlockCatalog::Split(const std::string& key) {
    const size_t separator = key.rfind('_');
    const auto level = separator != key.npos ? engine::ParseInteger(key.substr(separator + 1)) : std::nullopt;
    if (!level || !std::in_range<int>(*level) || ToLower(key).starts_with("debug"))
        return {key};
    return {key.substr(0, separator), static_cast<int>(*level)};
}

std::vector<UnlockCatalog::Key> UnlockCatalog::Brought(const UnlockSO& research) {
    std::vector<Key> brought;
    for (const std::string& key : research.unlocks) {
        // One digit in front is the level at which the key is brought: `3wheat` is `wheat` from
        // level 3. A lone digit is a name.
        const bool hasLevel = key.size() > 1 && engine::IsAsciiDigit(key.front());
        brought.push_back({ToLower(key.substr(hasLevel ? 1 : 0)), hasLevel ? key.front() - '0' : 1});
    }
    if (!research.unlockedHat.empty())
        brought.push_back({ToLower(research.unlockedHat)});
    return brought;
}

} // namespace qeld
