/*
 * Cuts a script's text into tokens in one pass from left to right. At each position a Scanner
 * looks at the rest of the text and tries fixed texts, numbers, words and strings in turn, with a
 * fallback that accepts whatever is left. Tokenize adds each match to the stream unless it is to
 * be ignored, and moves on by its length. No state passes from one match to the next, so a token
 * depends just on the text from its start onwards.
 */
#include "script/syntax/tokenizer.h"

#include "engine/base/text/unicode.h"

#include <algorithm>
#include <optional>

namespace qeld {
namespace {

using enum TokenType;

struct FixedToken {
    std::u16string_view text;
    TokenType type;
};

// `in` and `not` are absent because Word handles them, as `not in` has to become a single token.
constexpr FixedToken KEYWORDS[] = {
    {u"if", IF},         {u"else", ELSE},     {u"for", FOR},           {u"or", OR},
    {u"and", AND},       {u"return", RETURN}, {u"def", DEF},           {u"while", WHILE},
    {u"elif", ELIF},     {u"break", BREAK},   {u"continue", CONTINUE}, {u"pass", PASS},
    {u"global", GLOBAL}, {u"import", IMPORT}, {u"from", FROM},
};

// A text comes before the shorter ones that it begins with.
constexpr FixedToken SIGNS[] = {
    {u"**", EXP},
    {u"==", COMPARE},
    {u"=", ASSIGN},
    {u"!=", COMPARE},
    {u"<=", COMPARE},
    {u">=", COMPARE},
    {u"<", COMPARE},
    {u">", COMPARE},
    {u"(", BRACKET_OPEN},
    {u")", BRACKET_CLOSE},
    {u"+=", ASSIGN},
    {u"+", ADD},
    {u"-=", ASSIGN},
    {u"->", ARROW},
    {u"-", ADD},
    {u"*=", ASSIGN},
    {u"//=", ASSIGN},
    {u"//", MULT},
    {u"/=", ASSIGN},
    {u"%=", ASSIGN},
    {u"*", MULT},
    {u"/", MULT},
    {u"%", MULT},
    {u"[", SQUARE_BRACKET_OPEN},
    {u"]", SQUARE_BRACKET_CLOSE},
    {u"{", CURL_BRACE_OPEN},
    {u"}", CURL_BRACE_CLOSE},
    {u",", COMMA},
    {u":", COLON},
    {u"|", UNION},
};

// Wider than what may begin a word: Word accepts just ASCII letters and the underscore there.
bool IsWordCharacter(char16_t unit) {
    return engine::IsLetterOrDigit(unit) || engine::IsConnectorPunctuation(unit) ||
           engine::IsNonSpacingMark(unit);
}

struct Match {
    TokenType type;
    std::size_t length;
};

// Finds the token at the start of a text that is not empty.
class Scanner {
public:
    explicit Scanner(std::u16string_view text) : text(text) {}

    // The order decides ties: keywords come before Word, which would take them as identifiers, and
    // Number comes before Other, which would take the point of `.5` as a DOT. Each match is at
    // least one character long, so the caller's loop always advances.
    Match Next() const {
        for (const auto scan : {&Scanner::Fixed, &Scanner::Number, &Scanner::Word, &Scanner::String}) {
            if (const std::optional<Match> match = (this->*scan)())
                return *match;
        }
        return Other();
    }

private:
    // The null character past the end is neither a letter nor a quote, so a word may end with the
    // text and an unclosed string is noticed.
    char16_t At(std::size_t index) const { return index < text.size() ? text[index] : u'\0'; }

    template <typename Test>
    std::size_t Skip(std::size_t index, Test test) const {
        while (index < text.size() && test(text[index]))
            ++index;
        return index;
    }

    bool EndsWord(std::size_t index) const { return !IsWordCharacter(At(index)); }

    std::optional<Match> Fixed() const {
        for (const auto& [keyword, type] : KEYWORDS) {
            // Without this look at the next character, `format` would be read as `for` and `mat`.
            const char16_t after = At(keyword.size());
            if (text.starts_with(keyword) && !engine::IsLetterOrDigit(after) && after != u'_')
                return Match{type, keyword.size()};
        }
        // The first sign that fits wins, so `//=` is one ASSIGN and not a MULT followed by an
        // ASSIGN.
        for (const auto& [sign, type] : SIGNS) {
            if (text.starts_with(sign))
                return Match{type, sign.size()};
        }
        return std::nullopt;
    }

