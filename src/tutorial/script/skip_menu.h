// The question that the bubble's skip label opens: skip this part, skip the whole tutorial, or go on.
//
// It stands in for whatever the bubble showed, and "go on" puts that back exactly, the choices' actions and
// the tap wait included. The script stands still while it is open.
#pragma once

#include "tutorial/step/step_state.h"

#include <functional>
#include <string>
#include <vector>

namespace qeld {

class SkipMenu {
public:
    SkipMenu(StepState& step, std::function<void()> render) : step(step), render(std::move(render)) {}

    bool IsOpen() const { return isOpen; }

    void Open(std::function<void()> skipPart, std::function<void()> skipAll);
    // The "go on" choice.
    void Close();
    // For the two skip actions, which end the script anyway.
    void Dismiss() { isOpen = false; }

private:
    StepState& step;
    std::function<void()> render;
    std::u16string messageBefore;
    std::vector<StepState::Choice> choicesBefore;
    bool tapToContinueBefore = false;
    bool isOpen = false;
};

} // namespace qeld
