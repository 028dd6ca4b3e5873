#pragma once

#include "core/options/key_combination.h"

#include <functional>
#include <optional>
#include <string>

namespace qeld {

// Takes a key combination from the keys that the player presses, one frame at a time.
//
// Modifiers only add up while a capture runs, so one let go before the key still counts. The combination
// is taken once everything is let go; a modifier pressed and let go alone starts again.
class KeyCapture {
public:
    static constexpr std::string_view PROMPT = "<Enter Key>";

    struct Keys {
        std::function<bool(engine::KeyCode)> held;
        std::function<bool(engine::KeyCode)> wentDown;
    };

    struct Result {
        // What the caps show meanwhile.
        std::string prompt;
        // Set on the frame that the capture completes.
        std::optional<KeyCombination> taken;
    };

    explicit KeyCapture(bool canBeMouseButton) : canBeMouseButton(canBeMouseButton) {}

    Result Listen(const Keys& keys);

private:
    bool canBeMouseButton;
    KeyCombination entering;
};

} // namespace qeld
