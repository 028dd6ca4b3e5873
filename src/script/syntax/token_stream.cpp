/*
 * Reads a token list from front to back by moving one index, `consumed`, and keeps the tokens it
 * has passed. Consume and Accept move that index, while the lookups by position search just the
 * part that remains. A Consume that fails leaves the index alone and throws with a span based on
 * CurrentSpan. The end positions must not fall along the list, because the search by position is
 * binary.
 */
#include "script/syntax/token_stream.h"

#include "engine/base/text/unicode.h"
#include "script/syntax/parse_exception.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld {

std::string_view NameOf(TokenType type) {
    static constexpr std::string_view NAMES[] = {"NO_TOKEN",
                                                 "IGNORE",
                                                 "NUM",
                                                 "IDENTIFIER",
                                                 "STRING",
                                                 "DEF",
                                                 "BRACKET_OPEN",
                                                 "BRACKET_CLOSE",
                                                 "SQUARE_BRACKET_OPEN",
                                                 "SQUARE_BRACKET_CLOSE",
                                                 "CURL_BRACE_OPEN",
                                                 "CURL_BRACE_CLOSE",
                                                 "COMMA",
                                                 "COLON",
                                                 "DOT",
                                                 "NEW_LINE",
                                                 "ASSIGN",
                                                 "IF",
                                                 "ELSE",
                                                 "ELIF",
                                                 "FOR",
                                                 "IN",
                                                 "WHILE",
                                                 "OR",
                                                 "AND",
                                                 "NOT",
                                                 "COMPARE",
                                                 "ADD",
                                                 "MULT",
                                                 "EXP",
                                                 "ARROW",
                                                 "UNION",
                                                 "PASS",
                                                 "RETURN",
                                                 "BREAK",
                                                 "CONTINUE",
                                                 "GLOBAL",
                                                 "IMPORT",
                                                 "FROM",
                                                 "UNKNOWN"};
    // Catches a missing or surplus name, but not two names that are swapped.
    static_assert(std::size(NAMES) == static_cast<std::size_t>(TokenType::UNKNOWN) + 1);
    return NAMES[static_cast<std::size_t>(type)];
}

void TokenStream::RemoveLast() {
    // Once all tokens are consumed nothing is removed, so `consumed` never exceeds the size of the
    // list.
    if (Current())
        tokens.pop_back();
}

SourceSpan TokenStream::CurrentSpan() const {
    if (Current())
        return Current()->Span();
    // Consumed tokens are still in the list, so the end of the text read is known even after the
    // last one was taken. A list without tokens gives 0.
    const int lastStringIndex = tokens.empty() ? 0 : tokens.back().EndIndex();
    return {lastStringIndex, lastStringIndex};
}

// The returned reference points into the token list, so a later Add may invalidate it.
const Token& TokenStream::Consume(TokenType expected, std::string_view errorKey, bool moveErrorBack) {
    const Token* current = Current();
    // NO_TOKEN matches any kind, but it still needs a token: at the end of the list this throws
    // too.
    if (current && (expected == TokenType::NO_TOKEN || current->type == expected))
        return tokens[consumed++];

    SourceSpan span = CurrentSpan();
    if (current) {
        // Steps over the line break, so that the mark falls on the indentation: a break with four
        // spaces at 10 gives 11 to 15. With moveErrorBack, an ordinary token at 10 gives 9 to 10,
        // and a NEW_LINE there gives the empty span at 10.
        const int lineBreak = current->type == TokenType::NEW_LINE ? 1 : 0;
        span = moveErrorBack ? SourceSpan{span.start - 1 + lineBreak, span.start}
                             : SourceSpan{span.start + lineBreak, span.end};
    }
    if (errorKey.empty())
        throw ParseException("error_unexpected_token", {NameOf(expected)}, span);
    throw ParseException(std::string(errorKey), {}, span);
}

bool TokenStream::Accept(TokenType type) {
    if (!CurrentIs(type))
        return false;
    ++consumed;
    return true;
}

const Token* TokenStream::GetTokenAtPos(int position) const {
    const std::span<const Token> remaining = Tokens();
    // The end is exclusive, so a position right behind a token belongs to the next one. In `a  b`,
    // positions 1 and 2 both give `b`.
    const auto token = std::ranges::upper_bound(remaining, position, {}, &Token::EndIndex);
    return token == remaining.end() ? nullptr : &*token;
}

const Token* TokenStream::GetLastNewLine(int position) const {
    const Token* at = GetTokenAtPos(position);
    // `index` is one past the candidate, so the token found is itself left out, and the unsigned
    // count cannot drop below zero.
    for (std::size_t index = at ? at - tokens.data() : tokens.size(); index > consumed; --index) {
        if (tokens[index - 1].type == TokenType::NEW_LINE)
            return &tokens[index - 1];
    }
    return nullptr;
}

std::string TokenStream::ToString() const {
    std::string text;
    for (const Token& token : Tokens()) {
        std::string value;
        // Going byte by byte is fine in UTF-8, where no part of a longer character equals a line
        // break or a tab.
        for (const char character : engine::ToUtf8(token.value))
            value += character == '\n' ? "\\n" : character == '\t' ? "\\t" : std::string(1, character);
        text += fmt::format(" {} {} |", value, NameOf(token.type));
    }
    return text;
}

} // namespace qeld
