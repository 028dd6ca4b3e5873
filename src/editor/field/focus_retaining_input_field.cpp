/*
 * Skips the base class's reaction to losing the selection when the press landed in a registered
 * object or below one, so editing goes on. The event system has lost its selection all the same,
 * so a task selects the node again a frame later, unless the field is no longer focused or
 * something else was selected by then.
 */
#include "editor/field/focus_retaining_input_field.h"

#include "engine/canvas/events/event_system.h"

namespace qeld {

using namespace engine;

void FocusRetainingInputField::KeepFocusOnPressesIn(std::vector<Ref<Object>> roots) {
    keepsFocus = std::move(roots);
}

bool FocusRetainingInputField::KeepsFocus(const Object* pressed) const {
    // Climbs from the pressed object to its root; a null object gives false.
    for (const Object* object = pressed; object; object = object->Parent()) {
        if (std::ranges::any_of(keepsFocus, [&](const Ref<Object>& root) { return root.Get() == object; }))
            return true;
    }
    return false;
}

void FocusRetainingInputField::EndEditing() {
    DeactivateInputField();
}

void FocusRetainingInputField::OnDeselect(const PointerEvent* press) {
    if (IsFocused() && press && KeepsFocus(press->hit.Get())) {
        // An inactive field stays in its editing state but starts no task.
        if (IsActiveAndEnabled())
            SelectAgainNextFrame();
        return;
    }
    CodeInputField::OnDeselect(press);
}

// The press that took the selection away is over by then; whatever it selected keeps it.
Task<> FocusRetainingInputField::SelectAgainNextFrame() {
    co_await NextFrame();
    EventSystem* events = EventSystem::Inst();
    if (IsFocused() && events && !events->Selected())
        events->SetSelected(&Owner());
}

FocusRetainingInputField& AddFocusRetainingInputField(Node node, const FieldLook& look) {
    const FieldParts parts = AddFieldParts(node, look);
    return node.Add<FocusRetainingInputField>(parts.label, parts.viewport);
}

} // namespace qeld
