#pragma once

#include "engine/base/event.h"
#include "engine/base/math/math.h"
#include "engine/scene/component.h"

namespace qeld {

enum class InputSource { Keyboard, Mouse, Touch };

// Remembers which kind of input was used last, so that widgets can choose between their touch and their
// mouse behaviour, and turns the wheel the way the player wants. One lives for the whole run.
class CustomStandaloneInputModule : public engine::Component {
public:
    // Both are Keyboard until there has been such input.
    static inline InputSource LastPointerInput = InputSource::Keyboard;
    static inline InputSource LastInput = InputSource::Keyboard;

    // Unscaled seconds.
    static inline double LastInputTime = 0;

    // Raised when LastInput changes, with LastPointerInput.
    static inline engine::Event<InputSource> OnInputSourceChanged;

    static bool UsesTouch() { return LastPointerInput == InputSource::Touch; }

    // Releasing a press that would click `target`, or an object around it, then clicks nothing.
    static void WithholdClickFromPressOn(const engine::Object& target);

protected:
    void OnCreated() override;
    void Update() override;
    int ExecutionOrder() const override { return -90; }

private:
    static void Note(InputSource source);

    engine::Vec2 lastMousePosition{0};
};

} // namespace qeld
