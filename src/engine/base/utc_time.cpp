/*
 * Turns moments counted in ticks into ISO 8601 text, local calendar fields and back from text or
 * the system clock. Parsing checks the shape first, reads the fields at fixed places, then eats
 * the fraction and leaves the rest to ZoneOffset; ranges are checked before the sum is made.
 * Writing splits the ticks into a date and a time of day and fills in a template.
 */
#include "engine/base/utc_time.h"

#include "engine/base/text/format.h"

#include <fmt/chrono.h>

#include <algorithm>

namespace qeld::engine {
namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, UtcTime::TICKS_PER_SECOND>>;

// The system clock counts from 1970, so this is negative: subtracting it moves a time to the count
// from year 1, and adding ticks to it goes back.
constexpr sys_days YEAR_ONE = year(1) / 1 / 1;

// Whether the text starts with the shape, in which "0" stands for any digit.
bool HasShape(std::string_view text, std::string_view shape) {
    return text.size() >= shape.size() &&
           std::equal(shape.begin(), shape.end(), text.begin(),
                      [](char s, char c) { return s == '0' ? IsAsciiDigit(c) : s == c; });
}

int Field(std::string_view text, size_t start, size_t length) {
    // The result is dereferenced unchecked, so HasShape must have found digits in these places
    // first.
    return static_cast<int>(*ParseInteger(text.substr(start, length)));
}

Ticks TakeFraction(std::string_view& text) {
    Ticks fraction{};
    // A point without a digit after it is left in the text, where ZoneOffset refuses it.
    if (!HasShape(text, ".0"))
        return fraction;
    text.remove_prefix(1);
    // Each digit is worth a tenth of the one before: ".25" gives 2 * 1'000'000 + 5 * 100'000 =
    // 2'500'000 ticks. From the eighth digit on `place` is zero, so further digits are passed over
    // but add nothing.
    for (Ticks place = seconds(1); HasShape(text, "0"); text.remove_prefix(1))
        fraction += (place /= 10) * (text.front() - '0');
    return fraction;
}

std::optional<minutes> ZoneOffset(std::string_view text) {
    if (text.empty() || text == "Z")
        return minutes(0);
    if (text.size() != 6 || !(HasShape(text, "+00:00") || HasShape(text, "-00:00")))
        return std::nullopt;
    // The sign applies to hours and minutes together: "-05:30" is -330 minutes.
    return (hours(Field(text, 1, 2)) + minutes(Field(text, 4, 2))) * (text.front() == '-' ? -1 : 1);
}

constexpr int LAST_FOUR_DIGIT_YEAR = 9999;

// Writes `value` as `count` digits from `start`, over the zeros there.
void PutDigits(std::string& text, std::size_t start, std::size_t count, std::int64_t value) {
    // Fills from the right, so a short value keeps its leading zeros: 3 in two digits becomes
    // "03".
    for (std::size_t i = start + count; i > start; value /= 10)
        text[--i] = static_cast<char>('0' + value % 10);
}

} // namespace

UtcTime UtcTime::Now() {
    return From(system_clock::now());
}

UtcTime UtcTime::From(system_clock::time_point time) {
    // Rounds down rather than towards zero, so times before 1970 also fall to the earlier tick.
    return {(floor<Ticks>(time) - YEAR_ONE).count()};
}

std::optional<UtcTime> UtcTime::ParseIso8601(std::string_view text) {
    constexpr std::string_view SHAPE = "0000-00-00T00:00:00";
    if (!HasShape(text, SHAPE))
        return std::nullopt;
    const year_month_day date = year(Field(text, 0, 4)) / Field(text, 5, 2) / Field(text, 8, 2);
    const int hour = Field(text, 11, 2), minute = Field(text, 14, 2), second = Field(text, 17, 2);
    text.remove_prefix(SHAPE.size());
    const Ticks fraction = TakeFraction(text);
    const std::optional<minutes> offset = ZoneOffset(text);
    // The shape alone lets through dates such as 30 February, and sys_days needs a real one. A
    // second of 60 is refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || !offset)
        return std::nullopt;
    // Local time is ahead of UTC by the offset, so it is taken off: 12:30 at "+02:00" is 10:30
    // UTC.
    return UtcTime{
        (sys_days(date) - YEAR_ONE + fraction + hours(hour) + minutes(minute) + seconds(second) - *offset)
            .count()};
}

std::string UtcTime::ToIso8601() const {
    const auto time = YEAR_ONE + Ticks(ticks);
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    const int yearNumber = int(date.year());
    if (yearNumber >= 0 && yearNumber <= LAST_FOUR_DIGIT_YEAR) {
        // Written digit by digit: times are written often enough for a format string to show.
        std::string text = "0000-00-00T00:00:00.0000000Z";
        PutDigits(text, 0, 4, yearNumber);
        PutDigits(text, 5, 2, unsigned(date.month()));
        PutDigits(text, 8, 2, unsigned(date.day()));
        PutDigits(text, 11, 2, clock.hours().count());
        PutDigits(text, 14, 2, clock.minutes().count());
        PutDigits(text, 17, 2, clock.seconds().count());
        // Subseconds are counted in ticks, ten million to the second, which fill exactly seven
        // digits.
        PutDigits(text, 20, 7, clock.subseconds().count());
        return text;
    }
    // Other years need a sign or more digits, which would shift every fixed place of the template.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count(), clock.subseconds().count());
}

std::tm UtcTime::ToLocalTime() const {
    // Rounded down to whole seconds, which keeps a moment before 1970 within its own second.
    const std::time_t unixTime = floor<seconds>(YEAR_ONE + Ticks(ticks)).time_since_epoch().count();
    return fmt::localtime(unixTime);
}

} // namespace qeld::engine
