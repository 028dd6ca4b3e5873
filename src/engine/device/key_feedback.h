// The key-feedback plug-in that the app carries on a phone. The game tells it where its keyboard is and how
// keys should sound and vibrate; from then on the device answers every touch below that top edge at once,
// with no frame between the finger and the tick. The game asks for the ticks that no touch makes itself
// (a long press, a repeat, a step of a swipe) by Tap and RepeatTap.
//
// The host plays the touches' sounds and raises the device's vibrations, as the plug-in would.
#pragma once

#include "engine/base/event.h"

#include <limits>
#include <optional>
#include <string>

namespace qeld::engine {

class KeyFeedbackPlugin {
public:
    // No keyboard on the screen.
    static constexpr float NO_REGION = std::numeric_limits<float>::max();
    // The system's effects that a key tick and a repeat tick stand for.
    static constexpr int KEY_TICK_EFFECT = 1;
    static constexpr int REPEAT_TICK_EFFECT = 2;

    struct Sound {
        std::string downFile;
        std::string upFile;
        float volume = 1;
        bool systemClick = false;
    };

    // Pixels from the top of the screen to the keyboard's top edge.
    void Install(float regionTop);
    void SetRegion(float regionTop);
    void SetHapticsEnabled(bool enabled) { hapticsEnabled = enabled; }
    void EnableSound(Sound value) { sound = std::move(value); }
    void DisableSound() { sound.reset(); }
    void Tap() { tapped.Raise(KEY_TICK_EFFECT); }
    void RepeatTap() { tapped.Raise(REPEAT_TICK_EFFECT); }

    bool IsInstalled() const { return installed; }
    float RegionTop() const { return regionTop; }
    bool HapticsEnabled() const { return hapticsEnabled; }
    const std::optional<Sound>& KeySound() const { return sound; }

    // With the effect; the device turns each into a vibration.
    Event<int> tapped;

private:
    bool installed = false;
    float regionTop = NO_REGION;
    bool hapticsEnabled = false;
    std::optional<Sound> sound;
};

} // namespace qeld::engine
