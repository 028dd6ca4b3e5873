#pragma once

#include "script/syntax/parse_exception.h"
#include "script/syntax/program.h"

namespace qeld::Parser {

// Deeper code fails to parse, which bounds every recursion over a tree. It lies above the depth at
// which a running program fails.
inline constexpr int MAX_NESTING = 1500;

// Tokenizes, parses and lints a text, and throws a ParseException at the first mistake. `functions`
// receives the top-level functions as they are read, so after a mistake it has those before it.
std::shared_ptr<const Program> Parse(std::u16string source, std::weak_ptr<CodeFile> file = {},
                                     ParsedFunctions* functions = nullptr);

// The words and constants to which nothing can be assigned.
std::span<const std::string_view> ReservedWords();

} // namespace qeld::Parser
