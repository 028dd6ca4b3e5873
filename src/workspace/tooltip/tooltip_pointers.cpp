/*
 * Turns the state of the fingers or the mouse into calls on the tooltip. Update picks one handler,
 * which deals with press, release and long press first and then with hovering, which it skips
 * while a tooltip stays. What a press began is remembered until its release or the next press,
 * since a toggle is decided only on release. The target that a press has cancelled is kept in the
 * tooltip itself, where both handlers read and clear it.
 */
#include "workspace/tooltip/tooltip_pointers.h"

#include "engine/canvas/events/event_system.h"
#include "engine/scene/time.h"
#include "ui/input/game_input.h"
#include "ui/input/input_module.h"
#include "ui/input/touch_controller.h"
#include "workspace/tooltip/tooltip.h"

namespace qeld {
namespace {

using engine::EventSystem;
using engine::Time;

constexpr int LEFT_BUTTON = 0;
constexpr int RIGHT_BUTTON = 1;
constexpr double LONG_PRESS_SECONDS = 0.5;

// Holds a flag up for as long as it lives.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag(flag) { flag = true; }
    RaisedFlag(const RaisedFlag&) = delete;
    // Also runs on the early return in HandleTouch, so ByTouch does not go on reporting a finger
    // afterwards.
    ~RaisedFlag() { flag = false; }

private:
    bool& flag;
};

TooltipAccessor UnderMouse() {
    return TooltipAccessor::At(GameInput::PointerPosition());
}

} // namespace

void TooltipPointers::Update() {
    if (CustomStandaloneInputModule::UsesTouch())
        HandleTouch(*TouchController::Inst());
    else
        HandleMouse();
}

bool TooltipPointers::PressLeavesOpen(const TooltipAccessor& pressed) const {
    // Null when the press hit no target; `pressKeepsOpen` is optional and is asked only about a
    // real object.
    const engine::Object* object = pressed.Target();
    return tooltip.IsInsideTooltip(object) ||
           (object && tooltip.pressKeepsOpen && tooltip.pressKeepsOpen(*object));
}

bool TooltipPointers::StaysOn(const TooltipAccessor& target) const {
    return tooltip.Stays() && tooltip.CurrentTarget() == target.Target();
}

void TooltipPointers::HandleTouch(const GestureRecognizer& touch) {
    const RaisedFlag handling(handlingTouch);
    // Looks again at each call, because the steps below may open or close a tooltip under the
    // finger.
    const auto touched = [&] { return TooltipAccessor::At(touch.ScreenPosition()); };

    if (touch.TouchStart()) {
        touchBeganFrame = Time::FrameCount();
        touchPress = {};
    }
    // This is for a hover tooltip that no finger opened; one that follows the finger is left to
    // HoverByTouch.
    if (touch.ActiveTouchCount() > 0 && tooltip.CurrentTarget() && !touchHoverActive)
        tooltip.CancelHoverTooltipOnPress(touched().Target());
    // A press that is used up ends the frame's work here, so it does not also start a hover.
    if (touch.PressDown() && !BeginTouchPress(touched()))
        return;
    if (touch.PressUp() || touch.LongPressUp())
        EndTouchPress(touched());
    // The exchange lets this happen once per press; resetting `touchPress` arms it again.
    if (touch.LongPressActive() && !std::exchange(touchPress.longPressDone, true))
        tooltip.KeepDocumentationOnLongPress(touched().Target());
    if (!tooltip.Stays())
        HoverByTouch(touch);
}

bool TooltipPointers::BeginTouchPress(const TooltipAccessor& pressed) {
    if (PressLeavesOpen(pressed))
        return false;

    const TouchTriggerMode mode = pressed.GetTouchTriggerMode();
    if (mode == TouchTriggerMode::TapToConfirm) {
        if (!StaysOn(pressed))
            tooltip.ShowTapTooltip(*pressed.Target());
        return false;
    }
    touchPress.beganOnTapToggle = mode == TouchTriggerMode::TapToToggle;
    // Must be read before the dismissal below, which changes what StaysOn looks at. A tap on a
    // target whose tooltip stays closes it on press, and the release then finds the same target
    // here and leaves it closed. The next tap finds null and opens it.
    touchPress.dismissedTarget = StaysOn(pressed) ? pressed.Target() : nullptr;
    if (tooltip.Stays())
        tooltip.DismissTooltip();
    return !touchPress.beganOnTapToggle;
}

