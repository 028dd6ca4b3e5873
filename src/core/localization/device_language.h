#pragma once

#include <string>
#include <string_view>

namespace qeld::DeviceLanguage {

constexpr std::string_view ENGLISH = "EN";

// In the order of the language list. Any other language folder is an unofficial translation.
constexpr std::string_view OFFICIAL[] = {"EN", "DE", "FR", "ES", "IT", "JA",
                                         "KO", "PL", "PT", "RU", "ZH", "TW"};

// The language of a locale tag in lower case: "pt" for "pt_BR".
std::string LanguageOfTag(std::string_view localeTag);

// The game's language code for a locale tag such as "zh-Hant-TW"; English when it has none for it.
std::string_view FromLocaleTag(std::string_view localeTag);

} // namespace qeld::DeviceLanguage
