/*
 * Filters candidates by the typed characters, scores the rest and sorts them. RankCompletions runs
 * CompletionMatches first, because CompletionScore gives a number even to a candidate that lacks
 * some typed characters. Both walk the candidate once and use up `typed` from the front.
 */
#include "editor/completion/completion_ranking.h"

#include "core/text_scan.h"
#include "engine/base/text/unicode.h"

#include <cstdint>

namespace qeld {
namespace {

constexpr float PREFIX_SCORE = 100;
constexpr float OTHER_CASE_PREFIX_SCORE = 50;
constexpr float INNER_SCORE = 25;
constexpr float WHOLE_WORD_BONUS = 1;
constexpr float OTHER_CASE_WEIGHT = 0.5f;
constexpr unsigned SHIFT_MASK = 31;

bool SameLetter(char16_t a, char16_t b) {
    return engine::FoldCase(a) == engine::FoldCase(b);
}

float BaseScore(std::u16string_view candidate, std::u16string_view typed) {
    if (candidate.starts_with(typed))
        return PREFIX_SCORE + (candidate == typed ? WHOLE_WORD_BONUS : 0);
    // Position 0 here means a prefix that differs in case, since exact prefixes have already
    // returned.
    const std::optional<int> found = FindIgnoringCase(candidate, typed);
    return !found ? 0 : *found == 0 ? OTHER_CASE_PREFIX_SCORE : INNER_SCORE;
}

} // namespace

bool CompletionMatches(std::u16string_view candidate, std::u16string_view typed) {
    for (const char16_t c : candidate) {
        if (!typed.empty() && SameLetter(c, typed.front()))
            typed.remove_prefix(1);
    }
    return typed.empty();
}

float CompletionScore(std::u16string_view candidate, std::u16string_view typed) {
    // For "harvest" and "hv" the base is 0, `h` adds 1, two misses follow, and `v` adds 1/4, which
    // makes 1.25.
    float score = BaseScore(candidate, typed);
    unsigned misses = 0;
    for (const char16_t c : candidate) {
        if (typed.empty())
            break;
        if (!SameLetter(c, typed.front())) {
            ++misses;
            continue;
        }
        // The mask keeps the shift within 0 to 31, as shifting a 32-bit value further is
        // undefined.
        const auto divisor = static_cast<std::int32_t>(1u << (misses & SHIFT_MASK));
        score += (c == typed.front() ? 1 : OTHER_CASE_WEIGHT) / static_cast<float>(divisor);
        typed.remove_prefix(1);
    }
    return score;
}

std::vector<std::u16string_view> RankCompletions(std::span<const std::u16string> candidates,
                                                 std::u16string_view typed, std::u16string_view leftOut) {
    struct Scored {
        float score;
        const std::u16string* word;
    };
    std::vector<Scored> matches;
    for (const std::u16string& candidate : candidates) {
        if (CompletionMatches(candidate, typed) && (leftOut.empty() || candidate != leftOut))
            matches.push_back({CompletionScore(candidate, typed), &candidate});
    }
    // Stability keeps ties in candidate order. With nothing typed, non-empty candidates all score
    // 100 and so stay in the order given.
    std::ranges::stable_sort(matches, std::greater{}, &Scored::score);

    std::vector<std::u16string_view> ranked;
    // The result views the candidates' own strings, so those must outlive it.
    ranked.reserve(matches.size());
    for (const Scored& match : matches)
        ranked.push_back(*match.word);
    return ranked;
}

} // namespace qeld
