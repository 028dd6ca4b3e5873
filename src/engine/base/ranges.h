#pragma once

#include <algorithm>
#include <functional>

namespace qeld::engine {

// What std::ranges::contains is from C++23 on.
template <class Projection = std::identity>
bool Contains(const std::ranges::range auto& range, const auto& value, Projection projection = {}) {
    return std::ranges::find(range, value, projection) != std::ranges::end(range);
}

} // namespace qeld::engine
