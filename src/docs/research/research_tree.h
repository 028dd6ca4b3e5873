#pragma once

#include <span>
#include <vector>

namespace qeld {

struct UnlockSO;

// For each node of a tree, its children from left to right. A node is its index in this list.
using ChildLists = std::vector<std::vector<int>>;

// The research that this platform offers, and what leads to what.
struct ResearchTree {
    // Leaves out what is disabled or hidden on this platform.
    static ResearchTree Of(std::span<const UnlockSO* const> catalogue);

    // By node, in the catalogue's order.
    std::vector<const UnlockSO*> researches;
    ChildLists children;
    // Only the first root and what hangs below it is shown. A research whose parent was left out is no root.
    std::vector<int> roots;
};

} // namespace qeld
