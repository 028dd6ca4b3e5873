#pragma once

#include "script/syntax/token_stream.h"

namespace qeld::Tokenizer {

// Never fails: what is no part of the language becomes an UNKNOWN token, and the result says whether
// there is one. Blanks and comments are left out. Unless it is empty, the stream starts with a
// NEW_LINE that stands for no character, so that the first line is like every other.
bool Tokenize(std::u16string_view code, TokenStream& stream);

} // namespace qeld::Tokenizer
