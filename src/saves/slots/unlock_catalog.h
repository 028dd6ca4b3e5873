#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace qeld {

struct UnlockSO;

// What the research keys of a save amount to, without building a farm from them. Names match in any letter
// case. It never changes once made, so any thread may read it.
class UnlockCatalog {
public:
    struct Counts {
        // Research levels beyond those of a new farm.
        int unlocks = 0;
        int hats = 0;

        bool operator==(const Counts&) const = default;
    };

    struct Cleaned {
        std::vector<std::string> keys;
        bool leftOut = false;
        bool lowered = false;
    };

    using Keys = std::span<const std::string>;

    UnlockCatalog(std::span<const UnlockSO* const> skillTree, Keys hats, Keys granted);
    static const UnlockCatalog& OfGame();

    Counts Count(Keys keys) const;
    Counts CountOfNewFarm() const;

    // Drops what the game does not know, and lowers levels to their maximum. Saves before version 3 count
    // purchases, of which each level took twice as many as the one before.
    Cleaned Clean(Keys keys, bool asPurchases) const;

private:
    struct Key {
        std::string name;
        int level = 1;
    };
    struct Entry {
        std::string name;
        int maxLevel = 1;
        std::vector<Key> brought;
    };

    static Key Split(const std::string& key);
    static std::vector<Key> Brought(const UnlockSO& research);
    std::optional<Key> CleanKey(const std::string& key, bool asPurchases, Cleaned& report) const;

    // All by their lower-case names.
    std::map<std::string, Entry> entries;
    std::set<std::string> hats;
    std::set<std::string> granted;
    std::set<std::string> otherKeys;
};

} // namespace qeld
