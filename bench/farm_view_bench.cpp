// Drawing a full farm: the main thread's share of a frame, and what it asks of the GPU.

#include "allocation_counter.h"
#include "content/catalogue/hat_so.h"
#include "core/design_constants.h"
#include "core/options/mobile_graphics.h"
#include "core/options/option_holder.h"
#include "driver/farm_view_driver.h"
#include "engine/base/files/assets.h"
#include "render/farm/farm_painter.h"
#include "render/farm_assets.h"
#include "render/shadows/cache/grid_shadow_cache.h"
#include "support/log_capture.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <thread>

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

// The sun-shadow cache of the planted farm on its own: a full redraw, or a dig after one, drawn on the CPU or
// on the GPU. Worker time is the jobs' time on their threads; the main thread's time is what Update and the
// copy into the textures take in the costliest of the frames that start, copy and finish an update, or on
// the GPU the recording of its passes (the software rasteriser that runs them here says nothing of a phone's
// GPU). Where the workers share the main thread's processor, its time can also hold theirs: "main CPU ms"
// is what the main thread itself spent in its costliest frame.
class CacheBench {
public:
    explicit CacheBench(int resolution, GridShadowDrawOn where = GridShadowDrawOn::Cpu)
        : resolution(resolution) {
        view.stage->main.renderer.Update();
        GridShadows& shadows = view.stage->main.renderer.Painter().Shadows();
        cells = shadows.Cells();
        boxMeshes = shadows.BoxMeshes();
        cache = std::make_unique<GridShadowCache>(boxMeshes);
        cache->SetDrawOn(where);
        if (where != GridShadowDrawOn::Cpu) {
            view.Screenshot();
            const DesignConstants::FarmRendererDesignConstants& design =
                DesignConstants::Inst()->farmRenderer;
            cache->UseGpu(&view.runtime->graphics.offscreen,
                          shadow_cache::GpuShaders::Named(design.gridShadowMapShader,
                                                          design.gridShadowStampShader,
                                                          design.gridShadowFarShader),
                          view.runtime->graphics.FloatTargets().value_or(false));
        }
    }

    // Main-thread seconds of the costliest frame among those that start, copy and finish the update; the
    // frames' sum goes to `mainSeconds`.
    double Draw(double now) {
        double worst = 0;
        double worstCpu = 0;
        do {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ThreadCpuSeconds();
            cache->Update(cells, GridShadowCache::TowardSunGrid(), resolution, now);
            const double seconds = Seconds(start);
            worstCpu = std::max(worstCpu, ThreadCpuSeconds() - startCpu);
            worst = std::max(worst, seconds);
            mainSeconds += seconds;
            // The next frame.
            if (cache->IsBusy()) {
                view.runtime->graphics.RunOffscreen();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } while (cache->IsBusy());
        ++updates;
        cpuSeconds += worstCpu;
        return worst;
    }

    // The first drawing, which makes the textures, is not measured.
    void Prepare() {
        Draw(0);
        mainSeconds = 0;
        cpuSeconds = 0;
        updates = 0;
    }

    // Lowers one cell by a block or two, or the whole farm by `all` blocks.
    void Dig(int step, float all = 0) {
        const int side = cells.Size().x;
        for (int i = 0; i < side * side; ++i) {
            const float top = cells.Cells()[i].groundTop;
            cells.SetGround({i % side, i / side}, i == step % (side * side) ? top - 1 - step % 2 : top - all);
        }
    }

    void Report(benchmark::State& state) const {
        const GridShadowCache::Drawn& drawn = cache->LastDrawn();
        state.counters["on GPU"] = cache->DrawnOn() != GridShadowDrawOn::Cpu;
        state.counters["worker ms"] = drawn.workerSeconds * 1000;
        state.counters["texels"] = drawn.texels;
        state.counters["uploaded KB"] = static_cast<double>(drawn.bytesUploaded) / 1024;
        state.counters["memory MB"] = static_cast<double>(cache->MemoryBytes()) / (1024 * 1024);
        state.counters["all frames ms"] = updates ? mainSeconds * 1000 / updates : 0;
        state.counters["main CPU ms"] = updates ? cpuSeconds * 1000 / updates : 0;
    }

    FullFarm view;
    ShadowCells cells;
    shadow_cache::BoxMeshBoxes boxMeshes;
    std::unique_ptr<GridShadowCache> cache;
    int resolution;
    double mainSeconds = 0;
    double cpuSeconds = 0;
    int updates = 0;

private:
    static double Seconds(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }

    static double ThreadCpuSeconds() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    }
};

