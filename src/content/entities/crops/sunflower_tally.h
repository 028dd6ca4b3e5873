#pragma once

#include <algorithm>
#include <array>
#include <numeric>

namespace qeld {

// How many sunflowers of each size stand on one farm, so that a harvest need not look at every cell.
class SunflowerTally {
public:
    static constexpr int MIN_PETALS = 7;
    static constexpr int MAX_PETALS = 15;
    static constexpr int MIN_FLOWERS_FOR_BONUS = 10;

    void Add(int petals) { ++counts.at(petals - MIN_PETALS); }
    void Remove(int petals) { --counts.at(petals - MIN_PETALS); }

    // There are enough sunflowers, and none has more petals.
    bool EarnsBonus(int petals) const {
        const auto firstLarger = counts.begin() + (petals - MIN_PETALS + 1);
        return std::reduce(firstLarger, counts.end()) == 0 &&
               std::reduce(counts.begin(), counts.end()) >= MIN_FLOWERS_FOR_BONUS;
    }

private:
    std::array<int, MAX_PETALS - MIN_PETALS + 1> counts{};
};

} // namespace qeld
