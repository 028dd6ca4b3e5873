/*
 * Translates key codes to names and back through one table, which is unrolled from runs of
 * consecutive codes on first use. KeyName looks a code up in it; ParseKeyCode searches it by name
 * and falls back to reading a number. Codes without a name pass through both as plain numbers.
 */
#include "engine/base/key_code.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace qeld::engine {
namespace {

// Keys with consecutive codes, from `first` on.
struct KeyRun {
    KeyCode first;
    // Separated by spaces. Each word takes the next code, so a word added or left out shifts all
    // names after it in the run.
    const char* names;
};

// A run must not span a gap in the enum: Tab is 9 and Return 13, so they stand in separate runs.
constexpr KeyRun KEY_RUNS[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::Comma, "Comma Minus Period Slash"},
    {KeyCode::Digit0, "Digit0 Digit1 Digit2 Digit3 Digit4 Digit5 Digit6 Digit7 Digit8 Digit9"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::LeftBracket, "LeftBracket Backslash RightBracket"},
    {KeyCode::BackQuote, "BackQuote A B C D E F G H I J K L M N O P Q R S T U V W X Y Z"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Keypad0, "Keypad0 Keypad1 Keypad2 Keypad3 Keypad4 Keypad5 Keypad6 Keypad7 Keypad8 Keypad9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod KeypadDivide KeypadMultiply KeypadMinus KeypadPlus KeypadEnter"},
    {KeyCode::KeypadEquals, "KeypadEquals UpArrow DownArrow RightArrow LeftArrow"},
    {KeyCode::Insert, "Insert Home End PageUp PageDown F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
    {KeyCode::NumLock, "NumLock CapsLock ScrollLock RightShift LeftShift RightControl LeftControl"},
    {KeyCode::RightAlt, "RightAlt LeftAlt RightCommand LeftCommand"},
    {KeyCode::PrintScreen, "PrintScreen"},
    {KeyCode::Menu, "Menu"},
    {KeyCode::Mouse0, "Mouse0 Mouse1 Mouse2 Mouse3 Mouse4 Mouse5 Mouse6"},
};

const std::map<KeyCode, std::string>& KeyNames() {
    static const auto names = [] {
        std::map<KeyCode, std::string> table;
        for (const KeyRun& run : KEY_RUNS) {
            std::istringstream words(run.names);
            auto code = static_cast<std::int32_t>(run.first);
            // The run from KeypadEquals, 272, thus gives 273 to UpArrow and 274 to DownArrow.
            for (std::string name; words >> name;)
                table.emplace(static_cast<KeyCode>(code++), name);
        }
        return table;
    }();
    return names;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string KeyName(KeyCode key) {
    const auto found = KeyNames().find(key);
    // Code 10 has no name and becomes "10", which ParseKeyCode reads back as the same code.
    return found != KeyNames().end() ? found->second : std::to_string(static_cast<std::int32_t>(key));
}

std::optional<KeyCode> ParseKeyCode(std::string_view text) {
    // Names go first, but none is a bare number: "digit1" and "49" both give Digit1, while "1"
    // gives the unnamed code 1.
    for (const auto& [key, name] : KeyNames()) {
        if (std::ranges::equal(name, text, {}, LowerAscii, LowerAscii))
            return key;
    }
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [parsedTo, error] = std::from_chars(text.data(), end, number);
    // The number must fill the whole text: "12x" stops before the end, and empty text or a number
    // beyond 32 bits sets the error.
    if (error != std::errc() || parsedTo != end)
        return std::nullopt;
    return static_cast<KeyCode>(number);
}

} // namespace qeld::engine
