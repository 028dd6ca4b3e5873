/*
 * Runs short scripts on a simulated farm and checks what each run leaves: operation counts, power,
 * the clock, errors, stepping order, highlights and achievements. RunningScript ties a script's
 * file, simulation, run and output together. Finish gives the key of the error that ended the
 * program, empty when there was none, while Run can stop at a given time so that a test looks at a
 * program midway. Tests that call Execute themselves take lockSimulation first and pass the lock
 * in.
 */
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "running_script.h"
#include "script/runtime/deep_copy.h"
#include "script/values/scope.h"
#include "sim/builtins/farm_builtin.h"
#include "sim/farm.h"
#include "sim/run/slice_cuts.h"
#include "support/stats_store.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using testing::ElementsAre;

int LineOf(const Node& node) {
    return static_cast<int>(
        std::ranges::count(node.boxedParams.program->source.substr(0, node.Span().start), u'\n'));
}

// Asks for the next step, and gives the line that is then shown; -1 when the program has ended.
int NextLine(RunningScript& script) {
    // This only requests the step; Run carries it out and returns once the drone has stopped
    // again. The newest highlight is then taken as the place where it stands, so a step that
    // leaves the program executing must have highlighted something.
    script.sim.NextExecutionStep();
    script.Run();
    return script.sim.IsExecuting() ? LineOf(*script.highlights.back()) : -1;
}

Outcome FailsForTheScript(const Request&) {
    throw ExecuteException("error_plant_not_allowed");
}

// Throws what a failed allocation throws, without using up any memory.
Outcome RunsOutOfMemory(const Request&) {
    throw std::bad_alloc();
}

// Neither a script error nor a lack of memory, so it stands for the exceptions that have to reach
// the caller.
Outcome Breaks(const Request&) {
    throw std::logic_error("broken");
}

class ExecutionTest : public testing::Test {
protected:
    // Googletest builds a new fixture for each test, so the store exists before the test's body
    // starts and goes after it ends.
    const OptionStore options;
};

TEST_F(ExecutionTest, ASliceEndsWithTheFirstChargeBeyondItsTarget) {
    RunningScript script("x = 0\nwhile True:\n if x < 1:\n  x = x * 1");
    std::vector<double> counts;
    std::unique_lock lock(script.lockSimulation);
    // A target of 1000 operations still ends at 200, so one call is cut short of a distant target.
    // From 200 a target of 4 more is 204, and the first charge beyond it gives 205. A target of 0
    // still lets one charge through, hence 206 and 207.
    for (const double ops : {1000, 4, 0, 0}) {
        script.run->Execute(script.sim.GetActionTime(ops), lock);
        counts.push_back(script.run->GlobalOpCount);
    }
    EXPECT_THAT(counts, ElementsAre(200, 205, 206, 207));
}

TEST_F(ExecutionTest, OperationsUsePowerButPrintingDoesNot) {
    RunningScript script("print(1)\nfor i in range(598):\n pass");
    std::unique_lock lock(script.lockSimulation);
    // Each call covers at most a part of the program, so it is repeated until the program has
    // ended.
    while (script.sim.IsExecuting())
        script.run->Execute(Duration::FromSeconds(1), lock);
    EXPECT_NEAR(script.sim.farm->usedPower, 0.1, 1e-9);
}

// A lone drone that only computes runs the slices between its requests in one turn. Each of them still
// ends, uses power and lets the values' collector look where it would on its own: the farm's power
// agrees down to its last bits, and a program that outgrows the device ends at the same operation.
TEST_F(ExecutionTest, SlicesRunInOneTurnUsePowerAndCollectAsOnTheirOwn) {
    // The samples magnify rounding. Doubles between 512 and 1024 are about 1.14e-13 apart, so
    // after the factor of 1e14 a difference in the last bit moves a sample by about 11. The first
    // sample is (1000 - 990) * 1e14 % 100000 = 0. The inner loop runs 100 to 136 times, which
    // keeps shifting where operations fall within a slice.
    RunningScript computing(R"(
out = []
for i in range(3000):
    s = 0
    for j in range(100 + i % 37):
        s += j * 0.5
    if i % 300 == 0:
        out.append((num_items(Items.Power) - 990) * 100000000000000 % 100000)
quick_print(out, get_time())
)",
                            {.side = 3, .items = 1000});
    EXPECT_EQ(computing.Finish(), "");
    EXPECT_EQ(computing.Output(), "[0,99854.47,99709,32902,99426.5,99281,65806,32321,98846,98700] 80");
    EXPECT_EQ(computing.run->GlobalOpCount, 728951);

    // Every list stays reachable through rows, so collecting cannot help and the program must run
    // out of room. The exact count and time pin down the operation at which that is noticed.
    RunningScript filling("rows = []\nwhile True:\n    rows.append(list(range(50)))");
    EXPECT_EQ(filling.Finish(), "error_values_too_large");
    EXPECT_EQ(filling.run->GlobalOpCount, 35655380);
    EXPECT_EQ(filling.sim.CurrentTime().nanoseconds, 7825607147020);
}

