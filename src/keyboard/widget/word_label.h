// The label of a word key (undo, redo, copy, paste). A translation marks with a soft hyphen where its word
// may break when the key is too narrow for it on one line.
#pragma once

#include <string>
#include <string_view>

namespace qeld::WordLabel {

inline constexpr char16_t SOFT_HYPHEN = u'\u00AD';

// The word as it reads on one line: its soft hyphens take no room there.
std::u16string OneLine(std::u16string_view word);

// The word broken onto two lines, with a hyphen, at the soft hyphen that splits it most evenly; on one line
// when it has none.
std::u16string TwoLines(std::u16string_view word);

} // namespace qeld::WordLabel
