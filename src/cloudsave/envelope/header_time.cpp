/*
 * Reads header dates into UTC ticks and header numbers into doubles, answering nullopt instead of
 * throwing for text it rejects. A date without a zone takes a detour through the device's time
 * zone before its range is checked.
 */
#include "cloudsave/envelope/header_time.h"

#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace qeld::cloudsave {
namespace {

constexpr std::size_t DATE_AND_CLOCK_LENGTH = 19;             // "2026-01-02T10:00:00"
constexpr std::int64_t LAST_TICK = 3'155'378'975'999'999'999; // the end of the year 9999

bool StatesAZone(std::string_view text) {
    // Skipping the first 19 characters keeps the hyphens of the date from passing for an offset:
    // "2026-01-02T10:00:00+02:00" leaves "+02:00". The min keeps substr from throwing on shorter
    // text.
    const auto rest = text.substr(std::min(text.size(), DATE_AND_CLOCK_LENGTH));
    return rest.ends_with('Z') || rest.find_first_of("+-") != rest.npos;
}

// How far the device's clock runs ahead of UTC at that moment.
std::int64_t LocalOffsetTicks(engine::UtcTime asIfUtc) {
    constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    const std::time_t moment = (asIfUtc.ticks - UNIX_EPOCH_TICKS) / engine::UtcTime::TICKS_PER_SECOND;
    std::tm local{};
    // If the system cannot convert the moment, the offset is 0 and the time is taken as UTC.
    if (!localtime_r(&moment, &local))
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * engine::UtcTime::TICKS_PER_SECOND;
}

} // namespace

std::optional<engine::UtcTime> ParseHeaderTime(std::string_view text) {
    text = engine::Trim(text);
    if (text.starts_with("0000"))
        return std::nullopt;
    auto time = engine::UtcTime::ParseIso8601(text);
    if (!time)
        return std::nullopt;
    // On a device two hours ahead, 10:00 becomes 08:00 UTC.
    if (!StatesAZone(text))
        time->ticks -= LocalOffsetTicks(*time);
    // Must follow the shift, which can push a date at either end of the range outside it.
    if (time->ticks < 0 || time->ticks > LAST_TICK)
        return std::nullopt;
    return time;
}

std::optional<double> ParseHeaderNumber(std::string_view text) {
    text = engine::Trim(text);
    // These names are matched before ParseDouble because the check below drops every value that is
    // not finite.
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    const auto value = engine::ParseDouble(text);
    // The reader of the engine takes "inf" and "nan" in every spelling; a header does not.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace qeld::cloudsave
