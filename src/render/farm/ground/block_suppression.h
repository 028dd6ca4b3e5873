#pragma once

#include "core/bit_set.h"
#include "engine/base/math/math.h"

#include <optional>

namespace qeld {

// The cells whose top block is left out of the ground while an effect animates it. Cells outside the
// grid are ignored.
class BlockSuppression {
public:
    // A new size drops every suppression.
    void EnsureGrid(engine::Vec2i newSize);

    void SuppressBlock(engine::Vec2i cell) { Set(cell, true); }
    void ReleaseBlockSuppression(engine::Vec2i cell) { Set(cell, false); }
    bool IsBlockSuppressed(engine::Vec2i cell) const;

    // What has changed since ClearChanges, at x + y * width.
    const BitSet& ChangedCells() const { return changedCells; }
    bool HasChanged() const { return changed; }
    void ClearChanges();

private:
    std::optional<int> IndexOf(engine::Vec2i cell) const;
    void Set(engine::Vec2i cell, bool isSuppressed);

    engine::Vec2i size{0};
    BitSet suppressed;
    BitSet changedCells;
    bool changed = false;
};

} // namespace qeld
