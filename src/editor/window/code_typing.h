#pragma once

#include "editor/completion/completion_words.h"
#include "editor/window/indentation.h"
#include "engine/base/event.h"
#include "engine/canvas/widget.h"

#include <string>

namespace qeld {

class CodeCompleter;
class CodeInputField;
class CodeWindow;

// What one step of indentation is, by the option "tabs to spaces".
std::u16string_view CodeIndentUnit();
// What that option makes of indentation.
IndentRule CurrentIndentRule();
// Brings the field's text into line with the rule. `settled` is a text that already is, if one is known.
void ConvertIndentation(CodeInputField& field, IndentRule rule, std::u16string_view settled = {});

// What typing into a code window does beyond inserting: it drives the completion list and indents.
class CodeTyping : public engine::Widget {
public:
    explicit CodeTyping(CodeWindow& window);

    // While a keyboard target edits, the caret's moves neither close the list nor scroll.
    bool keyboardEditing = false;

    // The workspace's list, while it is open for this window.
    CodeCompleter* OpenList() const;
    void CloseList() const;
    void OpenCodeCompleterAtCaret();
    // Puts the list's selection in place of the typed word and of `extraChars` behind it, and goes on with
    // the members of a group such as Entities.
    void CompleteWord(int extraChars);

protected:
    void OnCreated() override;

private:
    void OnCodeInserted(const std::u16string& inserted);
    void OnBackspace();
    void OnCaretMoved();
    void OnCodeFocusLost();
    // True when the text accepted a completion and is gone again.
    bool UpdateCompletion(std::u16string_view inserted);
    void ContinueWord(char16_t typed);
    bool MayOpenAutomatically() const;
    void TryOpenEnumMemberCompletion();
    bool TryIndentBlock();
    void RemoveCarriageReturns();
    void InsertNewLineIndentation();

    CodeWindow& window;
    engine::Ref<CodeInputField> field;
    DocumentWords words;
};

} // namespace qeld
