/*
 * Finds the language of the PC's messages in its environment and turns the POSIX locale name into
 * a tag.
 */
#include "engine/host/host_locale.h"

#include <algorithm>

namespace qeld::engine {

std::string TagOfPosixLocale(std::string_view name) {
    // With neither mark in the name, the search gives npos and substr keeps it whole.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return {};
    std::string tag(name);
    std::ranges::replace(tag, '_', '-');
    return tag;
}

std::optional<std::string> LocaleOfEnvironment(const std::function<const char*(const char*)>& variable) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = variable(name); value && *value)
            return TagOfPosixLocale(value);
    }
    return std::nullopt;
}

} // namespace qeld::engine
