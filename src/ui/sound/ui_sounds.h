#pragma once

#include "core/sound_effect_type.h"

namespace qeld {

// The sounds of taps and presses. They have no place in the world, and are silent until the
// AudioEventManager has started.
class UISounds {
public:
    static void Play(SoundEffectType effect);
    static void Hover();

    // The sound and the vibration of a button.
    static void Press();

    // The vibration alone.
    static void PressTap();
};

// The vibrations of the interface. The player's option "vibration" decides which of them are felt.
class UIHaptics {
public:
    static void ButtonPress();
    static void HeldPressTooltip();
    static void TapTooltip();
    static void CodeLongPress();
};

} // namespace qeld
