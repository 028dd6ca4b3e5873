#pragma once

#include <compare>
#include <cstdint>

namespace qeld {

// A span of simulated time in whole nanoseconds.
//
// Scaling truncates toward zero. Scripts decide many of the factors, so a result that does not fit
// saturates (at about 73 years, which leaves room to add a few such spans) and NaN gives zero.
struct Duration {
    static constexpr std::int64_t LIMIT = std::int64_t{1} << 61;
    static constexpr double NANOSECONDS_PER_SECOND = 1e9;

    std::int64_t nanoseconds = 0;

    static constexpr Duration FromNanoseconds(double count) {
        constexpr auto limit = static_cast<double>(LIMIT);
        if (count > -limit && count < limit)
            return {static_cast<std::int64_t>(count)};
        return {count > 0 ? LIMIT : count < 0 ? -LIMIT : 0};
    }
    static constexpr Duration FromSeconds(double seconds) {
        return FromNanoseconds(seconds * NANOSECONDS_PER_SECOND);
    }

    constexpr double Seconds() const { return static_cast<double>(nanoseconds) / NANOSECONDS_PER_SECOND; }

    friend constexpr auto operator<=>(Duration, Duration) = default;

    friend constexpr Duration operator+(Duration a, Duration b) {
        return Bounded(a.nanoseconds + b.nanoseconds);
    }
    friend constexpr Duration operator-(Duration a, Duration b) {
        return Bounded(a.nanoseconds - b.nanoseconds);
    }
    constexpr Duration& operator+=(Duration other) { return *this = *this + other; }
    constexpr Duration& operator-=(Duration other) { return *this = *this - other; }

    friend constexpr Duration operator*(Duration span, double factor) {
        return FromNanoseconds(static_cast<double>(span.nanoseconds) * factor);
    }
    friend constexpr Duration operator/(Duration span, double divisor) {
        return FromNanoseconds(static_cast<double>(span.nanoseconds) / divisor);
    }
    friend constexpr double operator/(Duration a, Duration b) {
        return static_cast<double>(a.nanoseconds) / static_cast<double>(b.nanoseconds);
    }

private:
    static constexpr Duration Bounded(std::int64_t count) {
        return {count > LIMIT ? LIMIT : count < -LIMIT ? -LIMIT : count};
    }
};

} // namespace qeld
