#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qeld::cloudsave::tool {

struct SimulationRun {
    std::uint64_t first = 1;
    int count = 100;
    bool standIn = false;
    bool oneDevice = false;
    // One of the names BreakNames lists.
    std::optional<std::string> breakage;
};

// Runs seeds first to first + count - 1 with the game's saves on every device, prints a replay line for
// each failing one and the tally, and answers the exit code: 1 when a save was lost or an invariant broke.
int RunSimulation(const SimulationRun& run);

// Whether the name is one of a deliberate fault, and the names one a line.
bool IsBreakName(std::string_view name);
std::string BreakNames();

} // namespace qeld::cloudsave::tool
