#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// Whether the typed characters occur in the candidate in order, in any letter case.
bool CompletionMatches(std::u16string_view candidate, std::u16string_view typed);

// Prefixes outrank prefixes in another case, then inner runs, then scattered matches. Among those, the
// exact case and fewer, later misses score higher.
float CompletionScore(std::u16string_view candidate, std::u16string_view typed);

// The matching candidates, best first, without `leftOut` when it is given. Ties keep their order.
std::vector<std::u16string_view> RankCompletions(std::span<const std::u16string> candidates,
                                                 std::u16string_view typed, std::u16string_view leftOut = {});

} // namespace qeld
