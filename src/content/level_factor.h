#pragma once

#include <algorithm>
#include <cmath>

namespace qeld {

// What a research level multiplies yields and costs by: 1 up to level 1, then doubling.
inline double LevelFactor(int level) {
    return std::exp2(std::max(level, 1) - 1);
}

// For research whose first level already doubles.
inline double BoostFactor(int level) {
    return std::exp2(std::max(level, 0));
}

} // namespace qeld
