#pragma once

#include "content/catalogue/ground_so.h"

#include <array>

namespace qeld {

// The copies of grounds by which the mechanics mark their blocks. Each keeps the name of its original.
struct GroundVariants {
    static constexpr std::size_t MAX_MUSHROOM_TYPES = 6;
    static constexpr std::size_t MAX_ACTIVE_STRATA = 10;
    static constexpr std::size_t COUNTER_COUNT = 10;

    // From the loaded catalogue and the design constants.
    GroundVariants();

    std::array<std::array<MushroomGroundSO, MAX_MUSHROOM_TYPES>, MAX_ACTIVE_STRATA> mushrooms;

    GroundSO oreDud; // A crate of the minefield that is safe to dig.
    // Soot that shows nothing, then a dot for "no mines, but crates left around", then 1 to 8.
    std::array<GroundSO, COUNTER_COUNT> counterGrounds;

    GroundSO groundCleared; // A treasure path behind its drone,
    GroundSO groundBroken;  // and one that was left.
};

} // namespace qeld
