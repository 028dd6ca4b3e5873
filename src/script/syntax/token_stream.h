#pragma once

#include "script/syntax/token.h"

#include <span>
#include <vector>

namespace qeld {

// The tokens of a text, read from the front. Every query sees only those not yet consumed, and
// gives null where there is no such token.
class TokenStream {
public:
    void Add(Token token) { tokens.push_back(std::move(token)); }
    void RemoveLast();

    std::span<const Token> Tokens() const { return std::span(tokens).subspan(consumed); }

    const Token* Current() const { return At(consumed); }
    const Token* LookAhead() const { return At(consumed + 1); }
    const Token* Last() const { return Current() ? &tokens.back() : nullptr; }

    bool CurrentIs(TokenType type) const { return Current() && Current()->type == type; }
    bool LookAheadIs(TokenType type) const { return LookAhead() && LookAhead()->type == type; }

    // The current token's span; with none left, an empty one at the end of the last token.
    SourceSpan CurrentSpan() const;

    // Takes the current token, which must be of that kind (any kind for NO_TOKEN). Otherwise it
    // throws a ParseException with the key, or with one that names the kind; moveErrorBack marks the
    // place just before the token instead of the token.
    const Token& Consume(TokenType expected = TokenType::NO_TOKEN, std::string_view errorKey = {},
                         bool moveErrorBack = false);

    // Takes the current token if it is of that kind.
    bool Accept(TokenType type);

    // The first token that ends after the position.
    const Token* GetTokenAtPos(int position) const;

    // The nearest NEW_LINE before that token, or before the end when there is no such token.
    const Token* GetLastNewLine(int position) const;

    // For debugging.
    std::string ToString() const;

private:
    const Token* At(std::size_t index) const { return index < tokens.size() ? &tokens[index] : nullptr; }

    std::vector<Token> tokens;
    std::size_t consumed = 0;
};

} // namespace qeld
