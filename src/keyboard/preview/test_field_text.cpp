/*
 * Edits one line of text through an anchor and a focus, and records whole snapshots for undo.
 * Replace and Clear push the old state before they change anything; Undo and Redo swap the current
 * state with the newest one of their list. Moving the selection adds no step.
 */
#include "keyboard/preview/test_field_text.h"

#include <algorithm>

namespace qeld {

// Anchor and focus may stand in either order: anchor 7 and focus 3 give start 3, length 4.
TextSpan TestFieldText::Selection() const {
    const int size = static_cast<int>(text.size());
    const int start = std::clamp(std::min(anchor, focus), 0, size);
    return {start, std::clamp(std::max(anchor, focus), 0, size) - start};
}

std::u16string TestFieldText::OneLine(std::u16string_view raw) {
    std::u16string line;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char16_t c = raw[i];
        if (c == u'\r' && i + 1 < raw.size() && raw[i + 1] == u'\n')
            continue;
        line.push_back(c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c);
    }
    return line;
}

void TestFieldText::Push() {
    undo.push_back({text, anchor, focus});
    if (undo.size() > UNDO_LIMIT)
        undo.erase(undo.begin());
    // A new edit starts another course, so the undone steps no longer fit the text.
    redo.clear();
}

void TestFieldText::Replace(TextSpan range, std::u16string_view replacement) {
    const std::u16string cleaned = OneLine(replacement);
    Push();
    range = range.ClampedTo(text);
    text.replace(static_cast<size_t>(range.start), static_cast<size_t>(range.length), cleaned);
    // Counts the cleaned text, which can be shorter than the replacement: "a\r\nb" has four units
    // but moves the caret by three.
    anchor = focus = range.start + static_cast<int>(cleaned.size());
}

void TestFieldText::Select(TextSpan range, bool focusAtStart) {
    const int size = static_cast<int>(text.size());
    const int start = std::clamp(range.start, 0, size);
    const int end = std::clamp(start + range.length, start, size);
    anchor = focusAtStart ? end : start;
    focus = focusAtStart ? start : end;
}

bool TestFieldText::Clear() {
    if (text.empty())
        return false;
    Push();
    text.clear();
    anchor = focus = 0;
    return true;
}

bool TestFieldText::Restore(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty())
        return false;
    // The current state goes to the other list first, which lets the same step be taken back.
    to.push_back({text, anchor, focus});
    State state = std::move(from.back());
    from.pop_back();
    text = std::move(state.text);
    anchor = state.anchor;
    focus = state.focus;
    return true;
}

bool TestFieldText::Undo() {
    return Restore(undo, redo);
}

bool TestFieldText::Redo() {
    return Restore(redo, undo);
}

} // namespace qeld
