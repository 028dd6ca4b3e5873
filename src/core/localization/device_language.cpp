/*
 * Turns a device's locale tag into the language code that the game uses. Both public functions
 * first cut the tag into lower-case subtags, so the comparisons here need only one spelling.
 * Chinese is settled by script or region, the languages of the table by their first subtag, and
 * the rest become English.
 */
#include "core/localization/device_language.h"

#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qeld::DeviceLanguage {
namespace {

// The code is not always the subtag in capitals: "cs" gives "CZ" and "uk" gives "UA".
constexpr std::pair<std::string_view, std::string_view> CODE_OF_LANGUAGE[] = {
    {"de", "DE"}, {"fr", "FR"}, {"es", "ES"}, {"it", "IT"}, {"ja", "JA"}, {"ko", "KO"},
    {"pl", "PL"}, {"pt", "PT"}, {"ru", "RU"}, {"cs", "CZ"}, {"uk", "UA"},
};

// In lower case; there is always a first one.
std::vector<std::string> Subtags(std::string_view localeTag) {
    const std::string tag = engine::ReplaceAll(engine::ToLower(localeTag), "_", "-");
    const std::vector<std::string_view> subtags = engine::Split(tag, "-");
    // The result has to own its strings, because the views point into the local `tag`.
    return {subtags.begin(), subtags.end()};
}

// A named script outranks the region.
bool IsTraditionalChinese(const std::vector<std::string>& subtags) {
    // The scripts are searched through before any region counts: "zh-Hans-HK" stays simplified in
    // spite of its "hk".
    for (const std::string& subtag : subtags) {
        if (subtag == "hant" || subtag == "hans")
            return subtag == "hant";
    }
    return std::ranges::any_of(subtags, [](const std::string& subtag) {
        return subtag == "tw" || subtag == "hk" || subtag == "mo";
    });
}

} // namespace

std::string LanguageOfTag(std::string_view localeTag) {
    return Subtags(localeTag).front();
}

std::string_view FromLocaleTag(std::string_view localeTag) {
    const std::vector<std::string> subtags = Subtags(localeTag);
    if (subtags.front() == "zh")
        return IsTraditionalChinese(subtags) ? "TW" : "ZH";
    for (const auto& [language, code] : CODE_OF_LANGUAGE) {
        if (language == subtags.front())
            return code;
    }
    return ENGLISH;
}

} // namespace qeld::DeviceLanguage
