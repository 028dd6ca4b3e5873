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

// Derived from the same remainder as Modulo, so that (a // b) * b + a % b gives back a. Where a / b rounds up
// to a whole number, as 1 / 0.1 does, its floor would be one too high against that remainder.
inline double FloorDivision(double lhs, double rhs) {
    const double remainder = Modulo(lhs, rhs);
    if (!std::isfinite(remainder))
        return std::floor(lhs / rhs);
    const double quotient = (lhs - remainder) / rhs;
    const double whole = std::floor(quotient);
    return quotient - whole > 0.5 ? whole + 1 : whole;
}

// Truncates and saturates. NaN gives the smallest value, which every range check refuses.
inline std::int32_t ToInt32(double number) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (number >= Limits::max())
        return Limits::max();
    return number > Limits::min() ? static_cast<std::int32_t>(number) : Limits::min();
}

} // namespace qeld::PyNumber
