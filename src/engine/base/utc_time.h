#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace qeld::engine {

// A moment in ticks of 100 ns since the start of the year 1, which is how the saves store it.
struct UtcTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    std::int64_t ticks = 0;

    static UtcTime Now();
    static UtcTime From(std::chrono::system_clock::time_point time);
    // "2026-03-01T12:30:00", with an optional fraction and "Z" or an offset such as "+02:00".
    static std::optional<UtcTime> ParseIso8601(std::string_view text);

    // "2026-03-01T12:30:00.0000000Z".
    std::string ToIso8601() const;
    // Taken apart in the device's time zone.
    std::tm ToLocalTime() const;

    auto operator<=>(const UtcTime&) const = default;
};

} // namespace qeld::engine
