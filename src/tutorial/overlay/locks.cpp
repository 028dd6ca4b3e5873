/*
 * Keeps listed controls switched off and remembers, for each, the state it had when it was first
 * listed. Sync first gives back the controls that left the list, then records and switches off
 * those on it, so an empty list restores just as ReleaseAll does. Reading and writing prefer the
 * same widget, so a saved state returns to the one it came from.
 */
#include "tutorial/overlay/locks.h"

#include "engine/canvas/widgets/selectable.h"
#include "ui/widgets/colored_button.h"

#include <algorithm>

namespace qeld {

bool Locks::IsInteractable(const engine::RectTransform& control) {
    if (const ColoredButton* button = control.Owner().Get<ColoredButton>())
        return button->Interactable();
    if (const engine::Selectable* selectable = control.Owner().Get<engine::Selectable>())
        return selectable->Interactable();
    return false;
}

void Locks::SetInteractable(engine::RectTransform& control, bool interactable) {
    if (ColoredButton* button = control.Owner().Get<ColoredButton>()) {
        // Sync repeats this every frame, so the setter runs only on a real change.
        if (button->Interactable() != interactable)
            button->SetInteractable(interactable);
    } else if (engine::Selectable* selectable = control.Owner().Get<engine::Selectable>()) {
        if (selectable->Interactable() != interactable)
            selectable->SetInteractable(interactable);
    }
}

void Locks::Sync(const UiList& lockedTargets) {
    _desiredLocks.clear();
    for (const UiRef& entry : lockedTargets) {
        if (entry)
            _desiredLocks.push_back(entry);
    }
    const auto desired = [&](const engine::RectTransform* control) {
        return std::ranges::any_of(_desiredLocks, [&](const UiRef& entry) { return entry.Get() == control; });
    };
    // One destroyed while locked is forgotten without restoring.
    std::erase_if(_locks, [&](const Lock& lock) {
        engine::RectTransform* control = lock.Control;
        if (control && desired(control))
            return false;
        if (control)
            SetInteractable(*control, lock.WasInteractable);
        return true;
    });
    for (const UiRef& entry : _desiredLocks) {
        // The state is read only for a control without a record, before it is turned off. A second
        // reading would find the false set here and lose the state to give back. A target listed
        // twice still gets one record.
        const bool known =
            std::ranges::any_of(_locks, [&](const Lock& lock) { return lock.Control == entry; });
        if (!known)
            _locks.push_back({entry, IsInteractable(*entry)});
        SetInteractable(*entry, false);
    }
}

void Locks::ReleaseAll() {
    for (const Lock& lock : _locks) {
        if (engine::RectTransform* control = lock.Control)
            SetInteractable(*control, lock.WasInteractable);
    }
    _locks.clear();
}

} // namespace qeld
