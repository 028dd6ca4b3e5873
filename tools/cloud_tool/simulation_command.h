#pragma once

#include "cloudsave/simulation/simulation.h"

#include <cstdint>

namespace qeld::cloudsave::tool {

// Runs seeds first to first + count - 1, prints a replay line for each failing one and the tally, and
// answers the exit code: 1 when a save was lost or an invariant broke.
int RunSimulation(std::uint64_t first, int count, const CloudSaveSimulationOptions& options);

} // namespace qeld::cloudsave::tool
