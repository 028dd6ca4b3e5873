#pragma once

#include "script/values/value.h"

#include <optional>

namespace qeld {

// True, False, None, a direction, or a constant of the installed language, such as the bag `Items` as
// the catalogue has it now. The parser turns these names into literals.
std::optional<Value> EvaluateConstant(std::u16string_view name);

inline bool IsConstant(std::u16string_view name) {
    return EvaluateConstant(name).has_value();
}

} // namespace qeld
