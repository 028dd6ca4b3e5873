#include "core/text_scan.h"

#include "core/helper.h"
#include "engine/base/text/unicode.h"

namespace qeld {
namespace {

bool SplitsPair(std::u16string_view text, int index) {
    return engine::IsHighSurrogate(UnitAt(text, index - 1)) && engine::IsLowSurrogate(UnitAt(text, index));
}

bool IsNotLineFeed(char16_t c) {
    return c != u'\n';
}

} // namespace

bool IsIdentifierChar(char16_t c) {
    return Helper::IsValidNameChar(c);
}

bool IsBlankChar(char16_t c) {
    return engine::IsWhiteSpace(c);
}

int PreviousCodePoint(std::u16string_view text, int index) {
    return std::clamp(index - (SplitsPair(text, index - 1) ? 2 : 1), 0, LengthOf(text));
}

int NextCodePoint(std::u16string_view text, int index) {
    return std::clamp(index + (SplitsPair(text, index + 1) ? 2 : 1), 0, LengthOf(text));
}

std::u16string_view Truncated(std::u16string_view text, int length) {
    return TextSpan{0, SplitsPair(text, length) ? length - 1 : length}.Of(text);
}

int LineStart(std::u16string_view text, int index) {
    return SkipLeft(text, index, IsNotLineFeed);
}

int LineEnd(std::u16string_view text, int index) {
    return SkipRight(text, index, IsNotLineFeed);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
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
