/*
 * Drives the farm's runner and the one for the examples in the docs with a frame loop that the
 * tests turn by hand. Frame() gives both runners a span of time and then asks them to finish their
 * stretch, and PlayUntil() repeats this until a condition holds or a minute of real time is over.
 * Programs run on the runners' own threads meanwhile, so the tests wait for states rather than for
 * a number of frames. The later fixtures build on this one to race for a leaderboard, point at
 * blocks and count achievements, whose state is shared through static functions and has to be
 * released before it dies.
 */
#include "content/catalogue/hat_so.h"
#include "engine/base/math/random.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"
#include "support/log_capture.h"
#include "support/stats_store.h"
#include "support/test_farm.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace qeld {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr float FRAME = 0.125f;

struct ExampleView : IExampleView {
    void SetExecutionVisuals() override { running = true; }
    void UnsetExecutionVisuals() override { running = false; }
    void SetExecutionColor() override {}

    bool running = false;
};

class RunnerThreads : public testing::Test {
protected:
    RunnerThreads() {
        Achievements::Use(&achievements);
        // As the farm's scene does.
        achievements.grantHat = [this](const HatSO& hat) { main.UnlockHat(hat); };
        main.SetupSim(ResearchWith(), {}, false);
        // The handlers write to members of this fixture, which are declared before main and so
        // outlive it.
        main.leaderboard.attemptEnded.Subscribe([this](const auto& ended) { result = ended; }).Detach();
        main.leaderboard.runStarted.Subscribe([this](bool) { ++runsStarted; }).Detach();
    }
    ~RunnerThreads() override {
        Achievements::Release(&achievements);
        // The handler uses main, which is destroyed after this body. Under the lock, no thread
        // that holds it can be in the middle of a grant while the handler is cleared.
        const std::scoped_lock lock(achievements.mutex);
        achievements.grantHat = nullptr;
    }

    std::shared_ptr<CodeFile> AddFile(std::string name, std::string_view code) {
        auto file = std::make_shared<CodeFile>(std::move(name), engine::ToUtf16(code));
        main.codeFiles->Add(file);
        return file;
    }

    // The file is kept in a member so that a test can take the program's error from it later.
    void Start(std::string_view code) {
        mainFile = std::make_shared<CodeFile>("main", engine::ToUtf16(code));
        main.StartMainExecution(ParseOrFail(*mainFile), false);
    }

    // The example's file lives only for this call, unlike the one in Start(), so its error can't
    // be read afterwards.
    void StartExample(std::string_view code) {
        CodeFile file("example", engine::ToUtf16(code));
        docs.StartMainExecution(ParseOrFail(file));
    }

    // Both runners get their time before either is asked to finish, so that their threads can work
    // side by side.
    void Frame(float seconds = FRAME) {
        main.Frame(seconds, time += seconds);
        docs.Frame(seconds);
        main.FinishSimulationStretch();
        // A second farm runs on between frames; the short sleep gives it time, where the loop
        // would otherwise only spin through frames.
        if (main.IsSimulating())
            std::this_thread::sleep_for(1ms);
        docs.FinishSimulationStretch();
    }

    // The condition is checked before the first frame, so nothing is played if it holds already. A
    // missed deadline fails the test but returns only from here, and the caller goes on.
    void PlayUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << Output(main);
            Frame();
        }
    }

    std::string RunToEnd(std::string_view code) {
        Start(code);
        PlayUntil([&] { return !main.IsExecuting(); });
        return Output(main);
    }

    static std::string Output(ISimRunner& runner) {
        return engine::ToUtf8(runner.GetLogger().GetOutputString());
    }

    // Outlives the farms, whose threads count into it.
    AchievementsState achievements;
    LogCapture log;
    std::optional<LeaderboardResult> result;
    int runsStarted = 0;
    double time = 0;
    std::shared_ptr<CodeFile> mainFile;
    ExampleView view;
    MainSim main;
    UISim docs;
};

