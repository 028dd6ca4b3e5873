#pragma once

#include "engine/base/math/math.h"

#include <vector>

namespace qeld {

// The cells of a rectangle, column by column and each column from south to north.
inline std::vector<engine::Vec2i> CellsByColumn(engine::Vec2i size, engine::Vec2i corner = {0, 0}) {
    std::vector<engine::Vec2i> cells;
    cells.reserve(static_cast<std::size_t>(size.x * size.y));
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y)
            cells.push_back(corner + engine::Vec2i(x, y));
    }
    return cells;
}

// A square of cells: a maze, a giant pumpkin or the base of a pyramid.
struct GridSquare {
    engine::Vec2i corner{0}; // The south-western cell.
    int side = 1;

    // The north-eastern cell.
    engine::Vec2i Last() const { return corner + (side - 1); }

    bool Contains(engine::Vec2i pos) const {
        return pos.x >= corner.x && pos.y >= corner.y && pos.x < corner.x + side && pos.y < corner.y + side;
    }
    bool Contains(GridSquare other) const { return Contains(other.corner) && Contains(other.Last()); }

    std::vector<engine::Vec2i> Cells() const { return CellsByColumn(engine::Vec2i(side), corner); }
};

} // namespace qeld
