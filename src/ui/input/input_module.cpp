/*
 * Checks the input in every update and remembers the kind used last, which the static queries read
 * through the instance in force. Update notes at most one kind per frame, trying touch, then
 * keyboard, then mouse. Note stores it with the time and raises the event only when the kind
 * changes.
 */
#include "ui/input/input_module.h"

#include "engine/base/in_force.h"
#include "engine/canvas/events/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "ui/input/game_input.h"

namespace qeld {

using namespace engine;

namespace {

InForce<CustomStandaloneInputModule> inForce;

} // namespace

CustomStandaloneInputModule::CustomStandaloneInputModule() {
    inForce.Enter(this);
}

CustomStandaloneInputModule::~CustomStandaloneInputModule() {
    inForce.Leave(this);
}

InputSource CustomStandaloneInputModule::LastPointerInput() {
    const CustomStandaloneInputModule* module = inForce.Get();
    return module ? module->lastPointerInput : InputSource::Keyboard;
}

InputSource CustomStandaloneInputModule::LastInput() {
    const CustomStandaloneInputModule* module = inForce.Get();
    return module ? module->lastInput : InputSource::Keyboard;
}

double CustomStandaloneInputModule::LastInputTime() {
    const CustomStandaloneInputModule* module = inForce.Get();
    return module ? module->lastInputTime : 0;
}

void CustomStandaloneInputModule::Update() {
    // The absolute value drops the sign set by the last update; without it an inverted wheel would
    // change direction every frame.
    EventSystem::Inst()->wheelScale =
        std::abs(EventSystem::Inst()->wheelScale) * WheelDirection::ScrollSign();

    const Input& input = *Input::Inst();
    // The exchange stores the new position and returns the old one. It runs in every frame, so the
    // next comparison spans a single update.
    const bool mouseMoved = std::exchange(lastMousePosition, input.MousePosition()) != input.MousePosition();
    const bool clicked =
        input.WentDown(KeyCode::Mouse0) || input.WentDown(KeyCode::Mouse1) || input.WentDown(KeyCode::Mouse2);
    // While a finger is down, mouse movement and clicks in the same frame are not noted.
    if (std::ranges::any_of(input.Touches(), &Touch::IsDown))
        Note(InputSource::Touch);
    else if (GameInput::AnyKeyboardKeyDown())
        Note(InputSource::Keyboard);
    else if ((mouseMoved && input.HasMouse()) || clicked || GameInput::ScrollDetentsY() != 0)
        Note(InputSource::Mouse);
}

void CustomStandaloneInputModule::Note(InputSource source) {
    lastInputTime = Time::UnscaledNow();
    if (source != InputSource::Keyboard)
        lastPointerInput = source;
    // Both fields are already new when the handlers run. A key pressed after mouse use raises the
    // event with Mouse, since the keyboard leaves the pointer kind alone.
    if (std::exchange(lastInput, source) != source)
        OnInputSourceChanged.Raise(lastPointerInput);
}

void CustomStandaloneInputModule::WithholdClickFromPressOn(const Object& target) {
    for (PointerEvent* press : EventSystem::Inst()->PointerEvents()) {
        if (press->clickTarget && target.IsInside(*press->clickTarget))
            press->eligibleForClick = false;
    }
}

} // namespace qeld
