#pragma once

#include "core/string_ids.h"

#include <boost/describe/class.hpp>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace qeld {

// An amount of one item as saves and tables write it. The name survives a reordered catalogue.
struct SerializableItem {
    std::string name;
    double nr = 0;

    friend bool operator==(const SerializableItem&, const SerializableItem&) = default;
};
BOOST_DESCRIBE_STRUCT(SerializableItem, (), (name, nr))

// An amount of every item: an inventory, a cost or a yield. A plain value that never allocates;
// a new one holds nothing, which also stands for "no items at all".
//
// Counts may be fractional. An id outside the catalogue's range throws std::out_of_range.
class ItemBlock {
public:
    ItemBlock() = default;
    ItemBlock(int itemId, double n) { AddItem(itemId, n); }

    // Skips names that are not in the catalogue.
    static ItemBlock Deserialize(std::span<const SerializableItem> serializeList);
    // The counts above 0, by id.
    std::vector<SerializableItem> Serialize() const;

    double GetNumber(int itemId) const { return items.at(static_cast<std::size_t>(itemId)); }
    // Stores 0 for a negative number.
    void SetNumber(int itemId, double n) { Count(itemId) = n > 0 ? n : 0; }
    // The ids whose count is above 0, ascending.
    std::vector<int> ItemIds() const;
    bool IsEmpty() const;

    void Add(const ItemBlock& other);
    void AddItem(int itemId, double n) { Count(itemId) += n; }

    bool Contains(const ItemBlock& other) const;
    bool Contains(int itemId, double n) const { return n <= GetNumber(itemId); }

    // All or nothing: false, and no change, when the counts do not suffice.
    bool Remove(const ItemBlock& other);
    bool Remove(int itemId, double n);
    // Takes away as much as there is.
    void RemovePartially(const ItemBlock& other);

    void Clear() { items = {}; }
    void TruncateNumbers();

    // A factor or divisor of 0 gives an empty block, and a count of 0 always stays 0.
    friend ItemBlock operator*(ItemBlock block, double factor);
    friend ItemBlock operator/(ItemBlock block, double divisor);
    friend ItemBlock operator+(ItemBlock a, const ItemBlock& b);
    // Never goes below 0.
    friend ItemBlock operator-(ItemBlock a, const ItemBlock& b);
    friend bool operator==(const ItemBlock&, const ItemBlock&) = default;

    // For developers.
    std::string ToString() const;

private:
    double& Count(int itemId) { return items.at(static_cast<std::size_t>(itemId)); }

    std::array<double, StringIds::MAX_ITEMS> items{};
};

} // namespace qeld
