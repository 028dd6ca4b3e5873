/*
 * Keeps sets of cells as merged runs per row and answers overlap questions by comparing the ends
 * of runs. Adding or testing a whole set goes through the block versions, one run at a time. The
 * placing of siblings at the end uses no set itself: it learns of collisions only through its
 * callback.
 */
#include "docs/research/layout/cell_grid.h"

#include <limits>

namespace qeld {
namespace {

constexpr int BOX_CELLS = 2;
// Inverted extremes, so the first run merged in replaces both. Left as it is, it has left > right
// and counts as empty.
constexpr CellBlock NO_COLUMNS{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

} // namespace

void CellSet::Add(const CellBlock& block) {
    if (block.left > block.right || block.top > block.bottom)
        return;
    // Rows are indexed directly, so a block that is not empty needs a top of 0 or more.
    if (std::ssize(rows) <= block.bottom)
        rows.resize(block.bottom + 1);
    for (int y = block.top; y <= block.bottom; ++y) {
        // Runs that touch become one.
        Run added{block.left, block.right};
        std::erase_if(rows[y], [&](Run run) {
            // The + 1 also joins neighbours: with 0..1 stored, adding 2..3 leaves the single run
            // 0..3.
            const bool touches = run.left <= block.right + 1 && block.left <= run.right + 1;
            if (touches)
                added = {std::min(added.left, run.left), std::max(added.right, run.right)};
            return touches;
        });
        rows[y].push_back(added);
    }
}

void CellSet::Add(const CellSet& other, GridCell offset) {
    for (int y = 0; y < std::ssize(other.rows); ++y) {
        for (const Run run : other.rows[y])
            Add({run.left + offset.x, run.right + offset.x, y + offset.y, y + offset.y});
    }
}

void CellSet::ClearRow(int row) {
    if (row < std::ssize(rows))
        rows[row].clear();
}

bool CellSet::Meets(const CellBlock& block) const {
    if (block.left > block.right)
        return false;
    // Rows outside the stored ones hold nothing, so clipping to them loses no hit and keeps the
    // index valid.
    const int bottom = std::min(block.bottom, static_cast<int>(rows.size()) - 1);
    for (int y = std::max(block.top, 0); y <= bottom; ++y) {
        for (const Run run : rows[y]) {
            if (run.left <= block.right && block.left <= run.right)
                return true;
        }
    }
    return false;
}

bool CellSet::Meets(const CellSet& other, GridCell offset) const {
    for (int y = 0; y < std::ssize(other.rows) && y + offset.y < std::ssize(rows); ++y) {
        for (const Run run : other.rows[y]) {
            if (Meets({run.left + offset.x, run.right + offset.x, y + offset.y, y + offset.y}))
                return true;
        }
    }
    return false;
}

CellBlock CellSet::Bounds() const {
    CellBlock bounds = NO_COLUMNS;
    for (int y = 0; y < std::ssize(rows); ++y) {
        const CellBlock row = RowBounds(y);
        bounds = {std::min(bounds.left, row.left), std::max(bounds.right, row.right), 0, y};
    }
    return bounds;
}

CellBlock CellSet::RowBounds(int row) const {
    CellBlock bounds = NO_COLUMNS;
    for (const Run run : rows.at(row))
        bounds = {std::min(bounds.left, run.left), std::max(bounds.right, run.right), row, row};
    return bounds;
}

std::vector<int> PlaceSideBySide(int count, const SubtreesCollide& collide) {
    std::vector<int> columns;
    int next = 0;
    for (int later = 0; later < count; ++later) {
        for (int earlier = 0; earlier < later; ++earlier) {
            while (collide(earlier, later, next - columns[earlier]))
                ++next;
        }
        columns.push_back(next);
        next += BOX_CELLS;
    }
    // Three subtrees that clear each other at two cells stand at 0, 2 and 4 with next at 6; taking
    // off 5 / 2 = 2 gives -2, 0 and 2.
    for (int& column : columns)
        column -= (next - 1) / 2;
    return columns;
}

} // namespace qeld
