#pragma once

#include "docs/research/layout/placement.h"

namespace qeld {

// A subtree on the grid, with its root at (0, 0), and the cells that its boxes and lines take.
//
// Boxes and lines are on separate layers: a line cell stands for the gap below that cell's row.
class PackedTree {
public:
    // The root alone.
    explicit PackedTree(int root);

    Placements placements;
    // Each parent's bus, in the parent's row.
    CellSet normal;
    // Channels, lanes and spines, and what a bus grew by to reach them.
    CellSet routed;

    // Boxes, and the cells that a line runs through where a box could stand.
    const CellSet& BoxCells() const { return box; }
    void AddBoxCells(const CellBlock& block);

    // These measure the box cells.
    int MinX() const { return bounds.left; }
    int MaxX() const { return bounds.right; }
    int MaxRow() const { return bounds.bottom; }
    int Width() const { return bounds.right - bounds.left + 1; }
    int Height() const { return MaxRow() + 1; }
    // The nodes of the subtree.
    int SubtreeSize() const { return static_cast<int>(placements.size()); }

    void Merge(const PackedTree& other, GridCell offset);
    // Everything but the root's box. The root's bus stays.
    PackedTree Below(int root) const;
    // Routes a line along a stretch of a row, reusing the bus that is already there.
    void ExtendBus(const CellBlock& stretch);

    bool LinesMeet(const CellBlock& block) const { return normal.Meets(block) || routed.Meets(block); }
    // For siblings side by side, whose buses may share cells.
    bool Collides(const PackedTree& other, GridCell offset) const;
    // For a subtree that is pushed down into this one, where they may not.
    bool CollidesPushedDown(const PackedTree& pushed, GridCell offset) const;

private:
    CellSet box;
    CellBlock bounds;
};

} // namespace qeld