// The drones of a sensing swarm fall out of step with each other, and each one's requests meet the farm as
// the requests before them in the same tick left it: what they find and harvest shows the order.
TEST_F(ExecutionTest, ASensingSwarmFindsWhatItFoundBefore) {
    RunningScript swarm(R"(
def tend():
    ripe = 0
    for i in range(600):
        if can_harvest():
            ripe += 1
        if get_entity_type() == Entities.Bush:
            ripe += measure() == None
        harvest()
        plant(Entities.Bush)
        move(North)
    return ripe
drones = []
for i in range(max_drones() - 1):
    drones.append(spawn_drone(tend))
    move(East)
found = [tend()]
for drone in drones:
    found.append(wait_for(drone))
print(found, num_items(Items.Wood), get_time())
)",
                        {.seed = 1, .items = 1000});
    EXPECT_EQ(swarm.Finish(), "");
    EXPECT_EQ(swarm.Output(),
              "[885,859,862,857,862,864,866,866,868,867,870,874,874,874,871,874,873,876,877,876,"
              "879,878,880,879,880,882,884,884,882,885,887,884] 8925672 61.46");
    EXPECT_EQ(swarm.run->GlobalOpCount, 382081);
}

// With no power on the farm, a power tick only zeroes the power used, and a lone drone's turn runs on
// past it: the count still starts afresh at each tick.
TEST_F(ExecutionTest, WithoutPowerATurnRunsPastThePowerTicks) {
    RunningScript script("for i in range(60000):\n    pass");
    EXPECT_EQ(script.Finish(), "");
    const Duration interval = Duration::FromSeconds(0.2);
    // The remainder is the time since the last tick: at 8.05 s with ticks of 0.2 s it is 0.05 s.
    // Power should match the operations of that time alone, give or take one slice, because a tick
    // need not fall exactly between two slices.
    const Duration sinceTick{script.sim.CurrentTime().nanoseconds % interval.nanoseconds};
    // Makes sure that the run crossed at least 40 ticks; with fewer, power that was never zeroed
    // might still look right.
    ASSERT_GT(script.sim.CurrentTime(), interval * 40);
    EXPECT_NEAR(script.sim.farm->usedPower, PowerOfOps(sinceTick / script.sim.OpDuration()),
                PowerOfOps(MAX_SLICE_OPS));
}

TEST_F(ExecutionTest, AFractionalCountDoesNotStall) {
    RunningScript script("while True:\n pass");
    // The drone's count and the run's count are set to the same half, so that neither is ahead of
    // the other when Execute starts.
    script.run->MainState->RescheduleConsumedOpCount(0.5);
    script.run->GlobalOpCount = 0.5;
    std::unique_lock lock(script.lockSimulation);
    // One nanosecond is the smallest step of the clock, so the target lies barely beyond the
    // count, and the call must still make progress.
    script.run->Execute(Duration{1}, lock);
    EXPECT_GT(script.run->GlobalOpCount, 0.5);
}

TEST_F(ExecutionTest, ResearchIsCheckedWhereAFeatureIsFirstUsed) {
    // The spans show which use is refused. In the first program harvest() passes and the error
    // marks the "=" at 12; in the second it marks the opening bracket of the call at 3.
    for (const auto& [code, span] : {std::pair("harvest()\nx = 1", SourceSpan{12, 13}), {"abs(1)", {3, 4}}}) {
        RunningScript script(code, {.isNewGame = true});
        script.Run();
        const std::optional<ScriptError> error = script.TakeError();
        ASSERT_TRUE(error) << code;
        EXPECT_EQ(error->key, "error_missing_x_unlock");
        EXPECT_EQ((SourceSpan{error->startIndex, error->endIndex}), span);
    }
    // The program uses both features refused above, assignment and abs, in a new game again, so
    // only the option can make the difference.
    OptionHolder::SetOptionForTheRun("allow locked features", std::string("enabled"));
    EXPECT_EQ(RunningScript("x = abs(1)", {.isNewGame = true}).Finish(), "");
}

