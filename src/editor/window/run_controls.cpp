/*
 * Chooses the icon and tooltip of two buttons by the run state. SetState stores the state and
 * dresses both buttons from the tables that the icon getters read, so the two agree.
 */
#include "editor/window/run_controls.h"

#include "engine/canvas/draw/image.h"
#include "ui/widgets/colored_button.h"

namespace qeld {
namespace {

struct Face {
    Icon icon;
    std::string_view tooltip;
};

// By RunState.
constexpr Face EXECUTE_FACES[] = {{Icon::Run, "button_tooltip_execute"},
                                  {Icon::Stop, "button_tooltip_stop_execution"},
                                  {Icon::Run, "button_tooltip_resume_execution"}};
// The state's value is the index, so a new RunState needs a row at its own place in both tables.
constexpr Face STEP_FACES[] = {{Icon::Step, "button_tooltip_step_by_step"},
                               {Icon::Pause, "button_tooltip_pause_execution"},
                               {Icon::Step, "button_tooltip_next_step"}};

void Show(ColoredButton* button, const Face& face, bool running) {
    if (!button)
        return;
    button->SetRunning(running);
    button->SetTooltipDescription(face.tooltip);
    if (button->icon)
        button->icon->SetSprite(SpriteOf(face.icon));
}

} // namespace

// Stepping counts as running too. A button assigned later gets its face with the next call.
void RunControls::SetState(RunState value) {
    state = value;
    Show(executeButton.Get(), EXECUTE_FACES[static_cast<int>(state)], state != RunState::Idle);
    Show(stepByStepButton.Get(), STEP_FACES[static_cast<int>(state)], state != RunState::Idle);
}

Icon RunControls::ExecuteIcon() const {
    return EXECUTE_FACES[static_cast<int>(state)].icon;
}

Icon RunControls::StepByStepIcon() const {
    return STEP_FACES[static_cast<int>(state)].icon;
}

} // namespace qeld
