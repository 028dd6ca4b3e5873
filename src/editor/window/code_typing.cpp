/*
 * Reacts to the code field's events and writes any rewritten text back through Apply. An inserted
 * text is offered first to the completion list, then to block indentation, and last to the
 * indentation of a new line. The workspace's completion list may be open for another window, so
 * code that continues or closes it goes through OpenList. Block indentation relies on the window's
 * document still holding the text from before the insertion.
 */
#include "editor/window/code_typing.h"

#include "core/options/option_holder.h"
#include "core/text_scan.h"
#include "editor/completion/code_completer.h"
#include "editor/completion/completion_words.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "editor/window/code_words.h"
#include "editor/window/indentation.h"
#include "engine/base/text/unicode.h"
#include "ui/input/game_input.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr std::string_view TABS_TO_SPACES = "tabs to spaces";

void Apply(CodeInputField& field, const EditedText& edit) {
    field.SetText(edit.text, edit.anchor, edit.focus);
}

bool BindingActive(std::string_view option) {
    const KeyCombination binding = OptionHolder::GetKeyCombination(option);
    return GameInput::IsKeyPressed(binding, false) || GameInput::IsKeyPressed(binding, true);
}

} // namespace

std::u16string_view CodeIndentUnit() {
    return OptionHolder::IsEnabled(TABS_TO_SPACES) ? FOUR_SPACES : u"\t";
}

// An option that is neither enabled nor disabled gives AsTyped; CodeIndentUnit still answers a tab
// then.
IndentRule CurrentIndentRule() {
    if (OptionHolder::IsEnabled(TABS_TO_SPACES))
        return IndentRule::Spaces;
    return OptionHolder::IsDisabled(TABS_TO_SPACES) ? IndentRule::Tabs : IndentRule::AsTyped;
}

void ConvertIndentation(CodeInputField& field, IndentRule rule, std::u16string_view settled) {
    std::optional<EditedText> converted;
    if (rule == IndentRule::Spaces)
        converted = TabsToSpaces(field.Text(), field.StringPosition(), settled);
    else if (rule == IndentRule::Tabs)
        converted = SpacesToTabs(field.Text(), field.StringPosition(), settled);
    // Under AsTyped, or when the conversion yields nothing, the field is not written to, so its
    // caret and selection stay.
    if (converted)
        Apply(field, *converted);
}

CodeTyping::CodeTyping(CodeWindow& window) : window(window), field(&window.CodeInput()) {}

void CodeTyping::OnCreated() {
    Keep(field->onTextInserted.Subscribe(
        [this](const std::u16string& inserted) { OnCodeInserted(inserted); }));
    Keep(field->onBackSpace.Subscribe([this] { OnBackspace(); }));
    Keep(field->onAutocompleteRequested.Subscribe([this] { OpenCodeCompleterAtCaret(); }));
    Keep(field->onCaretMoved.Subscribe([this] { OnCaretMoved(); }));
    Keep(field->onEndEdit.Subscribe([this](const std::u16string&) { OnCodeFocusLost(); }));
}

CodeCompleter* CodeTyping::OpenList() const {
    CodeCompleter* list = CodeCompleter::Of(window.workspace);
    return list && list->IsOpenFor(window) ? list : nullptr;
}

void CodeTyping::CloseList() const {
    if (CodeCompleter* list = OpenList())
        list->Close();
}

void CodeTyping::OnCodeFocusLost() {
    CloseList();
}

void CodeTyping::OnCaretMoved() {
    // CodeKeyboardTarget selects the range before it inserts. If that caret move closed the list,
    // the Tab or Return that follows would find nothing to accept.
    if (keyboardEditing)
        return;
    CloseList();
    window.View().FollowCaret();
}

// The document has not heard of the insertion yet, so it still holds the text from before.
void CodeTyping::OnCodeInserted(const std::u16string& inserted) {
    if (inserted.find(u'\r') != inserted.npos)
        RemoveCarriageReturns();
    if (window.IsExecuting())
        return;
    window.workspace.tooltipOutdated.Raise();
    // Completion comes first because a Tab can mean both: it takes the selected word while the
    // list is open, and indents the block only otherwise. Block indentation undoes a single typed
    // unit, so longer insertions skip it.
    if (UpdateCompletion(inserted) || (inserted.size() == 1 && TryIndentBlock()))
        return;
    if (inserted.ends_with(u'\n'))
        InsertNewLineIndentation();
}

