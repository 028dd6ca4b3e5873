/*
 * Replays lists of focus events through the transition function and compares the state each list
 * ends in, so a state is reached only by events that lead there.
 */
#include "editor/field/field_focus.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace qeld {
namespace {

using enum FieldFocus;

// Starts from Idle, so a case about a kept selection has to begin with StartEditing and
// EndEditing.
FieldFocus After(std::initializer_list<FocusEvent> events) {
    FieldFocus focus = Idle;
    for (const FocusEvent event : events)
        focus = NextFocus(focus, event);
    return focus;
}

TEST(FieldFocus, APressOnAKeptSelectionKeepsItUntilEditingStartsOrThePressIsDropped) {
    using enum FocusEvent;
    // A pending press and a kept selection are independent: dropping one leaves the other.
    // EndEditing without editing keeps no selection.
    const struct {
        std::initializer_list<FocusEvent> events;
        FieldFocus expected;
    } CASES[]{
        {{Activate}, ActivationPending},
        {{Activate, DropActivation}, Idle},
        {{Activate, StartEditing, Activate}, Editing},
        {{StartEditing, EndEditing}, SelectionKept},
        {{StartEditing, EndEditing, ReleaseSelection}, Idle},
        {{StartEditing, EndEditing, Activate}, ActivationPendingOverKeptSelection},
        {{StartEditing, EndEditing, Activate, DropActivation}, SelectionKept},
        {{StartEditing, EndEditing, Activate, ReleaseSelection}, ActivationPending},
        {{StartEditing, EndEditing, Activate, StartEditing}, Editing},
        {{EndEditing, ReleaseSelection}, Idle},
    };
    for (const auto& [events, expected] : CASES)
        EXPECT_EQ(After(events), expected) << events.size() << " events";
}

} // namespace
} // namespace qeld
