// Code-aware edits, written once for every keyboard target.
#pragma once

#include "keyboard/keyboard_target.h"

#include <vector>

namespace qeld::EditOperations {

// The whole lines that a selection touches. One that ends at a line's start includes that line.
struct LineBlock {
    TextSpan range;
    std::vector<std::u16string> lines;
};

// Replaces the selection and puts the caret behind the text.
void InsertText(IKeyboardTarget& target, std::u16string_view text);
// Deletes the selection, an empty pair of brackets or quotes around the caret, or the character before it.
void Backspace(IKeyboardTarget& target);
// Deletes the selection, or the word or symbol before the caret with the blanks behind it.
void DeleteWordBackward(IKeyboardTarget& target);
// Surrounds the selection, which stays selected.
void Wrap(IKeyboardTarget& target, std::u16string_view open, std::u16string_view close);

LineBlock GetSelectedLines(const IKeyboardTarget& target);
// Leaves the new lines selected.
void ReplaceLines(IKeyboardTarget& target, const LineBlock& block);
void Indent(IKeyboardTarget& target, std::u16string_view unit);
void Unindent(IKeyboardTarget& target, int unitWidth);
// Uncomments the lines when all that are not blank are comments, and otherwise comments them.
void ToggleLineComment(IKeyboardTarget& target, std::u16string_view marker);

void Copy(const IKeyboardTarget& target);
void Cut(IKeyboardTarget& target);
void Paste(IKeyboardTarget& target);

} // namespace qeld::EditOperations
