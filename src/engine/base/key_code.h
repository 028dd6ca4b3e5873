#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qeld::engine {

// The keys of a hardware keyboard and the buttons of a mouse, in one numbering.
//
// The options file may hold a key as its number, so the numbers are fixed, and a value can be any
// integer: one that is not listed here names no key and is never pressed.
// clang-format off
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Pause = 19, Escape = 27, Space = 32, Quote = 39,
    Comma = 44, Minus, Period, Slash,
    Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Semicolon = 59, Equals = 61,
    LeftBracket = 91, Backslash, RightBracket, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    Insert = 277, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    NumLock = 300, CapsLock, ScrollLock,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand,
    PrintScreen = 316, Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};
// clang-format on

// One more than the highest key code, for tables indexed by it.
constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Mouse6) + 1;

// The enumerator's name, or the number when the value has none.
std::string KeyName(KeyCode key);

// Accepts a name in any letter case, or a number.
std::optional<KeyCode> ParseKeyCode(std::string_view text);

} // namespace qeld::engine