void TooltipPointers::EndTouchPress(const TooltipAccessor& released) {
    if (touchPress.beganOnTapToggle && released.GetTouchTriggerMode() == TouchTriggerMode::TapToToggle &&
        !tooltip.IsInsideTooltip(released.Target()) && released.Target() != touchPress.dismissedTarget)
        tooltip.ShowTapTooltip(*released.Target());
    touchPress = {};
}

void TooltipPointers::HoverByTouch(const GestureRecognizer& touch) {
    if (touch.ActiveTouchCount() == 0) {
        if (touchHoverActive)
            tooltip.DismissTooltip();
        return;
    }
    auto hovered = TooltipAccessor::OfHit(EventSystem::Inst()->HoveredObject(touch.PrimaryTouchId()));
    // A finger that slides onto the card still counts as being on the target, or the card would
    // end its own hover.
    if (touchHoverActive && tooltip.IsInsideTooltip(hovered.Target()))
        hovered = tooltip.target;
    if (hovered.GetTouchTriggerMode() != TouchTriggerMode::Default)
        hovered = {};
    // Empty space does not lift the cancellation here, only another target that can be hovered;
    // with the mouse, leaving the target is enough.
    if (hovered.Target() && hovered.Target() != tooltip.pressCancelledTarget)
        tooltip.pressCancelledTarget = nullptr;
    tooltip.UpdateHoverTarget(hovered);
    touchHoverActive = hovered.Target() != nullptr;
}

void TooltipPointers::HandleMouse() {
    if (GameInput::GetMouseButtonDown(LEFT_BUTTON))
        BeginMousePress();
    if (GameInput::GetMouseButtonUp(LEFT_BUTTON))
        EndMousePress();

    // A press at 10.0 s counts as long from the first update at 10.5 s or later that finds the
    // pointer near its start. Only the present distance matters, not the path taken.
    const bool heldLong = GameInput::GetMouseButton(LEFT_BUTTON) && MouseStayedPut() &&
                          Time::UnscaledNow() - mousePress.time >= LONG_PRESS_SECONDS;
    if (heldLong && !std::exchange(mousePress.longPressDone, true))
        tooltip.KeepDocumentationOnLongPress(UnderMouse().Target());

    if (!tooltip.Stays())
        HoverByMouse();
    if (tooltip.ShowsDocs() && GameInput::GetMouseButtonDown(RIGHT_BUTTON))
        tooltip.OpenDocs();
}

void TooltipPointers::BeginMousePress() {
    // Replaces the whole record, which also clears the toggle target and `longPressDone` of the
    // press before.
    mousePress = {.position = GameInput::PointerPosition(), .time = Time::UnscaledNow()};
    const TooltipAccessor pressed = UnderMouse();
    if (PressLeavesOpen(pressed))
        return;
    tooltip.CancelHoverTooltipOnPress(pressed.Target());
    // A toggle target leaves any staying tooltip alone for now, because EndMousePress must still
    // see whether it stays on this target to choose between closing and opening.
    if (pressed.GetMouseTriggerMode() == TouchTriggerMode::TapToToggle)
        mousePress.toggleTarget = pressed.Target();
    else if (tooltip.Stays())
        tooltip.DismissTooltip();
}

void TooltipPointers::EndMousePress() {
    engine::Object* pressed = std::exchange(mousePress.toggleTarget, nullptr);
    // It is a click only if the pointer is still within the drag threshold and over the object
    // that it pressed.
    if (!pressed || !MouseStayedPut() || UnderMouse().Target() != pressed)
        return;
    if (StaysOn(TooltipAccessor(pressed))) {
        tooltip.DismissTooltip();
        // Closed by the click, so it does not come back as a hover tooltip under the resting pointer.
        tooltip.pressCancelledTarget = pressed;
    } else
        tooltip.ShowTapTooltip(*pressed);
}

bool TooltipPointers::MouseStayedPut() const {
    return glm::distance(GameInput::PointerPosition(), mousePress.position) <=
           EventSystem::Inst()->dragThreshold;
}

void TooltipPointers::HoverByMouse() {
    TooltipAccessor hovered(tooltip.HoveredObject());
    // A click-toggled target shows its tooltip on hover too, as every other one does; the click then
    // makes it stay, with its buttons.
    const TouchTriggerMode mode = hovered.GetMouseTriggerMode();
    if (mode != TouchTriggerMode::Default && mode != TouchTriggerMode::TapToToggle)
        hovered = {};
    if (hovered.Target() != tooltip.pressCancelledTarget)
        tooltip.pressCancelledTarget = nullptr;
    // Over nothing, it is the farm that ends the farm's tooltip.
    if (hovered.Target() || !tooltip.IsImmediateTooltip())
        tooltip.UpdateHoverTarget(hovered);
}

} // namespace qeld
