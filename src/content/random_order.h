#pragma once

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <utility>

namespace qeld {

// Shuffles a short range by drawing one key for each element in turn and sorting by the keys. Seeded
// worlds depend on exactly these draws, which is why this is not std::shuffle.
template <class Range, class Random>
void OrderByRandomKeys(Range& range, Random& random) {
    using Keyed = std::pair<int, std::ranges::range_value_t<Range>>;
    boost::container::small_vector<Keyed, 16> sorted;
    for (const auto& element : range) {
        const int key = random.Next();
        sorted.insert(std::ranges::upper_bound(sorted, key, {}, &Keyed::first), {key, element});
    }
    std::ranges::transform(sorted, std::ranges::begin(range), &Keyed::second);
}

} // namespace qeld