TEST_F(ExecutionTest, AForgottenCallIsAnErrorOnlyWhileTheOptionIsOn) {
    EXPECT_EQ(RunningScript("if can_harvest:\n pass").Finish(), "error_function_as_condition");
    EXPECT_EQ(RunningScript("len == 1").Finish(), "error_function_in_operator");
    OptionHolder::SetOptionForTheRun("error forgot call", std::string("disabled"));
    // Puts both mistakes from above into one condition, which now has to run without an error.
    EXPECT_EQ(RunningScript("if can_harvest and len == len:\n pass").Finish(), "");
}

TEST_F(ExecutionTest, SteppingStopsOnEveryNewLine) {
    RunningScript script("def f(n):\n return n + 1\nfor i in range(2):\n x = f(i)\npass");
    script.sim.stepByStepMode = true;
    std::vector<int> lines;
    while (lines.empty() || lines.back() != -1)
        lines.push_back(NextLine(script));
    EXPECT_THAT(lines, ElementsAre(0, 2, 3, 1, 2, 3, 1, 4, -1));
}

TEST_F(ExecutionTest, SteppingShowsAVariableOnlyOnceItIsBound) {
    // A value that costs operations is bound after its charge, and the drone stops at that charge.
    RunningScript script(
        "def g():\n return 0\ndef f(n):\n y = n\n y = y * -2\n y = abs(y)\n y = move(North)\n y = g()\n y = "
        "[y]\n return y\nf(3)");
    script.sim.stepByStepMode = true;
    std::vector<std::string> shown;
    while (NextLine(script) != -1) {
        const std::optional<std::u16string> y = script.run->EvaluateName(u"y");
        shown.push_back(y ? engine::ToUtf8(*y) : "-");
    }
    // The first three stops are the two definitions and the call. At "y = n" the value 3 is there
    // already, since that assignment costs nothing, but at "y = y * -2" the old 3 still shows and
    // -6 appears one stop later. The second "True" is seen from inside g, which has no y of its
    // own, so the name is found in the frame that called it.
    EXPECT_THAT(shown, ElementsAre("-", "-", "-", "3", "3", "-6", "6", "True", "True", "0", "[0]"));
}

TEST_F(ExecutionTest, ABreakpointSetDuringARunStopsTheDroneThatMeetsIt) {
    RunningScript script(R"(def inner(n):

    seen = n
def work(outer):
    while True:
        inner(outer + 1)
wait_for(spawn_drone(work, 4)))");
    // Lets the spawned drone get into its endless loop first, so that the breakpoint meets code
    // that is already running.
    script.Run(Duration::FromSeconds(2));
    ASSERT_FALSE(script.sim.paused);

    script.file.SetBreakpointLines({1});
    script.Run();
    EXPECT_TRUE(script.sim.stepByStepMode);
    // The drone that met the breakpoint becomes the main one, in place of drone 0, which is
    // waiting for it. The names below are therefore looked up in its frames: seen is 4 + 1 in
    // inner, and outer is 4 in work.
    EXPECT_EQ(script.sim.farm->mainDroneId, 1);
    EXPECT_EQ(LineOf(*script.run->MainExecutingNode()), 2);
    EXPECT_EQ(script.run->EvaluateName(u"seen"), u"5");
    EXPECT_EQ(script.run->EvaluateName(u"outer"), u"4");
    EXPECT_EQ(script.run->EvaluateName(u"unknown"), std::nullopt);

    const std::vector<CallStackEntry> calls = script.run->GetCallStack();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(LineOf(*calls[0].callNode), 5);
    // The outermost frame is the function that the drone was spawned with; no node in the drone's
    // own code called it, so it has no call node.
    EXPECT_EQ(calls[1].callNode, nullptr);
}

TEST_F(ExecutionTest, ABreakpointAtTheEndOfASliceStillStopsOnItsLine) {
    RunningScript script("pass\npass\npass\npass");
    script.file.SetBreakpointLines({1});
    // Moves the clock by one operation at a time, so that slices end right where the lines do.
    while (!script.sim.paused && script.sim.IsExecuting())
        script.Step(script.sim.CurrentTime() + script.sim.OpDuration());
    EXPECT_EQ(LineOf(*script.run->MainExecutingNode()), 1);
}

TEST_F(ExecutionTest, EachFrameHighlightsWhatTheMainDroneRanInIt) {
    RunningScript script("def work():\n while True:\n  pass\nspawn_drone(work)\nwhile True:\n x = 1 < 2");
    for (int frame = 1; frame <= 3; ++frame) {
        // Only the last frame's highlights may remain, since the first frame also holds the
        // definition and the spawning.
        script.highlights.clear();
        script.Run(Duration::FromSeconds(frame));
        script.run->FlushHighlights();
    }
    std::set<std::u16string> texts;
    for (const NodeRef& node : script.highlights)
        texts.insert(script.file.Text().substr(node->Span().start, node->Span().end - node->Span().start));
    // The set sorts the texts and drops repeats. "pass" is missing because only the other drone
    // runs it.
    EXPECT_THAT(texts, ElementsAre(u"1", u"1 < 2", u"2", u"=", u"while", u"x"));
}

