/*
 * Answers questions about keys, buttons and pointers by asking the engine's input object on each
 * call and storing nothing between calls. Mouse buttons are turned into key codes and then share
 * the rules for keys. The pointer queries first check which pointer device was used last, then
 * read either the first touch or the left mouse button. The wheel signs are looked up in the
 * options each time.
 */
#include "ui/input/game_input.h"

#include "core/options/option_holder.h"
#include "engine/input/input.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"

namespace qeld {
namespace {

using namespace engine;

constexpr int MOUSE_BUTTONS = 5;

// Relies on the mouse codes following one another from Mouse0: button 2 gives Mouse0 + 2. Buttons
// such as -1 or 5 give None, which the callers answer with false.
KeyCode CodeOfButton(int button) {
    const bool exists = button >= 0 && button < MOUSE_BUTTONS;
    return exists ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button) : KeyCode::None;
}

bool PointsByTouch() {
    return Input::Inst()->LastPointerDevice() == PointerDevice::Touch;
}

const Touch* FirstTouch() {
    const std::span<const Touch> touches = Input::Inst()->Touches();
    return touches.empty() ? nullptr : &touches.front();
}

float WheelSign(std::string_view optionName) {
    // Any text other than exactly "inverted" counts as the normal direction.
    return OptionHolder::GetString(optionName) == "inverted" ? -1 : 1;
}

} // namespace

bool GameInput::GetKey(KeyCode key) {
    return key != KeyCode::None && Input::Inst()->IsHeld(key);
}

bool GameInput::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && Input::Inst()->WentDown(key);
}

bool GameInput::AnyKeyboardKeyDown() {
    return Input::Inst()->AnyKeyboardKeyWentDown();
}

bool GameInput::AnyKeyOrMouseButtonDown() {
    return Input::Inst()->AnyKeyOrButtonWentDown();
}

bool GameInput::IsKeyPressed(const KeyCombination& combination, bool pressedRightThisFrame) {
    const KeyModifiers wanted{
        .shift = combination.shift, .control = combination.ctrl, .alt = combination.alt};
    // A combination without a key never matches, even with the right modifiers held, because both
    // key queries refuse None.
    return (pressedRightThisFrame ? GetKeyDown(combination.key) : GetKey(combination.key)) &&
           Input::Inst()->Modifiers() == wanted;
}

bool GameInput::GetMouseButton(int button) {
    return GetKey(CodeOfButton(button));
}

bool GameInput::GetMouseButtonDown(int button) {
    return GetKeyDown(CodeOfButton(button));
}

bool GameInput::GetMouseButtonUp(int button) {
    // There is no key query for releases to refuse None, so the test stands here.
    return CodeOfButton(button) != KeyCode::None && Input::Inst()->WentUp(CodeOfButton(button));
}

Vec2 GameInput::MousePosition() {
    // Off the screen a mouse reads as (-1, -1), which is how callers know.
    const bool everMoved =
        Input::Inst()->HasMouse() || Input::Inst()->LastPointerDevice() == PointerDevice::Mouse;
    return everMoved ? Input::Inst()->MousePosition() : Vec2(0);
}

float GameInput::ScrollDetentsY() {
    return Input::Inst()->WheelNotches().y;
}

Vec2 GameInput::PointerPosition() {
    if (!PointsByTouch())
        return MousePosition();
    // Touch can still be the last device when no finger is listed; the controller then supplies
    // the last single-finger position.
    if (const Touch* touch = FirstTouch())
        return touch->position;
    return TouchController::Inst() ? TouchController::Inst()->ScreenPosition() : Vec2(0);
}

bool GameInput::PrimaryPointerDown() {
    return PointsByTouch() ? FirstTouch() && FirstTouch()->phase == TouchPhase::Began : GetMouseButtonDown(0);
}

bool GameInput::PrimaryPointerUp() {
    return PointsByTouch() ? FirstTouch() && !FirstTouch()->IsDown() : GetMouseButtonUp(0);
}

bool GameInput::PrimaryPointerPressed() {
    return PointsByTouch() ? FirstTouch() && FirstTouch()->IsDown() : GetMouseButton(0);
}

Vec2 GameInput::PointerScreenPosition() {
    // The controller is preferred even while fingers are down. It takes a new position only from
    // frames with one touch, so a pinch does not move the result.
    const bool byTouch = CustomStandaloneInputModule::UsesTouch() && TouchController::Inst();
    return byTouch ? TouchController::Inst()->ScreenPosition() : PointerPosition();
}

float WheelDirection::ScrollSign() {
    return WheelSign("scroll direction");
}

float WheelDirection::ZoomSign() {
    return WheelSign("zoom direction");
}

} // namespace qeld
