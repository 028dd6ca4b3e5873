/*
 * Gives each item name a number, its position in the list passed to SetItemIds, and translates
 * both ways. SetItemIds must run before the lookups; it also stores the ids of items used by name,
 * and throws if one is absent.
 */
#include "core/string_ids.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qeld {
namespace {

std::vector<std::string> itemNames;

int KnownId(std::string_view item) {
    const int id = StringIds::GetItemId(item);
    if (id < 0)
        throw std::invalid_argument("The catalogue lacks the item '" + std::string(item) + "'.");
    return id;
}

} // namespace

void StringIds::SetItemIds(std::span<const std::string> items) {
    if (items.size() > MAX_ITEMS)
        throw std::length_error("The catalogue has more items than StringIds::MAX_ITEMS.");
    itemNames.assign(items.begin(), items.end());
    for (std::string_view item : KNOWN_ITEMS)
        KnownId(item);

    PowerItemId = KnownId("power");
    WeirdSubstanceItemId = KnownId("weird_substance");
    CactusItemId = KnownId("cactus");
    WaterItemId = KnownId("water");
    FertilizerItemId = KnownId("fertilizer");
    BoneItemId = KnownId("bone");
    BlockItemId = KnownId("block");
    PumpkinItemId = KnownId("pumpkin");
    BambooItemId = KnownId("bamboo");
}

int StringIds::GetItemId(std::string_view item) {
    // Searching from the back makes the last of equal names win. Found last among 3 names, an item
    // gives 3 - 1 = 2; not found, the distance is 0 and the result -1.
    const auto found = std::find(itemNames.rbegin(), itemNames.rend(), item);
    return static_cast<int>(itemNames.rend() - found) - 1;
}

const std::string& StringIds::GetItemName(int itemId) {
    // A negative id becomes a huge index in the cast, so at throws for it as for one past the end.
    return itemNames.at(static_cast<std::size_t>(itemId));
}

int StringIds::NumItems() {
    return static_cast<int>(itemNames.size());
}

} // namespace qeld
