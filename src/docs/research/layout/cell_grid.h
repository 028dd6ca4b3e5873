// The grid on which research trees are laid out. Columns grow to the right and may be negative; rows grow
// downwards from 0. A box takes two cells side by side, so that a parent can stand between two children.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace qeld {

struct GridCell {
    int x = 0;
    int y = 0;

    GridCell operator+(GridCell other) const { return {x + other.x, y + other.y}; }
    bool operator==(const GridCell&) const = default;
};

// A rectangle of cells with all four bounds included. It is empty when a pair of them is out of order.
struct CellBlock {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;

    static CellBlock Box(int x, int row) { return {x, x + 1, row, row}; }
    // One box wide.
    static CellBlock Column(int x, int top, int bottom) { return {x, x + 1, top, bottom}; }
    // The stretch of a row from a box at one column to a box at another, with both.
    static CellBlock Span(int x1, int x2, int row) {
        return {std::min(x1, x2), std::max(x1, x2) + 1, row, row};
    }
};

// A set of cells, kept as runs along each row: the packer asks about whole blocks, many thousands of times.
class CellSet {
public:
    void Add(const CellBlock& block);
    void Add(const CellSet& other, GridCell offset);
    void ClearRow(int row);

    bool Meets(const CellBlock& block) const;
    // Whether the other set, moved by `offset`, shares a cell with this one.
    bool Meets(const CellSet& other, GridCell offset) const;

    // Row 0 always counts as within the bounds of a set that is not empty.
    CellBlock Bounds() const;
    CellBlock RowBounds(int row) const;

private:
    struct Run {
        int left;
        int right;
    };

    std::vector<std::vector<Run>> rows;
};

// Whether subtree `later` would meet subtree `earlier` if it stood that many columns to the right of it.
using SubtreesCollide = std::function<bool(int earlier, int later, int distance)>;

// The columns of sibling subtrees, relative to their parent: each moves right until it clears the earlier
// ones in turn, and the row is then centred.
std::vector<int> PlaceSideBySide(int count, const SubtreesCollide& collide);

} // namespace qeld
