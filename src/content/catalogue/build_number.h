#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number that a release build is stamped with, by a file assets/BuildNumber.txt.
namespace qeld::BuildNumber {

// None for a build without a stamp.
const std::optional<std::string>& Current();

// None for a blank text.
std::optional<std::string> Parse(std::string_view text);

} // namespace qeld::BuildNumber
