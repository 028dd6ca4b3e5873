#include "sim/render_package.h"
#include "sim/snapshot_cache.h"
#include "support/test_farm.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>

namespace qeld {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

TEST(TimerQueue, LeavesTiesInHeapOrderAndSkipsStoppedTimers) {
    TimerQueue queue;
    std::string order;
    std::vector<TimerHandle> handles;
    for (char name : std::string_view("abcdef"))
        handles.push_back(queue.Start(Duration{name == 'f' ? 9 : 5}, [&order, name] { order += name; }));
    handles[2].Stop();

    while (queue.NextDue())
        queue.RunNext();
    EXPECT_EQ(order, "abedf");

    // The new timer reuses a slot, which the old handles must not reach.
    const TimerHandle fresh = queue.Start(Duration{1}, [] {});
    for (TimerHandle& handle : handles)
        handle.Stop();
    EXPECT_TRUE(fresh.IsPending());
}

// Farm clocks of 2 and 3 that tie often, with a stopped timer among them. The counts say how often
// each clock ran, one by one or passed over.
struct TiedClocks {
    explicit TiedClocks(std::uint64_t idleRuns = 100) {
        for (const auto& [name, interval] : {std::pair('a', 2), {'b', 3}, {'c', 2}, {'d', 3}}) {
            const auto tick = [this, name, interval] {
                order += name;
                ++runs[name];
                return Duration{interval};
            };
            const auto count = [idleRuns](std::uint64_t wanted) { return std::min(wanted, idleRuns); };
            const auto apply = [this, name](std::uint64_t passed) { runs[name] += passed; };
            queue.StartClock(Duration{interval}, tick, {count, apply}, TimerQueue::ClockScope::Farm);
        }
        queue.Start(Duration{4}, [] {}).Stop();
        // A clock's idle runs are known once it has run.
        RunTo(Duration{3});
    }
    void RunTo(Duration until) {
        while (*queue.NextDue() <= until)
            queue.RunNext();
    }

    TimerQueue queue;
    std::string order;
    std::map<char, std::uint64_t> runs;
};

TEST(TimerQueue, PassesIdleRunsOfFarmClocksAndLeavesTheOrderOfRunsOneByOne) {
    TiedClocks oneByOne;
    TiedClocks passed;
    oneByOne.RunTo(Duration{17});
    ASSERT_TRUE(passed.queue.FarmClocksIdleThrough(Duration{17}));
    passed.queue.PassIdleRunsTo(Duration{17});
    EXPECT_EQ(passed.runs, oneByOne.runs);

    const std::size_t seen = oneByOne.order.size();
    passed.order = oneByOne.order;
    oneByOne.RunTo(Duration{40});
    passed.RunTo(Duration{40});
    EXPECT_EQ(passed.order, oneByOne.order);
    EXPECT_GT(oneByOne.order.size(), seen + 20);
}

// With only clocks left, a long stretch passes over whole rounds and parts of one, and still leaves the
// counts and the later order as the runs one by one.
TEST(TimerQueue, PassesLongStretchesOfIdleRunsByRounds) {
    for (const std::uint64_t idleRuns : {100, 7}) {
        TiedClocks oneByOne(idleRuns);
        TiedClocks passed(idleRuns);
        oneByOne.RunTo(Duration{10});
        passed.RunTo(Duration{10});
        ASSERT_TRUE(passed.queue.HoldsOnlyClocks());
        oneByOne.RunTo(Duration{400});
        passed.queue.PassIdleRunsTo(Duration{400});
        EXPECT_EQ(passed.runs, oneByOne.runs) << idleRuns;

        passed.order = oneByOne.order;
        passed.queue.Start(Duration{410}, [&passed] { passed.order += '!'; });
        oneByOne.queue.Start(Duration{410}, [&oneByOne] { oneByOne.order += '!'; });
        oneByOne.RunTo(Duration{440});
        passed.RunTo(Duration{440});
        EXPECT_EQ(passed.order, oneByOne.order) << idleRuns;
    }
}

TEST(TimerQueue, FindsFarmClocksIdleOnlyWhenNothingElseFallsDue) {
    TiedClocks clocks;
    EXPECT_TRUE(clocks.queue.FarmClocksIdleThrough(Duration{17}));
    EXPECT_FALSE(TiedClocks(2).queue.FarmClocksIdleThrough(Duration{17}));

    TimerHandle pacing = clocks.queue.Start(Duration{9}, [] {});
    EXPECT_FALSE(clocks.queue.FarmClocksIdleThrough(Duration{9}));
    EXPECT_TRUE(clocks.queue.FarmClocksIdleThrough(Duration{8}));
    pacing.Stop();
    EXPECT_TRUE(clocks.queue.FarmClocksIdleThrough(Duration{17}));
}

// A pacing clock of 4 among the farm clocks, whose ticks a turn may pass where nothing else falls due.
// Passed with the farm clocks, its ticks leave the counts, the next pacing due and the order of the
// later runs as the runs one by one do.
TEST(TimerQueue, PassesTheTicksOfAPacingClockUpToTheNextOtherTimer) {
    const auto withTicks = [](TiedClocks& clocks) {
        const auto tick = [&clocks] {
            clocks.order += 'p';
            ++clocks.runs['p'];
            return Duration{4};
        };
        const auto count = [](std::uint64_t) -> std::uint64_t { return 0; }; // it never idles alone
        const TimerHandle handle = clocks.queue.StartClock(Duration{4}, tick, {count, [](std::uint64_t) {}});
        clocks.RunTo(Duration{4});
        return handle;
    };
    TiedClocks oneByOne;
    TiedClocks passed;
    withTicks(oneByOne);
    const TimerHandle ticks = withTicks(passed);
    EXPECT_FALSE(passed.queue.FarmClocksIdleThrough(Duration{17}));

    TimerHandle other = passed.queue.Start(Duration{30}, [&passed] { passed.order += '!'; });
    oneByOne.queue.Start(Duration{30}, [&oneByOne] { oneByOne.order += '!'; });
    const std::optional<TimerQueue::PassableTicks> found = passed.queue.TicksPassableBy(ticks, Duration{40});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, Duration{8});
    EXPECT_EQ(found->interval, Duration{4});
    EXPECT_EQ(found->until, Duration{29}) << "just before the one-shot timer";

