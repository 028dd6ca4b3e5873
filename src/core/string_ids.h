#pragma once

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

    // Each name gets its position as its id. Throws when there are more than MAX_ITEMS.
    static void SetItemIds(std::span<const std::string> items);

    // -1 for a name that is not in the catalogue.
    static int GetItemId(std::string_view item);
    static const std::string& GetItemName(int itemId);
    static int NumItems();

    // The items that the rules know by name; 0 for one that the catalogue lacks.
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
