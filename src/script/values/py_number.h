#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qeld::PyNumber {

// The remainder with the sign of the divisor; NaN for a divisor of zero.
inline double Modulo(double lhs, double rhs) {
    const double remainder = std::fmod(lhs, rhs);
    return remainder * rhs < 0 ? remainder + rhs : remainder;
}

inline double FloorDivision(double lhs, double rhs) {
    return std::floor(lhs / rhs);
}

// Truncates and saturates. NaN gives the smallest value, which every range check refuses.
inline std::int32_t ToInt32(double number) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (number >= Limits::max())
        return Limits::max();
    return number > Limits::min() ? static_cast<std::int32_t>(number) : Limits::min();
}

} // namespace qeld::PyNumber
