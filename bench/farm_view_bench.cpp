// Drawing a full farm: the main thread's share of a frame, and what it asks of the GPU.

#include "allocation_counter.h"
#include "content/catalogue/hat_so.h"
#include "driver/farm_view_driver.h"
#include "engine/base/files/assets.h"
#include "render/farm_assets.h"
#include "support/log_capture.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

constexpr int SIDE = 32;
constexpr int DRONES = 32;

// A planted farm of the largest size, all in view, with every drone in another hat.
class FullFarm : public FarmViewDriver {
public:
    // Without a crop it has stripes of them all.
    explicit FullFarm(std::string_view crop = {}) : FarmViewDriver(engine::DeviceProfile::Phone()) {
        ShowFarm({SIDE, SIDE});
        farm->PlantStripes(crop);
        Refresh();
        TakeSnapshot();
        Step(2);
    }

    void TakeSnapshot() {
        const auto hats = ResourceManager::GetAllHats();
        std::vector<DroneMesh>& drones = farm->Snapshot().droneMeshes;
        drones.clear();
        for (int i = 0; i < DRONES; ++i)
            drones.push_back({hats[i % hats.size()], false, engine::Trs({-i, i * 7 % SIDE, 1.25f}), 0});
    }

    // Times the renderer's own step.
    void DrawFrame(benchmark::State& state) {
        runtime->graphics.BeginFrame(runtime->graphics.ScreenSize());
        const auto start = std::chrono::steady_clock::now();
        const size_t allocationsBefore = heapAllocations;
        stage->main.renderer.Update();
        allocations += heapAllocations - allocationsBefore;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
        const engine::Graphics& graphics = runtime->graphics;
        Screenshot();
        const engine::RenderStats before = graphics.Stats();
        TakeSnapshot();
        Step();
        Screenshot();
        state.counters["draws"] = graphics.Stats().drawCalls - before.drawCalls;
        state.counters["triangles"] = graphics.Stats().triangles - before.triangles;
        state.counters["idle mesh uploads"] = graphics.Stats().meshUploads - before.meshUploads;
    }

private:
    LogCapture quietLog;
    size_t allocations = 0;
};

void IdleFrame(benchmark::State& state, std::string_view crop) {
    FullFarm view(crop);
    for (auto _ : state) {
        view.TakeSnapshot();
        view.DrawFrame(state);
    }
    view.Report(state);
}

void FrameWithTilling(benchmark::State& state) {
    FullFarm view;
    int step = 0;
    for (auto _ : state) {
        for (int drone = 0; drone < DRONES; ++drone)
            view.farm->Grid().SetGround(engine::Vec2i(drone, (step + drone * 7) % SIDE),
                                        step / SIDE % 2 ? "soil" : "grassland");
        ++step;
        view.TakeSnapshot();
        view.DrawFrame(state);
    }
    view.Report(state);
}

// With the software renderer, and with reading the picture back.
void Rasterise(benchmark::State& state) {
    FullFarm view;
    view.Screenshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.Screenshot());
}

// What start-up would pay if the shipped light field were missing.
void BakeLightField(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FarmAssets::Get().gridShadowBoxMeshes.front().BakeLightField(1));
}

// What it pays instead.
void DecodeLightField(benchmark::State& state) {
    const std::string name = FarmAssets::Get().gridShadowBoxMeshes.front().LightFieldName();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DecodeBitmap(engine::Assets::ReadBytes(name + ".png")));
}

BENCHMARK_CAPTURE(IdleFrame, stripes, "")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFrame, grass, "grass")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFrame, cactus, "cactus")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFrame, sunflower, "sunflower")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FrameWithTilling)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Rasterise)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BakeLightField)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLightField)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
