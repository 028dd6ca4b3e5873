#include "editor/field/code_input_field_target.h"

#include "core/text_scan.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_caret.h"
#include "engine/canvas/events/event_system.h"

namespace qeld {

CodeInputFieldTarget::CodeInputFieldTarget(CodeInputField& field)
    : field(&field),
      valueChanged(field.onValueChanged.Subscribe([this](const std::u16string&) { changed.Raise(); })) {}

const std::u16string& CodeInputFieldTarget::Text() const {
    return field->Text();
}

TextSpan CodeInputFieldTarget::Selection() const {
    return field->Selection();
}

void CodeInputFieldTarget::ReplaceRange(TextSpan range, std::u16string_view replacement) {
    range = range.ClampedTo(Text());
    // What the game's keyboard types or pastes keeps the field's limit, as typed keys do.
    if (const int limit = field->options.characterLimit; limit > 0)
        replacement = Truncated(replacement, std::max(limit - LengthOf(Text()) + range.length, 0));
    field->SetText(std::u16string(Text()).replace(range.start, range.length, replacement));
}

void CodeInputFieldTarget::SetSelection(TextSpan range, bool focusAtStart) {
    range = range.ClampedTo(Text());
    field->StartEditing();
    field->SetSelection(focusAtStart ? range.End() : range.start, focusAtStart ? range.start : range.End());
}

void CodeInputFieldTarget::SetCaretScrubbing(bool active) {
    field->Caret().SetEmphasized(active);
}

void CodeInputFieldTarget::EndUndoStep() {
    field->onWholeEdit.Raise();
}

engine::Label& CodeInputFieldTarget::CaretText() const {
    return field->TextComponent();
}

engine::Color CodeInputFieldTarget::CaretColor() const {
    return field->Caret().Style().color;
}

bool CodeInputFieldTarget::SingleLine() const {
    return field->options.lineType == LineType::SingleLine;
}

// As the field's own Return key does, what it holds is submitted; after the focus has gone, so that a screen
// that refuses the text may give the field its focus back.
void CodeInputFieldTarget::Commit() {
    const std::u16string text = field->Text();
    field->ReleaseFocus(true);
    if (engine::EventSystem::Inst()->Selected() == &field->Owner())
        engine::EventSystem::Inst()->SetSelected(nullptr);
    field->onSubmit.Raise(text);
}

} // namespace qeld
