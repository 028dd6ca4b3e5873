// The speed of the farm itself: actions, swarms, snapshots, spawning and the frame's wait for the lock.
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "sim/snapshot_cache.h"
#include "support/temp_folder.h"
#include "support/test_farm.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

namespace {
thread_local std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace qeld {
namespace {

using Clock = std::chrono::steady_clock;

SimulationSetup LargestFarm() {
    ResourceManager::LoadAll();
    Levels levels;
    for (const char* name : {"speed", "expand", "megafarm"})
        levels[name] = ResourceManager::GetUnlock(name)->maxUnlockLevel;
    return {.unlocks = ResearchWith(levels), .items = ItemsOf({{"power", 1e15}, {"hay", 1e15}}), .seed = 1};
}

// Each drone tends columns of carrots, which take three actions per cell and nothing else.
std::string CarrotFarmer(int numDrones) {
    return fmt::format(R"(
def tend():
    while True:
        for y in range(32):
            harvest()
            plant(Entities.Carrot)
            move(North)
        if {0} == 1:
            move(East)
for x in range(32):
    for y in range(32):
        till()
        move(North)
    move(East)
for i in range({0} - 1):
    spawn_drone(tend)
    move(East)
tend()
)",
                       numDrones);
}

constexpr Duration WARM_UP = Duration::FromSeconds(200);

void PlantAndHarvest(benchmark::State& state) {
    constexpr Duration STRETCH = Duration::FromSeconds(10);
    const auto numDrones = static_cast<int>(state.range(0));
    TestFarm test(LargestFarm());
    test.Start(CarrotFarmer(numDrones));
    test.Advance(WARM_UP);

    for (auto _ : state)
        test.Advance(STRETCH);

    const double actions = numDrones * (STRETCH / test.sim.GetActionTime(test.sim.actionOps));
    using Counter = benchmark::Counter;
    state.counters["simulated_seconds"] = Counter(STRETCH.Seconds(), Counter::kIsIterationInvariantRate);
    state.counters["per_action"] = Counter(actions, Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK(PlantAndHarvest)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// The farm's own clock with nothing to do: its timers, such as the water's, on the largest farm. A
// leaderboard's chance comes from the system, and watered ground decays.
void IdleFarm(benchmark::State& state, LeaderboardType leaderboard, bool isWatered) {
    constexpr Duration STRETCH = Duration::FromSeconds(100);
    SimulationSetup setup = LargestFarm();
    setup.leaderboardType = leaderboard;
    TestFarm test(setup);
    if (isWatered) {
        for (const GridManager::Cell& cell : test.grid.Cells())
            test.grid.SetWaterVolume(cell.pos, GridManager::MAX_WATER_VOLUME);
    }
    for (auto _ : state)
        test.Advance(STRETCH);
    using Counter = benchmark::Counter;
    state.counters["per_simulated_second"] =
        Counter(STRETCH.Seconds(), Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK_CAPTURE(IdleFarm, dry, LeaderboardType::none, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFarm, leaderboard, LeaderboardType::reset, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFarm, watered, LeaderboardType::none, true)->Unit(benchmark::kMillisecond);

void FillSnapshot(benchmark::State& state) {
    TestFarm test(LargestFarm());
    test.Start(CarrotFarmer(32));
    test.Advance(WARM_UP);
    test.grid.EnsureChunksThroughDepth(120);
    SnapshotCache cache;
    RenderPackage package;
    cache.Update(test.sim);
    package.Fill(test.sim, false, cache);

    // Each iteration collects the whole farm, as a frame does after the farm has changed.
    std::size_t allocated = 0;
    for (auto _ : state) {
        const std::size_t before = allocations;
        cache.Forget();
        cache.Update(test.sim);
        package.Fill(test.sim, false, cache);
        allocated += allocations - before;
    }
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(FillSnapshot)->Unit(benchmark::kMicrosecond);

void SpawnDrones(benchmark::State& state) {
    TestFarm test({.unlocks = ResearchWith({{"speed", 6}})});
    test.Start("data = list(range(50))\ndef f():\n\treturn data\nwhile True:\n\twait_for(spawn_drone(f))");
    const auto heapKilobytesAfter = [&](int spawns) {
        while (test.farm.droneGeneration < spawns)
            test.Advance(Duration::FromSeconds(1));
        return static_cast<double>(mallinfo2().uordblks) / 1024;
    };
    for (auto _ : state) {
        state.counters["kB_after_20k"] = heapKilobytesAfter(20'000);
        state.counters["kB_after_120k"] = heapKilobytesAfter(120'000);
    }
}
BENCHMARK(SpawnDrones)->Iterations(1)->Unit(benchmark::kMillisecond);

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ReportTimes(benchmark::State& state, const std::string& name, std::vector<double> times) {
    std::ranges::sort(times);
    state.counters[name + "_median_ms"] = times[times.size() / 2];
    state.counters[name + "_p99_ms"] = times[times.size() * 99 / 100];
    state.counters[name + "_worst_ms"] = times.back();
}

// The real runner, with statistics, flat out at the highest time factor.
void WaitForTheLock(benchmark::State& state, const std::string& code) {
    const SimulationSetup farm = LargestFarm();
    MainSim main;
    main.SetupSim(farm.unlocks, farm.items, false);
    main.SetTimeFactor(ISimRunner::MAX_TIME_FACTOR);
    CodeFile file("main", engine::ToUtf16(code));
    main.StartMainExecution(ParseOrFail(file), false);

    std::vector<double> waits;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(MillisecondsOf([&] { main.Frame(1.0f / 60, 0); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        waits.push_back(MillisecondsOf([&] { main.IsPaused(); }));
    }
    ReportTimes(state, "lock", waits);
    ReportTimes(state, "frame", frames);
    state.counters["simulated_seconds"] =
        benchmark::Counter(main.GetCurrentTime().Seconds(), benchmark::Counter::kIsRate);
}
double ProcessorSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// What the player's farm costs while nothing runs on it: the largest farm on the real runner, frames paced
// as a device paces them. The main thread's processor time is its frame hook and the snapshot for the view;
// the farm's is what the process spends beside the benchmark's own thread, whose sleeps between frames
// belong to neither. With `settled`, the farm's first minute, which generates the ground in sight and
// grows the grass, is played before the measure, since a farm goes through it once; so are the first
// frames, which fill each snapshot of the view for the first time.
void IdleFarmFrames(benchmark::State& state, double timeFactor, bool settled) {
    constexpr int FRAMES = 120;
    constexpr float FRAME_SECONDS = 1.0f / 60;
    constexpr Duration SETTLING = Duration::FromSeconds(60);
    constexpr int SETTLING_FRAMES = 10;
    const SimulationSetup farm = LargestFarm();
    MainSim main;
    main.SetupSim(farm.unlocks, farm.items, false);
    main.SetTimeFactor(ISimRunner::MAX_TIME_FACTOR);
    for (int frame = 0; settled && (main.GetCurrentTime() < SETTLING || frame < SETTLING_FRAMES); ++frame) {
        main.Frame(FRAME_SECONDS, frame * FRAME_SECONDS);
        main.FinishSimulationStretch();
    }
    main.SetTimeFactor(timeFactor);
    double mainThread = 0;
    double process = 0;
    double benchThread = 0; // the frames, and the sleeps and clock readings between them
    Duration simulated;
    for (auto _ : state) {
        const Duration startTime = main.GetCurrentTime();
        const double processStart = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double benchStart = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int frame = 0; frame < FRAMES; ++frame) {
            const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
            main.Frame(FRAME_SECONDS, frame * FRAME_SECONDS);
            mainThread += ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
            std::this_thread::sleep_for(std::chrono::duration<float>(FRAME_SECONDS));
        }
        main.IsPaused();
        benchThread += ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - benchStart;
        process += ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        simulated += main.GetCurrentTime() - startTime;
    }
    const double seconds = simulated.Seconds();
    state.counters["main_ms_per_simulated_second"] = mainThread * 1e3 / seconds;
    // Every other thread of the process, which is the farm's.
    state.counters["farm_ms_per_simulated_second"] = (process - benchThread) * 1e3 / seconds;
    state.counters["simulated_seconds"] = seconds;
}
BENCHMARK_CAPTURE(IdleFarmFrames, normal_speed, 1.0, false)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFarmFrames, highest_speed, ISimRunner::MAX_TIME_FACTOR, false)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFarmFrames, settled_normal_speed, 1.0, true)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleFarmFrames, settled_highest_speed, ISimRunner::MAX_TIME_FACTOR, true)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The swarms of bench/farm: 32 drones, each tending its column of the largest farm, with all research, for
// the time that the script runner's comparison plays. A program that senses its cell before it tends it
// asks the farm for more, cheaper requests, whose drones fall out of step. Best of the iterations, in
// processor time of the one thread that plays the farm.
void SwarmTending(benchmark::State& state, const std::string& program) {
    constexpr Duration STRETCH = Duration::FromSeconds(2000);
    const std::string code = engine::FileSystem::ReadText(TestSourcePath("../bench/farm") / program);
    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        ScriptFarm farm({.seed = 1, .items = 1e9});
        farm.Start(farm.AddFile("main", engine::ToUtf16(code)));
        const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        farm.Run(STRETCH);
        best = std::min(best, ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
        if (farm.sim.CurrentTime() != STRETCH)
            state.SkipWithError("The swarm stopped before its time.");
    }
    state.counters["best_cpu_seconds"] = best;
    state.counters["simulated_seconds_per_cpu_second"] = STRETCH.Seconds() / best;
}
BENCHMARK_CAPTURE(SwarmTending, plain, "swarm.py")->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SwarmTending, senses_once, "swarm_senses_once.py")->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SwarmTending, senses_four_times, "swarm_senses_four_times.py")
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SwarmTending, senses_three_ways, "swarm_senses_three_ways.py")
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

BENCHMARK_CAPTURE(WaitForTheLock, farming, CarrotFarmer(32))->Iterations(500)->UseRealTime();
BENCHMARK_CAPTURE(WaitForTheLock, computing, "x = 0\nwhile True:\n\tx += 1")->Iterations(500)->UseRealTime();
BENCHMARK_CAPTURE(WaitForTheLock, spinning, "while True:\n\tx = 1")->Iterations(500)->UseRealTime();

} // namespace
} // namespace qeld

BENCHMARK_MAIN();
