// Finds what to colour in program text. It is more forgiving than the tokenizer, and each line stands alone,
// so half-typed code keeps its colours.
#pragma once

#include <optional>
#include <string_view>

namespace qeld {

enum class SyntaxRole { Comment, String, Keyword, Function, Builtin, Number };
inline constexpr int SYNTAX_ROLE_COUNT = 6;

struct SyntaxMatch {
    SyntaxRole role;
    int length; // Never 0.
};

// The coloured token that begins exactly at `index`.
std::optional<SyntaxMatch> MatchSyntaxAt(std::u16string_view code, int index);

// Whether `index` lies after an open quote or a comment sign on its line.
bool IsInStringOrComment(std::u16string_view code, int index);

} // namespace qeld
