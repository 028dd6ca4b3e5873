#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number that a release build is stamped with, by a file assets/BuildNumber.txt.
namespace qeld::BuildNumber {

// The release that the player sees; kept equal to the project's version in CMakeLists.txt.
inline constexpr std::string_view VERSION = "0.1.0";

// None for a build without a stamp.
const std::optional<std::string>& Current();

// None for a blank text.
std::optional<std::string> Parse(std::string_view text);

} // namespace qeld::BuildNumber
