#pragma once

#include <vector>

namespace qeld {

// Disjoint ranges of integers. A range that overlaps none of them is taken in, and joins a range that
// it touches from the left or from the right; one that ends where the first range starts stays apart.
class RangeSet {
public:
    // Adds [start, start + length) unless it overlaps a range of the set. A negative length, and a
    // range that would end past the largest int, are refused.
    bool AddRange(int start, int length);

    // start0, end0, start1, end1, ... in ascending order; each end is exclusive.
    const std::vector<int>& Boundaries() const { return boundaries; }

private:
    std::vector<int> boundaries;
};

} // namespace qeld
