// Where a field stands between being edited and not: one state, and what each event makes of it.
#pragma once

namespace qeld {

enum class FieldFocus {
    Idle,
    // Editing starts after this frame's updates.
    ActivationPending,
    Editing,
    // Editing has ended, and its selection still shows until it is released.
    SelectionKept,
    // Both of the last two: a press on a field whose selection is kept.
    ActivationPendingOverKeptSelection,
};

enum class FocusEvent { Activate, DropActivation, StartEditing, EndEditing, ReleaseSelection };

constexpr FieldFocus NextFocus(FieldFocus now, FocusEvent event) {
    using enum FieldFocus;
    switch (event) {
    case FocusEvent::Activate:
        return now == Idle            ? ActivationPending
               : now == SelectionKept ? ActivationPendingOverKeptSelection
                                      : now;
    case FocusEvent::DropActivation:
        return now == ActivationPending                    ? Idle
               : now == ActivationPendingOverKeptSelection ? SelectionKept
                                                           : now;
    case FocusEvent::StartEditing: return Editing;
    case FocusEvent::EndEditing: return now == Editing ? SelectionKept : now;
    case FocusEvent::ReleaseSelection:
        return now == SelectionKept                        ? Idle
               : now == ActivationPendingOverKeptSelection ? ActivationPending
                                                           : now;
    }
    return now;
}

constexpr bool IsActivationPending(FieldFocus focus) {
    return focus == FieldFocus::ActivationPending || focus == FieldFocus::ActivationPendingOverKeptSelection;
}

constexpr bool KeepsSelection(FieldFocus focus) {
    return focus == FieldFocus::SelectionKept || focus == FieldFocus::ActivationPendingOverKeptSelection;
}

} // namespace qeld
