/*
 * Carries out editing commands on a keyboard target by replacing ranges of its text and then
 * setting the selection. An empty selection is the caret. Deletions go through one helper that
 * does nothing for an empty range. The line commands take copies of the whole lines that the
 * selection touches, change them, and write them back as a single replacement.
 */
#include "keyboard/edit_operations.h"

#include "core/text_scan.h"
#include "engine/device/device.h"

namespace qeld::EditOperations {
namespace {

constexpr std::u16string_view AUTO_PAIRS[] = {u"()", u"[]", u"{}", u"\"\""};

void Remove(IKeyboardTarget& target, TextSpan range) {
    if (range.IsEmpty())
        return;
    target.ReplaceRange(range, u"");
    target.SetSelection({range.start, 0});
}

std::u16string_view WithoutLeadingBlanks(std::u16string_view line) {
    return line.substr(SkipRight(line, 0, IsBlankChar));
}

bool IsBlank(std::u16string_view line) {
    return WithoutLeadingBlanks(line).empty();
}

std::u16string Joined(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines)
        text.append(&line == lines.data() ? u"" : u"\n").append(line);
    return text;
}

// Blank lines are passed over, but a block of nothing else counts as uncommented, so a lone blank
// line can be given a marker.
bool IsCommented(const std::vector<std::u16string>& lines, std::u16string_view marker) {
    return !std::ranges::all_of(lines, IsBlank) && std::ranges::all_of(lines, [&](std::u16string_view line) {
        return IsBlank(line) || WithoutLeadingBlanks(line).starts_with(marker);
    });
}

void Uncomment(std::u16string& line, std::u16string_view marker) {
    // One space after the marker goes too. When the marker ends the line, the index equals the
    // size, where a string reads as a null character.
    if (const std::size_t at = line.find(marker); at != line.npos)
        line.erase(at, marker.size() + (line[at + marker.size()] == u' ' ? 1 : 0));
}

} // namespace

void InsertText(IKeyboardTarget& target, std::u16string_view text) {
    const TextSpan selection = target.Selection();
    const int before = LengthOf(target.Text());
    target.ReplaceRange(selection, text);
    // The target may take less than offered: a field's limit, or a name that refuses some characters.
    target.SetSelection({selection.start + selection.length + LengthOf(target.Text()) - before, 0});
}

void Backspace(IKeyboardTarget& target) {
    const TextSpan selection = target.Selection();
    if (!selection.IsEmpty() || selection.start == 0)
        return Remove(target, selection);
    // With the caret between the two halves of a pair, one key press takes both.
    const TextSpan around{selection.start - 1, 2};
    if (std::ranges::count(AUTO_PAIRS, around.Of(target.Text())) > 0)
        return Remove(target, around);
    Remove(target, TextSpan::Between(PreviousCodePoint(target.Text(), selection.start), selection.start));
}

void DeleteWordBackward(IKeyboardTarget& target) {
    const TextSpan selection = target.Selection();
    if (!selection.IsEmpty())
        return Remove(target, selection);
    const std::u16string& text = target.Text();
    const int wordEnd = SkipLeft(text, selection.start, IsBlankChar);
    // In "foo bar  " with the caret at 9, the word ends at 7 and starts at 4, so 4 to 9 is
    // removed. Where no identifier stands before the blanks, the second term takes a single code
    // point instead.
    const int start = std::min(SkipLeft(text, wordEnd, IsIdentifierChar), PreviousCodePoint(text, wordEnd));
    Remove(target, TextSpan::Between(start, selection.start));
}

void Wrap(IKeyboardTarget& target, std::u16string_view open, std::u16string_view close) {
    const TextSpan selection = target.Selection();
    // The selected text is copied into the new string before the target replaces it.
    target.ReplaceRange(selection, std::u16string(open).append(selection.Of(target.Text())).append(close));
    target.SetSelection({selection.start + LengthOf(open), selection.length});
}

LineBlock GetSelectedLines(const IKeyboardTarget& target) {
    const std::u16string& text = target.Text();
    const TextSpan selection = target.Selection();
    LineBlock block{TextSpan::Between(LineStart(text, selection.start), LineEnd(text, selection.End())), {}};
    // The comparison includes the end, so an empty last line counts and there is at least one
    // line. The added 1 steps over the line feed.
    for (int start = block.range.start; start <= block.range.End(); start += LengthOf(block.lines.back()) + 1)
        block.lines.push_back(text.substr(start, LineEnd(text, start) - start));
    return block;
}

void ReplaceLines(IKeyboardTarget& target, const LineBlock& block) {
    const std::u16string joined = Joined(block.lines);
    target.ReplaceRange(block.range, joined);
    target.SetSelection({block.range.start, LengthOf(joined)});
}

void Indent(IKeyboardTarget& target, std::u16string_view unit) {
    LineBlock block = GetSelectedLines(target);
    for (std::u16string& line : block.lines) {
        if (!IsBlank(line))
            line.insert(0, unit);
    }
    ReplaceLines(target, block);
}

void Unindent(IKeyboardTarget& target, int unitWidth) {
    LineBlock block = GetSelectedLines(target);
    const std::u16string spaces(std::max(unitWidth, 0), u' ');
    // A tab counts as a whole unit, but spaces go only when there are enough: with a width of 4, a
    // line with two leading spaces stays as it is.
    for (std::u16string& line : block.lines)
        line.erase(0, line.starts_with(u'\t') ? 1 : line.starts_with(spaces) ? spaces.size() : 0);
    ReplaceLines(target, block);
}

void ToggleLineComment(IKeyboardTarget& target, std::u16string_view marker) {
    const TextSpan selection = target.Selection();
    LineBlock block = GetSelectedLines(target);
    const bool commented = IsCommented(block.lines, marker);
    // In a mixed block, lines that have the marker get a second one, so toggling again brings the
    // block back as it was.
    for (std::u16string& line : block.lines) {
        if (commented)
            Uncomment(line, marker);
        else if (!IsBlank(line) || block.lines.size() == 1)
            line.insert(0, std::u16string(marker) + u' ');
    }
    if (!selection.IsEmpty())
        return ReplaceLines(target, block);

    const std::u16string& line = block.lines.front();
    // The caret shifts by the change in length: adding "// " moves it from column 4 to 7, and
    // removing it from column 1 gives -2, which the clamp makes 0.
    const int column = selection.start - block.range.start + LengthOf(line) - block.range.length;
    target.ReplaceRange(block.range, line);
    target.SetSelection({block.range.start + std::clamp(column, 0, LengthOf(line)), 0});
}

void Copy(const IKeyboardTarget& target) {
    if (!target.Selection().IsEmpty())
        engine::Device::Inst()->services.SetClipboard(target.Selection().Of(target.Text()));
}

void Cut(IKeyboardTarget& target) {
    Copy(target);
    if (target.Selection().IsEmpty())
        return;
    target.EndUndoStep();
    Remove(target, target.Selection());
}

void Paste(IKeyboardTarget& target) {
    // An empty clipboard leaves the selected text in place and ends no undo step.
    if (const std::u16string text = engine::Device::Inst()->services.Clipboard(); !text.empty()) {
        target.EndUndoStep();
        InsertText(target, text);
    }
}

} // namespace qeld::EditOperations
