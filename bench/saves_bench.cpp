// How long the player waits for the title, and how long an autosave holds up the frame.

#include "driver/game_driver.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "saves/saver.h"
#include "support/log_capture.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

namespace qeld {
namespace {

// Only the first launch of a process is cold, so this runs first and once.
void LaunchToDrawnTitle(benchmark::State& state) {
    const LogCapture quiet;
    GameDriver game;
    for (auto _ : state) {
        game.Launch();
        game.Screenshot();
    }
}
BENCHMARK(LaunchToDrawnTitle)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Both timers fall due in one frame, and the player has edited one file since the last.
void AutosaveStall(benchmark::State& state) {
    const LogCapture quiet;
    GameDriver game;
    std::string code;
    for (int line = 0; line < 20; ++line)
        code += "if can_harvest():\n\tharvest()\n";
    game.data.Write("Saves/Save0/save.json", R"({"version":3})");
    for (int file = 0; file < state.range(); ++file)
        game.data.Write(fmt::format("Saves/Save0/f{}.py", file), code);
    game.LaunchAndPlay();
    CodeWindow& edited = *game.Scene().GetInChildren<Workspace>()->ContentsOf<CodeWindow>().front();

    for (auto _ : state) {
        state.PauseTiming();
        edited.ApplyExternalCode(edited.Text() + u"pass\n");
        state.ResumeTiming();
        Saver::Inst()->SaveCode();
        Saver::Inst()->SaveProgress();
    }
}
BENCHMARK(AutosaveStall)
    ->Arg(1)
    ->Arg(20)
    ->Arg(200)
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
