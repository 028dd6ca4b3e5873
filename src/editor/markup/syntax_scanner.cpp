/*
 * Recognises a single token at a given index from the characters around it, and keeps nothing
 * between calls. MatchSyntaxAt picks the branch by the first character, and a word then falls
 * through keyword, call, builtin and number, so the order of those tests decides its role.
 * IsInStringOrComment works apart from the matchers and walks its line from the start.
 */
#include "editor/markup/syntax_scanner.h"

#include "core/text_scan.h"
#include "engine/base/ranges.h"

namespace qeld {
namespace {

constexpr std::u16string_view KEYWORDS[] = {u"in",   u"for",    u"while",  u"def",    u"if",       u"else",
                                            u"elif", u"return", u"pass",   u"break",  u"continue", u"and",
                                            u"or",   u"not",    u"global", u"import", u"from"};
constexpr std::u16string_view BUILTINS[] = {u"True",    u"False",        u"None",     u"North", u"East",
                                            u"South",   u"West",         u"Entities", u"Items", u"Grounds",
                                            u"Unlocks", u"Leaderboards", u"Hats"};

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Digits and the underscore count as word units, so `x2` and `_a` are each one word.
bool IsWordUnit(char16_t c) {
    return c < 0x80 ? IsAsciiLetter(c) || IsDigit(c) || c == u'_' : IsIdentifierChar(c);
}

bool IsQuote(char16_t c) {
    return c == u'"' || c == u'\'';
}

bool IsOneOf(std::u16string_view word, const auto& words) {
    return engine::Contains(words, word);
}

std::optional<SyntaxMatch> MatchString(std::u16string_view code, int index) {
    const int end = SkipRight(code, index + 1, [&](char16_t c) { return c != code[index] && c != u'\n'; });
    // A string that meets the line's end before its own quote gets no match. In `"it's"` the
    // apostrophe is passed over, and the length 6 counts both quotes.
    if (UnitAt(code, end) != code[index])
        return std::nullopt;
    return SyntaxMatch{SyntaxRole::String, end + 1 - index};
}

// `12.5` gives 4 and `.5` gives 2. `12.` has no digits after the point, so the second test takes 2
// and leaves the point out. `12ab` gives nothing.
std::optional<SyntaxMatch> MatchNumber(std::u16string_view code, int index) {
    const int point = SkipRight(code, index, IsDigit);
    if (UnitAt(code, point) == u'.') {
        const int end = SkipRight(code, point + 1, IsDigit);
        if (end > point + 1 && !IsWordUnit(UnitAt(code, end)))
            return SyntaxMatch{SyntaxRole::Number, end - index};
    }
    if (point > index && !IsWordUnit(UnitAt(code, point)))
        return SyntaxMatch{SyntaxRole::Number, point - index};
    return std::nullopt;
}

std::optional<SyntaxMatch> MatchWord(std::u16string_view code, int index) {
    const int end = SkipRight(code, index, IsWordUnit);
    // Never empty, because MatchSyntaxAt comes here only on a word unit; `front()` below relies on
    // that.
    const std::u16string_view word = code.substr(index, end - index);
    if (IsOneOf(word, KEYWORDS))
        return SyntaxMatch{SyntaxRole::Keyword, end - index};
    // Keywords were tested first, so `if(` stays a keyword.
    if (IsAsciiLetter(word.front()) && UnitAt(code, end) == u'(')
        return SyntaxMatch{SyntaxRole::Function, end - index};
    const bool member = UnitAt(code, index - 1) == u'.' && IsAsciiLetter(UnitAt(code, index - 2));
    if (member || IsOneOf(word, BUILTINS))
        return SyntaxMatch{SyntaxRole::Builtin, end - index};
    return MatchNumber(code, index);
}

} // namespace

std::optional<SyntaxMatch> MatchSyntaxAt(std::u16string_view code, int index) {
    const char16_t first = UnitAt(code, index);
    if (first == u'#')
        return SyntaxMatch{SyntaxRole::Comment, LineEnd(code, index) - index};
    if (IsQuote(first))
        return MatchString(code, index);
    // An index inside a word starts no token, which keeps the 2 of `x2` from turning into a
    // number.
    if (IsWordUnit(UnitAt(code, index - 1)))
        return first == u'.' ? MatchNumber(code, index) : std::nullopt;
    return IsWordUnit(first) ? MatchWord(code, index) : std::nullopt;
}

bool IsInStringOrComment(std::u16string_view code, int index) {
    const int end = std::clamp(index, 0, LengthOf(code));
    char16_t openQuote = 0;
    for (const char16_t c : TextSpan::Between(LineStart(code, end), end).Of(code)) {
        if (openQuote == 0 && c == u'#')
            return true;
        // Inside an open string, a `#` or the other kind of quote changes nothing.
        if (openQuote == 0 && IsQuote(c))
            openQuote = c;
        else if (c == openQuote)
            openQuote = 0;
    }
    return openQuote != 0;
}

} // namespace qeld
