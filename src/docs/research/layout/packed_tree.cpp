/*
 * Records which cells a subtree takes on the grid, so that a layout can test two subtrees against
 * each other at an offset before it merges them. Whatever changes the box layer also renews the
 * cached bounds, from which the width and height are read.
 */
#include "docs/research/layout/packed_tree.h"

namespace qeld {

PackedTree::PackedTree(int root) : placements{{root, {}}} {
    AddBoxCells(CellBlock::Box(0, 0));
}

void PackedTree::AddBoxCells(const CellBlock& block) {
    box.Add(block);
    bounds = box.Bounds();
}

void PackedTree::Merge(const PackedTree& other, GridCell offset) {
    for (const auto& [node, placement] : other.placements)
        placements[node] = placement.Moved(offset);
    box.Add(other.box, offset);
    normal.Add(other.normal, offset);
    routed.Add(other.routed, offset);
    bounds = box.Bounds();
}

PackedTree PackedTree::Below(int root) const {
    PackedTree rest = *this;
    rest.placements.erase(root);
    rest.box.ClearRow(0);
    rest.bounds = rest.box.Bounds();
    return rest;
}

// Goes column by column, so that only columns without a line are added: where a bus covers 0 to 2,
// a stretch from 1 to 4 adds 3 and 4.
void PackedTree::ExtendBus(const CellBlock& stretch) {
    for (int x = stretch.left; x <= stretch.right; ++x) {
        if (const CellBlock cell{x, x, stretch.top, stretch.bottom}; !LinesMeet(cell))
            routed.Add(cell);
    }
}

bool PackedTree::Collides(const PackedTree& other, GridCell offset) const {
    return box.Meets(other.box, offset) || routed.Meets(other.normal, offset) ||
           routed.Meets(other.routed, offset) || normal.Meets(other.routed, offset);
}

bool PackedTree::CollidesPushedDown(const PackedTree& pushed, GridCell offset) const {
    return Collides(pushed, offset) || normal.Meets(pushed.normal, offset);
}

} // namespace qeld