TEST_F(RunnerThreads, PaceTheFarmByTheFrames) {
    // Waits until the farm has used up the time it was given, as a single call may return before
    // that.
    const auto playsUpTo = [&](double seconds) {
        while (!main.FinishSimulationStretch()) {
        }
        EXPECT_NEAR(main.GetCurrentTime().Seconds(), seconds, 1e-6);
    };
    main.SetTimeFactor(10);
    // At factor 10 this frame would be worth 15 seconds of farm time. The farm stops at 2, as a
    // long frame is capped.
    Frame(1.5f);
    playsUpTo(2);

    // Behind the menu the farm stands still, so the frame adds nothing to the 2 seconds.
    main.SetMenuShown(true);
    Frame();
    playsUpTo(2);

    // The new farm must not run up to the old one's goal.
    main.SetupSim({}, {}, false);
    playsUpTo(0);

    // A negative factor and one that is not a number end at the upper limit, zero at the lower
    // one.
    for (auto [asked, kept] : {std::pair{-1.0, 1e6}, {std::nan(""), 1e6}, {0.0, 0.01}}) {
        main.SetTimeFactor(asked);
        EXPECT_EQ(main.TimeFactor(), kept);
    }
}

TEST_F(RunnerThreads, DeliverEachEffectOnceAndOnlyAtLowSpeed) {
    const auto countSigns = [&](double timeFactor) {
        main.SetTimeFactor(timeFactor);
        Start("print('hello')");
        std::ptrdiff_t signs = 0;
        // The condition runs once ahead of each frame and counts before it asks for the end, so
        // the effects of the last frame are included and one delivered twice would give 2.
        PlayUntil([&] {
            if (const RenderPackage* package = main.GetRenderPackage())
                signs += std::ranges::count(package->vfxCalls, VFXType::print_sign, &VFXCall::effect);
            return !main.IsExecuting();
        });
        return signs;
    };
    // The limit itself is already too fast: just below 2 the sign is shown, at 2 it is not.
    EXPECT_EQ(countSigns(1.999), 1);
    EXPECT_EQ(countSigns(2), 0);
}

// The drones read the farm within their turns only while the frame leaves the lock alone, and wait for
// their passes otherwise: what they find is what a farm without frames finds, whatever its harvests
// yield.
TEST_F(RunnerThreads, ASensingSwarmFindsWhatItFindsWithoutFrames) {
    // Each drone returns how often it found grass, and the results are collected in the order of
    // spawning. The time is printed too, so that a run which finds the same but takes longer also
    // fails.
    constexpr std::string_view SWARM = R"(
def tend():
    grass = 0
    for i in range(40):
        if can_harvest():
            harvest()
        grass += get_entity_type() == Entities.Grass
        plant(Entities.Bush)
        move(North)
    return grass
drones = []
for i in range(max_drones() - 1):
    drones.append(spawn_drone(tend))
    move(East)
seen = [tend()]
for drone in drones:
    seen.append(wait_for(drone))
print(seen, get_time())
)";
    // The same program on a farm without a runner gives the expected output. The qualified call
    // picks the Run() of ScriptFarm, whatever TestFarm declares under that name.
    TestFarm alone({.unlocks = ResearchWith()});
    alone.Start(SWARM);
    alone.ScriptFarm::Run();
    // Some frames a run, which take the lock while the drones run.
    main.SetTimeFactor(50);
    EXPECT_EQ(RunToEnd(SWARM), engine::ToUtf8(alone.logger.GetOutputString()));
}

TEST_F(RunnerThreads, FollowTheProgramFromWindowToWindow) {
    struct Display : IExecutionDisplay {
        void StopExecutionMode() override { calls.push_back("stop"); }
        void FollowExecution(const CodeFile& file, bool) override { calls.push_back(file.FileName()); }
        std::vector<std::string> calls;
    };
    main.display = std::make_unique<Display>();
    // The import finds this file among the farm's code files.
    AddFile("tools", "def rest():\n\tdo_a_flip()");

    RunToEnd("import tools\ntools.rest()\ndo_a_flip()");
    // One more frame, so that the display also hears of the end of the run.
    Frame();
    EXPECT_THAT(static_cast<Display&>(*main.display).calls,
                ElementsAre("stop", "main", "tools", "main", "stop"));
}

