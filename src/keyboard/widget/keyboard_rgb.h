// Drives the backlight of one keyboard: fades it in and out, remembers the last presses as ripples, and
// lights every key each frame.
#pragma once

#include "keyboard/look/backlight_light.h"

#include <span>

namespace qeld {

class KeyboardKey;

class KeyboardRgb {
public:
    // None fades the light out.
    void SetSettings(const KeyboardBacklightSettings* settings);
    void OnKeyPressed(const KeyboardKey& key, float keyboardWidth);
    // Keys are lit in the keyboard's local space, whose width spans the keyboard.
    void Update(std::span<KeyboardKey* const> keys, engine::Vec2 keyboardSize, float keyHeight);
    bool Lit() const { return level > 0; }

private:
    const KeyboardBacklightSettings* settings = nullptr;
    // What fades out after the light was switched off.
    const KeyboardBacklightSettings* fading = nullptr;
    Ripples ripples{};
    int nextRipple = 0;
    float level = 0;
};

} // namespace qeld
