/*
 * Steps through UTF-16 text by code point or line, compares without regard to case, and finds
 * where two versions of a text differ. A caller's index goes through UnitAt, a clamp or a TextSpan
 * before the text is read, so one that is out of range ends at a border of the text. Nothing here
 * keeps state.
 */
#include "core/text_scan.h"

#include "core/helper.h"
#include "engine/base/text/unicode.h"

#include <cstring>

namespace qeld {
namespace {

// True when `index` falls between the halves of a surrogate pair. At either end of the text UnitAt
// gives 0, which is no surrogate, so the answer there is false.
bool SplitsPair(std::u16string_view text, int index) {
    return engine::IsHighSurrogate(UnitAt(text, index - 1)) && engine::IsLowSurrogate(UnitAt(text, index));
}

bool IsNotLineFeed(char16_t c) {
    return c != u'\n';
}

// Units compared at once while they are equal: long enough for the library's comparison to run at the speed
// of memory, short enough that the last block costs little.
constexpr std::size_t BLOCK = 64;

bool EqualUnits(const char16_t* a, const char16_t* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(char16_t)) == 0;
}

std::size_t CommonPrefix(std::u16string_view a, std::u16string_view b) {
    const std::size_t length = std::min(a.size(), b.size());
    std::size_t same = 0;
    // Whole blocks go first; the loop after this one finds the exact unit where the texts part, or
    // finishes a tail shorter than a block.
    while (same + BLOCK <= length && EqualUnits(a.data() + same, b.data() + same, BLOCK))
        same += BLOCK;
    while (same < length && a[same] == b[same])
        ++same;
    return same;
}

// At most `limit` units.
std::size_t CommonSuffix(std::u16string_view a, std::u16string_view b, std::size_t limit) {
    const char16_t* aEnd = a.data() + a.size();
    const char16_t* bEnd = b.data() + b.size();
    std::size_t same = 0;
    while (same + BLOCK <= limit && EqualUnits(aEnd - same - BLOCK, bEnd - same - BLOCK, BLOCK))
        same += BLOCK;
    // The cast comes before the subtraction because `same` is unsigned and would wrap instead of
    // going negative.
    while (same < limit &&
           aEnd[-1 - static_cast<std::ptrdiff_t>(same)] == bEnd[-1 - static_cast<std::ptrdiff_t>(same)])
        ++same;
    return same;
}

} // namespace

bool IsIdentifierChar(char16_t c) {
    return Helper::IsValidNameChar(c);
}

bool IsBlankChar(char16_t c) {
    return engine::IsWhiteSpace(c);
}

// With a pair at units 0 and 1, index 2 goes to 0, since 1 would split the pair.
int PreviousCodePoint(std::u16string_view text, int index) {
    return std::clamp(index - (SplitsPair(text, index - 1) ? 2 : 1), 0, LengthOf(text));
}

int NextCodePoint(std::u16string_view text, int index) {
    return std::clamp(index + (SplitsPair(text, index + 1) ? 2 : 1), 0, LengthOf(text));
}

std::u16string_view Truncated(std::u16string_view text, int length) {
    return TextSpan{0, SplitsPair(text, length) ? length - 1 : length}.Of(text);
}

std::optional<TextChange> FindChange(std::u16string_view before, std::u16string_view after) {
    const std::size_t prefix = CommonPrefix(before, after);
    if (prefix == before.size() && prefix == after.size())
        return std::nullopt;
    // The suffix may not reach into the prefix, as when a doubled letter loses one of its pair.
    const std::size_t suffix = CommonSuffix(before, after, std::min(before.size(), after.size()) - prefix);
    // From "aab" to "ab" the prefix is 1 and the suffix 1, which gives start 1, beforeEnd 2 and
    // afterEnd 1.
    return TextChange{static_cast<int>(prefix), static_cast<int>(before.size() - suffix),
                      static_cast<int>(after.size() - suffix)};
}

// A line feed belongs to the line that it ends: at the index of a line feed this gives the start
// of the line before it.
int LineStart(std::u16string_view text, int index) {
    return SkipLeft(text, index, IsNotLineFeed);
}

int LineEnd(std::u16string_view text, int index) {
    return SkipRight(text, index, IsNotLineFeed);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    // A text shorter than the prefix leaves a shorter range, which never compares equal.
    return std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char16_t a, char16_t b) {
        return a == b || engine::FoldCase(a) == engine::FoldCase(b);
    });
}

std::optional<int> FindIgnoringCase(std::u16string_view text, std::u16string_view word, int from) {
    for (int at = std::max(from, 0); !word.empty() && at + LengthOf(word) <= LengthOf(text); ++at) {
        if (StartsWithIgnoringCase(text.substr(at), word))
            return at;
    }
    return std::nullopt;
}

} // namespace qeld
