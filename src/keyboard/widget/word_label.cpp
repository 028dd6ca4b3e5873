#include "keyboard/widget/word_label.h"

#include <algorithm>
#include <cstdlib>

namespace qeld::WordLabel {

std::u16string OneLine(std::u16string_view word) {
    std::u16string line(word);
    std::erase(line, SOFT_HYPHEN);
    return line;
}

std::u16string TwoLines(std::u16string_view word) {
    const std::u16string line = OneLine(word);
    const int length = static_cast<int>(line.size());
    int best = -1;
    int before = 0;
    for (const char16_t c : word) {
        if (c != SOFT_HYPHEN)
            ++before;
        else if (best < 0 || std::abs(2 * before - length) < std::abs(2 * best - length))
            best = before;
    }
    if (best <= 0 || best >= length)
        return line;
    return line.substr(0, best) + u"-\n" + line.substr(best);
}

} // namespace qeld::WordLabel
