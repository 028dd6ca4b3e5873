#pragma once

#include "editor/field/code_input_field_target.h"

namespace qeld {

class CodeTyping;
class CodeWindow;

// A code window's program as a keyboard target. Insertions take the path of typed text, so they complete and
// indent; when that rewrites one, the caret stays where the window put it and the next SetSelection is
// ignored.
class CodeKeyboardTarget : public CodeInputFieldTarget {
public:
    CodeKeyboardTarget(CodeWindow& window, CodeTyping& typing);

    std::u16string_view IndentUnit() const override;
    void ReplaceRange(TextSpan range, std::u16string_view replacement) override;
    void SetSelection(TextSpan range, bool focusAtStart) override;
    void SetCaretScrubbing(bool active) override;
    engine::RectTransform* CaretViewport() const override;
    engine::Vec2 ScrollBy(engine::Vec2 delta) override;
    bool CompletionOpen() const override;
    bool MoveCompletionSelection(int rows) override;
    void CloseCompletion() override;
    void Undo() override;
    void Redo() override;
    bool CanRedo() const override;
    void Commit() override {}

private:
    CodeWindow& window;
    CodeTyping& typing;
    bool caretPlaced = false;
};

} // namespace qeld