    oneByOne.RunTo(Duration{21});
    passed.queue.PassIdleRunsTo(Duration{21});
    passed.runs['p'] = oneByOne.runs['p']; // the turn mirrors what the ticks do
    EXPECT_EQ(passed.runs, oneByOne.runs);
    EXPECT_EQ(passed.queue.NextPacingDue(), Duration{24});

    passed.order = oneByOne.order;
    oneByOne.RunTo(Duration{50});
    passed.RunTo(Duration{50});
    EXPECT_EQ(passed.order, oneByOne.order);

    other = passed.queue.Start(Duration{52}, [] {});
    EXPECT_FALSE(passed.queue.TicksPassableBy(ticks, Duration{60})) << "due before the next tick";
    EXPECT_FALSE(passed.queue.TicksPassableBy(TimerHandle(), Duration{60}));
}

// Ticks of 2, 3 and 4 with one-shot timers between them, run in one queue with repeating timers and
// in another with timers that start themselves again, must leave in one order.
std::string RunTicks(bool repeating) {
    TimerQueue queue;
    Duration now;
    std::string order;
    std::function<void(char, Duration)> start = [&](char name, Duration interval) {
        const auto tick = [&, name] {
            order += name;
            if (name == 'c' && now == Duration{12})
                queue.Start(now + Duration{1}, [&order] { order += '!'; });
        };
        if (repeating) {
            queue.StartRepeating(now + interval, [tick, interval] {
                tick();
                return interval;
            });
        } else {
            queue.Start(now + interval, [&start, tick, name, interval] {
                tick();
                start(name, interval);
            });
        }
    };
    start('a', Duration{2});
    start('b', Duration{3});
    start('c', Duration{4});
    for (char name : std::string_view("xyz"))
        queue.Start(Duration{6}, [&order, name] { order += name; });

    while (queue.NextDue() && *queue.NextDue() <= Duration{24}) {
        now = *queue.NextDue();
        queue.RunNext();
    }
    queue.StopAll();
    return order;
}

TEST(TimerQueue, RunsARepeatingTimerInTheOrderOfOneThatStartsItselfAgain) {
    const std::string order = RunTicks(false);
    EXPECT_EQ(RunTicks(true), order);
    EXPECT_EQ(std::ranges::count(order, 'a'), 12);
    EXPECT_EQ(std::ranges::count(order, '!'), 1);
}

