/*
 * Applies a frame's key events to the field in their order. Each event is first offered to the
 * completion shortcut; after that, one that carries a character is typed, and the others edit,
 * move the caret or run a Control shortcut. Caret moves end in MoveTo, which forgets the column
 * kept for Up and Down, so MoveVertically stores it again afterwards.
 */
#include "editor/field/field_keys.h"

#include "core/options/option_holder.h"
#include "core/text_scan.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_caret.h"
#include "engine/base/text/unicode.h"
#include "engine/device/device.h"
#include "engine/input/input.h"

namespace qeld {

using namespace engine;

namespace {

constexpr KeyModifiers CONTROL_ONLY{.control = true};
constexpr char32_t DELETE_CHARACTER = 0x7F;

bool IsPrintableAscii(char32_t c) {
    return c >= U' ' && c < DELETE_CHARACTER;
}

// Tab and line feed are the only control characters that a key may type.
bool IsValidChar(char32_t c) {
    return c == U'\t' || c == U'\n' || (c >= U' ' && c != DELETE_CHARACTER);
}

} // namespace

void FieldKeys::ProcessQueue() {
    // A character left to swallow does not carry over into another frame.
    swallowedCharacter = 0;
    for (const KeyEvent& event : Input::Inst()->KeyEvents()) {
        // Keys pressed during a composition are the input method's.
        if (!field.IsFocused() || !field.IMECompositionRange().IsEmpty())
            return;
        if (TakeCompletionShortcut(event))
            continue;
        if (event.character != 0)
            Type(event);
        else
            KeyPressed(event);
    }
}

bool FieldKeys::TakeCompletionShortcut(const KeyEvent& event) {
    const char32_t character = ToLower(event.character);
    // The exchange clears the pending character whatever comes, so just the very next event can be
    // swallowed. With nothing pending, both sides are 0 for an event without a character, hence
    // the second test.
    if (std::exchange(swallowedCharacter, 0) == character && character != 0)
        return true;

    const KeyCombination binding = OptionHolder::GetKeyCombination("autocomplete");
    const auto boundCharacter = static_cast<char32_t>(binding.key);
    // An event may name the key or bring just its character; the character is compared in lower
    // case, so Shift or Caps Lock does not hide the match.
    const bool sameKey =
        event.key == binding.key || (IsPrintableAscii(character) && character == boundCharacter);
    // The modifiers must match exactly: a binding with Control alone does not answer to Control
    // and Shift.
    if (binding.key == KeyCode::None || !sameKey ||
        event.modifiers != KeyModifiers{binding.shift, binding.ctrl, binding.alt})
        return false;
    // A key event may be followed by its character, which would otherwise be typed into the text.
    if (event.key != KeyCode::None && IsPrintableAscii(boundCharacter))
        swallowedCharacter = boundCharacter;
    // A read-only field still uses up the shortcut, without asking for completions.
    if (!field.options.readOnly)
        field.onAutocompleteRequested.Raise();
    return true;
}

void FieldKeys::KeyPressed(const KeyEvent& event) {
    const bool extend = event.modifiers.shift;
    const bool control = event.modifiers.control;
    switch (event.key) {
    case KeyCode::Backspace:
        return event.modifiers == CONTROL_ONLY ? DeleteWordBackward() : field.SendBackspace();
    case KeyCode::Delete: return field.DeleteKey();
    case KeyCode::Escape: return field.Cancel();
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        // In a MultiLineNewline field below its line limit Return does nothing here: the line
        // break comes as a character event and goes through Type.
        if (field.options.lineType != LineType::MultiLineNewline || field.IsAtLineLimit())
            field.Submit();
        return;
    case KeyCode::LeftArrow: return MoveSideways(TextDirection::Back, event);
    case KeyCode::RightArrow: return MoveSideways(TextDirection::Forward, event);
    case KeyCode::UpArrow: return MoveVertically(TextDirection::Back, extend);
    case KeyCode::DownArrow: return MoveVertically(TextDirection::Forward, extend);
    case KeyCode::Home: return MoveTo(control ? 0 : LineEdge(field, TextDirection::Back), extend);
    case KeyCode::End:
        return MoveTo(control ? LengthOf(field.Text()) : LineEdge(field, TextDirection::Forward), extend);
    default: return RunShortcut(event);
    }
}

void FieldKeys::RunShortcut(const KeyEvent& event) {
    if (event.modifiers != CONTROL_ONLY)
        return;
    switch (event.key) {
    case KeyCode::A: return field.SelectAllText();
    case KeyCode::C: return field.CopySelection();
    case KeyCode::X:
        // Raised before the text changes, and skipped when there is nothing to cut. EndUndoStep
        // raises the same event.
        if (field.HasSelection())
            field.onWholeEdit.Raise();
        return field.CutSelection();
    case KeyCode::V:
        field.onWholeEdit.Raise();
        return field.InsertString(Device::Inst()->services.Clipboard());
    default: return;
    }
}

void FieldKeys::Type(const KeyEvent& event) {
    // A Return that arrives as a carriage return is typed as a line feed.
    const char32_t character = event.character == U'\r' ? U'\n' : event.character;
    const bool layout = character == U'\n' || character == U'\t';
    const bool valid = IsValidChar(character) && !(layout && field.options.lineType == LineType::SingleLine);
    // With Alt as well, Control is the AltGr of some keyboards.
    const bool shortcut = event.modifiers.control && !event.modifiers.alt && IsLetter(character);
    if (!valid || shortcut)
        return;
    std::u16string typed;
    AppendCodePoint(typed, character);
    field.InsertString(typed);
}

void FieldKeys::DeleteWordBackward() {
    // Selects back to the word's start and lets the backspace delete that; no notice goes out for
    // this passing selection. An existing selection is deleted as it is.
    if (!field.HasSelection() && !field.options.readOnly)
        field.SetSelectionWithoutNotify(field.StringAnchor(),
                                        WordDeletionStart(field.Text(), field.StringAnchor()));
    field.SendBackspace();
}

void FieldKeys::MoveSideways(TextDirection direction, const KeyEvent& event) {
    const bool extend = event.modifiers.shift;
    // Without Shift a selection collapses to the side of the arrow: from 3 to 8, Left puts the
    // caret at 3 and Right at 8, even with Control held.
    if (field.HasSelection() && !extend)
        MoveTo(direction == TextDirection::Back ? field.Selection().start : field.Selection().End(), false);
    else if (event.modifiers.control)
        MoveTo(WordStep(field.Text(), field.StringPosition(), direction), extend);
    else
        MoveTo(CharacterStep(field, direction), extend);
}

void FieldKeys::MoveVertically(TextDirection direction, bool extend) {
    if (field.options.blockArrowKeys)
        return;
    const bool continues = column && column->position == field.StringPosition();
    const float lineStart = field.TextComponent().GetRect().LocalRect().min.x;
    const float x = continues ? column->x : field.Caret().CaretRect().min.x - lineStart;
    const int textEdge = direction == TextDirection::Back ? 0 : LengthOf(field.Text());
    // With no further line that way, the caret goes to the start or end of the text.
    MoveTo(LineStep(field, direction, lineStart + x).value_or(textEdge), extend);
    // Stored after MoveTo, which clears it, and with the x aimed at rather than the one reached.
    column = Column{x, field.StringPosition()};
}

void FieldKeys::MoveTo(int position, bool extend) {
    column.reset();
    // Extending keeps the anchor and moves the other end; otherwise both ends meet at the
    // position.
    field.SetSelection(extend ? field.StringAnchor() : position, position);
}

} // namespace qeld
