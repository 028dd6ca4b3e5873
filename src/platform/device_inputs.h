#pragma once

namespace qeld::DeviceInputs {

// What the player can use on this device now, as the settings and the touch selection ask it. Off a phone or
// tablet everything counts as there; on one a keyboard or mouse may come and go while the game runs.
bool HasKeyboard();
bool HasMouse();
bool HasVibration();
// Whether a key press of the game's own keyboard can buzz.
bool HasKeyVibration();

} // namespace qeld::DeviceInputs
