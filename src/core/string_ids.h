#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qeld {

// Item names and the dense ids that stand for them. The catalogue fills the table once, before any
// simulation runs; after that any thread may read it.
class StringIds {
public:
    // An item block has room for this many kinds, which keeps it a plain value.
    static constexpr int MAX_ITEMS = 32;

    // The items that the rules know by name, which every catalogue must have.
    static constexpr std::array<std::string_view, 11> KNOWN_ITEMS{
        "power", "weird_substance", "cactus", "water",    "fertilizer", "bone",
        "block", "pumpkin",         "bamboo", "mushroom", "dynamite"};

    // Each name gets its position as its id. Throws when there are more than MAX_ITEMS, or when one
    // of KNOWN_ITEMS is missing.
    static void SetItemIds(std::span<const std::string> items);

    // -1 for a name that is not in the catalogue.
    static int GetItemId(std::string_view item);
    static const std::string& GetItemName(int itemId);
    static int NumItems();

    // Ids of some of KNOWN_ITEMS.
    static inline int PowerItemId = 0;
    static inline int WeirdSubstanceItemId = 0;
    static inline int CactusItemId = 0;
    static inline int WaterItemId = 0;
    static inline int FertilizerItemId = 0;
    static inline int BoneItemId = 0;
    static inline int BlockItemId = 0;
    static inline int PumpkinItemId = 0;
    static inline int BambooItemId = 0;
};

} // namespace qeld
