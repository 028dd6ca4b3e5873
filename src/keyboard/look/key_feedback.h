// Key feedback: which profile the options choose, and the bridge to the device's key-feedback plug-in, which
// gives the key-down tick and sound itself.
#pragma once

#include "keyboard/look/keyboard_look.h"

namespace qeld {

namespace Haptics {

inline constexpr std::string_view DOWN_SOUND_FILE = "down1.wav";
inline constexpr std::string_view UP_SOUND_FILE = "up1.wav";

// Without a plug-in these do nothing.
void KeyTap();
void RepeatTap();
// The keyboard's top edge in pixels from the top of the screen, or KeyFeedbackPlugin::NO_REGION.
void ConfigureNativeTouch(float keyboardTopY, const KeyboardFeedbackSettings* feedback);

} // namespace Haptics

namespace KeyboardFeedbackOption {

// The profile of the options "Keyboard sound" and "Keyboard vibration"; none when the look has no such.
const KeyboardFeedbackSettings* Resolve(const KeyboardLook& look);

} // namespace KeyboardFeedbackOption

namespace KeyboardBacklightOption {

// Option "Keyboard backlight"; "RGB" in capitals counts as "rgb".
EKeyboardBacklight Current();

} // namespace KeyboardBacklightOption

namespace KeyboardVolumeOption {

// "Keyboard volume" times the master "volume", each clamped to [0, 1].
float Current();

} // namespace KeyboardVolumeOption

} // namespace qeld
