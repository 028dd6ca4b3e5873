// Equality, ordering, membership and truth.
//
// `steps` counts the work of one whole operation, which the program is then charged. Once it has
// passed 1000 the next step fails with "error_max_comparison_depth"; that also bounds the recursion.
#pragma once

#include "script/values/value.h"

#include <array>
#include <optional>
#include <string_view>

namespace qeld {

// Not symmetric: the left value's rule decides, so [1] equals (1,) but (1,) does not equal [1].
bool PyEquals(const Value& one, const Value& other, int& steps);

// Whether a sequence, dict or set holds the item.
bool PyContains(const Value& container, const Value& item, int& steps);

// A function is true: a condition that may refuse one asks first (IsTrueCondition).
bool IsTrueValue(const Value& value);

[[noreturn]] void FailComparisonDepth();

namespace CodeUtilities {

void AssertMaxComparisonDepth(int& steps);

// -1, 0 or 1. Values without an order fail with "error_bad_bin_operator", which names `op`.
int DeepCompare(const Value& obj1, const Value& obj2, std::string_view op, int& steps);

// The order of two texts, which DeepCompare gives for two strings in one step.
int CompareTexts(std::u16string_view one, std::u16string_view two);

// What CompareTexts ranks each ASCII code unit by before it looks at case.
extern const std::array<std::uint32_t, 0x80> ASCII_TEXT_RANKS;

// CompareTexts of the usual texts without a call; none when they first differ beyond ASCII or only in case.
inline std::optional<int> QuickTextOrder(std::u16string_view one, std::u16string_view two) {
    const std::size_t common = std::min(one.size(), two.size());
    std::size_t at = 0;
    while (at < common && one[at] == two[at])
        ++at;
    if (at == common)
        return (one.size() > two.size()) - (one.size() < two.size());
    if (one[at] >= ASCII_TEXT_RANKS.size() || two[at] >= ASCII_TEXT_RANKS.size())
        return std::nullopt;
    const std::uint32_t first = ASCII_TEXT_RANKS[one[at]];
    const std::uint32_t second = ASCII_TEXT_RANKS[two[at]];
    if (first == second)
        return std::nullopt;
    return first < second ? -1 : 1;
}

} // namespace CodeUtilities
} // namespace qeld
