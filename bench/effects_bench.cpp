// The main thread's time for one frame of effects, without the rasterising.

#include "allocation_counter.h"
#include "driver/farm_view_driver.h"
#include "render/effects/vfx_manager.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

constexpr int SIDE = 32;
constexpr int HOLE_DEPTH = 3;
constexpr int WARM_UP_FRAMES = 600;

struct SilentHost : IBlockEffectHost {
    void SuppressBlock(engine::Vec2i) override {}
    void ReleaseBlockSuppression(engine::Vec2i) override {}
    void PlayAvalancheStartSound(engine::Vec3, int) override {}
    void PlayCollisionSound(engine::Vec3, float) override {}
};

template <class Frame>
void Measure(benchmark::State& state, Frame frame) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        frame();
    const size_t before = heapAllocations;
    for (auto _ : state)
        frame();
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(heapAllocations - before), benchmark::Counter::kAvgIterations);
}

// Pieces tumble about a dug-out farm, and each one that expires is replaced.
void CrumblingPieces(benchmark::State& state) {
    SampleFarm farm({SIDE, SIDE});
    for (const GridManager::Cell& cell : farm.Grid().Cells())
        farm.Grid().ClearGround(cell.pos, HOLE_DEPTH, false);
    RenderPackage& package = farm.Snapshot();
    auto design = DesignConstants::Inst()->vfx;
    design.crumbleEffectExpectedCountLimit = static_cast<int>(state.range());
    engine::Random random(1);
    SilentHost host;
    BlockEffects blocks(design, random, host);
    BlockEffectDrawer drawer;
    engine::DrawList draws;

    Measure(state, [&] {
        package.crumblingBlocks.clear();
        for (auto count = std::ssize(blocks.Effects()); count < state.range(); ++count)
            package.crumblingBlocks.push_back(
                {{random.Next(SIDE), random.Next(SIDE), random.Next(HOLE_DEPTH)}});
        // At one and the same time, so that every batch fills the free places.
        blocks.AddCrumbleEffects(package, 0, 0);
        draws.Clear();
        drawer.Draw(blocks.Effects(), {.draws = draws});
        blocks.UpdateCrumbleEffects(
            package, {.deltaTime = ScreenDriver::FRAME_SECONDS, .view = {.cameraPosition = {0, 0, 50}}});
    });
    state.SetComplexityN(state.range());
}

// More harvests than the limit lets through.
void FloodOfBursts(benchmark::State& state) {
    engine::Random random(1);
    EffectPool pool(EffectTemplates::Get(), random);
    engine::DrawList draws;
    double now = 0;
    Measure(state, [&] {
        now += ScreenDriver::FRAME_SECONDS;
        for (const VFXType type : {VFXType::dust, VFXType::hit, VFXType::coins})
            pool.Play({.effect = type}, now, 50);
        draws.Clear();
        pool.Draw({.draws = draws}, now);
    });
}

// All that the manager does in a frame, with a sign and an explosion in the air.
void ManagerFrame(benchmark::State& state) {
    FarmViewDriver view;
    view.ShowFarm({SIDE, SIDE});
    view.farm->Snapshot().vfxCalls = {{.effect = VFXType::print_sign, .text = u"Hello, farm!"},
                                      {.effect = VFXType::explosion}};
    view.Wait(0.6f);
    VFXManager& manager = *view.stage->main.root.Get<VFXManager>();
    Measure(state, [&] {
        view.runtime->graphics.world.Clear();
        manager.Update();
    });
}

BENCHMARK(CrumblingPieces)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FloodOfBursts)->Unit(benchmark::kMicrosecond);
BENCHMARK(ManagerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
