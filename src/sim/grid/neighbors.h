#pragma once

#include "engine/base/math/math.h"

#include <array>
#include <vector>

// The positions around a cell or a block. None is wrapped or checked against a grid, and the rules
// depend on the order in which they come.
namespace qeld {

// North, east, south, west.
inline std::array<engine::Vec2i, 4> Neighboring4Positions(engine::Vec2i p) {
    return {{{p.x, p.y + 1}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x - 1, p.y}}};
}

// Clockwise from the north-east.
inline std::array<engine::Vec2i, 4> NeighboringDiagonals(engine::Vec2i p) {
    return {{{p.x + 1, p.y + 1}, {p.x + 1, p.y - 1}, {p.x - 1, p.y - 1}, {p.x - 1, p.y + 1}}};
}

// Clockwise from the north.
inline std::array<engine::Vec2i, 8> Neighboring8Positions(engine::Vec2i p) {
    const auto sides = Neighboring4Positions(p);
    const auto corners = NeighboringDiagonals(p);
    return {sides[0], corners[0], sides[1], corners[1], sides[2], corners[2], sides[3], corners[3]};
}

// North, east, south, west, below, above.
inline std::array<engine::Vec3i, 6> Neighboring3DPositions(engine::Vec3i p) {
    return {{{p.x, p.y + 1, p.z},
             {p.x + 1, p.y, p.z},
             {p.x, p.y - 1, p.z},
             {p.x - 1, p.y, p.z},
             {p.x, p.y, p.z + 1},
             {p.x, p.y, p.z - 1}}};
}

// The square of 8 * radius cells around a cell, anticlockwise from its south-west corner.
inline std::vector<engine::Vec2i> GetRingAroundPosition(engine::Vec2i center, int radius) {
    std::vector<engine::Vec2i> ring;
    engine::Vec2i pos = center - radius;
    for (engine::Vec2i step : {engine::Vec2i{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
        for (int i = 0; i < 2 * radius; ++i, pos += step)
            ring.push_back(pos);
    }
    return ring;
}

} // namespace qeld
