// Every key that the on-screen code keyboard knows, and what each shows, types and offers when held.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qeld {

// The values are stable: layouts and tutorial filters name keys by them.
enum class EKeyboardKey : std::int32_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine,
    Parenthesis, Brackets, Braces,
    Shift, Space, Return, Delete, Tab,
    Period, Comma, Colon, Plus, Minus, Asterisk, Slash, Percent, SingleQuote, DoubleQuote,
    Exclamation, Question, Hashtag, EqualSign, LeftAngleBracket, RightAngleBracket, Underscore,
    Undo, Redo, Comment, Copy, Paste,
    // clang-format on
};

inline constexpr int KEYBOARD_KEY_COUNT = 66;

// Picks a key's fill from the colour scheme.
enum class EKeyColorClass { Primary, Secondary, Tertiary };

namespace KeyboardKeyUtil {

// Characters of the private use area that the key font draws as icons.
inline constexpr char16_t RETURN_SYMBOL = u'\uF000';
inline constexpr char16_t SHIFT_ACTIVE_SYMBOL = u'\uF001';
inline constexpr char16_t SHIFT_INACTIVE_SYMBOL = u'\uF002';
inline constexpr char16_t CAPS_LOCK_SYMBOL = u'\uF003';
inline constexpr char16_t TAB_SYMBOL = u'\uF004';
inline constexpr char16_t DELETE_SYMBOL = u'\uF005';

// Case does not matter: "Q", "SHIFT" and "Parentheses" are all keys.
std::optional<EKeyboardKey> TryParseToken(std::string_view token);

std::u16string ToDisplayString(EKeyboardKey key, bool uppercaseLetters);
// None for a key that types nothing by itself.
std::optional<std::u16string> ToInputString(EKeyboardKey key, bool uppercase);

EKeyColorClass GetColorClass(EKeyboardKey key);

bool IsLetter(EKeyboardKey key);
bool IsAlphanumeric(EKeyboardKey key);
bool IsWrap(EKeyboardKey key);
bool IsSpecial(EKeyboardKey key);
bool IsSymbol(EKeyboardKey key);
bool IsCommand(EKeyboardKey key);
// Keys whose labels are words, which get a font size of their own.
bool IsWordKey(EKeyboardKey key);
// The text key of a word key's label, so that it reads in the player's language; none for other keys.
std::optional<std::string_view> LabelTextKey(EKeyboardKey key);

struct LongPressOptions {
    std::span<const std::u16string_view> choices;
    // The choice that stands over the key and is picked unless the finger slides.
    int defaultIndex = 1;
};
std::optional<LongPressOptions> TryGetLongPressOptions(EKeyboardKey key);

} // namespace KeyboardKeyUtil

} // namespace qeld
