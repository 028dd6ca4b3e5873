// Whether a code file could drive the parser deeper than is safe, in one pass over the text with a fixed
// table of counts. It is cautious rather than exact: strings and comments are skipped as the tokenizer
// would, and everything else is only counted.
#include "saves/transfer/save_transfer.h"

#include <array>
#include <vector>

namespace qeld::SaveTransfer {
namespace {

constexpr int INDENT_WIDTH = 4;
// In columns: a hundred levels of INDENT_WIDTH.
constexpr int MAX_INDENTATION = 400;
constexpr std::u16string_view OPERATOR_CHARACTERS = u"+-*/%<>=!&|^~";
// Each word counts for itself, so `not in` adds two.
constexpr std::u16string_view WORD_OPERATORS[] = {u"not", u"and", u"or", u"in", u"is"};

// OTHER must stay zero, because the table starts out zeroed and sets only the characters that are
// something else.
enum Kind : unsigned char { OTHER, WORD_START, DIGIT, OPERATOR };

// What each ASCII character is to the scan; everything beyond ASCII is OTHER.
constexpr std::array<Kind, 128> KINDS = [] {
    std::array<Kind, 128> kinds{};
    for (char16_t c = u'a'; c <= u'z'; ++c)
        kinds[c] = kinds[c - u'a' + u'A'] = WORD_START;
    kinds[u'_'] = WORD_START;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        kinds[c] = DIGIT;
    for (const char16_t c : OPERATOR_CHARACTERS)
        kinds[c] = OPERATOR;
    return kinds;
}();

// The bound keeps characters beyond ASCII from reading past the table.
Kind KindOf(char16_t c) {
    return c < KINDS.size() ? KINDS[c] : OTHER;
}

bool IsWordCharacter(char16_t c) {
    const Kind kind = KindOf(c);
    return kind == WORD_START || kind == DIGIT;
}

bool IsOperator(char16_t c) {
    return KindOf(c) == OPERATOR;
}

// No word operator is longer than three letters, so longer words skip the search.
bool IsWordOperator(std::u16string_view word) {
    return word.size() <= 3 && std::ranges::find(WORD_OPERATORS, word) != std::end(WORD_OPERATORS);
}

std::u16string_view WordAt(std::u16string_view code, size_t start) {
    size_t end = start;
    while (end < code.size() && IsWordCharacter(code[end]))
        ++end;
    return code.substr(start, end - start);
}

// The index of the closing quote, of the character before an unclosed line's end, or of the last character.
size_t EndOfString(std::u16string_view code, size_t start) {
    const char16_t quote = code[start];
    // Two quotes with something else behind them are an empty string, which ends at the second
    // quote.
    const bool triple = start + 2 < code.size() && code[start + 1] == quote && code[start + 2] == quote;
    size_t i = start + (triple ? 3 : 1);
    int run = 0;
    for (; i < code.size(); ++i) {
        const char16_t c = code[i];
        // An escaped character can neither close the string nor end its line, and it breaks a run
        // of closing quotes.
        if (c == u'\\') {
            ++i;
            run = 0;
            continue;
        }
        // Stopping one short lets the scan meet the line's end itself and start a new line there.
        if (!triple && c == u'\n')
            return i - 1;
        if (c == quote) {
            // A triple string closes at the third quote in a row; one or two inside it are text.
            if (!triple || ++run == 3)
                return i;
        } else {
            run = 0;
        }
    }
    return code.size() - 1;
}

struct Chain {
    int indentation;
    int elifs;
};

// Goes over the text once and stops at the first limit passed: open brackets, operators in one
// expression, elifs in one chain, or indentation. Whatever takes several characters leaves `i` on
// the last of them, since the loop in TooDeep steps on by one. The counts are not reset, so a Scan
// serves for one pass.
class Scan {
public:
    explicit Scan(std::u16string_view code) : code(code) {}

