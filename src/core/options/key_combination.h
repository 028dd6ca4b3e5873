#pragma once

#include "engine/base/key_code.h"

#include <optional>
#include <string>
#include <string_view>

namespace qeld {

// The value of a key binding. The empty combination is never pressed.
// GameInput::IsKeyPressed tells whether one is.
struct KeyCombination {
    engine::KeyCode key = engine::KeyCode::None;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;

    // Reads "Ctrl Shift F5": the last word names the key, and "Cmd" counts as "Ctrl".
    static std::optional<KeyCombination> TryParse(std::string_view text);

    std::string ToString() const;

    bool operator==(const KeyCombination&) const = default;
};

} // namespace qeld
