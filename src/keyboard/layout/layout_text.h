// The text format of a key arrangement.
//
// Each line that is not blank and does not begin with "//" is a row, from the top of the keyboard down.
// Its tokens, split at white space, name keys (see KeyboardKeyUtil::TryParseToken); the token "|" ends a
// block, which a split keyboard draws apart from the next. Segment i of every row belongs to column i, so a
// line with k bars always has k + 1 segments, empty ones included.
#pragma once

#include "keyboard/layout/keyboard_keys.h"

#include <string_view>
#include <vector>

namespace qeld {

using KeySegment = std::vector<EKeyboardKey>;
using KeyRow = std::vector<KeySegment>;
using KeyRows = std::vector<KeyRow>;

// An unknown token is skipped with a warning that names it and the layout; a row of none but unknown
// tokens and bars is dropped.
KeyRows ParseLayout(std::string_view text, std::string_view layoutName);

// Counts the rows more simply than the parser: a line of unknown tokens counts too.
int CountRows(std::string_view text);

} // namespace qeld
