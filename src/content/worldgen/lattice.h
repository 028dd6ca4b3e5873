#pragma once

#include "core/bounding_box_int.h"

#include <vector>

namespace qeld {

// Cuts a box into cells of size `period`, x slowest and depth fastest. Those at its far sides are cut short.
inline std::vector<BoundingBoxInt> LatticeCells(const BoundingBoxInt& space, engine::Vec3i period) {
    std::vector<BoundingBoxInt> cells;
    engine::Vec3i corner;
    for (corner.x = space.min.x; corner.x < space.max.x; corner.x += period.x) {
        for (corner.y = space.min.y; corner.y < space.max.y; corner.y += period.y) {
            for (corner.z = space.min.z; corner.z < space.max.z; corner.z += period.z)
                cells.push_back({corner, glm::min(corner + period, space.max)});
        }
    }
    return cells;
}

inline bool CubeFits(const BoundingBoxInt& cell, int side) {
    return glm::all(glm::greaterThanEqual(cell.Size(), engine::Vec3i(side)));
}

// A cube somewhere inside a cell that it fits.
template <class Random>
BoundingBoxInt RandomCubeIn(const BoundingBoxInt& cell, int side, Random& random) {
    engine::Vec3i corner;
    for (int axis = 0; axis < engine::Vec3i::length(); ++axis)
        corner[axis] = random.Next(cell.min[axis], cell.max[axis] - side + 1);
    return BoundingBoxInt::FromMinAndSize(corner, engine::Vec3i(side));
}

} // namespace qeld
