// Equality, ordering, membership and truth.
//
// `steps` counts the work of one whole operation, which the program is then charged. Once it has
// passed 1000 the next step fails with "error_max_comparison_depth"; that also bounds the recursion.
#pragma once

#include "script/values/value.h"

#include <string_view>

namespace qeld {

// Not symmetric: the left value's rule decides, so [1] equals (1,) but (1,) does not equal [1].
bool PyEquals(const Value& one, const Value& other, int& steps);

// Whether a sequence, dict or set holds the item.
bool PyContains(const Value& container, const Value& item, int& steps);

// A function is true, or a mistake while the option "error forgot call" is on.
bool IsTrueValue(const Value& value);
bool IsForgottenCallAnError();

[[noreturn]] void FailComparisonDepth();

namespace CodeUtilities {

void AssertMaxComparisonDepth(int& steps);

// -1, 0 or 1. Values without an order fail with "error_bad_bin_operator", which names `op`.
int DeepCompare(const Value& obj1, const Value& obj2, std::string_view op, int& steps);

// The order of two texts, which DeepCompare gives for two strings in one step.
int CompareTexts(std::u16string_view one, std::u16string_view two);

} // namespace CodeUtilities
} // namespace qeld
