/*
 * Keeps one bit per cell for hidden top blocks and another for cells that have changed since the
 * last clearing.
 */
#include "render/farm/ground/block_suppression.h"

namespace qeld {

using engine::Vec2i;

void BlockSuppression::EnsureGrid(Vec2i newSize) {
    if (newSize == size)
        return;
    size = newSize;
    suppressed = BitSet(size.x * size.y);
    changedCells = BitSet(size.x * size.y);
    // Set although no cell is marked, so the flag alone tells of a new grid.
    changed = true;
}

bool BlockSuppression::IsBlockSuppressed(Vec2i cell) const {
    const std::optional<int> index = IndexOf(cell);
    return index && suppressed[*index];
}

void BlockSuppression::ClearChanges() {
    changedCells.SetAll(false);
    changed = false;
}

std::optional<int> BlockSuppression::IndexOf(Vec2i cell) const {
    // Without this test, (-1, 1) on a grid 10 wide would give 9, the index of (9, 0).
    if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y)
        return std::nullopt;
    return cell.x + cell.y * size.x;
}

void BlockSuppression::Set(Vec2i cell, bool isSuppressed) {
    const std::optional<int> index = IndexOf(cell);
    // Suppressions are not counted: one release undoes several.
    if (!index || suppressed[*index] == isSuppressed)
        return;
    suppressed.Set(*index, isSuppressed);
    changedCells.Set(*index, true);
    changed = true;
}

} // namespace qeld
