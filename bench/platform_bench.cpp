// The phone's stat store: what a harvest's stat write costs the simulation thread while the main thread
// works on the same stats, what the frame step costs when there is nothing to send, and how often the
// preferences are written while stats change every frame.
#include "allocation_counter.h"
#include "content/catalogue/resource_manager.h"
#include "driver/game_driver.h"
#include "engine/base/files/file_system.h"
#include "engine/base/files/preferences.h"
#include "platform/mobile_handler.h"
#include "platform/platform_manager.h"
#include "sim/achievements.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace qeld {
namespace {

// The benchmark's own thread makes the harvest calls while a second thread reads the same handler
// without pause, so whatever time the two spend waiting for each other lands in the measured
// figure.
void HarvestStatWrite(benchmark::State& state) {
    ResourceManager::LoadAll();
    MobileHandler handler({}, true);
    AchievementsState achievements;
    Achievements::Use(&achievements);
    Achievements::SetStore(&handler);
    Achievements::LoadStats();
    const int hay = StringIds::GetItemId("hay");

    std::atomic<bool> running = true;
    std::thread mainThread([&] {
        while (running) {
            benchmark::DoNotOptimize(handler.Stats().IsDirty());
            benchmark::DoNotOptimize(handler.GetStat("total_hay"));
        }
    });
    double seconds = 0;
    // The collection time moves on by a second per iteration, starting at 1, so no two harvests
    // carry the same time.
    for (auto _ : state)
        Achievements::CollectItem(hay, 1, Duration::FromSeconds(seconds += 1), Duration(), true, true);
    // The reader holds `handler` and `running` by reference, so it has to end before either goes
    // out of scope; destroying a thread that was not joined would also terminate the program.
    running = false;
    mainThread.join();
    // Both the store and the state are locals of this run, so they are unhooked here before they
    // are destroyed, and the next repetition hooks up its own.
    Achievements::SetStore(nullptr);
    Achievements::Release(&achievements);
}
BENCHMARK(HarvestStatWrite)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly();

void FrameStepWithNothingToSend(benchmark::State& state) {
    TempFolder preferencesFolder;
    engine::Preferences preferences(preferencesFolder.path / "preferences.json");
    const AchievementIdMap ids = AchievementIds::Map();
    MobileStats stats(true, ids);
    stats.RequestCurrentStats(preferences);
    for (const AchievementProgressDef& def : AchievementProgressTable::All())
        stats.SetStat(def.statKey, 1);
    // Accepts pushes until none is left, so that the timed loop starts with this work already
    // done.
    for (std::optional<MobileStats::StepPush> push; (push = stats.NextStepPush(1e9));)
        stats.StepsAccepted(*push->def, push->steps);
    for (const AchievementId* unlock; (unlock = stats.NextUnlock(1e9));)
        stats.UnlockAccepted(unlock->name);
    // Added after the drain above, so those loops never see these 57 names; the "pending" counter
    // shows how many unlocks are still held at the end.
    for (int i = 0; i < 57; ++i)
        stats.UnlockAchievement("NOT_ON_THE_SERVICE_" + std::to_string(i));
    // The flush and a first query come before the allocation count is taken, which keeps what they
    // allocate out of the result.
    stats.FlushTo(preferences);
    benchmark::DoNotOptimize(stats.NextUnlock(0));

    const size_t allocationsBefore = heapAllocations;
    double now = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stats.IsDirty());
        benchmark::DoNotOptimize(stats.NextUnlock(now));
        // The clock advances inside this call, so in the first iteration the unlock query sees 0
        // and this one 1/60.
        benchmark::DoNotOptimize(stats.NextStepPush(now += 1.0 / 60));
    }
    state.counters["allocations"] = {static_cast<double>(heapAllocations - allocationsBefore),
                                     benchmark::Counter::kAvgIterations};
    state.counters["pending"] = static_cast<double>(stats.PendingUnlocks().size());
}
BENCHMARK(FrameStepWithNothingToSend)->Unit(benchmark::kMicrosecond);

// A minute of play on a phone in which every frame changes a stat.
void PreferenceWritesPerMinute(benchmark::State& state) {
    for (auto _ : state) {
        GameDriver game(engine::DeviceProfile::Phone());
        game.LaunchAndPlay();
        const engine::Path file = game.data.path / "preferences.json";
        const int hay = StringIds::GetItemId("hay");
        int writes = 0;
        // A file written while the game started is not one of the minute's writes.
        std::optional<engine::UtcTime> written;
        // Without a file yet, `written` stays empty, and the first one to appear counts as a
        // write.
        if (engine::FileSystem::FileExists(file))
            written = engine::FileSystem::LastWriteTime(file);
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Achievements::CollectItem(hay, 1, Duration::FromSeconds(frame), Duration(), true, true);
            game.Step();
            if (engine::FileSystem::FileExists(file)) {
                const engine::UtcTime time = engine::FileSystem::LastWriteTime(file);
                // Compares modification times once a frame, so several writes within one frame
                // count as one.
                writes += written != time;
                written = time;
            }
        }
        state.counters["writes per minute"] = writes;
    }
}
// One iteration is a whole minute, 3600 frames, and the wanted result is the counter, which a
// further pass would overwrite.
BENCHMARK(PreferenceWritesPerMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
