/*
 * Feeds a keyboard's edits through the field's own typing path, so the window's completion and
 * indentation can react to them. ReplaceRange and the SetSelection after it work as a pair: the
 * first raises keyboardEditing, the second lowers it and brings the caret into view.
 */
#include "editor/window/code_keyboard_target.h"

#include "editor/completion/code_completer.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_typing.h"
#include "editor/window/code_window.h"

namespace qeld {

CodeKeyboardTarget::CodeKeyboardTarget(CodeWindow& window, CodeTyping& typing)
    : CodeInputFieldTarget(window.CodeInput()), window(window), typing(typing) {}

std::u16string_view CodeKeyboardTarget::IndentUnit() const {
    return CodeIndentUnit();
}

void CodeKeyboardTarget::ReplaceRange(TextSpan range, std::u16string_view replacement) {
    range = range.ClampedTo(Text());
    // The text as it would be if nothing reacted to the insertion, for the comparison at the end.
    const std::u16string expected = std::u16string(Text()).replace(range.start, range.length, replacement);
    typing.keyboardEditing = true;
    // The base class's version, as the override would lower keyboardEditing again before the
    // insertion.
    CodeInputFieldTarget::SetSelection(range, false);
    if (!replacement.empty())
        Field().InsertString(replacement);
    else if (!range.IsEmpty())
        Field().SendBackspace();
    // With "mo" typed and "move" selected in the list, a Tab leaves "move" instead of "mo" and a
    // tab, so the caret counts as placed.
    caretPlaced = Text() != expected;
}

void CodeKeyboardTarget::SetSelection(TextSpan range, bool focusAtStart) {
    if (!std::exchange(caretPlaced, false))
        CodeInputFieldTarget::SetSelection(range, focusAtStart);
    typing.keyboardEditing = false;
    window.View().FollowCaret();
}

void CodeKeyboardTarget::SetCaretScrubbing(bool active) {
    window.View().scrubbing = active;
    CodeInputFieldTarget::SetCaretScrubbing(active);
}

engine::RectTransform* CodeKeyboardTarget::CaretViewport() const {
    return &window.View().Viewport();
}

engine::Vec2 CodeKeyboardTarget::ScrollBy(engine::Vec2 delta) {
    return window.View().ScrollBy(delta);
}

bool CodeKeyboardTarget::CompletionOpen() const {
    return typing.OpenList() != nullptr;
}

bool CodeKeyboardTarget::MoveCompletionSelection(int rows) {
    return CompletionOpen() && typing.OpenList()->MoveSelection(rows);
}

void CodeKeyboardTarget::CloseCompletion() {
    typing.CloseList();
}

void CodeKeyboardTarget::Undo() {
    window.Undo();
}

void CodeKeyboardTarget::Redo() {
    window.Redo();
}

bool CodeKeyboardTarget::CanRedo() const {
    return window.CanRedo();
}

} // namespace qeld