    bool TooDeep() {
        for (i = 0; i < code.size(); ++i) {
            if (Step())
                return true;
        }
        return false;
    }

private:
    bool Step() {
        const char16_t c = code[i];
        // Within brackets a line's end does not end the expression, so its operators go on
        // counting.
        if (c == u'\n') {
            if (depth == 0)
                operators[0] = 0;
            indentation = 0;
            lineStart = true;
            return false;
        }
        if (lineStart && (c == u' ' || c == u'\t' || c == u'\r')) {
            // Indentation means nothing within brackets and stays 0 there. A carriage return adds
            // no width.
            if (depth == 0)
                indentation += c == u' ' ? 1 : c == u'\t' ? INDENT_WIDTH : 0;
            return indentation > MAX_INDENTATION;
        }
        // Comment lines and blank lines are passed over here, so they do not break a chain.
        if (lineStart && depth == 0 && c != u'#' && FollowChains())
            return true;
        lineStart = false;
        return Count(c);
    }

    // An if and its elifs at one indentation form a chain, which the parser nests one level per elif.
    bool FollowChains() {
        const std::u16string_view word = WordAt(code, i);
        // A line further out ends the chains inside it. What is left is ordered by indentation, so
        // only the last can match this line.
        while (!chains.empty() && chains.back().indentation > indentation)
            chains.pop_back();
        const bool same = !chains.empty() && chains.back().indentation == indentation;
        if (word == u"elif") {
            // An elif with no chain at its indentation starts one at 1, so it is counted all the
            // same.
            const int elifs = same ? chains.back().elifs + 1 : 1;
            if (same)
                chains.pop_back();
            chains.push_back({indentation, elifs});
            return elifs > MAX_NESTING;
        }
        // A second if at the same indentation starts again from 0 elifs.
        if (word == u"if") {
            if (same)
                chains.pop_back();
            chains.push_back({indentation, 0});
        } else if (same && word != u"else") {
            chains.pop_back();
        }
        return false;
    }

    bool Count(char16_t c) {
        if (c == u' ')
            return false;
        if (c == u'"' || c == u'\'') {
            i = EndOfString(code, i);
        } else if (c == u'#') {
            while (i + 1 < code.size() && code[i + 1] != u'\n')
                ++i;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            // Returning here keeps `depth` at MAX_NESTING at most, the last index of `operators`.
            if (++depth > MAX_NESTING)
                return true;
            // Clears what an earlier bracket at this depth left behind.
            operators[static_cast<size_t>(depth)] = 0;
        } else if (c == u')' || c == u']' || c == u'}') {
            // A stray closing bracket stays at 0, so `depth` remains a valid index. The outer
            // count is kept, as its expression goes on behind the bracket.
            depth = std::max(depth - 1, 0);
        } else if (c == u',' || c == u':' || c == u';') {
            // What follows is an expression of its own, so its operators start from 0.
            operators[static_cast<size_t>(depth)] = 0;
        } else if (IsOperator(c)) {
            size_t run = 0;
            while (i + 1 + run < code.size() && IsOperator(code[i + 1 + run]))
                ++run;
            i += run;
            // The run leaves out its first character and counts as one at least: `-` and `==` add
            // 1, `**=` adds 2.
            return AddOperators(std::max<int>(1, static_cast<int>(run)));
        } else if (KindOf(c) == WORD_START) {
            const std::u16string_view word = WordAt(code, i);
            // Takes the word whole, so the `or` within `for` is not seen as an operator.
            i += word.size() - 1;
            if (IsWordOperator(word))
                return AddOperators(1);
        }
        return false;
    }

    bool AddOperators(int count) {
        int& operatorsHere = operators[static_cast<size_t>(depth)];
        operatorsHere += count;
        return operatorsHere > MAX_NESTING;
    }

    std::u16string_view code;
    size_t i = 0;
    int depth = 0;
    int indentation = 0;
    bool lineStart = true;
    // One count for each depth, with 0 for what stands outside brackets.
    std::array<int, MAX_NESTING + 1> operators{};
    std::vector<Chain> chains;
};

} // namespace

bool NestsTooDeep(std::u16string_view code) {
    return !code.empty() && Scan(code).TooDeep();
}

} // namespace qeld::SaveTransfer
