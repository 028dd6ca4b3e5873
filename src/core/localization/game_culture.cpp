#include "core/localization/game_culture.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace qeld {
namespace {

// Languages that write dates in a way of their own, which the game does not carry: they get the neutral one.
constexpr std::array<std::string_view, 13> OWN_CULTURES = {"DE", "FR", "ES", "IT", "PT", "PL", "RU",
                                                           "UA", "CZ", "ZH", "TW", "JA", "KO"};

std::string GameLanguage() {
    const std::string loaded = Localizer::Lang();
    return loaded.empty() ? OptionHolder::GetString("language", "EN") : loaded;
}

} // namespace

std::string FormatDateTime(const std::tm& local, std::string_view language) {
    if (std::ranges::find(OWN_CULTURES, language) != OWN_CULTURES.end())
        return fmt::format("{:%m/%d/%Y %H:%M}", local);
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{}/{}/{} {}:{:02} {}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, hour,
                       local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
}

std::string FormatDateTime(engine::UtcTime utc) {
    return FormatDateTime(utc.ToLocalTime(), GameLanguage());
}

} // namespace qeld
