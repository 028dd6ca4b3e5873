// What keeping the saves in the cloud costs the player: packing a large saves folder, which the hand-over
// to the background does on the main thread, the uploads of an unchanged folder, and the longest frame
// while an upload packs on its worker.

#include "driver/game_driver.h"
#include "driver/late_game.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/saver.h"
#include "support/log_capture.h"
#include "support/service_calls.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

constexpr int SLOTS = 10;
constexpr int WINDOWS = 20;

// Ten copies of a late-game slot, each with twenty code windows.
void WriteLateGameFolder(const TempFolder& data) {
    LateGameSave::Swarm().WriteTo(data);
    const Path first = data.path / "Saves" / "Save0";
    const std::vector<Path> programs = FileSystem::ListFiles(first);
    for (int window = 0; static_cast<int>(FileSystem::ListFiles(first).size()) < WINDOWS + 1; ++window)
        FileSystem::Write(first / fmt::format("extra{}.py", window),
                          FileSystem::ReadBytes(programs[window % programs.size()]));
    for (int slot = 1; slot < SLOTS; ++slot) {
        const Path copy = data.path / "Saves" / fmt::format("Save{}", slot);
        FileSystem::CreateFolders(copy);
        for (const Path& file : FileSystem::ListFiles(first))
            FileSystem::Write(copy / file.filename(), FileSystem::ReadBytes(file));
    }
}

void PackLateGameFolder(benchmark::State& state) {
    const LogCapture quiet;
    const TempDataFolder data;
    WriteLateGameFolder(data);
    std::size_t compressed = 0;
    for (auto _ : state)
        compressed = DirectoryBundle::Pack(SavesRoot(), true).Compressed.size();
    state.counters["compressed bytes"] = static_cast<double>(compressed);
}
BENCHMARK(PackLateGameFolder)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// The processor time of the calling thread, which a busy machine does not stretch as it does the clock.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Frames at a device's pace, so that the stand-in service and the worker keep up; answers the longest
// busy frame of the main thread.
double LongestFrameMs(GameDriver& game, int frames) {
    double longest = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = ThreadMs();
        game.Step();
        longest = std::max(longest, ThreadMs() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return longest;
}

// A phone with the large folder, booted to the title over the stand-in service.
void BootThePhone(GameDriver& phone, const TempFolder& service) {
    phone.services.gameServiceFolder = service.path;
    WriteLateGameFolder(phone.data);
    phone.Boot();
    while (phone.Scene().name != "MainScene")
        LongestFrameMs(phone, 1);
}

// Each round changes the folder and saves, so that the next frames pack it and upload it; then saves it
// once more unchanged, which must upload nothing.
void FrameWhileAnUploadPacks(benchmark::State& state) {
    const LogCapture quiet;
    const TempFolder service;
    GameDriver game(*engine::DeviceProfile::Named("phone"));
    BootThePhone(game, service);
    game.Tap("Play");
    LongestFrameMs(game, 120);

    double longest = 0;
    double still = 0;
    int round = 0;
    int unchangedUploads = 0;
    for (auto _ : state) {
        FileSystem::Write(SavesRoot() / "Save3" / "changed.py", fmt::format("x = {}\n", ++round));
        Saved.Raise();
        longest = std::max(longest, LongestFrameMs(game, 60));
        state.PauseTiming();
        const int before = CallsLogged(service.path, "commit saves: written");
        Saved.Raise();
        LongestFrameMs(game, 60);
        unchangedUploads += CallsLogged(service.path, "commit saves: written") - before;
        still = std::max(still, LongestFrameMs(game, 60));
        state.ResumeTiming();
    }
    state.counters["longest frame ms"] = longest;
    state.counters["longest frame ms, no save"] = still;
    state.counters["uploads of an unchanged folder"] = unchangedUploads;
}
BENCHMARK(FrameWhileAnUploadPacks)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// A phone uploads the large folder once; then each round a fresh tablet boots, pulls it and unpacks it on
// a worker while the boot scene waits. The boot's own first frames build scenes, so only the frames in
// between count.
void FrameWhileAPulledBundleUnpacks(benchmark::State& state) {
    const LogCapture quiet;
    const TempFolder service;
    {
        GameDriver phone(*engine::DeviceProfile::Named("phone"));
        BootThePhone(phone, service);
        LongestFrameMs(phone, 120);
        phone.Quit();
    }
    double longest = 0;
    int pulled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameDriver tablet(*engine::DeviceProfile::Named("tablet"));
        tablet.services.gameServiceFolder = service.path;
        state.ResumeTiming();
        tablet.Boot();
        LongestFrameMs(tablet, 2);
        for (int frame = 0; frame < 600 && tablet.Scene().name != "MainScene"; ++frame) {
            const double busy = LongestFrameMs(tablet, 1);
            if (tablet.Scene().name != "MainScene")
                longest = std::max(longest, busy);
        }
        state.PauseTiming();
        pulled += FileSystem::FileExists(SavesRoot() / "Save9" / SAVE_FILE) ? 1 : 0;
        tablet.Quit();
        state.ResumeTiming();
    }
    state.counters["longest frame ms"] = longest;
    state.counters["boots that pulled the folder"] = pulled;
}
BENCHMARK(FrameWhileAPulledBundleUnpacks)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Without a service the boot lets the game in on its first frame, as before cloud saving.
void LaunchToTitleWithoutAService(benchmark::State& state) {
    const LogCapture quiet;
    GameDriver game;
    for (auto _ : state)
        game.Launch();
}
BENCHMARK(LaunchToTitleWithoutAService)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
