/*
 * Checks in each update whether the field is focused while a custom keyboard is active, and turns
 * to the keyboard host only when the answer changes.
 */
#include "editor/field/keyboard_field_binder.h"

#include "editor/field/code_input_field.h"
#include "workspace/window/keyboard_host.h"

namespace qeld {

void KeyboardFieldBinder::Update() {
    SetBound(target.Field().IsFocused() && IKeyboardHost::CustomActive());
}

void KeyboardFieldBinder::SetBound(bool value) {
    IKeyboardHost* host = IKeyboardHost::Inst();
    if (std::exchange(bound, value) == value || !host)
        return;
    if (bound)
        host->SetActiveTarget(target);
    else
        host->ClearActiveTarget(target);
}

} // namespace qeld
