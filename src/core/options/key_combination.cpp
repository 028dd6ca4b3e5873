/*
 * Converts key bindings between their stored text and the modifiers and key they name.
 */
#include "core/options/key_combination.h"

namespace qeld {

std::optional<KeyCombination> KeyCombination::TryParse(std::string_view text) {
    KeyCombination combination;
    // Each turn takes one word off the front, and what follows the last blank is the key. Words
    // other than the modifiers, spelled exactly so, are ignored.
    for (size_t blank; (blank = text.find(' ')) != text.npos; text.remove_prefix(blank + 1)) {
        const std::string_view word = text.substr(0, blank);
        combination.alt |= word == "Alt";
        combination.ctrl |= word == "Ctrl" || word == "Cmd";
        combination.shift |= word == "Shift";
    }
    const std::optional<engine::KeyCode> key = engine::ParseKeyCode(text);
    if (!key)
        return std::nullopt;
    combination.key = *key;
    return combination;
}

// The modifiers have a fixed order, so "Shift Cmd F5" is read and written back as "Ctrl Shift F5".
std::string KeyCombination::ToString() const {
    std::string text;
    if (ctrl)
        text += "Ctrl ";
    if (alt)
        text += "Alt ";
    if (shift)
        text += "Shift ";
    if (key != engine::KeyCode::None)
        text += engine::KeyName(key);
    return text;
}

} // namespace qeld
