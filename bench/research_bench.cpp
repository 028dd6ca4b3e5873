// The shipped research tree: working out its two layouts, and what following the farm costs a frame.
#include "allocation_counter.h"
#include "content/catalogue/resource_manager.h"
#include "docs/research/research_menu.h"
#include "driver/game_driver.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

// The layout function comes in as a pointer, so both registrations share this body; the tree is
// built once, outside the timed loop.
void LayOut(benchmark::State& state, TreePlan (*plan)(const ResearchTree&)) {
    const ResearchTree tree = ResearchTree::Of(ResourceManager::GetAllUnlocks());
    for (auto _ : state)
        benchmark::DoNotOptimize(plan(tree));
    state.counters["boxes"] = static_cast<double>(tree.researches.size());
}
BENCHMARK_CAPTURE(LayOut, Landscape, &TreePlan::Landscape)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOut, Portrait, &TreePlan::Portrait)->Unit(benchmark::kMillisecond);

// Calls the menu's update directly instead of stepping the game, so the rest of a frame stays out
// of both the time and the allocation count.
void RefreshUnchangedTree(benchmark::State& state) {
    GameDriver game(engine::DeviceProfile::Phone());
    game.LaunchAndPlay();
    game.Tap("Research");
    engine::Component& menu = *game.Scene().GetInChildren<ResearchMenu>();

    const size_t allocationsBefore = heapAllocations;
    for (auto _ : state)
        menu.Update();
    // Taken before the counter is added, since a new entry in the counters' map allocates too.
    const auto allocations = static_cast<double>(heapAllocations - allocationsBefore);
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
}
BENCHMARK(RefreshUnchangedTree)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
