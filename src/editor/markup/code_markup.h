// Turns program text into the rich text of labels: syntax colours, code spans in prose, and search marks.
// Program text always stands inside <noparse>, so whatever a player types shows as typed.
#pragma once

#include "core/text_span.h"
#include "editor/markup/syntax_scanner.h"

#include <array>
#include <string>

namespace qeld {

struct ColorTheme;

// What stands around every piece of code in prose.
inline constexpr std::u16string_view CODE_OPEN = u"<font=\"FiraCode-Regular SDF\">";
inline constexpr std::u16string_view CODE_CLOSE = u"</font>";
// What stands around every piece of coloured code, so that whatever a player types shows as typed.
inline constexpr std::u16string_view LITERAL_START = u"<noparse>";
inline constexpr std::u16string_view LITERAL_END = u"</noparse>";

// A theme's colours as tags take them, "#RRGGBBAA".
struct SyntaxPalette {
    static SyntaxPalette Of(const ColorTheme& theme);
    // Of the current theme; without colours when there is none.
    static SyntaxPalette Current();

    // By SyntaxRole. An empty one leaves its tokens uncoloured.
    std::array<std::u16string, SYNTAX_ROLE_COUNT> roles;
    std::u16string searchMatch;
    std::u16string searchMatchCurrent;

    bool operator==(const SyntaxPalette&) const = default;
};

struct SearchMarks {
    std::u16string word;
    // Where the current hit starts in the code, not counting a composition; -1 for none.
    int currentIndex = -1;

    bool operator==(const SearchMarks&) const = default;
};

// Colours a whole program, marks a search word in any letter case, and underlines the part that an input
// method is still composing.
std::u16string SyntaxColor2(std::u16string_view code, const SyntaxPalette& palette,
                            const SearchMarks& search = {}, TextSpan composition = {});
// The same into a string that is kept from one colouring to the next, which spares a long program the
// allocation of its whole markup at every key.
void SyntaxColor2Into(std::u16string& out, std::u16string_view code, const SyntaxPalette& palette,
                      const SearchMarks& search = {}, TextSpan composition = {});

// The colours of whole lines of code as SyntaxColor2 writes them, with neither search marks nor the literal
// run's tags around them. No token spans two lines, so lines coloured apart and joined by their line feeds
// make what SyntaxColor2 makes of them together.
void AppendColoredLines(std::u16string& out, std::u16string_view lines, const SyntaxPalette& palette);

// Coloured code in the code font. Backticks in it are code like any other character.
std::u16string CodeSpan(std::u16string_view code, const SyntaxPalette& palette = SyntaxPalette::Current());

// Makes a code span of everything between backticks or fences.
std::u16string ApplyCodeTags(std::u16string_view prose,
                             const SyntaxPalette& palette = SyntaxPalette::Current());

// Marks the word wherever it stands outside the tags of `markup`. Occurrences are numbered on from `count`,
// which is left at the next number, and the one numbered `occurrenceIndex` is marked as the current one.
std::u16string MarkSearch(std::u16string_view markup, std::u16string_view searchWord, int occurrenceIndex,
                          int& count, const SyntaxPalette& palette = SyntaxPalette::Current());

// Takes out the marks of SyntaxColor2 and MarkSearch.
std::u16string RemoveMarks(std::u16string_view markup);

} // namespace qeld
