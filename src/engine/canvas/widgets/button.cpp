/*
 * Turns primary clicks on interactable controls into events: a button raises one per click, a
 * toggle flips its state, enables or disables its checkmark to match and reports the new state.
 */
#include "engine/canvas/widgets/button.h"

namespace qeld::engine {

void Button::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary() && IsInteractable())
        clicked.Raise();
}

void Toggle::SetOn(bool value) {
    // Setting the value it already has raises nothing, so a listener may write the state back
    // without looping.
    if (value == on)
        return;
    SetOnWithoutNotice(value);
    changed.Raise(on);
}

void Toggle::SetOnWithoutNotice(bool value) {
    on = value;
    if (checkmark)
        checkmark->SetEnabled(on);
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark = graphic;
    SetOnWithoutNotice(on);
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary() && IsInteractable())
        SetOn(!on);
}

} // namespace qeld::engine