// Runs the queue to `stretch` in steps of `step`, as a runner's frames would, passing over idle rounds
// of its clocks or running every tick.
void RunInStepsTo(TimerQueue& queue, Duration stretch, Duration step, bool skipRuns) {
    for (Duration until = step;; until = std::min(until + step, stretch)) {
        while (true) {
            if (skipRuns)
                queue.SkipIdleRounds(until);
            if (*queue.NextDue() > until)
                break;
            queue.RunNext();
        }
        if (until == stretch)
            break;
    }
}

// Clocks of 2, 3 and 4 and one of 5 that can pass over only a few runs at a time; the one of 4 now and
// then does more than count, and cannot pass over any. After the stretch, one-shot timers tie with them.
// Passing over idle runs, in steps that end anywhere in a round, must leave the counts, and the order in
// which the later ties leave, as the runs one by one do.
std::string RunClocks(bool skipRuns, Duration stretch, Duration step) {
    TimerQueue queue;
    std::map<char, std::uint64_t> runs;
    std::uint64_t calls = 0;
    std::uint64_t busyRuns = 0;
    std::string order;
    for (auto [name, interval] : {std::pair{'a', 2}, {'b', 3}, {'c', 4}, {'d', 5}}) {
        const Duration delay{interval};
        const auto count = [&runs, name](std::uint64_t wanted) -> std::uint64_t {
            // Busy for 40 runs out of 500.
            if (const std::uint64_t phase = runs['c'] % 500; name == 'c')
                return phase < 40 ? 0 : std::min<std::uint64_t>(wanted, 500 - phase);
            return name == 'd' ? std::min<std::uint64_t>(wanted, 30) : wanted;
        };
        queue.StartClock(delay,
                         [&, name, delay] {
                             busyRuns += name == 'c' && runs['c'] % 500 < 40;
                             ++runs[name];
                             ++calls;
                             order += name;
                             return delay;
                         },
                         {count, [&, name](std::uint64_t skipped) { runs[name] += skipped; }});
    }
    RunInStepsTo(queue, stretch, step, skipRuns);
    const std::uint64_t total = runs['a'] + runs['b'] + runs['c'] + runs['d'];
    EXPECT_EQ(skipRuns, calls * 4 < total) << "most runs are passed over";

    order = fmt::format("{} {} {} {} {} ", runs['a'], runs['b'], runs['c'], runs['d'], busyRuns);
    for (char name : std::string_view("xyz"))
        queue.Start(stretch + Duration{60 - stretch.nanoseconds % 60}, [&order, name] { order += name; });
    EXPECT_FALSE(queue.HoldsOnlyClocks());
    for (int i = 0; i < 80; ++i)
        queue.RunNext();
    return order;
}

// Clocks that start together, with the intervals of the farm's at its highest research, leave a heap
// behind their first runs that never comes back; a later one does, and the runs after it pass over.
TEST(TimerQueue, FindsTheRoundOfClocksThatStartedTogether) {
    std::array<int, 4> intervals{25, 64, 100, 128};
    const auto run = [&intervals](bool skipRuns) {
        TimerQueue queue;
        std::uint64_t calls = 0;
        std::map<int, std::uint64_t> runs;
        std::string order;
        for (const int interval : intervals) {
            const Duration delay{interval};
            queue.StartClock(delay,
                             [&, interval, delay] {
                                 ++calls;
                                 ++runs[interval];
                                 order += std::to_string(interval) + " ";
                                 return delay;
                             },
                             {[](std::uint64_t wanted) { return wanted; },
                              [&runs, interval](std::uint64_t skipped) { runs[interval] += skipped; }});
        }
        RunInStepsTo(queue, Duration{3200 * 400 + 17}, Duration{499}, skipRuns);
        EXPECT_EQ(skipRuns, calls * 10 < runs[25] + runs[64] + runs[100] + runs[128])
            << "most runs pass over";
        // The ties of the next round leave in the same order.
        order.clear();
        for (int i = 0; i < 240; ++i)
            queue.RunNext();
        return fmt::format("{} {} {} {} | {}", runs[25], runs[64], runs[100], runs[128], order);
    };
    do {
        EXPECT_EQ(run(true), run(false)) << fmt::format("{}", fmt::join(intervals, " "));
    } while (std::ranges::next_permutation(intervals).found);
}

