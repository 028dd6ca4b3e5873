#include "core/item_block.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qeld {

ItemBlock ItemBlock::Deserialize(std::span<const SerializableItem> serializeList) {
    ItemBlock block;
    for (const SerializableItem& entry : serializeList) {
        if (const int itemId = StringIds::GetItemId(entry.name); itemId >= 0)
            block.SetNumber(itemId, entry.nr);
    }
    return block;
}

std::vector<SerializableItem> ItemBlock::Serialize() const {
    std::vector<SerializableItem> serializeList;
    for (int itemId : ItemIds())
        serializeList.push_back({StringIds::GetItemName(itemId), GetNumber(itemId)});
    return serializeList;
}

std::vector<int> ItemBlock::ItemIds() const {
    std::vector<int> ids;
    for (int itemId = 0; itemId < StringIds::MAX_ITEMS; ++itemId) {
        if (GetNumber(itemId) > 0)
            ids.push_back(itemId);
    }
    return ids;
}

bool ItemBlock::IsEmpty() const {
    return std::ranges::all_of(items, [](double count) { return count == 0; });
}

void ItemBlock::Add(const ItemBlock& other) {
    std::ranges::transform(items, other.items, items.begin(), std::plus{});
}

bool ItemBlock::Contains(const ItemBlock& other) const {
    return std::ranges::equal(items, other.items, std::greater_equal{});
}

bool ItemBlock::Remove(const ItemBlock& other) {
    if (!Contains(other))
        return false;
    RemovePartially(other);
    return true;
}

bool ItemBlock::Remove(int itemId, double n) {
    if (!Contains(itemId, n))
        return false;
    Count(itemId) -= n;
    return true;
}

void ItemBlock::RemovePartially(const ItemBlock& other) {
    std::ranges::transform(items, other.items, items.begin(),
                           [](double own, double taken) { return std::max(0.0, own - taken); });
}

void ItemBlock::TruncateNumbers() {
    for (double& count : items)
        count = std::trunc(count);
}

ItemBlock operator*(ItemBlock block, double factor) {
    for (double& count : block.items)
        count = count == 0 || factor == 0 ? 0 : count * factor;
    return block;
}

ItemBlock operator/(ItemBlock block, double divisor) {
    for (double& count : block.items)
        count = count == 0 || divisor == 0 ? 0 : count / divisor;
    return block;
}

ItemBlock operator+(ItemBlock a, const ItemBlock& b) {
    a.Add(b);
    return a;
}

ItemBlock operator-(ItemBlock a, const ItemBlock& b) {
    a.RemovePartially(b);
    return a;
}

std::string ItemBlock::ToString() const {
    std::string text;
    for (int itemId = 0; itemId < StringIds::NumItems(); ++itemId)
        text += fmt::format("item: {} / {}", StringIds::GetItemName(itemId), GetNumber(itemId));
    return text;
}

} // namespace qeld