TEST_F(RunnerThreads, StepThroughAProgramLineByLine) {
    mainFile = std::make_shared<CodeFile>("main", u"a = 1\na = 2\na = 3");
    main.StartMainExecution(ParseOrFail(*mainFile), true);
    std::vector<std::u16string> seen;
    for (int step = 0; step < 3; ++step) {
        PlayUntil([&] { return main.IsPaused(); });
        // A name without a value gives "-", which fails the comparison below instead of the access
        // here.
        seen.push_back(main.EvaluateName(u"a").value_or(u"-"));
        // The package that is drawn has to show the pause, so a frame passes before it is read.
        Frame();
        EXPECT_TRUE(main.GetRenderPackage()->droneMeshes[0].paused);
        main.NextExecutionStep();
    }
    EXPECT_THAT(seen, ElementsAre(u"1", u"2", u"3"));
}

TEST_F(RunnerThreads, AStepThatThrowsEndsTheRunWithAnErrorAndTheNextRunStarts) {
    struct BrokenSpeaker : IFarmAudio {
        void EnqueueSound(SoundEffectType, engine::Vec3) override {
            if (broken)
                throw std::out_of_range("no such sound");
        }
        bool broken = true;
    };
    auto speaker = std::make_unique<BrokenSpeaker>();
    // The runner takes over the speaker, but the object stays where it is, so this reference can
    // mend it later.
    BrokenSpeaker& broken = *speaker;
    main.audio = std::move(speaker);

    Start("print('before')\nharvest()\nprint('after')");
    PlayUntil([&] { return !main.IsExecuting(); });
    const std::optional<ExecuteException> error = mainFile->TakeError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->key, "error_unexpected_failure");
    // The first line has 15 characters and a line break, so harvest() covers the positions from 16
    // to 25.
    EXPECT_GE(error->startIndex, 16); // on harvest()
    EXPECT_LE(error->endIndex, 25);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no such sound")));
    EXPECT_EQ(Output(main), "before");

    // The same runner and speaker go on, which shows that the failed step left no harm behind.
    broken.broken = false;
    EXPECT_EQ(RunToEnd("harvest()\nquick_print(num_items(Items.Hay) > 0)"), "True");
}

TEST_F(RunnerThreads, SimulateAnswersItsTimeAndLeavesTheFarmAlone) {
    // The script appends to a and then prints b. Both are given the same list below, so the output
    // tells whether they still share it.
    AddFile(
        "trial",
        "a.append(1)\nquick_print(a, b, num_unlocked(Unlocks.Expand), num_items(Items.Wood), wait_for(h))\n"
        "for i in range(3):\n\tharvest()\n\tdo_a_flip()\nsimulate('trial', [], {}, {}, 0, 1)");
    // The program below earns this hat, which is a change to the farm.
    main.UnlockHat(*ResourceManager::GetHat("wizard_hat"));
    // The hat is dealt with before the mark is taken, so that a change noted later can only come
    // from the run.
    Frame();
    main.TakeDirty();
    const MainSim::Progress before = main.GetProgress();

    const std::string output =
        RunToEnd("def idle():\n\tdo_a_flip()\nl = []\nh = spawn_drone(idle)\nstart = get_time()\n"
                 "t = simulate('trial', {Unlocks.Expand: 2.5, Unlocks.Megafarm: 1, Unlocks.Speed: 0}, "
                 "{Items.Wood: 7}, "
                 "{'a': l, 'b': l, 'h': h}, 3, 100)\nquick_print(t // 1, l, get_time() - start < 1)");

    // Of 2.5 levels of Expand 2 count, and the 7 wood are there. Appending to a leaves b empty,
    // and the caller's list too, as the "[]" of the last line shows: each variable gets a copy of
    // its own.
    EXPECT_THAT(output, testing::StartsWith("[1] [] 2 7 None\nWarning: "));
    EXPECT_THAT(output, testing::EndsWith("\n5 [] True"));
    EXPECT_EQ(main.GetProgress().items, before.items);
    EXPECT_EQ(main.GetProgress().unlocks, before.unlocks);
    // The flips and harvests of the trial, and the hat that is unlocked already, must not mark the
    // farm as changed.
    EXPECT_FALSE(main.IsDirty());
    // The speed of 100 holds for the simulation alone.
    EXPECT_EQ(main.TimeFactor(), 1);
}

