#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <cstdint>

namespace qeld {

namespace engine {
class Object;
}

class GestureRecognizer;
class Tooltip;
class TooltipAccessor;

// Reads the fingers or the mouse, whichever was used last, and tells the tooltip what they ask of it. What
// a hover or a press means is up to each target's TouchTriggerMode.
class TooltipPointers {
public:
    explicit TooltipPointers(Tooltip& tooltip) : tooltip(tooltip) {}

    void Update();

    // A finger is behind what the tooltip does right now.
    bool ByTouch() const { return handlingTouch || touchHoverActive; }
    void EndTouchHover() { touchHoverActive = false; }
    std::int64_t TouchBeganFrame() const { return touchBeganFrame; }

private:
    struct MousePress {
        engine::Vec2 position{0};
        double time = 0;
        // Set when the press began on a target that a click toggles.
        engine::Ref<engine::Object> toggleTarget;
        bool longPressDone = false;
    };
    struct TouchPress {
        bool beganOnTapToggle = false;
        // The target whose staying tooltip this press closed; its release must not open it again.
        engine::Ref<engine::Object> dismissedTarget;
        bool longPressDone = false;
    };

    bool PressLeavesOpen(const TooltipAccessor& pressed) const;
    bool StaysOn(const TooltipAccessor& target) const;

    void HandleTouch(const GestureRecognizer& touch);
    // False when the press is used up.
    bool BeginTouchPress(const TooltipAccessor& pressed);
    void EndTouchPress(const TooltipAccessor& released);
    void HoverByTouch(const GestureRecognizer& touch);

    void HandleMouse();
    void BeginMousePress();
    void EndMousePress();
    bool MouseStayedPut() const;
    void HoverByMouse();

    Tooltip& tooltip;
    MousePress mousePress;
    TouchPress touchPress;
    std::int64_t touchBeganFrame = 0;
    bool handlingTouch = false;
    bool touchHoverActive = false;
};

} // namespace qeld
