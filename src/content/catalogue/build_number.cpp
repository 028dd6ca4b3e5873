/*
 * Reads the build stamp from its asset and trims it, treating a missing or blank file as no stamp.
 */
#include "content/catalogue/build_number.h"

#include "engine/base/files/assets.h"
#include "engine/base/text/strings.h"

namespace qeld::BuildNumber {

const std::optional<std::string>& Current() {
    constexpr std::string_view PATH = "BuildNumber.txt";
    // Initialised once, on the first call, so the file is read a single time and the returned
    // reference stays valid.
    static const auto number =
        engine::Assets::Exists(PATH) ? Parse(engine::Assets::ReadText(PATH)) : std::nullopt;
    return number;
}

std::optional<std::string> Parse(std::string_view text) {
    const std::string number(engine::Trim(text));
    return number.empty() ? std::nullopt : std::optional(number);
}

} // namespace qeld::BuildNumber
