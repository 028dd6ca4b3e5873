#pragma once

#include "docs/research/layout/cell_grid.h"

#include <map>
#include <optional>

namespace qeld {

// Where a node of a tree stands on the grid, and how the lines around it are routed.
//
// Ordinarily a line drops from a parent to a bus above its children, and from the bus to each child.
struct Placement {
    // The left one of the box's two cells.
    GridCell cell;
    // The column down which the parent's bus reaches this box, where the way straight down is blocked.
    std::optional<int> channel;
    // The column down which this box reaches its own bus, where the way straight down is blocked.
    std::optional<int> lane;
    // Its children hang left and right of one vertical line, without a bus.
    bool spine = false;

    Placement Moved(GridCell offset) const {
        const auto moved = [&](std::optional<int> column) { return column ? *column + offset.x : column; };
        return {cell + offset, moved(channel), moved(lane), spine};
    }
    bool operator==(const Placement&) const = default;
};

// By node.
using Placements = std::map<int, Placement>;

} // namespace qeld
