#pragma once

#include "content/grid_square.h"
#include "core/grid_direction.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qeld {

class RandomStream;

// The four sides of one maze cell.
struct Walls {
    std::array<bool, 4> closed{true, true, true, true};

    bool& operator[](GridDirection side) { return closed[static_cast<std::size_t>(side)]; }
    bool operator[](GridDirection side) const { return closed[static_cast<std::size_t>(side)]; }
};

// The largest square up to `desiredSize` that grows out of `start` over cells that are `usable`. It
// grows towards two opposite corners in turn, so that `start` stays near the middle.
GridSquare GrowSquare(engine::Vec2i start, int desiredSize, const std::function<bool(engine::Vec2i)>& usable);

// A maze with exactly one way between any two cells, and its treasure in a dead end. Positions count
// from the maze's corner.
class MazeLayout {
public:
    MazeLayout(int size, RandomStream& random);

    Walls WallsAt(engine::Vec2i cell) const { return *cells[IndexOf(cell)]; }
    engine::Vec2i TreasureCell() const { return treasure; }

private:
    std::size_t IndexOf(engine::Vec2i cell) const { return static_cast<std::size_t>(cell.x + cell.y * size); }

    // Opens a wall from `cell` to a random neighbour that is not yet part of the maze.
    std::optional<engine::Vec2i> CarveFrom(engine::Vec2i cell, RandomStream& random);

    int size;
    std::vector<std::optional<Walls>> cells; // None until it is reached.
    engine::Vec2i treasure{0};
};

} // namespace qeld