TEST_F(RunnerThreads, SimulateNeedsAFileThatParses) {
    AddFile("broken", "if");
    // A file that doesn't parse makes the call return None and the program goes on, while a
    // missing file, below, stops it with an error.
    EXPECT_EQ(RunToEnd("quick_print(simulate('broken', [], {}, {}, 0, 100))"), "None");
    EXPECT_EQ(main.TimeFactor(), 1);

    Start("simulate('missing', [], {}, {}, 0, 100)");
    // This error pauses the program, so the test waits for the pause and not for the end.
    PlayUntil([&] { return main.IsPaused(); });
    EXPECT_EQ(mainFile->TakeError()->key, "error_file_not_found");
}

TEST_F(RunnerThreads, LoadingEndsARunOnASecondFarm) {
    AddFile("endless", "while True:\n\tx = 1");
    Start("simulate('endless', [], {Items.Hay: 5}, {}, 0, 100)");
    PlayUntil([&] { return main.IsSimulating(); });
    // The 5 hay belong to the second farm; the progress is still that of the player's own.
    EXPECT_TRUE(main.GetProgress().items.IsEmpty());

    main.SetupSim(ResearchWith(), ItemsOf({{"hay", 3}}), false);
    // The 3 hay of the loaded farm show that the program runs there and not on the farm that was
    // simulated.
    EXPECT_EQ(RunToEnd("quick_print(num_items(Items.Hay))"), "3");
}

class LeaderboardThreads : public RunnerThreads {
protected:
    // Clears the last result before the start, as the tests wait for a result to appear and would
    // otherwise take the old one.
    void Race(std::string_view code) {
        result.reset();
        runsStarted = 0;
        racer->SetText(engine::ToUtf16(code));
        Start("leaderboard_run(Leaderboards.Hay_Single, 'racer', 1000000)");
    }

    // Harvests of this size reach the goal at once.
    void SetUp() override { main.SetHarvestFactor(1'000'000); }

    // The harvest reaches the goal early, and the flips then stretch each attempt to just over 600
    // seconds.
    static constexpr std::string_view TEN_MINUTES =
        "do_a_flip()\nharvest()\nwhile get_time() < 600:\n\tdo_a_flip()";
    std::shared_ptr<CodeFile> racer = AddFile("racer", "");
};

TEST_F(LeaderboardThreads, RepeatsForTwoHoursAndReportsTheAverage) {
    Race(TEN_MINUTES);
    PlayUntil([&] { return result.has_value(); });

    EXPECT_TRUE(result->finished);
    // Attempts are repeated until 7,200 seconds are full: eleven of about 600.5 seconds make some
    // 6,606, so a twelfth is needed.
    EXPECT_EQ(runsStarted, 12);
    // The last flip begins before 600 seconds and ends after them, hence the half second on top
    // and the tolerance around it.
    EXPECT_NEAR(result->averageTime.Seconds(), 600.5, 0.6);
    EXPECT_TRUE(main.IsSimulating());

    // The second call finds the main farm back in place and must change nothing.
    main.RestoreMainSim();
    main.RestoreMainSim();
    EXPECT_FALSE(main.IsExecuting());
    EXPECT_EQ(main.GetWorldSize(), engine::Vec2i(4, 4));
    EXPECT_TRUE(main.GetInventory().IsEmpty());
}

