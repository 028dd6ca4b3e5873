/*
 * Refills the step's target lists from its finders and clears what a step showed when it ends.
 */
#include "tutorial/step/step_state.h"

#include "engine/canvas/rect_transform.h"

namespace qeld {

void StepState::Evaluate() {
    Fill(_interactive, Focus.Interactive);
    Fill(_visible, Focus.Visible);
    Fill(_framed, Focus.Framed);
    Fill(_looked, Focus.Looked);
    Fill(_locked, Focus.Locked);
    Fill(_keptClear, KeepsClear);
    Fill(_keptClearWhereRoom, KeepsClearWhereRoom);
    // Without a finder the last frame's gesture is dropped.
    Gesture = Focus.Gesture ? Focus.Gesture() : std::nullopt;
}

void StepState::Reset() {
    // The lists filled from these two finders keep their entries until the next Evaluate.
    KeepsClear = {};
    KeepsClearWhereRoom = {};
    AvoidsCodeOf = nullptr;
    TapToContinue = false;
    Choices.clear();
    BubbleVisible = false;
}

void StepState::Fill(UiList& into, const TargetFinder& targets) {
    into.clear();
    if (targets)
        targets(into);
}

} // namespace qeld
