/*
 * Keeps the coloured markup of a program in step with its text without colouring all of it at each
 * edit. The first call and a new palette colour everything; after that, only the lines touched by
 * a change are coloured and spliced in. The text, its markup and the two tables of line starts
 * describe the same state and must change together.
 */
#include "editor/markup/colored_code.h"

#include "core/text_scan.h"

#include <algorithm>

namespace qeld {
namespace {

// Where a line begins after each line feed of `text`, counting from `offset`.
void AppendLineStarts(std::vector<int>& starts, std::u16string_view text, int offset) {
    // Each line feed adds one start, so the caller supplies the first line's. A line feed at the
    // very end adds the start of an empty last line.
    for (std::size_t at = text.find(u'\n'); at != text.npos; at = text.find(u'\n', at + 1))
        starts.push_back(offset + static_cast<int>(at) + 1);
}

} // namespace

const std::u16string& ColoredCode::Update(std::u16string_view code, const SyntaxPalette& newPalette) {
    // Without `isColored`, an empty program under a default palette would look unchanged on the
    // first call and get no literal tags.
    if (!isColored || newPalette != palette) {
        palette = newPalette;
        ColorAll(code);
        return markup;
    }
    if (const std::optional<TextChange> change = FindChange(colored, code))
        Splice(code, *change);
    return markup;
}

void ColoredCode::ColorAll(std::u16string_view code) {
    markup = LITERAL_START;
    AppendColoredLines(markup, code, palette);
    markup += LITERAL_END;
    colored = code;
    isColored = true;
    textLineStarts = {0};
    AppendLineStarts(textLineStarts, code, 0);
    // The tags contain no line feeds, so both tables have one entry per line and share their line
    // numbers.
    markupLineStarts = {LengthOf(LITERAL_START)};
    AppendLineStarts(markupLineStarts, markup, 0);
}

// Lines outside the change stand as they were, since lines are coloured alone.
void ColoredCode::Splice(std::u16string_view code, const TextChange& change) {
    const Lines old{LineOf(change.start), LineOf(change.beforeEnd)};
    // These positions belong to the old state and must be read before the tables, `markup` and
    // `colored` are altered below.
    const int textStart = textLineStarts[old.first];
    const int markupStart = markupLineStarts[old.first];
    const int markupEnd = MarkupEndOf(old.last);
    const int oldTextEnd = LineEnd(colored, change.beforeEnd);
    const int newTextEnd = LineEnd(code, change.afterEnd);

    std::u16string lines;
    AppendColoredLines(lines, code.substr(textStart, newTextEnd - textStart), palette);
    const int textShift = newTextEnd - oldTextEnd;
    const int markupShift = LengthOf(lines) - (markupEnd - markupStart);

    std::vector<int> newTextStarts;
    AppendLineStarts(newTextStarts, code.substr(textStart, newTextEnd - textStart), textStart);
    std::vector<int> newMarkupStarts;
    AppendLineStarts(newMarkupStarts, lines, markupStart);

    // The first changed line keeps its start. If "a\nb\nc" becomes "a\nx\ny\nc", the starts 0, 2,
    // 4 turn into 0, 2, 4, 6: the last line moves from 4 to 6, and the new 4 is inserted. Shifting
    // comes before erasing, which invalidates `after`.
    const auto replaceStarts = [&](std::vector<int>& starts, const std::vector<int>& inserted, int shift) {
        const auto after = starts.begin() + old.last + 1;
        std::for_each(after, starts.end(), [shift](int& start) { start += shift; });
        starts.insert(starts.erase(starts.begin() + old.first + 1, after), inserted.begin(), inserted.end());
    };
    replaceStarts(textLineStarts, newTextStarts, textShift);
    replaceStarts(markupLineStarts, newMarkupStarts, markupShift);

    markup.replace(markupStart, markupEnd - markupStart, lines);
    colored.replace(textStart, oldTextEnd - textStart, code.substr(textStart, newTextEnd - textStart));
}

int ColoredCode::LineOf(int index) const {
    return static_cast<int>(std::ranges::upper_bound(textLineStarts, index) - textLineStarts.begin()) - 1;
}

// Before the line feed that ends the line, or the literal run's end.
int ColoredCode::MarkupEndOf(int line) const {
    const bool isLast = line + 1 == static_cast<int>(markupLineStarts.size());
    return isLast ? LengthOf(markup) - LengthOf(LITERAL_END) : markupLineStarts[line + 1] - 1;
}

} // namespace qeld
