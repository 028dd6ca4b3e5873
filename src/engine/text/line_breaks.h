#pragma once

#include <string_view>
#include <vector>

namespace qeld::engine {

// Where a line may end: true after a character that a line may break after. Chinese and Japanese break
// between any two ideographs or kana, but never before a small kana or the long-vowel mark, nor before
// closing punctuation or after an opening bracket. Korean breaks only where Latin text would, at spaces.
std::vector<bool> BreakOpportunities(std::u32string_view text);

} // namespace qeld::engine
