// Small steps through UTF-16 text. Every index is clamped, so callers may pass stale ones.
#pragma once

#include "core/text_span.h"

#include <optional>
#include <string_view>

namespace qeld {

inline int LengthOf(std::u16string_view text) {
    return static_cast<int>(text.size());
}

// 0 outside the text.
inline char16_t UnitAt(std::u16string_view text, int index) {
    return index >= 0 && index < LengthOf(text) ? text[index] : u'\0';
}

// Moves left from `index` while the unit before it passes the test.
int SkipLeft(std::u16string_view text, int index, auto passes) {
    index = std::clamp(index, 0, LengthOf(text));
    while (index > 0 && passes(text[index - 1]))
        --index;
    return index;
}

// Moves right from `index` while the unit at it passes the test.
int SkipRight(std::u16string_view text, int index, auto passes) {
    index = std::clamp(index, 0, LengthOf(text));
    while (index < LengthOf(text) && passes(text[index]))
        ++index;
    return index;
}

// A letter, a digit or an underscore.
bool IsIdentifierChar(char16_t c);
bool IsBlankChar(char16_t c);

// One code point on, never into a surrogate pair.
int PreviousCodePoint(std::u16string_view text, int index);
int NextCodePoint(std::u16string_view text, int index);
// At most `length` units of the text, without half a surrogate pair at the end.
std::u16string_view Truncated(std::u16string_view text, int length);

// Where two versions of a text differ: from `start` to `beforeEnd` in the one, and to `afterEnd` in the
// other.
struct TextChange {
    int start;
    int beforeEnd;
    int afterEnd;
};
// The shortest such stretch, found as fast as memory compares; none for equal texts. When a repeated unit is
// removed or added, the stretch stands after the repetition.
std::optional<TextChange> FindChange(std::u16string_view before, std::u16string_view after);

// The first unit of the line that holds `index`, and its line feed or the text's end.
int LineStart(std::u16string_view text, int index);
int LineEnd(std::u16string_view text, int index);

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix);
// None for an empty word.
std::optional<int> FindIgnoringCase(std::u16string_view text, std::u16string_view word, int from = 0);

} // namespace qeld