TEST_F(LeaderboardThreads, AFailedAttemptLeavesNothingForTheNext) {
    const auto expectResult = [&](bool finished) {
        PlayUntil([&] { return result.has_value(); });
        EXPECT_EQ(result->finished, finished);
        // Each attempt is cleared away in this order, the program first and then its farm, before
        // the next race starts.
        main.StopMainExecution();
        main.RestoreMainSim();
    };
    // The racer ends without a harvest, so the goal is missed.
    Race("do_a_flip()");
    expectResult(false);

    Race("while True:\n\tdo_a_flip()");
    PlayUntil([&] { return runsStarted == 1; });
    // Stopping by hand has to report a result as well, or the wait in expectResult() would run
    // into its deadline.
    main.StopMainExecution();
    expectResult(false);

    Race(TEN_MINUTES);
    PlayUntil([&] { return runsStarted == 2; });
    // The text changes between two attempts of one race. The next attempt can't parse it, which
    // fails the whole race although the first was good.
    racer->SetText(u"if");
    expectResult(false);

    Race(TEN_MINUTES);
    expectResult(true);
    // Exactly twelve again: neither time nor attempts of the three failed races were carried over.
    EXPECT_EQ(runsStarted, 12);
}

TEST_F(RunnerThreads, AnExampleRunsAfterItsSetupAndPrintsItsResult) {
    docs.SetupSim(
        {.setupCode = u"till()", .worldSize = {2, 2}, .executionSpeed = 10, .printLastResult = true}, view);
    // The setup tills the cell where the drone starts. After the move the drone stands in the
    // second of two columns, where east leads around the edge, back to the tilled cell.
    StartExample("move(East)\nget_ground_type(East)");
    EXPECT_TRUE(view.running);

    PlayUntil([&] { return !view.running; });
    EXPECT_EQ(Output(docs), "Grounds.Soil");
    // Each runner has a log of its own.
    EXPECT_EQ(Output(main), "");

    docs.DisableRendering();
    Frame();
    // Without rendering there is no inventory to show, yet the package keeps the 2 by 2 cells.
    EXPECT_EQ(docs.GetInventory(), std::nullopt);
    EXPECT_EQ(docs.GetRenderPackage()->cellDepths.size(), 4);
}

TEST_F(RunnerThreads, ABrokenSetupIsLoggedAndTheExampleStillRuns) {
    // One setup doesn't parse, one fails as it runs and one never ends. Each must log a single
    // error, and the example must still print its 1.
    for (const char16_t* setupCode : {u"if", u"move(1)", u"while True:\n\tx = 1"}) {
        docs.SetupSim({.setupCode = setupCode, .worldSize = {1, 1}}, view);
        EXPECT_EQ(log.TakeErrors().size(), 1);
        StartExample("quick_print(1)");
        PlayUntil([&] { return !view.running; });
        EXPECT_EQ(Output(docs), "1");
    }
}

