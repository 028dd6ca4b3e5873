#include "engine/text/line_breaks.h"

#include <linebreak.h>

#include <algorithm>

namespace qeld::engine {
namespace {

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xFFA0 && c <= 0xFFDC);
}

// Small kana and the long-vowel mark, which belong to the sound before them.
bool IsSmallKana(char32_t c) {
    constexpr std::u32string_view SMALL = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー";
    return SMALL.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF67 && c <= 0xFF70);
}

// The breaker is told a letter of the same behaviour in place of each character whose rule it lacks.
char32_t BreaksLike(char32_t c) {
    if (IsHangul(c))
        return U'a';
    if (IsSmallKana(c))
        return U'々';
    return c;
}

} // namespace

std::vector<bool> BreakOpportunities(std::u32string_view text) {
    [[maybe_unused]] static const bool initialised = (init_linebreak(), true);
    std::vector<utf32_t> values(text.size());
    std::ranges::transform(text, values.begin(), BreaksLike);
    std::vector<char> breaks(text.size());
    set_linebreaks_utf32(values.data(), values.size(), nullptr, breaks.data());
    std::vector<bool> opportunities;
    opportunities.reserve(text.size());
    for (const char found : breaks)
        opportunities.push_back(found == LINEBREAK_ALLOWBREAK || found == LINEBREAK_MUSTBREAK);
    return opportunities;
}

} // namespace qeld::engine
