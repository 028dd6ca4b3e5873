#pragma once

#include <cstdint>

namespace qeld::cloudsave::tool {

// Runs seeds first to first + count - 1, prints a replay line for each failing one and the tally, and
// answers the exit code: 1 when a save was lost or an invariant broke. `standIn`: over the stand-in
// saved-games service rather than the development cloud.
int RunSimulation(std::uint64_t first, int count, bool standIn);

} // namespace qeld::cloudsave::tool
