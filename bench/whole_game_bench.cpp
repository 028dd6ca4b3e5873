// The whole game at its busiest: the largest farm, a drone on every row and ten open windows.
//
// Frames are paced as a device paces them, so that the farm's thread has as much to do as it would there.
// QELD_SOAK_SECONDS sets how long the memory is watched.

#include "driver/game_driver.h"
#include "driver/late_game.h"
#include "editor/window/code_window.h"
#include "engine/base/memory.h"
#include "engine/host/window.h"
#include "support/log_capture.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace qeld {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int WARM_UP_FRAMES = 240;
constexpr int TIMED_FRAMES = 600;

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

    // Returns the main thread's time, waits for locks and jobs included.
    Seconds PacedFrame() {
        const Clock::time_point start = Clock::now();
        Step();
        const Seconds taken = Clock::now() - start;
        std::this_thread::sleep_for(Seconds(FRAME_SECONDS) - taken);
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

// The budget is a quarter of a frame at 60 Hz: 4.17 ms.
void BusyFrame(benchmark::State& state, engine::DeviceProfile profile) {
    BusyGame game(std::move(profile));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const double seconds = game.PacedFrame().count();
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * std::milli::den);
    }
    std::ranges::sort(milliseconds);
    state.counters["medianMs"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99Ms"] = milliseconds[milliseconds.size() * 99 / 100];
    game.SaveScreenshot(fmt::format("busy_game_{}", game.ScreenSize().x));
}

// The budget is 400 MB with the software renderer, and no growth.
void MemoryWhileDrawing(benchmark::State& state) {
    const char* setting = std::getenv("QELD_SOAK_SECONDS");
    const Seconds half((setting ? std::stod(setting) : 30) / 2);
    BusyGame game(engine::DeviceProfile::Tablet());
    const auto peakOverHalf = [&] {
        double peak = 0;
        for (Clock::time_point start = Clock::now(), last = start; last - start < half;) {
            const Clock::time_point now = Clock::now();
            game.DrawnFrame(now - std::exchange(last, now));
            peak = std::max(peak, ResidentMegabytes());
        }
        return peak;
    };
    for (auto _ : state) {
        state.counters["firstHalfMB"] = peakOverHalf();
        state.counters["secondHalfMB"] = peakOverHalf();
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

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
