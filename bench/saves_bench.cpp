// How long the player waits for the title, how long an autosave holds up the frame, and what the slot
// screen's export, import and list cost.

#include "driver/game_driver.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "menus/load_screen/load_screen.h"
#include "saves/files/save_folders.h"
#include "saves/saver.h"
#include "saves/transfer/save_transfer.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// Both timers fall due in one frame, and the player has edited one file since the last. What the frame
// pays is the hand-over; the writer's part, from the hand-over until the files are on the disk, is the next
// row.
void AutosaveGame(GameDriver& game, int files) {
    std::string code;
    for (int line = 0; line < 20; ++line)
        code += "if can_harvest():\n\tharvest()\n";
    game.data.Write("Saves/Save0/save.json", R"({"version":3})");
    for (int file = 0; file < files; ++file)
        game.data.Write(fmt::format("Saves/Save0/f{}.py", file), code);
    game.LaunchAndPlay();
}

void EditOneFile(GameDriver& game) {
    CodeWindow& edited = *game.Scene().GetInChildren<Workspace>()->ContentsOf<CodeWindow>().front();
    edited.ApplyExternalCode(edited.Text() + u"pass\n");
}

// As a player drags it: what the save then takes of the windows is walked anew.
void MoveOneWindow(GameDriver& game) {
    engine::RectTransform& moved = game.Scene().GetInChildren<Workspace>()->OpenWindows().back()->GetRect();
    moved.SetAnchoredPosition(moved.AnchoredPosition() + engine::Vec2(1, 0));
}

// The median and the slowest of the iterations as counters, in milliseconds: one slow save is a hitch.
void CountMedianAndMost(benchmark::State& state, std::vector<double> milliseconds) {
    std::ranges::sort(milliseconds);
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["most_ms"] = milliseconds.back();
}

// Farms of 1, 20 and 200 code files, 30 saves each.
void FarmsOfManyFiles(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(20)->Arg(200)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);
}

enum class ETimed { HandOver, WholeWrite };

// Both rows time the same saves: the hand-over alone, or until the writer has them on the disk.
void TimeAutosaves(benchmark::State& state, ETimed timed, bool movesAWindow = false) {
    const LogCapture quiet;
    GameDriver game;
    AutosaveGame(game, static_cast<int>(state.range()));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        state.PauseTiming();
        EditOneFile(game);
        if (movesAWindow)
            MoveOneWindow(game);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Saver::Inst()->SaveCode();
        Saver::Inst()->SaveProgress();
        const auto handedOver = std::chrono::steady_clock::now();
        if (timed == ETimed::HandOver)
            state.PauseTiming();
        if (!Saver::Inst()->WaitForWrites())
            state.SkipWithError("The save failed.");
        const auto end = timed == ETimed::HandOver ? handedOver : std::chrono::steady_clock::now();
        if (timed == ETimed::HandOver)
            state.ResumeTiming();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    CountMedianAndMost(state, std::move(milliseconds));
}

void AutosaveStall(benchmark::State& state) {
    TimeAutosaves(state, ETimed::HandOver);
}
BENCHMARK(AutosaveStall)->Apply(FarmsOfManyFiles);

// The same after the player has moved a window since the last save.
void AutosaveStallAfterAMove(benchmark::State& state) {
    TimeAutosaves(state, ETimed::HandOver, true);
}
BENCHMARK(AutosaveStallAfterAMove)->Apply(FarmsOfManyFiles);

void AutosaveWrite(benchmark::State& state) {
    TimeAutosaves(state, ETimed::WholeWrite);
}
BENCHMARK(AutosaveWrite)->Apply(FarmsOfManyFiles);

// A slot of 1,000 code files of 1,000 bytes each, nearly the most that an import takes.
void WriteLargeSlot(const TempFolder& data) {
    data.Write("Saves/Large/save.json", R"({"version":3})");
    const std::string code = std::string(996, '#') + "\nx=1";
    for (int file = 0; file < static_cast<int>(SaveTransfer::MAX_FILES) - 1; ++file)
        data.Write(fmt::format("Saves/Large/f{}.py", file), code);
}

void ExportLargeSlot(benchmark::State& state) {
    const LogCapture quiet;
    const TempDataFolder data;
    WriteLargeSlot(data);
    for (auto _ : state)
        SaveTransfer::Export(GetPathOfSaveDirectory("Large"), data.path / "Large.zip");
}
BENCHMARK(ExportLargeSlot)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every file is written and flushed before the slot appears, which is most of the time.
void ImportLargeSlot(benchmark::State& state) {
    const LogCapture quiet;
    const TempDataFolder data;
    WriteLargeSlot(data);
    SaveTransfer::Export(GetPathOfSaveDirectory("Large"), data.path / "Large.zip");
    const SaveCleaner& cleaner = SaveCleaner::OfGame();
    std::vector<std::string> names{"Large"};
    for (auto _ : state) {
        const SaveTransfer::Staged staged = SaveTransfer::Stage(data.path / "Large.zip", names, "Save1",
                                                                SaveTransfer::StagingFolder(), cleaner);
        if (!SaveTransfer::Commit(staged))
            state.SkipWithError("The import was refused.");
        names.push_back(*staged.Name);
    }
}
BENCHMARK(ImportLargeSlot)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void NestingCheckPerMebibyte(benchmark::State& state) {
    std::u16string code;
    while (code.size() < (1 << 20))
        code += u"def f(x):\n    if x and (x + 1) * 2 > 3:\n        return [x, 'a', \"b\"]  # note\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveTransfer::NestsTooDeep(code));
}
BENCHMARK(NestingCheckPerMebibyte)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the press on Load to the open screen, on a phone with 100 slots.
void OpenSlotScreen(benchmark::State& state) {
    const LogCapture quiet;
    GameDriver game(engine::DeviceProfile::Phone());
    for (int slot = 0; slot < 100; ++slot) {
        game.data.Write(fmt::format("Saves/Save{}/save.json", slot), R"({"unlocks":["loops"],"version":3})");
        game.data.Write(fmt::format("Saves/Save{}/main.py", slot), "harvest()\n");
    }
    game.Launch();
    for (auto _ : state) {
        game.Tap("Load");
        game.WaitUntil([&] { return game.Scene().GetInChildren<LoadScreen>()->IsOpen(); });
        state.PauseTiming();
        game.Press(engine::KeyCode::Escape);
        game.Step(3);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenSlotScreen)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
