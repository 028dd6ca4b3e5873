/*
 * Looks a name up in three steps, the fixed words, the direction names and then the current
 * language's lookup if it has one, so a language cannot change what the earlier names mean.
 */
#include "script/runtime/constants.h"

#include "script/builtins/language.h"

#include <algorithm>

namespace qeld {

std::optional<Value> EvaluateConstant(std::u16string_view name) {
    if (name == u"None")
        return Value::None();
    if (name == u"True" || name == u"False")
        return Value::Bool(name == u"True");
    for (const GridDirection direction : ALL_DIRECTIONS) {
        if (std::ranges::equal(name, GridDirectionMethods::GetName(direction)))
            return Value::Direction(direction);
    }
    const auto constant = Languages::Current().constant;
    return constant ? constant(name) : std::nullopt;
}

} // namespace qeld
