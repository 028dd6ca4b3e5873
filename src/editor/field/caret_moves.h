// Where the caret goes for each kind of move. All answer string positions and change nothing.
#pragma once

#include "engine/text/text_layout.h"

#include <string_view>

namespace qeld {

class CodeInputField;

enum class TextDirection { Back = -1, Forward = 1 };

int CharacterStep(const CodeInputField& field, TextDirection direction);
// To the next place behind a blank, a dot or a comma.
int WordStep(std::u16string_view text, int position, TextDirection direction);
int LineEdge(const CodeInputField& field, TextDirection direction);
// To the place nearest `x` on the neighbouring line; none past the first or the last.
std::optional<int> LineStep(const CodeInputField& field, TextDirection direction, float x);

// The boundary that a hit test found.
int BoundaryOf(const CodeInputField& field, engine::CursorHit hit);

// Where deleting a word backwards stops: behind blanks, then behind a run of name characters or of symbols.
int WordDeletionStart(std::u16string_view text, int position);

} // namespace qeld
