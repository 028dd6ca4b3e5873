/*
 * Works out the shape of a maze in two steps: GrowSquare finds the cells it may cover, and
 * MazeLayout carves corridors into a square of that side. Carving is a depth-first walk that digs
 * into unreached cells and backs up where there are none. The random draws come from the stream
 * passed in, so its state and the size decide the layout.
 */
#include "content/entities/maze/maze_layout.h"

#include "content/random_order.h"
#include "core/random_stream.h"
#include "engine/base/ranges.h"

namespace qeld {

using engine::Vec2i;

namespace {

// The square with one more row and column at the corner that `towards` points to.
GridSquare Enlarged(GridSquare square, Vec2i towards) {
    // The corner moves only on an axis where `towards` is negative: (1, -1) lowers y by one and
    // leaves x alone.
    return {square.corner + glm::min(towards, Vec2i(0)), square.side + 1};
}

bool CanEnlarge(GridSquare square, Vec2i towards, const std::function<bool(Vec2i)>& usable) {
    const GridSquare larger = Enlarged(square, towards);
    const int newColumn = towards.x > 0 ? larger.Last().x : larger.corner.x;
    const int newRow = towards.y > 0 ? larger.Last().y : larger.corner.y;
    // Tests just the new column and row, as the cells of the present square were accepted earlier.
    for (int i = 0; i < larger.side; ++i) {
        if (!usable({newColumn, larger.corner.y + i}) || !usable({larger.corner.x + i, newRow}))
            return false;
    }
    return true;
}

} // namespace

GridSquare GrowSquare(Vec2i start, int desiredSize, const std::function<bool(Vec2i)>& usable) {
    constexpr int OTHER_CORNERS = 3;
    GridSquare square{start, 1};
    Vec2i towards(-1, -1);
    std::vector<Vec2i> blocked;
    const auto isBlocked = [&] { return engine::Contains(blocked, towards); };
    while (square.side < desiredSize) {
        if (CanEnlarge(square, towards, usable)) {
            square = Enlarged(square, towards);
            // Flipping keeps the start central: from (5, 5) with size 3, the corner goes to (4, 4)
            // at side 2, then side 3 covers 4 to 6 on both axes.
            towards = -towards;
            continue;
        }
        blocked.push_back(towards);
        // Quarter turns lead from (-1, -1) to (1, -1), (1, 1) and (-1, 1). When three turns meet
        // no unblocked corner, the square is final.
        for (int turns = 0; turns < OTHER_CORNERS && isBlocked(); ++turns)
            towards = {-towards.y, towards.x};
        if (isBlocked())
            break;
    }
    return square;
}

MazeLayout::MazeLayout(int size, RandomStream& random)
    : size(size), cells(static_cast<std::size_t>(size * size)) {
    const int start = random.Next(size * size);
    // Undoes IndexOf: with size 5, 13 becomes (3, 2), and 3 + 2 * 5 is 13 again.
    std::vector<Vec2i> trail{{start % size, start / size}};
    cells[IndexOf(trail.back())].emplace();

    std::vector<Vec2i> deadEnds;
    bool advanced = true;
    while (!trail.empty()) {
        const std::optional<Vec2i> next = CarveFrom(trail.back(), random);
        // A cell is a dead end if the walk has just entered it and cannot go on. One that it
        // backed up to already has a way onwards.
        if (!next && advanced)
            deadEnds.push_back(trail.back());
        if (next)
            trail.push_back(*next);
        else
            trail.pop_back();
        advanced = next.has_value();
    }
    treasure = deadEnds[static_cast<std::size_t>(random.Next(static_cast<int>(deadEnds.size()) - 1))];
}

std::optional<Vec2i> MazeLayout::CarveFrom(Vec2i cell, RandomStream& random) {
    auto sides = ALL_DIRECTIONS;
    OrderByRandomKeys(sides, random);
    for (GridDirection side : sides) {
        const Vec2i next = cell + GridDirectionMethods::GetDirectionVector(side);
        if (!GridSquare{{0, 0}, size}.Contains(next) || cells[IndexOf(next)])
            continue;
        (*cells[IndexOf(cell)])[side] = false;
        // Both cells record the opening, so they agree on their common wall. Being reached just
        // once is what keeps loops out.
        cells[IndexOf(next)].emplace()[GridDirectionMethods::Reverse(side)] = false;
        return next;
    }
    return std::nullopt;
}

} // namespace qeld
