// Where the caret goes when a swipe moves it by characters or by lines of a text. Positions count UTF-16
// units and stay inside the text.
#pragma once

#include <string_view>

namespace qeld::CaretSteps {

int ByCharacters(std::u16string_view text, int position, int steps);
// Keeps the column where the line is long enough, and ends at the first or last line.
int ByLines(std::u16string_view text, int position, int lines);

} // namespace qeld::CaretSteps
