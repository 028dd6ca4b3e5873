#pragma once

#include "engine/base/event.h"
#include "engine/base/math/math.h"
#include "engine/scene/component.h"

namespace qeld {

enum class InputSource { Keyboard, Mouse, Touch };

// Remembers which kind of input was used last, so that widgets can choose between their touch and their
// mouse behaviour, and turns the wheel the way the player wants. One lives for the whole run; the static
// calls read the newest that lives. Main thread only.
class CustomStandaloneInputModule : public engine::Component {
public:
    CustomStandaloneInputModule();
    ~CustomStandaloneInputModule() override;

    // Both are Keyboard until there has been such input in this run.
    static InputSource LastPointerInput();
    static InputSource LastInput();

    // Unscaled seconds; 0 before the first input.
    static double LastInputTime();

    // Raised when LastInput changes, with LastPointerInput.
    static inline engine::Event<InputSource> OnInputSourceChanged;

    static bool UsesTouch() { return LastPointerInput() == InputSource::Touch; }

    // Releasing a press that would click `target`, or an object around it, then clicks nothing.
    static void WithholdClickFromPressOn(const engine::Object& target);

protected:
    void Update() override;
    int ExecutionOrder() const override { return -90; }

private:
    void Note(InputSource source);

    InputSource lastPointerInput = InputSource::Keyboard;
    InputSource lastInput = InputSource::Keyboard;
    double lastInputTime = 0;
    engine::Vec2 lastMousePosition{0};
};

} // namespace qeld
