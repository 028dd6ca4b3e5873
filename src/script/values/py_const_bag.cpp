/*
 * Resolves a constant such as Items.Hay by its lowered name, searching the members met in loops
 * before the hidden ones.
 */
#include "script/values/py_const_bag.h"

#include "engine/base/text/unicode.h"
#include "script/values/execute_exception.h"

#include <algorithm>

namespace qeld {

Value PyConstBag::Evaluate(std::u16string_view name, SourceSpan span) const {
    // Only letter case is forgiven: HAY and Hay both become hay, which must match ScriptName
    // exactly.
    const std::string key = engine::ToUtf8(engine::ToLower(name));
    for (const Members* members : {&elements, &hiddenElements}) {
        const auto member = std::ranges::find(*members, key, &PyAsset::ScriptName);
        if (member != members->end())
            return Value::Asset(*member);
    }
    throw ExecuteException("error_invalid_const",
                           {std::string(BagName(memberKind)) + '.' + CodeUtilities::ToUpperSnake(key)}, span);
}

} // namespace qeld
