/*
 * Implements arithmetic on item counts and their conversion to and from named entries. Names are
 * used only at the edges; in between, an item's id is its index in a fixed array. Taking away
 * comes in two forms, one that first checks that everything is there and one that stops at 0, and
 * the subtraction operator uses the second.
 */
#include "core/item_block.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qeld {

ItemBlock ItemBlock::Deserialize(std::span<const SerializableItem> serializeList) {
    ItemBlock block;
    for (const SerializableItem& entry : serializeList) {
        // Entries are stored, not added up, so the last of several with the same name counts.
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

// These passes look at every count without stopping early, which lets them run on several counts at once:
// a harvest and a planting each ask them of blocks that are mostly empty.
bool ItemBlock::IsEmpty() const {
    bool anyHeld = false;
    for (double count : items)
        anyHeld |= count != 0;
    return !anyHeld;
}

void ItemBlock::Add(const ItemBlock& other) {
    std::ranges::transform(items, other.items, items.begin(), std::plus{});
}

bool ItemBlock::Contains(const ItemBlock& other) const {
    bool suffices = true;
    for (std::size_t i = 0; i < items.size(); ++i)
        suffices &= items[i] >= other.items[i];
    return suffices;
}

bool ItemBlock::Remove(const ItemBlock& other) {
    // Checking every count before changing any is what makes this all or nothing.
    if (!Contains(other))
        return false;
    // Taking nothing, as a free seed does, changes no count.
    if (!other.IsEmpty())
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
    // Returning early keeps an infinite count from turning into NaN, as infinity times 0 would.
    if (factor == 0)
        return {};
    for (double& count : block.items)
        count = count == 0 ? 0 : count * factor;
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
    // 3 minus 5 gives 0, so adding `b` back does not always restore `a`.
    a.RemovePartially(b);
    return a;
}

std::string ItemBlock::ToString() const {
    std::string text;
    // Goes through the catalogue's items, not the whole array, and includes those with a count of
    // 0.
    for (int itemId = 0; itemId < StringIds::NumItems(); ++itemId)
        text += fmt::format("item: {} / {}", StringIds::GetItemName(itemId), GetNumber(itemId));
    return text;
}

} // namespace qeld
