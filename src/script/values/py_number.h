#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qeld::PyNumber {

// From here on a double has no fraction.
inline constexpr double WHOLE_NUMBERS_FROM = 0x1p52;

// For a magnitude below that. Unlike std::trunc it is never a library call.
inline double Truncate(double number) { return static_cast<double>(static_cast<std::int64_t>(number)); }

// The remainder with the sign of the divisor; NaN for a divisor of zero.
inline double Modulo(double lhs, double rhs) {
    // With a whole divisor and modest sizes every step of this is exact, and it is much quicker.
    if (lhs >= 0 && lhs < WHOLE_NUMBERS_FROM && rhs >= 1 && rhs < WHOLE_NUMBERS_FROM && rhs == Truncate(rhs)) {
        if (const double rest = lhs - Truncate(lhs / rhs) * rhs; rest >= 0)
            return rest;
    }
    const double remainder = std::fmod(lhs, rhs);
    return remainder * rhs < 0 ? remainder + rhs : remainder;
}

inline double FloorDivision(double lhs, double rhs) {
    const double quotient = lhs / rhs;
    return quotient >= 0 && quotient < WHOLE_NUMBERS_FROM ? Truncate(quotient) : std::floor(quotient);
}

// Truncates and saturates. NaN gives the smallest value, which every range check refuses.
inline std::int32_t ToInt32(double number) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (number >= Limits::max())
        return Limits::max();
    return number > Limits::min() ? static_cast<std::int32_t>(number) : Limits::min();
}

} // namespace qeld::PyNumber
