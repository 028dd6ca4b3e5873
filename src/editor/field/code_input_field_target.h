/*
 * Lets the keyboard edit a CodeInputField through IKeyboardTarget: reads go straight to the field,
 * ranges are clamped to its text before they are used, and the field's value changes are raised
 * again as this target's own.
 */
#pragma once

#include "engine/canvas/widget.h"
#include "keyboard/keyboard_target.h"

namespace qeld {

class CodeInputField;

// Makes a field a keyboard target.
class CodeInputFieldTarget : public engine::Widget, public IKeyboardTarget {
public:
    explicit CodeInputFieldTarget(CodeInputField& field);

    CodeInputField& Field() const { return *field; }

    const std::u16string& Text() const override;
    TextSpan Selection() const override;
    std::u16string_view IndentUnit() const override { return u"    "; }
    void ReplaceRange(TextSpan range, std::u16string_view replacement) override;
    void SetSelection(TextSpan range, bool focusAtStart) override;
    void SetCaretScrubbing(bool active) override;
    void EndUndoStep() override;
    engine::Label& CaretText() const override;
    engine::Color CaretColor() const override;
    bool SingleLine() const override;
    void Commit() override;

private:
    engine::Ref<CodeInputField> field;
    // Its callback captures this, so it must end with the target.
    engine::Subscription valueChanged;
};

} // namespace qeld
