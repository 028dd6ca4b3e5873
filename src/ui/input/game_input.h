#pragma once

#include "core/options/key_combination.h"
#include "engine/base/math/math.h"

// The one place through which the game reads keys, buttons and pointers. Positions are screen pixels from
// the bottom left. A missing device, or a code that names no key, reads as zero and false.
namespace qeld::GameInput {

// The mouse buttons count as keys too.
bool GetKey(engine::KeyCode key);
bool GetKeyDown(engine::KeyCode key);
bool AnyKeyboardKeyDown();
bool AnyKeyOrMouseButtonDown();

// The modifiers must match exactly: one more held prevents a match.
bool IsKeyPressed(const KeyCombination& combination, bool pressedRightThisFrame);

// 0 is the left button, then right, middle, back and forward.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
engine::Vec2 MousePosition();
float ScrollDetentsY();

// The mouse or the first finger, whichever was used last.
engine::Vec2 PointerPosition();
bool PrimaryPointerDown();
bool PrimaryPointerUp();
bool PrimaryPointerPressed();

// After a touch this stays where the single finger last was.
engine::Vec2 PointerScreenPosition();

} // namespace qeld::GameInput

// 1, or -1 when the player has inverted the wheel for that use.
namespace qeld::WheelDirection {

float ScrollSign();
float ZoomSign();

} // namespace qeld::WheelDirection