void CodeTyping::RemoveCarriageReturns() {
    std::u16string text = field->Text();
    const int caret = field->StringPosition();
    // Each carriage return before the caret moves it back by one: in "a\r\nb" a caret at 4 goes to
    // 3.
    const int newCaret = caret - static_cast<int>(std::count(text.begin(), text.begin() + caret, u'\r'));
    std::erase(text, u'\r');
    Apply(*field, {text, newCaret, newCaret});
}

void CodeTyping::InsertNewLineIndentation() {
    if (const std::optional<EditedText> broken = BreakLine(field->Text(), field->StringPosition()))
        Apply(*field, *broken);
}

// The key has already replaced the selection with the unit it typed. So the block is indented in
// the document's earlier text, and the result overwrites the field, typed unit included. On false
// the typed unit stays.
bool CodeTyping::TryIndentBlock() {
    const std::u16string& before = window.document.Text();
    const bool unindent = BindingActive("unindent selection");
    if (before.empty() || !(unindent || BindingActive("indent selection")))
        return false;
    // Works out what was selected. With 4 of 10 units selected from 3 on, the typed unit leaves 7
    // and the caret at 4: the start is 4 - 1 = 3 and the length 10 - 7 + 1 = 4. Without a
    // selection the length comes out as 0.
    const TextSpan replaced{field->StringPosition() - 1, LengthOf(before) - LengthOf(field->Text()) + 1};
    const std::optional<EditedText> edit =
        unindent ? UnindentBlock(before, replaced.ClampedTo(before))
                 : IndentBlock(before, replaced.ClampedTo(before), CodeIndentUnit());
    if (edit)
        Apply(*field, *edit);
    return edit.has_value();
}

bool CodeTyping::UpdateCompletion(std::u16string_view inserted) {
    if (inserted.size() == 1 && (IsIdentifierChar(inserted.front()) || inserted.front() == u'.')) {
        ContinueWord(inserted.front());
        return false;
    }
    const CodeCompleter* list = OpenList();
    // A Return after a word that is typed out already is a new line: taking the word would only swallow it.
    const bool accepts = list && (inserted == u"\t" || inserted == CodeIndentUnit() ||
                                  (inserted == u"\n" && list->Selection() != list->Request().typed));
    // The accepting text already stands behind the typed word, so its length is passed on to be
    // replaced too: 1 for a Tab, more for an indent of spaces.
    if (accepts)
        CompleteWord(LengthOf(inserted));
    else
        CloseList();
    return accepts;
}

void CodeTyping::ContinueWord(char16_t typed) {
    CodeCompleter* list = OpenList();
    // A dot always starts over, because the names behind it come from another source than the word
    // before it.
    if (!list || typed == u'.') {
        CloseList();
        if (MayOpenAutomatically())
            OpenCodeCompleterAtCaret();
    } else if (list->IsEnumChain()) {
        // The group's name turned out to be the start of another word.
        const std::u16string_view word = WordEndingAt(field->Text(), field->StringPosition());
        // The group's request began behind its name with nothing typed, so word and start are
        // measured anew from the caret.
        const int start = field->StringPosition() - LengthOf(word);
        list->Open(window,
                   {words.Of(window.workspace.sim, window.document), std::u16string(word), start, start});
    } else {
        list->SetTypedString(list->Request().typed + typed);
        // The word may just have become a group's name, in which case the list changes over to its
        // members.
        TryOpenEnumMemberCompletion();
    }
}

bool CodeTyping::MayOpenAutomatically() const {
    const std::u16string& text = field->Text();
    const int caret = field->StringPosition();
    // The typed unit is at caret - 1, so these are its neighbours. Typing x into "abcd" after the
    // b gives "abxcd" with the caret at 3; b and c enclose it, and no list opens.
    const bool insideWord =
        IsIdentifierChar(UnitAt(text, caret - 2)) && IsIdentifierChar(UnitAt(text, caret));
    return OptionHolder::IsEnabled("automatic autocomplete", "enabled") && !insideWord &&
           !IsInStringOrComment(text, caret - 1);
}