// A program's slice may pass farm clocks, but no other timer, stopped ones aside.
TEST(TimerQueue, FindsTheNextDueThatPacesAProgramBeneathTheFarmClocks) {
    TimerQueue queue;
    const auto idle = [] {
        return TimerQueue::IdleRuns{[](std::uint64_t wanted) { return wanted; }, [](std::uint64_t) {}};
    };
    for (int due = 1; due <= 6; ++due) {
        queue.StartClock(Duration{due}, [] { return Duration{5}; }, idle(), TimerQueue::ClockScope::Farm);
    }
    EXPECT_EQ(queue.NextPacingDue(), std::nullopt);
    TimerHandle late = queue.Start(Duration{40}, [] {});
    TimerHandle early = queue.Start(Duration{20}, [] {});
    queue.StartClock(Duration{30}, [] { return Duration{100}; }, idle());
    EXPECT_EQ(queue.NextPacingDue(), Duration{20});

    early.Stop();
    EXPECT_EQ(queue.NextPacingDue(), Duration{30});
    // The farm clocks run past their due and come back round without changing it.
    for (int run = 0; run < 20; ++run) {
        ASSERT_LT(*queue.NextDue(), Duration{30});
        queue.RunNext();
        EXPECT_EQ(queue.NextPacingDue(), Duration{30});
    }
    while (*queue.NextDue() <= Duration{30})
        queue.RunNext();
    EXPECT_EQ(queue.NextPacingDue(), Duration{40}) << "the clock that paced it is due again at 130";
    late.Stop();
    EXPECT_EQ(queue.NextPacingDue(), Duration{130});
}

// As farm clocks and a pacing clock run, with a timer that comes and goes among them: beneath a few farm
// clocks the due is the pacing one, beneath many it may be an earlier bound.
TEST(TimerQueue, KeepsTheNextPacingDueAsThePacingTimersRun) {
    for (const int farmClocks : {3, 14, 24}) {
        TimerQueue queue;
        for (int due = 1; due <= farmClocks; ++due) {
            queue.StartClock(
                Duration{due}, [due] { return Duration{3 + due % 4}; },
                {[](std::uint64_t wanted) { return wanted; }, [](std::uint64_t) {}},
                TimerQueue::ClockScope::Farm);
        }
        Duration clockDue{2};
        queue.StartRepeating(clockDue, [&] {
            clockDue += Duration{7};
            return Duration{7};
        });
        std::optional<Duration> timerDue;
        for (int run = 0; run < 300; ++run) {
            if (run % 50 == 10) {
                timerDue = *queue.NextDue() + Duration{run % 3 == 0 ? 3 : 5};
                queue.Start(*timerDue, [&] { timerDue.reset(); });
            }
            const Duration pacing = timerDue ? std::min(*timerDue, clockDue) : clockDue;
            if (farmClocks < 15)
                ASSERT_EQ(queue.NextPacingDue(), pacing) << farmClocks << " farm clocks, run " << run;
            else
                ASSERT_LE(queue.NextPacingDue(), pacing) << farmClocks << " farm clocks, run " << run;
            queue.RunNext();
        }
    }
}

