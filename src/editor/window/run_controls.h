#pragma once

#include "engine/base/ref.h"
#include "ui/widgets/icons.h"

namespace qeld {

class ColoredButton;

enum class RunState { Idle, Running, Stepping };

// The look of a code window's run and step buttons. Either may be missing.
class RunControls {
public:
    engine::Ref<ColoredButton> executeButton;
    engine::Ref<ColoredButton> stepByStepButton;

    RunState State() const { return state; }
    void SetState(RunState value);

    Icon ExecuteIcon() const;
    Icon StepByStepIcon() const;

private:
    RunState state = RunState::Idle;
};

} // namespace qeld