void CodeTyping::OnBackspace() {
    CodeCompleter* list = OpenList();
    if (!list)
        return;
    const int start = list->Request().start;
    // Read from the field rather than cut from the old request, since one backspace can remove a
    // whole selection.
    const std::u16string_view typed = TextSpan{start, field->StringPosition() - start}.Of(field->Text());
    if (!list->IsEnumChain() && !typed.empty() && std::ranges::all_of(typed, IsIdentifierChar))
        list->SetTypedString(std::u16string(typed));
    else
        list->Close();
}

void CodeTyping::OpenCodeCompleterAtCaret() {
    CodeCompleter* list = CodeCompleter::Of(window.workspace);
    if (!list || window.IsExecuting() || !field->IMECompositionRange().IsEmpty())
        return;
    const std::u16string& text = field->Text();
    const std::u16string typed(WordEndingAt(text, field->StringPosition()));
    // A word that begins with a digit is a number or no name at all, so it gets no list.
    if (!typed.empty() && typed.front() != u'_' && !engine::IsLetter(typed.front()))
        return;

    const int start = field->StringPosition() - LengthOf(typed);
    // With nothing typed the anchor moves to the unit before the caret: behind "a." start is 2 and
    // anchor 1, while at the text's beginning both are 0.
    CompletionRequest request{
        .typed = typed, .start = start, .anchor = typed.empty() ? std::max(start - 1, 0) : start};
    if (UnitAt(text, start - 1) == u'.') {
        request.candidates = std::make_shared<const std::vector<std::u16string>>(
            GetSubWordList(window.workspace.sim, WordEndingAt(text, start - 1)));
    } else if (IsImportStatement(text, start)) {
        request.candidates =
            std::make_shared<const std::vector<std::u16string>>(GetModuleList(window.workspace.sim));
    } else {
        request.candidates = words.Of(window.workspace.sim, window.document);
        // The word under the caret is a name of the text, but no completion of itself.
        if (!typed.empty() && words.FromTextAlone(typed) && window.document.NameCount(typed) == 1)
            request.leftOut = typed;
    }
    list->Open(window, std::move(request));
}

void CodeTyping::CompleteWord(int extraChars) {
    const CodeCompleter* list = OpenList();
    if (!list)
        return;
    // Word and span are taken before CloseList, as both come from the open list.
    const std::u16string word = list->Selection();
    const TextSpan typed =
        TextSpan{list->Request().start, LengthOf(list->Request().typed) + extraChars}.ClampedTo(
            field->Text());
    // For "mo" at 5 accepted by a Tab, the span covers 5 to 8; "move" replaces it and the caret
    // lands at 9.
    const int caret = typed.start + LengthOf(word);
    CloseList();
    field->onWholeEdit.Raise();
    Apply(*field, {std::u16string(field->Text()).replace(typed.start, typed.length, word), caret, caret});
    TryOpenEnumMemberCompletion();
}

void CodeTyping::TryOpenEnumMemberCompletion() {
    const std::u16string& text = field->Text();
    const int caret = field->StringPosition();
    const std::u16string domain(WordEndingAt(text, caret));
    const int start = caret - LengthOf(domain);
    // The name must end at the caret and be no part of a longer word or a dotted chain: "Entities"
    // qualifies, "a.Entities" and "Entities.b" do not.
    const bool standsAlone = !IsIdentifierChar(UnitAt(text, caret)) && UnitAt(text, caret) != u'.' &&
                             UnitAt(text, start - 1) != u'.';
    if (!standsAlone || !IsUnlockedEnumDomain(window.workspace.sim, domain) ||
        IsInStringOrComment(text, start))
        return;
    std::vector<std::u16string> members = GetSubWordList(window.workspace.sim, domain);
    // The dot is not in the text yet, so each member brings its own. For "Entities" at 0 the
    // request starts at 8 with nothing typed, and accepting ".A" gives "Entities.A".
    for (std::u16string& member : members)
        member.insert(0, u".");
    // The list is there: both callers reach this only after OpenList has found one.
    CodeCompleter::Of(window.workspace)
        ->Open(window, {std::make_shared<const std::vector<std::u16string>>(std::move(members)), u"", caret,
                        start, domain});
}

} // namespace qeld
