/*
 * Turns a caret move into a string position by asking the field's laid-out text or by scanning the
 * raw string. Layout answers count characters, so they go back through the field's conversion
 * before they are returned.
 */
#include "editor/field/caret_moves.h"

#include "core/text_scan.h"
#include "editor/field/code_input_field.h"

namespace qeld {
namespace {

bool IsNotSeparator(char16_t c) {
    return std::u16string_view(u" .,\t\r\n").find(c) == std::u16string_view::npos;
}

} // namespace

int CharacterStep(const CodeInputField& field, TextDirection direction) {
    const engine::TextLayout& layout = field.TextComponent().Layout();
    int target = std::max(field.CaretPosition() + static_cast<int>(direction), 0);
    // Steps over \r\n as one: from before the pair at 4, the target 5 becomes 6, and from behind
    // it at 6, the target 5 becomes 4.
    if (target > 0 && layout.Character(target).character == U'\n' &&
        layout.Character(target - 1).character == U'\r')
        target += static_cast<int>(direction);
    return field.CharacterToSourceIndex(target);
}

int WordStep(std::u16string_view text, int position, TextDirection direction) {
    // Starting one unit further on leaves the separator that the caret already stands behind: in
    // "ab cd", 3 goes back to 0, and 0 goes forward to 3.
    if (direction == TextDirection::Back)
        return SkipLeft(text, position - 1, IsNotSeparator);
    return std::min(SkipRight(text, position + 1, IsNotSeparator) + 1, LengthOf(text));
}

int LineEdge(const CodeInputField& field, TextDirection direction) {
    const engine::TextLayout& layout = field.TextComponent().Layout();
    const engine::LineInfo line = layout.Line(layout.Character(field.CaretPosition()).lineNumber);
    if (direction == TextDirection::Back)
        return field.CharacterToSourceIndex(line.firstCharacter);
    return BoundaryOf(field, layout.NearestCursor({line.right + 1, line.baseline}));
}

std::optional<int> LineStep(const CodeInputField& field, TextDirection direction, float x) {
    const engine::TextLayout& layout = field.TextComponent().Layout();
    const int line = layout.Character(field.CaretPosition()).lineNumber + static_cast<int>(direction);
    if (line < 0 || line >= layout.LineCount())
        return std::nullopt;
    return BoundaryOf(field, layout.NearestCursor({x, layout.Line(line).baseline}));
}

int BoundaryOf(const CodeInputField& field, engine::CursorHit hit) {
    const int before = hit.rightSide ? hit.character : hit.character - 1;
    if (before < 0)
        return field.CharacterToSourceIndex(0);
    // The end of the character before, not the start of the next, so the caret stays ahead of tags
    // between them.
    return field.CharacterToSourceIndex(before) +
           field.TextComponent().Layout().Character(before).stringLength;
}

int WordDeletionStart(std::u16string_view text, int position) {
    const int end = SkipLeft(text, position, IsBlankChar);
    // The unit before the blanks decides the kind of run: in "foo += " from 7, the blank goes,
    // then "+=", and the answer is 4.
    const bool name = IsIdentifierChar(UnitAt(text, end - 1));
    return SkipLeft(text, end, [&](char16_t c) { return !IsBlankChar(c) && IsIdentifierChar(c) == name; });
}

} // namespace qeld
