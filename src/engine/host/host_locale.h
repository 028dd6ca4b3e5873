#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qeld::engine {

// The tag of a POSIX locale name: "de-DE" for "de_DE.UTF-8@euro", "zh-TW" for "zh_TW". Empty for the
// locales that name no language, "C" and "POSIX".
std::string TagOfPosixLocale(std::string_view name);

// The language of the PC's messages, as its own programs find it: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides, so that LC_ALL=C names no language even when LANG names one.
// None when none of them is set.
std::optional<std::string> LocaleOfEnvironment(const std::function<const char*(const char*)>& variable);

} // namespace qeld::engine
