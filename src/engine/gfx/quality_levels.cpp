/*
 * Looks up quality levels by name, where the first of equal names wins, and copies the settings of
 * a chosen one out to the caller, so that later changes to them leave the level as it was.
 */
#include "engine/gfx/quality_levels.h"

#include <algorithm>

namespace qeld::engine {

std::optional<int> QualityLevels::Find(std::string_view name) const {
    const auto found = std::ranges::find(levels, name, &QualityLevel::name);
    if (found == levels.end())
        return std::nullopt;
    return static_cast<int>(found - levels.begin());
}

bool QualityLevels::Select(int index, RenderSettings& settings) {
    if (index < 0 || index >= std::ssize(levels))
        return false;
    current = index;
    settings = levels[index].settings;
    return true;
}

} // namespace qeld::engine
