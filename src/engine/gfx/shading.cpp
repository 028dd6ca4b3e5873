/*
 * Keeps macro names in a list without duplicates; switching off a name that is not there changes
 * nothing.
 */
#include "engine/gfx/shading.h"

#include "engine/base/ranges.h"

#include <algorithm>

namespace qeld::engine {

void KeywordSet::Set(std::string_view keyword, bool on) {
    if (!on)
        std::erase(enabled, keyword);
    else if (!Has(keyword))
        enabled.emplace_back(keyword);
}

bool KeywordSet::Has(std::string_view keyword) const {
    return Contains(enabled, keyword);
}

} // namespace qeld::engine
