/*
 * Converts indentation between tabs and spaces, carries it onto new lines, and shifts selected
 * lines in or out. Each function takes the text with a caret or selection and builds a new text
 * with the matching caret, leaving its input alone. Most answer nothing when there is no change to
 * make, so the caller can keep its text. The conversions search only the lines that differ from an
 * already settled text, but then rewrite the whole.
 */
#include "editor/window/indentation.h"

#include "core/text_scan.h"

#include <vector>

namespace qeld {
namespace {

constexpr int TAB_WIDTH = static_cast<int>(FOUR_SPACES.size());

// The first entry is the start of the line that the selection begins in, even from its middle. A
// selection that ends just behind a line feed counts the next line too: 0 to 2 in "a\nb" gives 0
// and 2.
std::vector<int> LineStartsIn(std::u16string_view text, TextSpan selection) {
    selection = selection.ClampedTo(text);
    std::vector<int> starts{LineStart(text, selection.start)};
    for (int at = selection.start; at < selection.End(); ++at) {
        if (text[at] == u'\n')
            starts.push_back(at + 1);
    }
    return starts;
}

bool IsSpace(char16_t c) {
    return c == u' ';
}

// Whether four spaces stand where SpacesToTabs replaces them: in a run of spaces that follows the text's
// start, a line feed or a tab. Most programs have none, and a keystroke then copies nothing.
bool HasIndentingSpaces(std::u16string_view text) {
    // The callers pass whole lines, so the start of `text` is also the start of a line. Each run
    // of spaces is judged once, as the search goes on behind it.
    for (std::size_t at = text.find(FOUR_SPACES); at != text.npos;
         at = text.find(FOUR_SPACES, SkipRight(text, static_cast<int>(at), IsSpace))) {
        const int run = SkipLeft(text, static_cast<int>(at), IsSpace);
        if (run == 0 || text[run - 1] == u'\n' || text[run - 1] == u'\t')
            return true;
    }
    return false;
}

// The whole lines where `text` differs from `settled`; all of it when nothing is settled.
std::u16string_view ChangedLines(std::u16string_view text, std::u16string_view settled) {
    const std::optional<TextChange> change = FindChange(settled, text);
    // Equal texts give an empty view, in which the callers find nothing to convert.
    if (!change)
        return {};
    const int start = LineStart(text, change->start);
    return TextSpan::Between(start, LineEnd(text, change->afterEnd)).Of(text);
}

} // namespace

std::optional<EditedText> TabsToSpaces(std::u16string_view text, int caret, std::u16string_view settled) {
    if (ChangedLines(text, settled).find(u'\t') == std::u16string_view::npos)
        return std::nullopt;
    std::u16string converted;
    int newCaret = caret;
    for (int at = 0; at < LengthOf(text); ++at) {
        converted += text[at] == u'\t' ? FOUR_SPACES : text.substr(at, 1);
        // Each tab in front of the caret pushes it 3 further: in "\tx" a caret at 2 goes to 5.
        if (text[at] == u'\t' && at < caret)
            newCaret += TAB_WIDTH - 1;
    }
    return EditedText{std::move(converted), newCaret, newCaret};
}

std::optional<EditedText> SpacesToTabs(std::u16string_view text, int caret, std::u16string_view settled) {
    if (!HasIndentingSpaces(ChangedLines(text, settled)))
        return std::nullopt;
    std::u16string converted;
    int newCaret = caret;
    bool leading = true;
    for (int at = 0; at < LengthOf(text);) {
        if (leading && text.substr(at).starts_with(FOUR_SPACES)) {
            converted += u'\t';
            // Four spaces in front of the caret pull it back by 3. A caret inside them lands
            // behind the tab: with `at` 0, carets 1, 2 and 4 all become 1, while 0 stays.
            newCaret -= std::clamp(caret - at - 1, 0, TAB_WIDTH - 1);
            at += TAB_WIDTH;
            continue;
        }
        // Fewer than four spaces keep the line leading but stay as they are, so six spaces become
        // a tab and two spaces. A tab makes what follows it leading even behind text, as
        // HasIndentingSpaces assumes.
        leading = text[at] == u'\n' || text[at] == u'\t' || (leading && text[at] == u' ');
        converted += text[at++];
    }
    // Each replacement shortens the text by 3, so an equal length means that none took place.
    if (converted.size() == text.size())
        return std::nullopt;
    return EditedText{std::move(converted), newCaret, newCaret};
}

std::u16string NewLineIndentation(std::u16string_view text, int caret) {
    const int lineFeed = caret - 1;
    if (lineFeed <= 0 || UnitAt(text, lineFeed) != u'\n')
        return {};
    const int start = LineStart(text, lineFeed);
    const int end = SkipRight(text, start, [](char16_t c) { return c == u' ' || c == u'\t'; });
    std::u16string indentation(text.substr(start, end - start));
    // A colon right before the line feed opens a block one level deeper, in the style of the line
    // above: "\tif x:" gives two tabs, and four spaces give eight. An unindented line gives a tab.
    if (lineFeed > 1 && text[lineFeed - 1] == u':')
        indentation += indentation.starts_with(u' ') ? FOUR_SPACES : u"\t";
    return indentation;
}

std::optional<EditedText> BreakLine(std::u16string_view text, int caret) {
    const int lineFeed = caret - 1;
    if (lineFeed < 0 || lineFeed >= LengthOf(text) || UnitAt(text, lineFeed) != u'\n')
        return std::nullopt;
    const std::u16string indentation = NewLineIndentation(text, caret);
    const int start = LineStart(text, lineFeed);
    const int end = SkipRight(text, start, [](char16_t c) { return c == u' ' || c == u'\t'; });
    // A line above that holds only blanks is emptied, so pressing enter repeatedly leaves no
    // trailing indentation behind.
    const int left = end == lineFeed ? lineFeed - start : 0;
    if (indentation.empty() && left == 0)
        return std::nullopt;
    std::u16string broken(text);
    // Inserting comes first, because erasing in front of the caret would shift its index. "\t\n"
    // with the caret at 2 becomes "\n\t", and the caret stays at 2.
    broken.insert(caret, indentation).erase(start, left);
    const int behind = caret + LengthOf(indentation) - left;
    return EditedText{std::move(broken), behind, behind};
}

std::optional<EditedText> IndentBlock(std::u16string_view text, TextSpan selection,
                                      std::u16string_view unit) {
    const std::vector<int> starts = LineStartsIn(text, selection);
    // A selection within one line is not a block, and the caller gets nothing back.
    if (starts.size() < 2)
        return std::nullopt;
    std::u16string indented;
    int copied = 0;
    for (const int start : starts) {
        indented.append(text.substr(copied, start - copied)).append(unit);
        copied = start;
    }
    indented += text.substr(copied);
    const int added = LengthOf(indented) - LengthOf(text);
    // The insertions all lie at or before the selection's end, so it moves by their total length.
    return EditedText{std::move(indented), selection.End() + added, selection.start + 1};
}

EditedText UnindentBlock(std::u16string_view text, TextSpan selection) {
    std::u16string unindented;
    int copied = 0;
    bool removedSpaces = false;
    for (const int start : LineStartsIn(text, selection)) {
        const bool spaces = text.substr(start).starts_with(FOUR_SPACES);
        removedSpaces = removedSpaces || spaces;
        unindented += text.substr(copied, start - copied);
        // Takes one level off a line: four spaces or one tab. A line that starts with fewer spaces
        // is copied unchanged.
        copied = start + (spaces ? TAB_WIDTH : UnitAt(text, start) == u'\t' ? 1 : 0);
    }
    unindented += text.substr(copied);
    // The selection must not slip onto the line above, which the next press would unindent too.
    const int firstLine = LineStart(text, selection.start);
    // The end moves back by all that was removed: with "\ta\n\tb" selected whole, from 5 to 3.
    // Nothing is removed ahead of the first line's start, so that index holds in the new text as
    // well.
    const int anchor = std::max(selection.End() - (LengthOf(text) - LengthOf(unindented)), firstLine);
    // An empty selection keeps both ends together and so remains a caret.
    const int focus =
        selection.IsEmpty() ? anchor : std::max(selection.start - (removedSpaces ? TAB_WIDTH : 1), firstLine);
    return {std::move(unindented), anchor, focus};
}

} // namespace qeld