TEST_F(ExecutionTest, AnErrorIsLoggedWithItsTraceFromTheTextThatWasRun) {
    RunningScript script("def f(n):\n    if n > 0:\n        f(n - 1)\n    x = 1 // n\nf(5)");
    // Empties the file after it was parsed; the line quoted in the log must then come from the
    // parsed source.
    script.file.SetText(u"");
    script.Finish();
    EXPECT_THAT(script.Output(), testing::StartsWith("Error: "));
    // f(5) calls down to f(0), where 1 // 0 fails. That makes six frames of f, of which the trace
    // names five and shortens the rest to dots.
    EXPECT_THAT(script.Output(),
                testing::EndsWith("\nIn: f <- f <- f <- f <- f <- ...\nx = 1 // n\n      ^^^ \n" +
                                  std::string(68, '-')));
    EXPECT_TRUE(script.sim.paused);
}

// A read that throws fails its drone with the script's error, or with the error of a sequence too large where
// memory runs out; anything else goes on to the caller.
TEST_F(ExecutionTest, AReadThatThrowsFailsItsDrone) {
    RunningScript script("can_harvest()");
    ProgramState& state = *script.run->StateOf(0);
    const auto failure = [&](FarmBuiltin::Read read) {
        // Set again for each read, because a failed read leaves Error here and the next one would
        // seem to have failed too.
        state.currentSideEffect = SideEffect::CanHarvest;
        read(*script.run, state);
        return state.currentSideEffect == SideEffect::Error ? state.currentExecuteException->key : "";
    };
    EXPECT_EQ(failure(ReadWith<FailsForTheScript>), "error_plant_not_allowed");
    EXPECT_EQ(failure(ReadWith<RunsOutOfMemory>), "error_sequence_too_large");
    EXPECT_THROW(failure(ReadWith<Breaks>), std::logic_error);
}

TEST_F(ExecutionTest, OddProgramsEarnAchievements) {
    // The loop that never runs still counts as infinite. In the third program f holds numbers for
    // 2999 rounds and a function only in the last, so the check must notice a variable whose kind
    // of value changes late.
    const std::pair<const char*, const char*> programs[] = {
        {"while (False):\n pass", "INFINITE_LOOP"},
        {"def f(x):\n pass\nfor x in [1, 2, 3, f]:\n f(x)", "HIGHER_ORDER_PROGRAMMING"},
        {"def g():\n out = []\n for i in range(3000):\n  f = i\n  if i == 2999:\n   f = abs\n"
         "  out.append(f)\ng()",
         "HIGHER_ORDER_PROGRAMMING"},
        {"import main", "CIRCULAR_IMPORT"},
        {"def f():\n f()\nf()", "STACK_OVERFLOW"},
        {"1 / 0", "CAUSE_A_RUNTIME_ERROR"},
    };
    for (const auto& [code, achievement] : programs) {
        StatsStore store;
        AchievementsState achievements;
        Achievements::Use(&achievements);
        Achievements::SetStore(&store);
        RunningScript(code).Finish();
        // The state and the store are locals of this round, so Achievements has to let go of them
        // before they are destroyed.
        Achievements::Release(&achievements);
        EXPECT_THAT(store.achievements, testing::Contains(achievement));
    }
}

TEST_F(ExecutionTest, TheLastStatementGivesTheResult) {
    RunningScript script("x = [1]\nx + x");
    script.Run();
    EXPECT_EQ(script.run->LastResult(), u"[1,1]");
}

TEST_F(ExecutionTest, ASealedFunctionRunsAfterItsOwnRunIsGone) {
    std::optional<SealedValue> sealed;
    {
        // The call of f leaves words as ['a','b'], and the endless loop keeps the program alive
        // while f is looked up and sealed.
        RunningScript maker(
            "words = ['a']\ndef f():\n words.append('b')\n return words\nf()\nwhile True:\n pass");
        maker.Run(Duration::FromSeconds(1));
        sealed.emplace(*maker.run->MainState->EvaluateVarAlongCallstack(u"f"));
    }
    // Each round opens the sealed value into another run's heap. The second round prints the same
    // as the first, so what one run appends does not reach the sealed value.
    for (int round = 0; round < 2; ++round) {
        RunningScript user("quick_print(given())");
        user.run->SetGlobal(u"given", sealed->Open(user.run->heap));
        EXPECT_EQ(user.Finish(), "");
        EXPECT_EQ(user.Output(), "['a','b','b']");
    }
}

} // namespace
} // namespace qeld
