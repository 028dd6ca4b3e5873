/*
 * Computes new caret positions from a text and an old position without keeping any state.
 * Positions outside the text are clamped first, and movement stops at the text's ends.
 */
#include "keyboard/widget/caret_steps.h"

#include <algorithm>

namespace qeld::CaretSteps {
namespace {

// Searches before the position, so a caret in front of a line break belongs to the line which that
// break ends.
int LineStart(std::u16string_view text, int position) {
    const size_t before = text.substr(0, static_cast<size_t>(position)).rfind(u'\n');
    return before == std::u16string_view::npos ? 0 : static_cast<int>(before) + 1;
}

int LineEnd(std::u16string_view text, int position) {
    const size_t after = text.find(u'\n', static_cast<size_t>(position));
    return after == std::u16string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(after);
}

bool IsTrailSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

int ByCharacters(std::u16string_view text, int position, int steps) {
    const int size = static_cast<int>(text.size());
    position = std::clamp(position, 0, size);
    for (; steps > 0 && position < size; --steps) {
        ++position;
        // A surrogate pair counts as one step, so the caret does not land between its halves.
        if (position < size && IsTrailSurrogate(text[static_cast<size_t>(position)]))
            ++position;
    }
    for (; steps < 0 && position > 0; ++steps) {
        --position;
        if (position > 0 && IsTrailSurrogate(text[static_cast<size_t>(position)]))
            --position;
    }
    return position;
}

int ByLines(std::u16string_view text, int position, int lines) {
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    // In "abcd\nef\nghij", position 3 has column 3. One line down starts at 5 but ends at 7,
    // giving 7; two lines down starts at 8, giving 11.
    const int column = position - LineStart(text, position);
    int start = LineStart(text, position);
    for (; lines > 0; --lines) {
        const int end = LineEnd(text, start);
        if (end >= static_cast<int>(text.size()))
            break;
        start = end + 1;
    }
    for (; lines < 0 && start > 0; ++lines)
        start = LineStart(text, start - 1);
    return std::min(start + column, LineEnd(text, start));
}

} // namespace qeld::CaretSteps
