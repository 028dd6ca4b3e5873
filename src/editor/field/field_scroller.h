#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/widget.h"

namespace qeld::engine {
class Scrollbar;
}

namespace qeld {

class CodeInputField;

// Shifts a field's label inside its viewport: after the caret, and in a multi-line field also by the wheel
// and a scrollbar. With `textScrollingEnabled` off it leaves all that to an enclosing scroll view.
class FieldScroller : public engine::Widget, public engine::IWheelHandler {
public:
    explicit FieldScroller(CodeInputField& field);

    // Lines per notch of the wheel.
    float scrollSensitivity = 1;

    void SetVerticalScrollbar(engine::Scrollbar& bar);
    void KeepCaretInViewport();

    void OnWheel(engine::PointerEvent& event) override;
    // A field that grows with its text, as a window's name does, grows after the text: the room that it
    // gains gives back the shift that the text needed before.
    void OnRectResized() override;

private:
    bool ScrollsVertically() const;
    float Overflow() const;
    // How far the text is moved up.
    void SetVerticalOffset(float offset);

    engine::Ref<CodeInputField> field;
    engine::Ref<engine::Scrollbar> scrollbar;
};

} // namespace qeld