TEST(TimerQueue, PassesOverIdleRunsOfClocksAndKeepsTheirTies) {
    for (const auto [stretch, step] : {std::pair{Duration{6000}, Duration{6000}},
                                       {Duration{12'345}, Duration{12'345}},
                                       {Duration{20'000}, Duration{997}}}) {
        const std::string order = RunClocks(false, stretch, step);
        EXPECT_EQ(RunClocks(true, stretch, step), order)
            << stretch.nanoseconds << " in steps of " << step.nanoseconds;
    }
}

TEST(Simulation, RoundsTheOperationUpToWholeNanoseconds) {
    TestFarm test;
    for (auto [speed, nanoseconds] :
         {std::pair{1.0, 2'500'000}, {1.5, 1'666'667}, {3.0, 833'334}, {1e300, 1}}) {
        test.sim.ChangeExecutionSpeed(speed);
        EXPECT_EQ(test.sim.OpDuration().nanoseconds, nanoseconds);
    }
}

TEST(Simulation, LetsATimerWinATieAndStandsStillWhilePaused) {
    TestFarm test;
    test.Start("quick_print('program')");
    test.sim.StartTimer([&] { test.GetLogger().Log(u"timer"); }, Duration{});
    EXPECT_THROW(test.sim.StartProgramExecution(test.sim.execution), std::logic_error);

    test.sim.paused = true;
    test.Advance(Duration::FromSeconds(1));
    EXPECT_EQ(test.sim.CurrentTime(), Duration{});

    test.sim.paused = false;
    test.Advance(Duration::FromSeconds(1));
    EXPECT_EQ(test.Output(), "timer\nprogram");
    EXPECT_EQ(test.sim.CurrentTime(), Duration::FromSeconds(1));
}

// The frame moves an idle farm on itself, its timers included, and leaves programs, pauses and
// whatever outlasts the frame's share of time to the farm's thread.
TEST(Simulation, MovesAnIdleFarmToTheGoalInTheFrameWhileItsTimeLasts) {
    TestFarm test;
    const auto idles = [&](Duration span, bool stopOnFinished = false, bool late = false) {
        const Duration before = test.sim.CurrentTime();
        const auto now = std::chrono::steady_clock::now();
        const bool idled =
            test.sim.TryIdleTo(before + span, stopOnFinished, late ? now : now + std::chrono::hours(1));
        if (idled)
            EXPECT_EQ(test.sim.CurrentTime(), before + span);
        else
            EXPECT_LT(test.sim.CurrentTime(), before + span);
        return idled;
    };
    EXPECT_TRUE(idles(Duration::FromSeconds(0.01)));
    EXPECT_TRUE(idles(Duration::FromSeconds(1))) << "the farm's clocks tick on the way";
    EXPECT_FALSE(idles(Duration::FromSeconds(10), false, true)) << "past its time the frame hands over";
    EXPECT_FALSE(idles(Duration::FromSeconds(0.01), true)) << "a leaderboard's clock stops with its program";
    test.sim.paused = true;
    EXPECT_FALSE(idles(Duration::FromSeconds(0.01)));
    test.sim.paused = false;
    test.Start("while True:\n\tpass");
    EXPECT_FALSE(idles(Duration::FromSeconds(0.01)));
}

constexpr std::string_view BUSY_FARM = R"(
def work(kind):
    for i in range(60):
        if can_harvest():
            harvest()
        if get_ground_type() == Grounds.Grassland:
            till()
        if num_items(Items.Water) > 0:
            use_item(Items.Water)
        plant(kind)
        move(North)
        if random() < 0.2:
            move(East)
        if random() < 0.05:
            dig()
    return get_time()
drones = [spawn_drone(work, Entities.Pumpkin), spawn_drone(work, Entities.Cactus), spawn_drone(work, Entities.Tree)]
times = [work(Entities.Sunflower)]
for drone in drones:
    times.append(wait_for(drone))
quick_print(times)
)";

// Plays frames as a runner does, snapshots included, and describes the farm at a fixed time.
std::string PlayWithFramesOf(double frameSeconds, int seed) {
    constexpr Duration END = Duration::FromSeconds(400);
    TestFarm test({.unlocks = ResearchWith({{"speed", 2}}),
                   .items = ItemsOf({{"carrot", 500}, {"pumpkin", 500}, {"water", 80}}),
                   .seed = seed});
    SnapshotCache cache;
    RenderPackage package;
    test.Start(BUSY_FARM);
    while (test.sim.CurrentTime() < END && !test.sim.paused) {
        test.Advance(std::min(Duration::FromSeconds(frameSeconds), END - test.sim.CurrentTime()));
        cache.Update(test.sim);
        package.Fill(test.sim, false, cache);
    }
    EXPECT_FALSE(test.sim.IsExecuting()) << test.Output();

    const std::string output = test.Output();
    std::string state = output.substr(output.rfind('[')) + test.farm.items.ToString();
    for (const GridManager::Cell& cell : test.grid.Cells())
        state += fmt::format("\n{} {} {}", cell.depth, cell.waterVolume,
                             cell.entity ? cell.entity->ToSerializeString() : "");
    return state;
}

TEST(Simulation, DependsOnItsSeedAndNotOnTheFrames) {
    const std::string reference = PlayWithFramesOf(0.2 * 100, 5);
    EXPECT_EQ(PlayWithFramesOf(0.016 * 100, 5), reference);
    EXPECT_EQ(PlayWithFramesOf(0.0167, 5), reference);
    EXPECT_NE(PlayWithFramesOf(0.2 * 100, 6), reference);
}

// Between its requests a lone drone's slice runs past the farm clocks, which hand out the water that
// it counts: it must count what it would if every slice ended before the next tick.
TEST(Simulation, RunsALoneDronePastTheFarmClocksAsInShortSlices) {
    constexpr std::string_view COUNTING = R"(
seen = []
for round in range(40):
    total = 0
    for i in range(150 + round * 37):
        total += i
    seen.append(num_items(Items.Water))
    if round % 7 == 3:
        use_item(Items.Water)
quick_print(seen, get_time())
)";
    const auto play = [&](Duration frame) {
        TestFarm test({.unlocks = ResearchWith({{"watering", 9}, {"speed", 3}}), .seed = 2});
        test.Start(COUNTING);
        for (int frames = 0; test.sim.IsExecuting() && frames < 1'000'000; ++frames)
            test.Advance(frame);
        return test.Output();
    };
    const std::string reference = play(Duration::FromSeconds(0.0004));
    EXPECT_THAT(reference, testing::HasSubstr("["));
    EXPECT_EQ(play(Duration::FromSeconds(1000)), reference);
}

// Its clocks hand out items, burn power and draw for the water all along, and a research halfway
// changes how often one of them ticks.
TEST(Farm, ComesBackFromOneLongIdleStretchAsFromManyShortOnes) {
    const auto leaveIdle = [](Duration frame) {
        TestFarm test({.unlocks = ResearchWith({{"watering", 4}, {"fertilizer", 3}}),
                       .items = ItemsOf({{"power", 50}}),
                       .seed = 3});
        EXPECT_EQ(test.Run("plant(Entities.Bush)\nmove(North)\nplant(Entities.Bush)"), "");
        for (const int watering : {5, 4}) {
            for (Duration left = Duration::FromSeconds(2500); left > Duration{}; left -= frame)
                test.Advance(std::min(frame, left));
            test.farm.Unlock("watering", watering);
        }
        return fmt::format("{} {} {}", test.sim.CurrentTime().nanoseconds, test.farm.items.ToString(),
                           test.sim.randomVarious.Next());
    };
    const std::string reference = leaveIdle(Duration::FromSeconds(0.7));
    EXPECT_EQ(leaveIdle(Duration::FromSeconds(5000)), reference);
}

TEST(Farm, StartsAsOneCellOfGrass) {
    TestFarm test(SimulationSetup{});
    EXPECT_EQ(test.grid.WorldSize(), engine::Vec2i(1, 1));
    EXPECT_TRUE(test.farm.MainDrone().IsOver("grass"));
    EXPECT_EQ(test.Run("move(North)"), "ERROR error_missing_x_unlock");

    test.Advance(Duration::FromSeconds(60));
    EXPECT_EQ(test.Run("harvest()"), "");
    EXPECT_EQ(test.farm.items, ItemsOf({{"hay", 1}}));
}

TEST(Farm, GrowsWithResearchAndKeepsItsWater) {
    TestFarm test({.items = ItemsOf({{"hay", 1e6}, {"wood", 1e6}})});
    const UnlockSO& expand = *ResourceManager::GetUnlock("expand");
    test.grid.SetWaterVolume({0, 0}, 0.5);

    EXPECT_FALSE(test.farm.UnlockOrUpgrade(expand, true));
    ASSERT_TRUE(test.farm.UnlockOrUpgrade(expand, false));
    EXPECT_EQ(test.grid.WorldSize(), engine::Vec2i(1, 3));
    EXPECT_FALSE(test.farm.IsUnlocked("get_world_size"));

    ASSERT_TRUE(test.farm.UnlockOrUpgrade(expand, false));
    EXPECT_EQ(test.grid.WorldSize(), engine::Vec2i(3, 3));
    EXPECT_TRUE(test.farm.IsUnlocked("get_world_size"));
    EXPECT_EQ(test.grid.CellAt({0, 0}).waterVolume, 0.5);
    EXPECT_EQ(test.grid.CellAt({2, 2}).waterVolume, 0);
}

TEST(Farm, RebuildsTheSameLevelsFromItsSavedResearch) {
    TestFarm original({.unlocks = ResearchWith({{"speed", 3}, {"hats", 3}, {"dynamite", 2}, {"quartz", 0}})});
    original.farm.Unlock("wizard_hat", 1);
    const std::vector<std::string> saved = original.farm.SerializeUnlocks();

    EXPECT_THAT(saved, Contains("speed_3"));
    EXPECT_THAT(saved, Not(Contains("move")));
    EXPECT_EQ(TestFarm({.unlocks = saved}).farm.GetUnlocks(), original.farm.GetUnlocks());
    EXPECT_THAT(original.farm.UnlockedKeyWords(), testing::IsSupersetOf({"while", "True", "Entities"}));
}

TEST(Farm, ConvertsTheLevelsOfAnOldSave) {
    TestFarm test({.unlocks = {"speed_7", "megafarm_1000", "debug_2"}, .resetUnlocks = true});
    EXPECT_EQ(test.farm.NumUnlocked("speed"), 3);
    EXPECT_EQ(test.farm.NumUnlocked("megafarm"), ResourceManager::GetUnlock("megafarm")->maxUnlockLevel);
    EXPECT_FALSE(test.farm.IsUnlocked("debug"));
}

TEST(Farm, SurvivesTheLevelsOfAnEditedSave) {
    TestFarm test({.unlocks = {"expand_0", "my_expand", "watering_2000000000", "speed_5000", "megafarm_40",
                               "carrots_-3", "bush_4", "plant"}});
    test.Advance(Duration::FromSeconds(1));

    EXPECT_EQ(test.grid.WorldSize(), engine::Vec2i(1, 1));
    EXPECT_EQ(test.Count("water"), 1000);
    EXPECT_EQ(test.farm.MaxDrones(), 1 << 30);
    EXPECT_EQ(test.farm.NumUnlocked("carrots"), 0);
    EXPECT_EQ(test.farm.NumUnlocked("bush"), 4);
    EXPECT_EQ(test.Run("harvest()"), "");

    test.farm.ResetUnlocksToMax();
    EXPECT_EQ(test.farm.NumUnlocked("speed"), ResourceManager::GetUnlock("speed")->maxUnlockLevel);
}

TEST(Farm, ExtrapolatesCostsPastTheListedOnes) {
    UnlockSO research;
    research.maxUnlockLevel = 5;
    research.multiUnlockFactor = 3;
    research.unlockCost = ItemBlock(1, 7);
    research.multiUnlockCost = {ItemBlock(1, 1234)};

    EXPECT_EQ(UnlockCostAt(research, 0), ItemBlock(1, 7));
    EXPECT_EQ(UnlockCostAt(research, 1), ItemBlock(1, 1234));
    EXPECT_EQ(UnlockCostAt(research, 3), ItemBlock(1, 11100));
    EXPECT_TRUE(UnlockCostAt(research, 5).IsEmpty());
}

TEST(Farm, RunsTwiceAsFastWhileItsPowerLasts) {
    TestFarm test;
    test.farm.CollectItem(StringIds::PowerItemId, 2, {}, {});
    EXPECT_EQ(test.sim.SpeedFactor(), 2);

    // Thirty actions burn one unit, and gestures none.
    test.Run("do_a_flip()\nfor i in range(30):\n\tmove(East)");
    test.Advance(Duration::FromSeconds(1));
    EXPECT_NEAR(test.Count("power"), 1, 0.01);

    test.Start("while True:\n\tmove(East)");
    test.Advance(Duration::FromSeconds(8));
    EXPECT_EQ(test.Count("power"), 0);
    EXPECT_EQ(test.sim.SpeedFactor(), 1);
}

TEST(Farm, NeedsSavingAfterResearchAndAfterDigging) {
    TestFarm test({.unlocks = ResearchWith(), .items = ItemsOf({{"hay", 1e6}, {"wood", 1e6}}), .seed = 1});
    for (const char* code : {"unlock(Unlocks.Speed)", "dig()"}) {
        test.dirty = false;
        test.Run(code);
        EXPECT_TRUE(test.dirty) << code;
    }
}

TEST(RenderPackage, ListsOnlyTheDronesThatExist) {
    TestFarm test;
    test.farm.AddDrone(0);
    test.farm.AddDrone(0);
    test.farm.RemoveDrone(0);

    SnapshotCache cache;
    RenderPackage package;
    cache.Update(test.sim);
    package.Fill(test.sim, true, cache);
    EXPECT_THAT(package.droneMeshes, ElementsAre(testing::Field(&DroneMesh::paused, true),
                                                 testing::Field(&DroneMesh::paused, false)));
    EXPECT_EQ(package.cellDepths.size(), 16);
    EXPECT_EQ(test.farm.MainDrone().GetSpeedAndPos(1).speed, 0);
    EXPECT_EQ(test.farm.MainDrone().GetSpeedAndPos(1).speed, 0);
}

} // namespace
} // namespace qeld
