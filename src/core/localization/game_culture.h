#pragma once

#include "engine/base/utc_time.h"

#include <ctime>
#include <string>
#include <string_view>

// Dates and decimal numbers as the game's language writes them, from a table that ships with the game and
// never from the locales installed on the machine, so that a player sees the same text on every device. A
// language whose texts are still English writes its own dates all the same.
namespace qeld {

struct GameCulture {
    std::string_view language; // the game's code, such as "DE"
    std::string_view name;     // "de-DE"
    // The short date and time. Letters: yyyy, M, MM, d, dd, H, HH (24 hours), h, hh (12 hours), mm, and
    // tt for the half of the day; any other character stands as it is.
    std::string_view pattern;
    std::string_view morning;
    std::string_view afternoon;
    char decimalMark = '.';

    // A code outside the table is American English.
    static const GameCulture& Of(std::string_view language);
    // Of the localiser's language, or of the option before any language is loaded.
    static const GameCulture& Current();
};

// The moment in the device's time zone, in the current game culture: "3/1/2026 1:30 PM", "01.03.2026 13:30".
std::string FormatDateTime(engine::UtcTime utc);
// The same for a local time already taken apart, in the culture of a language code.
std::string FormatDateTime(const std::tm& local, std::string_view language);

// With one digit after the culture's decimal mark: "2.5" in English, "2,5" in German.
std::string FormatOneDecimal(double value, const GameCulture& culture);

} // namespace qeld
