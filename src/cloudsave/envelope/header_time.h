#pragma once

#include "engine/base/utc_time.h"

#include <optional>
#include <string_view>

// The texts of dates and numbers that another device wrote into an envelope's header.
namespace qeld::cloudsave {

// An ISO 8601 date of the years 1 to 9999; one that states no zone is the device's local time. None for
// anything else, which each field then reads as it must.
std::optional<engine::UtcTime> ParseHeaderTime(std::string_view text);

// A decimal number with white space around it, a sign, a point and an exponent, or "NaN", "Infinity" and
// "-Infinity" as the header writes those.
std::optional<double> ParseHeaderNumber(std::string_view text);

} // namespace qeld::cloudsave
