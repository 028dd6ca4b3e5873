/*
 * Collects ranges of integers in one sorted list of starts and ends, and refuses a range that
 * overlaps one already there. AddRange finds the gap that holds the new start, checks that the end
 * fits in it, then joins or inserts both boundaries.
 */
#include "core/range_set.h"

#include <cstdint>
#include <limits>

namespace qeld {

bool RangeSet::AddRange(int start, int length) {
    const std::int64_t wideEnd = std::int64_t{start} + length;
    if (length < 0 || wideEnd > std::numeric_limits<int>::max())
        return false;
    const int end = static_cast<int>(wideEnd);

    if (boundaries.empty() || start < boundaries.front()) {
        if (!boundaries.empty() && boundaries.front() < end)
            return false;
        boundaries.insert(boundaries.begin(), {start, end});
        return true;
    }

    // The last boundary at or before start; an even index is a start, so start lies inside that range.
    std::size_t reached = 0;
    while (reached + 1 < boundaries.size() && start >= boundaries[reached + 1])
        ++reached;
    if (reached % 2 == 0)
        return false;

    const auto next = boundaries.begin() + static_cast<std::ptrdiff_t>(reached) + 1;
    if (next != boundaries.end() && *next < end)
        return false;
    // A touching boundary is removed instead of doubled. With 10, 20, 30, 40, adding start 20 and
    // length 10 removes 30 here and 20 below, which leaves 10, 40.
    if (next != boundaries.end() && *next == end)
        boundaries.erase(next);
    else
        boundaries.insert(next, end);

    // Looked up afresh, since the change above may have moved the vector's storage.
    const auto previous = boundaries.begin() + static_cast<std::ptrdiff_t>(reached);
    if (*previous == start)
        boundaries.erase(previous);
    else
        boundaries.insert(previous + 1, start);
    return true;
}

} // namespace qeld
