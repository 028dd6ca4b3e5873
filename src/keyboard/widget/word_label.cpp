#include "keyboard/widget/word_label.h"

#include <cstdlib>
#include <optional>

namespace qeld::WordLabel {
namespace {

bool IsMark(char16_t c) {
    return c == SOFT_HYPHEN || c == ZERO_WIDTH_SPACE;
}

} // namespace

std::u16string OneLine(std::u16string_view word) {
    std::u16string line(word);
    std::erase_if(line, IsMark);
    return line;
}

std::u16string TwoLines(std::u16string_view word) {
    const std::u16string line = OneLine(word);
    const int length = static_cast<int>(line.size());
    // Where the first line ends in the one-line word, and what it is ended with.
    struct Break {
        int at = 0;
        char16_t mark = 0;
    };
    std::optional<Break> best;
    const auto unevenness = [&](const Break& cut) {
        // A space is dropped at the break, so the second line starts after it.
        const int second = length - cut.at - (cut.mark == u' ' ? 1 : 0);
        return std::abs(cut.at - second);
    };
    int before = 0;
    for (const char16_t c : word) {
        const bool isBreak = IsMark(c) || c == u' ';
        if (isBreak && before > 0 && before < length) {
            const Break cut{before, c};
            if (!best || unevenness(cut) < unevenness(*best))
                best = cut;
        }
        if (!IsMark(c))
            ++before;
    }
    if (!best)
        return line;
    const std::u16string ending = best->mark == SOFT_HYPHEN ? u"-\n" : u"\n";
    const int secondStart = best->at + (best->mark == u' ' ? 1 : 0);
    if (secondStart >= length)
        return line;
    return line.substr(0, best->at) + ending + line.substr(secondStart);
}

bool CanBreak(std::u16string_view word) {
    return TwoLines(word).find(u'\n') != std::u16string::npos;
}

} // namespace qeld::WordLabel
