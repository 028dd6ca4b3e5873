// What the game's screens tell its keyboard for one run: which keys a tutorial step lets act, and where to
// find text that is selected outside any editing target. The run keeps one, and the wiring hands it to the
// keyboard's host, the tutorial and the touch selection; a keyboard without one (the settings preview) lets
// every key act.
#pragma once

#include "keyboard/layout/keyboard_keys.h"

#include <functional>
#include <optional>
#include <string>

namespace qeld {

class KeyboardState {
public:
    using KeyFilter = std::function<bool(EKeyboardKey)>;

    // None lets every key act. It is set whole, since two functions cannot be compared: each setting counts.
    void SetKeyFilter(KeyFilter filter) {
        keyFilter = std::move(filter);
        ++keyFilterSerial;
    }
    const KeyFilter& Filter() const { return keyFilter; }
    int FilterSerial() const { return keyFilterSerial; }

    // Something over the keyboard, such as a tutorial's dim, takes every touch of its keys, so each key draws
    // as taking none, Shift too. What a key does when it is reached is still the filter's to say.
    void SetKeysCovered(bool covered) {
        if (covered != keysCovered)
            ++keyFilterSerial;
        keysCovered = covered;
    }
    bool KeysCovered() const { return keysCovered; }

    // Text selected outside any editing target, such as in a pinned card; none or empty when there is none.
    std::function<std::u16string()> selectionElsewhere;
    std::optional<std::u16string> SelectedElsewhere() const {
        if (!selectionElsewhere)
            return std::nullopt;
        std::u16string text = selectionElsewhere();
        return text.empty() ? std::nullopt : std::optional(std::move(text));
    }

private:
    KeyFilter keyFilter;
    int keyFilterSerial = 0;
    bool keysCovered = false;
};

} // namespace qeld
