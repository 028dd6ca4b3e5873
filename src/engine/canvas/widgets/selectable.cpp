/*
 * Pointer, selection and group events set flags, CurrentState ranks these into one state, and the
 * target graphic's tint follows it. Events fade to the new tint over several updates, while
 * enabling the control or changing its graphic or colors jumps there. The state is worked out on
 * demand and not stored, so each change of a flag has to be followed by FadeToState or
 * JumpToState.
 */
#include "engine/canvas/widgets/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/time.h"

namespace qeld::engine {

void Selectable::SetInteractable(bool value) {
    if (std::exchange(interactable, value) == value)
        return;
    if (!interactable && selected)
        EventSystem::Inst()->SetSelected(nullptr);
    FadeToState();
}

bool Selectable::IsInteractable() const {
    return interactable && GroupsAllowInteraction(GetRect());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
    JumpToState();
}

void Selectable::SetColors(const StateColors& value) {
    colors = value;
    JumpToState();
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    // The order of these tests is the ranking. A press dragged off the control loses the pressed
    // look but regains it on return, since only the release ends the press.
    if (pressed && pointerInside)
        return State::Pressed;
    if (highlighted)
        return State::Highlighted;
    return selected && !selectedByTouch ? State::Selected : State::Normal;
}

void Selectable::Select() {
    EventSystem::Inst()->SetSelected(&Owner());
}

void Selectable::OnPointerEnter(PointerEvent& event) {
    pointerInside = true;
    highlighted = event.kind != PointerKind::Touch;
    FadeToState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    pointerInside = false;
    highlighted = false;
    FadeToState();
}

void Selectable::OnPointerDown(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    pressed = true;
    pointerInside = true;
    // Pressing the control that is already selected sends no new selection, so the press says how it was
    // chosen last.
    selectedByTouch = event.kind == PointerKind::Touch;
    FadeToState();
}

void Selectable::OnPointerUp(PointerEvent& event) {
    if (!event.IsPrimary())
        return;
    pressed = false;
    FadeToState();
}

void Selectable::OnSelect(const PointerEvent* press) {
    selected = true;
    selectedByTouch = press && press->kind == PointerKind::Touch;
    FadeToState();
}

void Selectable::OnDeselect(const PointerEvent*) {
    selected = false;
    FadeToState();
}

void Selectable::OnEnable() {
    // The selection may have changed while the control was disabled and heard nothing, so it is
    // asked for.
    selected = EventSystem::Inst()->Selected() == &Owner();
    JumpToState();
}

void Selectable::OnDisable() {
    // A disabled component hears no events, so it would never learn that these ended.
    pressed = pointerInside = highlighted = selected = false;
}

void Selectable::OnGroupChanged() {
    FadeToState();
}

void Selectable::Update() {
    if (fadeSecondsLeft <= 0 || !targetGraphic)
        return;
    fadeSecondsLeft -= Time::UnscaledDeltaTime();
    // The old tint's share runs down: with 0.025 of 0.1 seconds left, a quarter of it remains. The
    // target is computed each frame, so it follows the current state.
    targetGraphic->SetTint(Lerp(StateTint(), fadeFrom, fadeSecondsLeft / colors.fadeSeconds));
}

Color Selectable::StateTint() const {
    // The order must match the State enum, whose value is the index.
    const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected,
                           colors.disabled};
    const Color tint = tints[static_cast<size_t>(CurrentState())];
    // The multiplier changes brightness only; the alpha stays that of the chosen tint.
    return (tint * colors.multiplier).WithAlpha(tint.a);
}

void Selectable::FadeToState() {
    if (!targetGraphic || colors.fadeSeconds <= 0) {
        JumpToState();
        return;
    }
    // Starting from the tint now shown lets a fade that interrupts another go on without a jump.
    fadeFrom = targetGraphic->Tint();
    fadeSecondsLeft = colors.fadeSeconds;
}

void Selectable::JumpToState() {
    // This also ends a running fade, which Update would otherwise carry on.
    fadeSecondsLeft = 0;
    if (targetGraphic)
        targetGraphic->SetTint(StateTint());
}

} // namespace qeld::engine
