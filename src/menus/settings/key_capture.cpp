/*
 * Collects a key combination over successive calls of Listen. Whatever is pressed gathers in
 * `entering`, and the first call that finds no counted key held either returns it or clears it.
 */
#include "menus/settings/key_capture.h"

#include <algorithm>
#include <array>
#include <span>

namespace qeld {
namespace {

using engine::KeyCode;

constexpr std::array SHIFT = {KeyCode::LeftShift, KeyCode::RightShift};
constexpr std::array CTRL = {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftCommand,
                             KeyCode::RightCommand};
constexpr std::array ALT = {KeyCode::LeftAlt, KeyCode::RightAlt};

bool IsModifier(KeyCode key) {
    return std::ranges::find(SHIFT, key) != SHIFT.end() || std::ranges::find(CTRL, key) != CTRL.end() ||
           std::ranges::find(ALT, key) != ALT.end();
}

// Relies on the order of the enum: codes from Mouse0 upwards count as mouse buttons.
bool IsMouse(KeyCode key) {
    return key >= KeyCode::Mouse0;
}

bool AnyHeld(std::span<const KeyCode> codes, const KeyCapture::Keys& keys) {
    return std::ranges::any_of(codes, keys.held);
}

} // namespace

KeyCapture::Result KeyCapture::Listen(const Keys& keys) {
    entering.shift |= AnyHeld(SHIFT, keys);
    entering.ctrl |= AnyHeld(CTRL, keys);
    entering.alt |= AnyHeld(ALT, keys);
    bool held = AnyHeld(SHIFT, keys) || AnyHeld(CTRL, keys) || AnyHeld(ALT, keys);
    for (int code = 1; code < engine::KEY_CODE_COUNT; ++code) {
        const auto key = static_cast<KeyCode>(code);
        // A mouse button that is not allowed neither becomes the key nor keeps the capture open.
        if (IsModifier(key) || (IsMouse(key) && !canBeMouseButton))
            continue;
        // A later key replaces an earlier one; of two going down in the same frame, the higher
        // code wins.
        if (keys.wentDown(key))
            entering.key = key;
        held |= keys.held(key);
    }
    if (held)
        return {.prompt = entering.ToString()};
    // Ctrl down, S down, then both up gives Ctrl+S here. The exchange also empties `entering` for
    // the next capture.
    if (entering.key != KeyCode::None)
        return {.prompt = std::string(PROMPT), .taken = std::exchange(entering, {})};
    entering = {};
    return {.prompt = std::string(PROMPT)};
}

} // namespace qeld
