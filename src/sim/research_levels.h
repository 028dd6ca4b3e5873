#pragma once

#include "core/item_block.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

struct EntitySO;
struct UnlockSO;

// What every farm owns from the start.
inline constexpr std::string_view START_UNLOCKS[] = {"grass",     "soil",          "harvest",   "pass",
                                                     "do_a_flip", "pet_the_piggy", "grassland", "hay",
                                                     "straw_hat", "tap",           "stats",     "comments"};

using UnlockLevels = std::map<std::string, int, std::less<>>;

// The level of every research of a farm, and of every builtin, keyword, crop or hat that research
// has granted. Names are in lower case and keep the order in which they were first set.
class ResearchLevels {
public:
    // 0 for a name that is unknown, hidden on this platform, or stored with a negative level.
    int Get(std::string_view name) const;
    // The same for the name of a kind of entity, which each planting asks: a kind of the catalogue is
    // found by its address rather than by its name.
    int Get(const EntitySO& kind) const;
    void Set(std::string_view name, int level);

    // Every name that is not hidden on this platform.
    UnlockLevels Visible() const;

    // The language's reserved words among the names, spelled as in code.
    const std::set<std::string, std::less<>>& Keywords() const { return keywords; }

    // The saved form. It leaves out the names that a saved research grants anyway.
    std::vector<std::string> Serialize() const;

private:
    struct Entry {
        std::string name;
        int level;
        bool hidden;

        int Level() const { return hidden ? 0 : std::max(level, 0); }
    };
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::vector<Entry> entries;
    boost::unordered_flat_map<std::string, std::size_t, NameHash, std::equal_to<>> indices;
    // The names that are also kinds of entity, by the catalogue's record of the kind.
    boost::unordered_flat_map<const EntitySO*, std::size_t> kindIndices;
    std::set<std::string, std::less<>> keywords;
};

// One research in its saved form, such as "loops" or "speed_3".
struct SavedResearch {
    std::string name;
    int level = 1;

    // With `resetUnlocks`, the levels 1, 3, 7, 15 ... of an old save become 1, 2, 3, 4 ...
    static SavedResearch Parse(std::string_view text, bool resetUnlocks);
    // The form that spells out the level, even when it is 1.
    static std::string WithLevel(std::string_view name, int level);
};

// What it costs to raise a research from `level` to the next; nothing at its highest level.
ItemBlock UnlockCostAt(const UnlockSO& research, int level);

} // namespace qeld
