// The coloured markup of a program that is being edited, kept from one edit to the next.
//
// No token spans two lines, so an edit recolours only the lines between the first and the last character
// that it changed, and splices their markup into the rest. A keystroke in a long program then costs what
// its own line costs, and a comparison of the old text with the new, instead of colouring every line again.
// The markup is always the same as SyntaxColor2 writes without search marks.
#pragma once

#include "editor/markup/code_markup.h"

#include <string>
#include <vector>

namespace qeld {

struct TextChange;

class ColoredCode {
public:
    // The markup of `code`, with the lines recoloured that differ from the last call's.
    const std::u16string& Update(std::u16string_view code, const SyntaxPalette& palette);

private:
    struct Lines {
        int first;
        int last; // Inclusive.
    };

    void ColorAll(std::u16string_view code);
    void Splice(std::u16string_view code, const TextChange& change);
    int LineOf(int index) const;
    int MarkupEndOf(int line) const;

    SyntaxPalette palette;
    bool isColored = false;
    std::u16string colored; // The text that `markup` shows.
    std::u16string markup;
    // Where each line begins in the text and in its markup.
    std::vector<int> textLineStarts;
    std::vector<int> markupLineStarts;
};

} // namespace qeld
