#pragma once

#include "editor/field/code_input_field.h"
#include "engine/scene/task.h"

#include <vector>

namespace qeld {

// A one-line field that goes on editing when a press lands inside given parts of the screen, such as the
// buttons of the popup that holds it: the caret keeps blinking, the keyboard stays up, and typing goes on
// without a new tap.
class FocusRetainingInputField : public CodeInputField {
public:
    using CodeInputField::CodeInputField;

    // Presses in these objects or their descendants keep the field editing.
    void KeepFocusOnPressesIn(std::vector<engine::Ref<engine::Object>> roots);
    bool KeepsFocus(const engine::Object* pressed) const;

    // Stops editing but keeps the selection, and so lets the keyboard go down.
    void EndEditing();

    void OnDeselect(const engine::PointerEvent* press) override;

private:
    engine::Task<> SelectAgainNextFrame();

    std::vector<engine::Ref<engine::Object>> keepsFocus;
};

// Makes the node such a field, with its text in a child "Text Area".
FocusRetainingInputField& AddFocusRetainingInputField(engine::Node node, const FieldLook& look = {});

} // namespace qeld
