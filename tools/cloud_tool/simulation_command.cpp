#include "simulation_command.h"

#include "cloudsave/simulation/simulation.h"

#include <fmt/core.h>

namespace qeld::cloudsave::tool {

int RunSimulation(std::uint64_t first, int count, const CloudSaveSimulationOptions& options) {
    int acknowledged = 0;
    int lost = 0;
    bool broken = false;
    for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(count); ++seed) {
        const CloudSaveSimulationResult result = RunCloudSaveSimulation(seed, options);
        acknowledged += result.acknowledged;
        lost += result.lost;
        if (result.Passed())
            continue;
        broken = true;
        fmt::print("Seed {} failed: {}\n  {}\n", seed, result.problems.front(), ReplayLine(seed, options));
    }
    fmt::print("{} seeds: {} saves acknowledged, {} lost\n", count, acknowledged, lost);
    return broken || lost > 0 ? 1 : 0;
}

} // namespace qeld::cloudsave::tool
