#pragma once

#include "engine/base/text/format.h"

#include <cstdlib>

namespace qeld {

// A whole number that a long or replayed run sets in the environment, or `fallback` when it is not set.
inline int EnvSetting(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return text ? static_cast<int>(engine::ParseInteger(text).value()) : fallback;
}

} // namespace qeld
