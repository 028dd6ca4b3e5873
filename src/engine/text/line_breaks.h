#pragma once

#include <string_view>
#include <vector>

namespace qeld::engine {

// Where a line may end: true after a character that a line may break after. Chinese breaks between any two
// ideographs; Japanese (a text with kana) between words, keeping a word such as 研究, 干し草 or a katakana
// word whole with the kana that end it, up to a particle or punctuation, and breaking inside a run of kana
// only after a particle or at a zero-width space that the text holds. Neither breaks before a small kana or
// the long-vowel mark, before closing punctuation or after an opening bracket. Korean breaks only where Latin
// text would, at spaces.
std::vector<bool> BreakOpportunities(std::u32string_view text);

} // namespace qeld::engine
