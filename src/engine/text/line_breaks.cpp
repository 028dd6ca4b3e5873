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

bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}

bool IsKatakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

bool IsIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF) || c == U'々';
}

// A particle that ends the word of ideographs or katakana before it (草地を), after which a line may break
// even before more kana. が is left out, as it ends many a verb's stem (上がる).
bool IsParticleAfterWord(char32_t wordEnd, char32_t particle) {
    constexpr std::u32string_view PARTICLES = U"はをへのにも";
    return (IsIdeograph(wordEnd) || IsKatakana(wordEnd)) &&
           PARTICLES.find(particle) != std::u32string_view::npos;
}

// One kana between two ideographs ends the first's reading inside a compound (干し草, 取り出す), unless it
// is a particle that ends a word there (研究を始める, 畑で育つ).
bool JoinsCompound(std::u32string_view text, std::size_t at) {
    constexpr std::u32string_view PARTICLES = U"をのにがではもとへやか";
    return at > 0 && IsIdeograph(text[at - 1]) && IsHiragana(text[at]) && IsIdeograph(text[at + 1]) &&
           PARTICLES.find(text[at]) == std::u32string_view::npos;
}

// Japanese is written without spaces and may break between most characters, but not inside a word of
// ideographs and katakana such as 研究 or 研究ツリー, nor between a number and the counter after it (1個),
// nor inside a compound that one kana joins (干し草), nor inside a run of hiragana, which ends a word or
// spells one (大きさです, あなた), unless a particle ends a word there or the text marks the place with a
// zero-width space. A line may still be cut inside a word that is longer than the line.
bool KeepsJapaneseTogether(std::u32string_view text, std::size_t at) {
    constexpr std::u32string_view CLOSING = U")」』）】〉》〕";
    const char32_t before = text[at];
    const char32_t after = text[at + 1];
    if (IsIdeograph(after))
        return IsIdeograph(before) || IsKatakana(before) || (before >= U'0' && before <= U'9') ||
               JoinsCompound(text, at);
    if (IsKatakana(after))
        return IsKatakana(before) || IsIdeograph(before);
    if (IsHiragana(after)) {
        if (IsHiragana(before))
            return at == 0 || !IsParticleAfterWord(text[at - 1], before);
        return IsIdeograph(before) || IsKatakana(before) || CLOSING.find(before) != std::u32string_view::npos;
    }
    return false;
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
    // Kana tell Japanese from Chinese, which may break between any two ideographs.
    if (std::ranges::any_of(text, [](char32_t c) { return IsHiragana(c) || IsKatakana(c); })) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (breaks[i] == LINEBREAK_ALLOWBREAK && KeepsJapaneseTogether(text, i))
                opportunities[i] = false;
        }
    }
    return opportunities;
}

} // namespace qeld::engine
