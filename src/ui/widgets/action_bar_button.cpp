/*
 * Runs the press, hover and repeat states of the button and tints its graphic to match. The
 * pointer handlers set the flags, and ApplyColor then paints what CurrentColor picks, where
 * pressed wins over hovered. With pressFollowedByGroup set, the handlers change nothing
 * themselves.
 */
#include "ui/widgets/action_bar_button.h"

#include "engine/canvas/draw/graphic.h"
#include "engine/scene/time.h"

namespace qeld {

void ActionBarButton::OnCreated() {
    if (!targetGraphic)
        targetGraphic = Owner().Get<engine::Graphic>();
    ApplyColor();
}

void ActionBarButton::ShowPressed(bool shown) {
    pressed = shown;
    ApplyColor();
}

void ActionBarButton::ShowHovered(bool shown, const engine::Color& wash) {
    hoverColor = wash;
    hovered = shown;
    ApplyColor();
}

void ActionBarButton::SetColors(const engine::Color& normal, const engine::Color& pressedLook) {
    normalColor = normal;
    pressedColor = pressedLook;
    ApplyColor();
}

engine::Color ActionBarButton::CurrentColor() const {
    return pressed ? pressedColor : hovered ? hoverColor : normalColor;
}

void ActionBarButton::ApplyColor() {
    if (targetGraphic)
        targetGraphic->SetColor(CurrentColor());
}

void ActionBarButton::OnPointerDown(engine::PointerEvent& event) {
    if (pressFollowedByGroup) {
        groupPressDown.Raise(event);
        return;
    }
    ShowPressed(true);
    // A press at 10.0 s fires now and next at about 10.4 s. OnPointerClick skips such buttons, or
    // lifting the finger would fire once more.
    if (repeatOnHold) {
        nextRepeatTime = engine::Time::UnscaledNow() + repeatInitialDelay;
        Fire();
    }
}

void ActionBarButton::OnPointerUp(engine::PointerEvent& event) {
    if (pressFollowedByGroup) {
        groupPressUp.Raise(event);
        return;
    }
    ShowPressed(false);
}

// Clearing the pressed state also stops the repeats, since Update needs it.
void ActionBarButton::OnPointerExit(engine::PointerEvent&) {
    if (!pressFollowedByGroup && pressed)
        ShowPressed(false);
}

void ActionBarButton::OnPointerClick(engine::PointerEvent&) {
    if (!pressFollowedByGroup && !repeatOnHold)
        Fire();
}

void ActionBarButton::Update() {
    if (pressFollowedByGroup || !pressed || !repeatOnHold || engine::Time::UnscaledNow() < nextRepeatTime)
        return;
    // Counted from now and not from the missed time, so a slow frame causes one repeat and no
    // burst.
    nextRepeatTime = engine::Time::UnscaledNow() + repeatInterval;
    Fire();
}

void ActionBarButton::OnDisable() {
    pressed = hovered = false;
    ApplyColor();
}

} // namespace qeld
