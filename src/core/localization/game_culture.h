#pragma once

#include "engine/base/utc_time.h"

#include <ctime>
#include <string>
#include <string_view>

namespace qeld {

// Dates as the game's language writes them. English writes the American way; the other languages of the
// game have no date patterns here, so they take the neutral one.
//
// The moment in the device's time zone, as a short date and a short time: "3/1/2026 1:30 PM".
std::string FormatDateTime(engine::UtcTime utc);

// The same for a local time already taken apart, in the culture of a language code such as "EN".
std::string FormatDateTime(const std::tm& local, std::string_view language);

} // namespace qeld
