/*
 * Checks how a POSIX locale name becomes a language tag, and which environment variable supplies
 * that name.
 */
#include "engine/host/host_locale.h"

#include <gtest/gtest.h>

#include <map>

namespace qeld::engine {
namespace {

TEST(HostLocale, ThePosixNameBecomesATag) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"uk_UA.UTF-8@euro", "uk-UA"},
        {"zh_TW", "zh-TW"},       {"ja", "ja"},
        {"C.UTF-8", ""},          {"POSIX", ""},
    };
    for (const auto& [name, tag] : cases)
        EXPECT_EQ(TagOfPosixLocale(name), tag) << name;
}

TEST(HostLocale, TheFirstVariableThatIsSetDecides) {
    using Variables = std::map<std::string, std::string>;
    // An empty variable counts as unset, so the search moves on to the next. "C" does count as
    // set: it ends the search with an empty tag, which differs from nullopt, where no variable is
    // set at all.
    const std::pair<Variables, std::optional<std::string>> cases[] = {
        {{{"LANG", "pl_PL.UTF-8"}}, "pl-PL"},
        {{{"LC_ALL", "cs_CZ.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, "cs-CZ"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "pl_PL"}}, "ko-KR"},
        {{{"LC_ALL", "C"}, {"LANG", "pl_PL.UTF-8"}}, ""},
        {{}, std::nullopt},
    };
    for (const auto& [variables, tag] : cases) {
        // Answers as getenv does, with null for a name that isn't there.
        const auto lookUp = [&](const char* name) {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(LocaleOfEnvironment(lookUp), tag) << (tag ? *tag : "none");
    }
}

} // namespace
} // namespace qeld::engine
