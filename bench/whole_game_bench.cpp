// The whole game at its busiest: the largest farm, a drone on every row and ten open windows.
//
// Frames are paced as a device paces them, so that the farm's thread has as much to do as it would there.
// QELD_SOAK_SECONDS sets how long the memory is watched.

#include "driver/game_driver.h"
#include "driver/late_game.h"
#include "editor/window/code_window.h"
#include "engine/base/memory.h"
#include "engine/base/profiler.h"
#include "engine/host/window.h"
#include "support/log_capture.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <thread>

namespace qeld {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int WARM_UP_FRAMES = 240;
constexpr int TIMED_FRAMES = 600;
// Fewer, since each is rasterised.
constexpr int DRAWN_FRAMES = 120;

// This thread's time on a processor.
Seconds ProcessorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double Milliseconds(Seconds time) {
    return time.count() * std::milli::den;
}

// Of milliseconds, one for each frame.
double Percentile(std::vector<double> milliseconds, size_t percent) {
    std::ranges::sort(milliseconds);
    return milliseconds[milliseconds.size() * percent / 100];
}

// Zoomed out until the windows and the farm are in view together.
class BusyGame : private LogCapture, public GameDriver {
public:
    explicit BusyGame(engine::DeviceProfile profile) : GameDriver(std::move(profile)) {
        engine::KeepFreedMemory();
        LateGameSave::Swarm().WriteTo(data);
        LaunchAndPlay();
        CodeWindowNamed(*this, "main").StartExecution(false);
        WorkspaceView& view = Scene().GetInChildren<Workspace>()->view;
        view.SetZoom(WorkspaceView::MIN_ZOOM);
        view.JumpToFarmOffset({0, 0});
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame)
            PacedFrame();
    }

    // The main thread's time, waits for locks and jobs included, and the part of it that the thread
    // was on a processor. On a shared machine the two differ by the time that other programs took.
    struct FrameTime {
        Seconds wall;
        Seconds processor;
    };

    FrameTime PacedFrame() {
        const Clock::time_point start = Clock::now();
        const Seconds startProcessor = ProcessorTime();
        Step();
        const FrameTime taken{Clock::now() - start, ProcessorTime() - startProcessor};
        std::this_thread::sleep_for(Seconds(FRAME_SECONDS) - taken.wall);
        return taken;
    }

    void DrawnFrame(Seconds elapsed) {
        runtime->Step(static_cast<float>(elapsed.count()));
        engine::RequireOffscreenContext();
        runtime->graphics.Render();
    }
};

double ResidentMegabytes() {
    double totalPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The budget is a quarter of a frame at 60 Hz: 4.17 ms. The engine's named sections show where the
// slowest frames go.
void BusyFrame(benchmark::State& state, engine::DeviceProfile profile) {
    BusyGame game(std::move(profile));
    std::vector<double> wall;
    std::vector<double> processor;
    std::map<std::string_view, std::vector<double>> sections;
    for (auto _ : state) {
        const engine::Profiler profiler;
        const BusyGame::FrameTime taken = game.PacedFrame();
        state.SetIterationTime(taken.wall.count());
        wall.push_back(Milliseconds(taken.wall));
        processor.push_back(Milliseconds(taken.processor));
        for (const auto& [name, time] : profiler.totals) {
            std::vector<double>& frames = sections[name];
            frames.resize(wall.size());
            frames.back() = Milliseconds(time);
        }
    }
    state.counters["medianMs"] = Percentile(wall, 50);
    state.counters["p99Ms"] = Percentile(wall, 99);
    state.counters["processorP99Ms"] = Percentile(processor, 99);
    for (auto& [name, frames] : sections) {
        frames.resize(wall.size());
        state.counters[fmt::format("{}.p99Ms", name)] = Percentile(std::move(frames), 99);
    }
    game.SaveScreenshot(fmt::format("busy_game_{}", game.ScreenSize().x));
}

// The whole frame as a player waits for it: the game's own work, and rasterising on the software renderer
// until the picture can be read. An input shows a frame later at best, so this is also its delay. With
// `research`, the research tree covers the farm, which runs on behind it.
void DrawnBusyFrame(benchmark::State& state, engine::DeviceProfile profile, bool research) {
    BusyGame game(std::move(profile));
    if (research) {
        game.Tap("Research");
        game.Wait(1);
    }
    std::vector<double> wall;
    std::vector<double> processor;
    const size_t trianglesBefore = game.runtime->graphics.Stats().triangles;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const Seconds startProcessor = ProcessorTime();
        game.DrawnFrame(Seconds(BusyGame::FRAME_SECONDS));
        game.runtime->graphics.ReadScreen();
        const Seconds taken = Clock::now() - start;
        state.SetIterationTime(taken.count());
        wall.push_back(Milliseconds(taken));
        processor.push_back(Milliseconds(ProcessorTime() - startProcessor));
    }
    state.counters["medianMs"] = Percentile(wall, 50);
    state.counters["framesPerSecond"] = 1000 / Percentile(wall, 50);
    state.counters["p99Ms"] = Percentile(wall, 99);
    state.counters["processorMedianMs"] = Percentile(processor, 50);
    state.counters["trianglesPerFrame"] =
        static_cast<double>(game.runtime->graphics.Stats().triangles - trianglesBefore) /
        static_cast<double>(wall.size());
}

// What the allocator has handed out and not taken back. The resident memory also holds what was freed and
// kept for the next use, which grows where the heap is fragmented.
double HeapMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / 1e6;
}

// The budget is 400 MB with the software renderer, and no growth.
void MemoryWhileDrawing(benchmark::State& state) {
    const char* setting = std::getenv("QELD_SOAK_SECONDS");
    const Seconds half((setting ? std::stod(setting) : 30) / 2);
    BusyGame game(engine::DeviceProfile::Tablet());
    const auto peaksOverHalf = [&](std::string_view name) {
        double resident = 0;
        double heap = 0;
        for (Clock::time_point start = Clock::now(), last = start; last - start < half;) {
            const Clock::time_point now = Clock::now();
            game.DrawnFrame(now - std::exchange(last, now));
            resident = std::max(resident, ResidentMegabytes());
            heap = std::max(heap, HeapMegabytes());
        }
        state.counters[fmt::format("{}HalfMB", name)] = resident;
        state.counters[fmt::format("{}HalfHeapMB", name)] = heap;
    };
    for (auto _ : state) {
        peaksOverHalf("first");
        peaksOverHalf("second");
    }
}

// Memory goes first, before other games have lived in this process.
BENCHMARK(MemoryWhileDrawing)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BusyFrame, tablet, engine::DeviceProfile::Tablet())
    ->Iterations(TIMED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyFrame, phone, engine::DeviceProfile::Phone())
    ->Iterations(TIMED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawnBusyFrame, tablet, engine::DeviceProfile::Tablet(), false)
    ->Iterations(DRAWN_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawnBusyFrame, phone, engine::DeviceProfile::Phone(), false)
    ->Iterations(DRAWN_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawnBusyFrame, phone_research, engine::DeviceProfile::Phone(), true)
    ->Iterations(DRAWN_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
