#include "core/string_ids.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qeld {
namespace {

std::vector<std::string> itemNames;

int IdOrZero(std::string_view item) {
    return std::max(0, StringIds::GetItemId(item));
}

} // namespace

void StringIds::SetItemIds(std::span<const std::string> items) {
    if (items.size() > MAX_ITEMS)
        throw std::length_error("The catalogue has more items than StringIds::MAX_ITEMS.");
    itemNames.assign(items.begin(), items.end());

    PowerItemId = IdOrZero("power");
    WeirdSubstanceItemId = IdOrZero("weird_substance");
    CactusItemId = IdOrZero("cactus");
    WaterItemId = IdOrZero("water");
    FertilizerItemId = IdOrZero("fertilizer");
    BoneItemId = IdOrZero("bone");
    BlockItemId = IdOrZero("block");
    PumpkinItemId = IdOrZero("pumpkin");
    BambooItemId = IdOrZero("bamboo");
}

int StringIds::GetItemId(std::string_view item) {
    const auto found = std::find(itemNames.rbegin(), itemNames.rend(), item);
    return static_cast<int>(itemNames.rend() - found) - 1;
}

const std::string& StringIds::GetItemName(int itemId) {
    return itemNames.at(static_cast<std::size_t>(itemId));
}

int StringIds::NumItems() {
    return static_cast<int>(itemNames.size());
}

} // namespace qeld