TEST_F(RunnerThreads, SurviveStopsAndReloadsAtAnyMoment) {
    const std::string_view programs[] = {
        "def f():\n\twhile True:\n\t\tharvest()\n\t\tdig()\n\t\tprint(move(East))\nspawn_drone(f)\nf()",
        "while True:\n\tx = 1",
        "while True:\n\tsimulate('short', Unlocks, {}, {'a': [1]}, -1, 1000)\n\tclear()",
        "set_world_size(3)\nimport short\nmove(1)",
    };
    AddFile("short", "harvest()");
    // The fixed seed repeats the same choices in each run of the test; only the timing of the
    // threads varies.
    engine::Random random(1);
    for (int round = 0; round < 150; ++round) {
        const std::string_view program = programs[random.Next(std::ssize(programs))];
        switch (random.Next(8)) {
        case 0: main.StopMainExecution(); break;
        case 1: main.SetupSim(ResearchWith(), {}, false); break;
        case 2: docs.StopMainExecution(); break;
        case 3: docs.SetupSim({.worldSize = {2, 2}}, view); break;
        case 4: docs.DisableRendering(); break;
        case 5: main.SetStepByStepMode(!main.StepByStepMode()); break;
        default: main.SetTimeFactor(random.Next(2) ? 1 : 1e6);
        }
        Start(program);
        StartExample(program);
        // Up to three frames, none of which waits for its stretch, so the next round's stop or
        // reload can hit the threads at work.
        for (int frame = random.Next(4); frame > 0; --frame) {
            main.Frame(FRAME, time += FRAME);
            docs.Frame(FRAME);
            main.EvaluateName(u"x");
            std::this_thread::sleep_for(std::chrono::microseconds(random.Next(500)));
        }
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST(RunnerTeardownThreads, JoinsTheThreadWhateverItIsDoing) {
    for (int round = 0; round < 20; ++round) {
        // The view and the file are declared before the runners, so they outlive the threads that
        // may use them.
        ExampleView view;
        CodeFile file("main", round % 2 ? u"while True:\n\tx = 1" : u"while True:\n\tharvest()");
        MainSim main;
        UISim docs;
        // The first round destroys runners that were never set up.
        if (round == 0)
            continue;
        main.SetupSim(ResearchWith(), {}, false);
        main.SetTimeFactor(ISimRunner::MAX_TIME_FACTOR);
        main.StartMainExecution(ParseOrFail(file), false);
        main.Frame(FRAME, 0);
        docs.SetupSim({.worldSize = {1, 1}}, view);
        docs.StartMainExecution(ParseOrFail(file));
        docs.Frame(FRAME);
        // The pause grows from 50 to 950 microseconds, so that each round tears the runners down
        // at another point of their work.
        std::this_thread::sleep_for(round * 50us);
    }
}

class HoverThreads : public RunnerThreads {
protected:
    // The tooltip's text after one more frame with the pointer above that cell.
    std::string PointAt(float x, FarmPointer pointer, double seconds = 0.02) {
        // The ray looks straight down from a height of 10. The farm's x runs against that of the
        // scene, so cell 1 lies at -1.
        pointer.ray = {{-x, 0, 10}, {0, 0, -1}};
        const auto tooltip = main.UpdateHover(pointer, time += seconds);
        return tooltip ? engine::ToUtf8(tooltip->text) : "";
    }

    // Presses, lets go, and returns the text of one frame later, when a tooltip that the tap
    // opened has to be still there.
    std::string Tap(float x) {
        PointAt(x, {.isTouch = true, .usable = true, .pressed = true});
        PointAt(x, {.isTouch = true, .usable = true, .previousTouchWasShortPress = true});
        return PointAt(x, {.isTouch = true, .usable = true, .previousTouchWasShortPress = true});
    }
};

TEST_F(HoverThreads, AMouseHasToRestOnABlock) {
    EXPECT_EQ(PointAt(1, {.usable = true}), "");
    // After 0.3 seconds on the block it is too early. Another 0.2 make half a second, which is
    // enough.
    EXPECT_EQ(PointAt(1, {.usable = true}, 0.3), "");
    const std::string text = PointAt(1, {.usable = true}, 0.2);
    for (const char* part :
         {"`x = 1, y = 0, z = 0`", "### `Entities.Grass`", "% grown", "Hardness: ", "Digging gives"})
        EXPECT_THAT(text, HasSubstr(part));

    // A blocked pointer loses the tooltip at once, however long it rests there.
    EXPECT_EQ(PointAt(1, {.usable = true, .blocked = true}, 1), "");
    EXPECT_EQ(main.HoveredBlock(), std::nullopt);
}

TEST_F(HoverThreads, ATapShowsTheTooltipAndASecondHidesIt) {
    EXPECT_THAT(Tap(1), HasSubstr("x = 1"));
    EXPECT_THAT(Tap(2), HasSubstr("x = 2"));
    // A tap on another cell moves the tooltip, while one on the same cell hides it and the next
    // brings it back.
    EXPECT_EQ(Tap(2), "");
    EXPECT_THAT(Tap(2), HasSubstr("x = 2"));
}

class AchievementThreads : public RunnerThreads {
protected:
    AchievementThreads() {
        Achievements::SetStore(&store);
        main.hatUnlocked.Subscribe([this](const HatSO& hat) { hats.push_back(hat.hatName); }).Detach();
    }
    // The store is a member and dies right after this body, so the static functions must let go of
    // it first.
    ~AchievementThreads() override { Achievements::SetStore(nullptr); }

    void CollectCarrots(double number, double at, double took) {
        Achievements::CollectItem(carrot, number, Duration::FromSeconds(at), Duration::FromSeconds(took),
                                  true, true);
    }

    const int carrot = StringIds::GetItemId("carrot");
    StatsStore store;
    std::vector<std::string> hats;
};

TEST_F(AchievementThreads, SpreadALongHarvestOverTheLastMinute) {
    // 120 carrots over the 120 seconds up to 200 make one a second, so 60 fall into the last
    // minute.
    CollectCarrots(120, 200, 120);
    EXPECT_EQ(Achievements::GetSum().GetNumber(carrot), 60);

    Achievements::UpdateSum(Duration::FromSeconds(250.5));
    // The last minute now starts at 190.5, and the carrots since then count as 10. The best sum
    // keeps its 60 and the total its 120.
    EXPECT_EQ(Achievements::GetSum().GetNumber(carrot), 10);
    EXPECT_EQ(store.stats["carrot"], 60);
    EXPECT_EQ(store.stats["total_carrot"], 120);
}

TEST_F(AchievementThreads, GrantEachHatOnceAndSaturateTheStats) {
    // Takes the mark left by the setup, so that the one checked below comes from the hats.
    main.TakeDirty();
    CollectCarrots(1e12, 1, 0);
    CollectCarrots(1e12, 2, 0);
    Achievements::IncrementStat("flips", 2'000'000'000);
    // Together these make 4,000,000,000, more than a signed 32-bit number holds, so the stat must
    // stop at the largest one.
    Achievements::IncrementStat("flips", 2'000'000'000);
    for (int frame = 0; frame < 5; ++frame)
        Frame();

    EXPECT_THAT(hats, ElementsAre("golden_carrot_hat", "carrot_hat"));
    EXPECT_TRUE(main.IsDirty());
    EXPECT_EQ(store.stats["total_carrot"], 2'147'483'647);
    EXPECT_EQ(store.stats["flips"], 2'147'483'647);
}

TEST_F(AchievementThreads, LoadOnlyStatsOfTheCurrentLayout) {
    // The old version goes first, so its 0 can't be a sum left over from the version that is
    // accepted.
    for (int version : {2, 3}) {
        store.stats = {{"version", version}, {"carrot", 77}};
        store.reloadRequested = true;
        Frame();
        EXPECT_EQ(Achievements::GetBest().GetNumber(carrot), version == 3 ? 77 : 0);
    }
}

TEST_F(AchievementThreads, CountOnlyThePlayersOwnFarmWhileEnabled) {
    AddFile("trial", "do_a_flip()");
    docs.SetupSim({.setupCode = u"do_a_flip()", .worldSize = {1, 1}}, view);
    // The trial, the example's setup and the program itself flip once each, and so does the run
    // after counting is switched off. Only the program's own flip counts, and the bush planted
    // twice gives its achievement once.
    RunToEnd(
        "simulate('trial', [], {}, {}, 0, 100)\ndo_a_flip()\nplant(Entities.Bush)\nplant(Entities.Bush)");
    Achievements::SetCounted(false);
    RunToEnd("do_a_flip()\npet_the_piggy()");

    EXPECT_EQ(store.stats["flips"], 1);
    EXPECT_THAT(store.achievements, ElementsAre("RUN_YOUR_FIRST_CODE", "PLANT_BUSH"));
}

} // namespace
} // namespace qeld
