/*
 * Turns stored option values, typed text and pressed keys into the next value, a number or a key
 * combination. The free functions keep no state. DesktopKeyCapture gathers one combination over
 * several calls of Listen, so each capture needs an object of its own.
 */
#include "menus/options/option_row_values.h"

#include "engine/base/text/unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qeld::OptionRowValues {

using engine::KeyCode;

// With the entries a, b and c, a stored c has index 2, and (2 + 1) % 3 wraps to a. A single entry
// yields itself.
std::optional<std::string> NextCycleValue(const std::vector<std::string>& values, std::string_view stored) {
    if (values.empty())
        return std::nullopt;
    const auto found = std::ranges::find(values, stored);
    const long index = found == values.end() ? 0 : found - values.begin();
    return values[(index + 1) % values.size()];
}

std::optional<float> ParseNumberField(std::u16string_view text) {
    const std::string plain = engine::ToUtf8(text);
    if (plain.empty() || std::ranges::count(plain, '.') > 1 ||
        !std::ranges::all_of(plain, [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) ||
        plain == ".")
        return std::nullopt;
    // A number too large for a float, such as 1 with 40 zeros, passes the character check but
    // fails here, so the result is none.
    float value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int SliderDecimals(float step) {
    if (step <= 0)
        return 0;
    // A step of 0.01 gives log10(100) = 2 decimals; a step of 5 gives about -0.7, which rounds to
    // -1 and is raised to 0.
    const double digits = std::nearbyint(std::log10(1.0 / step));
    return std::isfinite(digits) ? std::max(0, static_cast<int>(digits)) : 0;
}

std::u16string FormatNumber(float value, int decimals) {
    return engine::ToUtf16(fmt::format("{:.{}f}", value, decimals));
}

std::pair<KeyCombination, bool> DesktopKeyCapture::Listen(const Keys& keys) {
    if (keys.wentDown(KeyCode::LeftShift) || keys.wentDown(KeyCode::RightShift)) {
        entering.shift = true;
        return {entering, false};
    }
    if (keys.wentDown(KeyCode::LeftControl) || keys.wentDown(KeyCode::RightControl)) {
        entering.ctrl = true;
        return {entering, false};
    }
    if (keys.wentDown(KeyCode::LeftAlt) || keys.wentDown(KeyCode::RightAlt)) {
        entering.alt = true;
        return {entering, false};
    }
    // When several keys go down in one frame, the highest code wins.
    std::optional<KeyCode> pressed;
    for (int code = 1; code < engine::KEY_CODE_COUNT; ++code) {
        if (keys.wentDown(static_cast<KeyCode>(code)))
            pressed = static_cast<KeyCode>(code);
    }
    if (!pressed)
        return {entering, false};
    // A refused mouse button leaves the capture open and keeps the modifiers taken so far.
    const bool mainMouseButton = *pressed >= KeyCode::Mouse0 && *pressed <= KeyCode::Mouse2;
    if (mainMouseButton && !canBeMouseButton)
        return {entering, false};
    entering.key = *pressed;
    return {entering, true};
}

} // namespace qeld::OptionRowValues