    std::optional<Match> Number() const {
        const auto isDigit = [](char16_t unit) { return engine::IsDigit(unit); };
        const std::size_t wholeEnd = Skip(0, isDigit);
        // A fraction needs a digit after the point, but none before it: `.5` is a number of length
        // 2. For `1.` this fails, and the whole part alone becomes the number, with the point left
        // for a DOT.
        if (At(wholeEnd) == u'.') {
            const std::size_t end = Skip(wholeEnd + 1, isDigit);
            if (end > wholeEnd + 1 && EndsWord(end))
                return Match{NUM, end};
        }
        // Digits that run into a word, as in `12ab`, are no number and end up as UNKNOWN.
        return wholeEnd > 0 && EndsWord(wholeEnd) ? std::optional(Match{NUM, wholeEnd}) : std::nullopt;
    }

    std::optional<Match> Word() const {
        const char16_t first = text.front();
        if (!(first >= u'a' && first <= u'z') && !(first >= u'A' && first <= u'Z') && first != u'_')
            return std::nullopt;
        const std::u16string_view word = text.substr(0, Skip(1, IsWordCharacter));
        if (word != u"not")
            return Match{word == u"in" ? IN : IDENTIFIER, word.size()};

        constexpr std::u16string_view IN_WORD = u"in";
        // Joins `not` and a following `in` to one IN token, blanks included: with two spaces
        // between them its length is 3 + 2 + 2 = 7. In `not inside` the second word goes on after
        // `in`, so just NOT is taken.
        const std::size_t next = Skip(word.size(), [](char16_t unit) { return engine::IsWhiteSpace(unit); });
        if (text.substr(next).starts_with(IN_WORD) && EndsWord(next + IN_WORD.size()))
            return Match{IN, next + IN_WORD.size()};
        return Match{NOT, word.size()};
    }

    std::optional<Match> String() const {
        const char16_t quote = text.front();
        if (quote != u'"' && quote != u'\'')
            return std::nullopt;
        // A backslash has no special meaning here, and the other kind of quote is ordinary text. A
        // line break before the closing quote means there is no string.
        const std::size_t end = Skip(1, [&](char16_t unit) { return unit != quote && unit != u'\n'; });
        return At(end) == quote ? std::optional(Match{STRING, end + 1}) : std::nullopt;
    }

    Match Other() const {
        const auto isBlank = [](char16_t unit) { return unit != u'\n' && engine::IsWhiteSpace(unit); };
        if (isBlank(text.front()))
            return {IGNORE, Skip(1, isBlank)};
        switch (text.front()) {
        // The indentation goes into the token, so it must be taken here, before it could be
        // skipped as a blank.
        case u'\n': return {NEW_LINE, Skip(1, [](char16_t unit) { return unit == u' ' || unit == u'\t'; })};
        // Stops before the line break, which then still gives its own NEW_LINE.
        case u'#': return {IGNORE, Skip(1, [](char16_t unit) { return unit != u'\n'; })};
        case u'.': return {DOT, 1};
        // Runs to the next white space, so `$a+b c` gives one UNKNOWN, `$a+b`, and then an
        // identifier.
        default: return {UNKNOWN, Skip(1, [](char16_t unit) { return !engine::IsWhiteSpace(unit); })};
        }
    }

    std::u16string_view text;
};

} // namespace

bool Tokenizer::Tokenize(std::u16string_view code, TokenStream& stream) {
    std::u16string text(code);
    // Replaces one character by one, so positions in the copy are also positions in `code`.
    std::ranges::replace(text, u'\v', u'\n');

    stream = {};
    stream.Add({NEW_LINE, u"\n", 0});
    bool hasUnknown = false;
    for (std::size_t position = 0; position < text.size();) {
        const Match match = Scanner(std::u16string_view(text).substr(position)).Next();
        // Ignored text still counts in `position`, so the start indices refer to the full text.
        if (match.type != IGNORE)
            stream.Add({match.type, text.substr(position, match.length), static_cast<int>(position)});
        hasUnknown |= match.type == UNKNOWN;
        position += match.length;
    }
    // Drops line breaks at the end, and also the added first one if the text has nothing but
    // blanks and comments, which leaves the stream empty.
    while (stream.Last() && stream.Last()->type == NEW_LINE)
        stream.RemoveLast();
    return hasUnknown;
}

} // namespace qeld
