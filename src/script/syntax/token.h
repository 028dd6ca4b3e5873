/*
 * Describes one piece of a script's text by its kind, its characters as written and where they
 * start, from which its end and span follow.
 */
#pragma once

#include "script/values/source_span.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qeld {

// The values index a table of names, so a new kind needs its name at the same place there, and
// UNKNOWN stays last.
enum class TokenType : std::int32_t {
    NO_TOKEN,
    IGNORE,
    NUM,
    IDENTIFIER,
    STRING,
    DEF,
    BRACKET_OPEN,
    BRACKET_CLOSE,
    SQUARE_BRACKET_OPEN,
    SQUARE_BRACKET_CLOSE,
    CURL_BRACE_OPEN,
    CURL_BRACE_CLOSE,
    COMMA,
    COLON,
    DOT,
    NEW_LINE,
    ASSIGN,
    IF,
    ELSE,
    ELIF,
    FOR,
    IN,
    WHILE,
    OR,
    AND,
    NOT,
    COMPARE,
    ADD,
    MULT,
    EXP,
    ARROW,
    UNION,
    PASS,
    RETURN,
    BREAK,
    CONTINUE,
    GLOBAL,
    IMPORT,
    FROM,
    UNKNOWN,
};

// The enumerator's name.
std::string_view NameOf(TokenType type);

struct Token {
    TokenType type = TokenType::NO_TOKEN;
    std::u16string value; // As written; a NEW_LINE holds the line break and the indentation after it.
    int startIndex = 0;

    // Exclusive: `def` at 4 ends at 7.
    int EndIndex() const { return startIndex + static_cast<int>(value.size()); }
    SourceSpan Span() const { return {startIndex, EndIndex()}; }
};

} // namespace qeld
