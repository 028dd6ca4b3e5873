// The label of a word key (undo, redo, copy, paste). It reads on one line where the key has room for it; a
// translation whose word is long marks where it may break instead: at a space, at a soft hyphen (drawn as a
// hyphen at the line's end), or, in scripts that break without a hyphen, at a zero-width space.
#pragma once

#include <string>
#include <string_view>

namespace qeld::WordLabel {

inline constexpr char16_t SOFT_HYPHEN = u'\u00AD';
inline constexpr char16_t ZERO_WIDTH_SPACE = u'\u200B';

// The word as it reads on one line: its marks of where it may break take no room there.
std::u16string OneLine(std::u16string_view word);

// The word broken onto two lines at the place marked for it that splits it most evenly; on one line when
// it has none. A word is never cut anywhere else.
std::u16string TwoLines(std::u16string_view word);

// Whether the word has a place where it may break.
bool CanBreak(std::u16string_view word);

} // namespace qeld::WordLabel
