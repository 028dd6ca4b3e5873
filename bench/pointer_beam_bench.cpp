// What the pointer beam costs on a busy frame: the bands of a fullscreen code window and a documentation page
// among ten windows, collected as every frame does, and the heap allocations that takes once warm.

#include "allocation_counter.h"
#include "driver/game_driver.h"
#include "editor/beam/pointer_beam_bands.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

constexpr int WINDOWS = 10;
constexpr int LINES = 30;

std::u16string Program() {
    std::u16string code;
    for (int line = 0; line < LINES; ++line)
        code += u"if can_harvest():  # take what is ripe\n\tharvest()\n";
    return code;
}

void BandsOfABusyFrame(benchmark::State& state) {
    GameDriver game(engine::DeviceProfile::Tablet());
    game.LaunchAndPlay();
    Workspace& workspace = *game.Scene().GetInChildren<Workspace>();
    for (int i = 0; i < WINDOWS; ++i) {
        const engine::Vec2 corner = workspace.container.ToLocal(
            game.ScreenSize() * engine::Vec2(0.05f + 0.04f * i, 0.9f - 0.03f * i));
        workspace.OpenCodeWindow("bench" + std::to_string(i), Program(), corner);
    }
    game.Step(3);
    workspace.GetOpenWindow("bench0")->EnterFullscreen();
    game.Step(3);
    PointerBeamBands collector;
    std::vector<engine::Rect> bands;
    collector.Collect(workspace, bands);
    const size_t before = heapAllocations;
    for (auto _ : state) {
        collector.Collect(workspace, bands);
        benchmark::DoNotOptimize(bands.data());
    }
    // Taken before the counters are written, since adding one to their map allocates.
    const size_t allocations = heapAllocations - before;
    state.counters["bands"] = static_cast<double>(bands.size());
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BandsOfABusyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
