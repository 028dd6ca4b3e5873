/*
 * Decides whether a name can be used for a file on every supported system. The portable check
 * covers characters, dots, spaces and device names, and the code and slot checks add their own
 * length limits to it.
 */
#include "core/file_names.h"

#include "engine/base/text/unicode.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr std::string_view FORBIDDEN_CHARACTERS = "<>:\"/\\|?*";

// Windows keeps these for devices, whatever extension follows.
bool IsReservedName(std::string_view stem) {
    constexpr std::string_view DEVICES[] = {"CON", "PRN", "AUX", "NUL"};
    constexpr std::string_view PORTS[] = {"COM", "LPT"};
    constexpr std::string_view PORT_NUMBERS[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"};

    const auto isOneOf = [](std::string_view text, const auto& names) {
        return std::ranges::any_of(
            names, [&](std::string_view name) { return engine::EqualsIgnoringCase(text, name); });
    };
    // A stem shorter than a port prefix must not be cut past its end, since substr would throw.
    // "com1" splits into "com" and "1" and is reserved; "COM10" leaves "10" and is allowed.
    const size_t portLength = std::min(PORTS[0].size(), stem.size());
    return isOneOf(stem, DEVICES) ||
           (isOneOf(stem.substr(0, portLength), PORTS) && isOneOf(stem.substr(portLength), PORT_NUMBERS));
}

} // namespace

bool IsValidPortableFileName(std::string_view name) {
    if (name.empty() || name.starts_with('.') || name.ends_with('.') || name.ends_with(' '))
        return false;
    // As a signed char, a UTF-8 byte above 127 would be negative and pass for a control character.
    const bool hasControl = std::ranges::any_of(name, [](unsigned char c) { return c < ' '; });
    return !hasControl && name.find_first_of(FORBIDDEN_CHARACTERS) == std::string_view::npos &&
           !IsReservedName(name.substr(0, name.find('.')));
}

bool IsValidCodeFileName(std::string_view name) {
    return name.size() <= MAX_CODE_NAME_LENGTH && IsValidPortableFileName(name) &&
           !engine::EqualsIgnoringCase(name, "__builtins__");
}

bool IsValidSlotName(std::string_view name) {
    return name.size() <= MAX_SLOT_NAME_LENGTH && IsValidPortableFileName(name);
}

} // namespace qeld