GridShadowDrawOn WhereOf(const benchmark::State& state) {
    return state.range(1) ? GridShadowDrawOn::Gpu : GridShadowDrawOn::Cpu;
}

void ShadowCacheFullRedraw(benchmark::State& state) {
    CacheBench bench(static_cast<int>(state.range(0)), WhereOf(state));
    int step = 0;
    bench.Prepare();
    for (auto _ : state) {
        bench.Dig(++step);
        bench.cache->RedrawNext();
        state.SetIterationTime(bench.Draw(step));
    }
    bench.Report(state);
}

// The whole farm sinks by 12 blocks and rises again: everything changes, and the window stays.
void ShadowCacheSinkingFarm(benchmark::State& state) {
    CacheBench bench(static_cast<int>(state.range(0)));
    bench.Prepare();
    int step = 0;
    for (auto _ : state) {
        bench.Dig(-1, step % 2 ? -12 : 12);
        state.SetIterationTime(bench.Draw(++step));
    }
    bench.Report(state);
}

// A tenth of the plants grow a step between two updates, as on a busy farm.
void ShadowCacheGrowth(benchmark::State& state) {
    CacheBench bench(2);
    bench.Prepare();
    const ShadowCells planted = bench.cells;
    int step = 0;
    for (auto _ : state) {
        ++step;
        bench.cells = planted;
        const int side = planted.Size().x;
        for (int i = step % 10; i < side * side; i += 10) {
            const ShadowCells::Cell& cell = planted.Cells()[i];
            if (!std::holds_alternative<std::monostate>(cell.caster))
                bench.cells.SetCasterTop({i % side, i / side}, cell.casterTop + 0.125f * (step % 3));
        }
        state.SetIterationTime(bench.Draw(step));
    }
    bench.Report(state);
}

// What the cache adds to a frame of a farm that does not change: it reads the grid and finds nothing to do.
void ShadowCacheIdleFrame(benchmark::State& state) {
    CacheBench bench(2);
    bench.Prepare();
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        bench.cache->Update(bench.cells, GridShadowCache::TowardSunGrid(), 2, now);
    }
    state.counters["busy"] = bench.cache->IsBusy();
}

void ShadowCacheDig(benchmark::State& state) {
    CacheBench bench(static_cast<int>(state.range(0)), WhereOf(state));
    bench.Prepare();
    int step = 0;
    for (auto _ : state) {
        bench.Dig(++step);
        state.SetIterationTime(bench.Draw(step));
    }
    bench.Report(state);
}

// With the software renderer, and with reading the picture back, at a setting of "gfx shadows".
void Rasterise(benchmark::State& state, const char* shadows) {
    FullFarm view;
    OptionHolder::SetOptionForTheRun(MobileGraphics::SHADOWS_OPTION, shadows);
    view.Step(2);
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
// Arguments: the resolution (2 the coarse layout, 4 the fine one), and 1 to draw on the GPU.
// Its time is a redraw's costliest frame, a small part of the redraw's own time, so a fixed count keeps the
// run short.
BENCHMARK(ShadowCacheFullRedraw)
    ->ArgsProduct({{2, 4}, {0, 1}})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ShadowCacheSinkingFarm)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ShadowCacheGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ShadowCacheIdleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(ShadowCacheDig)->ArgsProduct({{2, 4}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rasterise, low, "low")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rasterise, off, "off")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BakeLightField)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLightField)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
