// The counts of the drones that stand between two passes, side by side, so that a pass finds the lowest of
// them without a walk over every drone's state.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace qeld {

class StandingDrones {
public:
    // For so many drones; those that are new do not stand.
    void Resize(std::size_t numIds) { countOf.resize(numIds, NOT_STANDING); }

    // The drone stands at `count` from now on, or, without one, does not stand.
    void Set(int id, std::optional<double> count) { countOf[id] = count.value_or(NOT_STANDING); }

    // Infinity where none stands.
    double LowestCount() const {
        // Four at a time, which keeps the comparisons out of one another's way.
        double lowest[4] = {NOT_STANDING, NOT_STANDING, NOT_STANDING, NOT_STANDING};
        std::size_t id = 0;
        for (; id + 4 <= countOf.size(); id += 4) {
            for (std::size_t lane = 0; lane < 4; ++lane)
                lowest[lane] = std::min(lowest[lane], countOf[id + lane]);
        }
        for (; id < countOf.size(); ++id)
            lowest[0] = std::min(lowest[0], countOf[id]);
        return std::min(std::min(lowest[0], lowest[1]), std::min(lowest[2], lowest[3]));
    }

    // Appends the drones that stand at `count`, in drone order, up to `most` and one more where there are
    // more.
    void AppendAt(double count, std::size_t most, std::vector<int>& ids) const {
        if (count == NOT_STANDING)
            return;
        const std::size_t end = ids.size() + most + 1;
        // A mark for each drone of a block first, which needs no branch.
        constexpr std::size_t BLOCK = 64;
        for (std::size_t first = 0; first < countOf.size() && ids.size() < end; first += BLOCK) {
            const std::size_t size = std::min(BLOCK, countOf.size() - first);
            std::uint64_t marks = 0;
            for (std::size_t id = 0; id < size; ++id)
                marks |= std::uint64_t{countOf[first + id] == count} << id;
            for (; marks != 0 && ids.size() < end; marks &= marks - 1)
                ids.push_back(static_cast<int>(first + std::countr_zero(marks)));
        }
    }

private:
    static constexpr double NOT_STANDING = std::numeric_limits<double>::infinity();

    std::vector<double> countOf; // by drone id
};

} // namespace qeld
