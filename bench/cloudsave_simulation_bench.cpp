// How fast the cloud save simulation plays its seeds: the soak of many thousands that finds rare faults is
// only worth running while a seed takes milliseconds.

#include "cloudsave/simulation/simulation.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace qeld::cloudsave {
namespace {

// Seeds of 300 steps of the simulation of three devices, one after another on one core.
void SimulationSeeds(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunCloudSaveSimulation(seed++));
    state.SetItemsProcessed(static_cast<std::int64_t>(seed - 1));
}
BENCHMARK(SimulationSeeds)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace qeld::cloudsave

BENCHMARK_MAIN();
