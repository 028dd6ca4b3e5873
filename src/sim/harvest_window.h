#pragma once

#include "core/duration.h"
#include "core/item_block.h"

#include <queue>
#include <vector>

namespace qeld {

// The sum of the harvests of the last simulated minute.
class HarvestWindow {
public:
    // A harvest counts as if it had come in second by second while it grew, so that one huge harvest
    // is no record rate. Only the last minute's share of it counts at all.
    void Add(int itemId, double number, Duration currentTime, Duration collectionDuration);
    void DropExpired(Duration currentTime);

    const ItemBlock& Sum() const { return sum; }

private:
    struct ItemAddition {
        int itemId;
        double number;
        Duration time;

        bool operator>(const ItemAddition& other) const { return time > other.time; }
    };

    std::priority_queue<ItemAddition, std::vector<ItemAddition>, std::greater<>> oldestFirst;
    ItemBlock sum;
};

} // namespace qeld
