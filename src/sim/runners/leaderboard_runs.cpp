/*
 * Runs a program on a second farm, once for a simulation or repeatedly for a leaderboard average.
 * Update drives it: a run whose execution is gone is finished first, and then a waiting request
 * begins a new attempt. StartLeaderboard serves both the first run and the repeats, with `attempt`
 * holding the arguments between them. The player's farm waits in the runner's storedSim meanwhile.
 */
#include "sim/runners/leaderboard_runs.h"

#include "content/catalogue/resource_manager.h"
#include "script/code_file.h"
#include "script/runtime/program_state.h"
#include "sim/achievements.h"
#include "sim/farm.h"
#include "sim/run/execution.h"
#include "sim/runners/main_sim.h"
#include "sim/simulation.h"

#include <cstdint>
#include <limits>

namespace qeld {
namespace {

bool ReachedGoal(const Simulation& run) {
    if (run.leaderboardType == LeaderboardType::farm_resources)
        return run.farm->items.Contains(ResourceManager::GetLeaderboard(run.leaderboardName)->goalItems);
    return run.farm->IsUnlocked(run.leaderboardName == "fastest_reset" ? "leaderboard"
                                                                       : "underground_leaderboard");
}

// The sum is unsigned because it may wrap. A sum of 0xFFFFFFFF becomes -1 and gives seed 1; the
// lowest 32-bit value has no positive counterpart, so it gives 0.
int SeedForRepeat(Simulation& run) {
    std::uint32_t sum = 0;
    for (RandomStream* stream :
         {&run.randomVarious, &run.randomSunflower, &run.randomSnake, &run.randomRandom, &run.randomPumpkin,
          &run.randomPoly, &run.randomMaze, &run.randomCactus, &run.randomWorldGen})
        sum += static_cast<std::uint32_t>(stream->Next());
    const auto seed = static_cast<std::int32_t>(sum);
    return seed == std::numeric_limits<std::int32_t>::min() ? 0 : std::abs(seed);
}

// The player's reward hats come along, so that a program that wears one also runs there.
SimulationSetup WithHatsOf(const Farm& playersFarm, SimulationSetup setup) {
    const auto isUnlocked = [&](std::string_view hat) { return playersFarm.IsUnlocked(hat); };
    for (std::string& hat : Achievements::GetUnlockedHatNames(isUnlocked))
        setup.unlocks.push_back(std::move(hat));
    return setup;
}

} // namespace

void LeaderboardRuns::Update() {
    // After Report, `running` is false, so a finished run that stays on show is not finished
    // again.
    if (running && !runner.sim->execution) {
        if (runner.sim->IsLeaderboardRun())
            FinishLeaderboardRun();
        else
            FinishSimulate();
    }
    // The request is emptied before it is acted on, so it starts one attempt only.
    if (std::optional<LeaderboardStartArgs> args = std::exchange(startLeaderboardNow, std::nullopt))
        BeginAttempt(std::move(*args));
}

void LeaderboardRuns::BeginAttempt(LeaderboardStartArgs args) {
    attempt = std::move(args);
    // The totals are cleared here and not in StartLeaderboard, which the repeats go through as
    // well.
    totalLeaderboardTime = {};
    numLeaderboardRuns = 0;
    leaderboardCancelled = false;
    if (!StartLeaderboard()) {
        runner.sim->paused = runner.sim->hasError;
        runner.SetTimeFactor(1);
    }
}

bool LeaderboardRuns::StartLeaderboard() {
    // A file that is missing or does not parse ends the start before anything has changed.
    const std::shared_ptr<CodeFile> file = runner.codeFiles->Find(attempt.fileName);
    const std::shared_ptr<const Program> program = file ? file->Parse() : nullptr;
    if (!program)
        return false;

    const bool isSimulate = attempt.farm.leaderboardType == LeaderboardType::simulation;
    // Only an attempt's first run parks the farm: in a repeat, runner.sim is the previous run's. A
    // simulation leaves the calling program alive, since it waits for the answer. Stopping the
    // main program also calls Cancel, which does no harm to this attempt as `running` is not set
    // yet.
    if (!runner.storedSim) {
        if (!isSimulate)
            runner.StopMainExecution();
        runner.storedSim = runner.sim;
    }

    auto run = std::make_shared<Simulation>(&runner, WithHatsOf(*runner.storedSim->farm, attempt.farm));
    auto execution = std::make_shared<Execution>(*run, program, runner.codeFiles);
    for (const auto& [name, value] : attempt.globals)
        execution->SetGlobal(name, value.Open(execution->heap));
    run->StartProgramExecution(std::move(execution));
    runner.ShowSimulation(std::move(run));

    running = true;
    runner.display->ShowSecondFarmRun(*file);
    runStarted.Raise(!isSimulate);
    return true;
}

void LeaderboardRuns::FinishSimulate() {
    // The time is handed over before RestoreMainSim replaces the farm whose clock is read. A
    // caller that was stopped meanwhile has no execution and gets no answer.
    if (const std::shared_ptr<Execution> caller = runner.storedSim->execution) {
        const std::scoped_lock lock(caller->lockExecution);
        if (caller->MainState)
            caller->MainState->ReturnValue = Value::Number(runner.sim->CurrentTime().Seconds());
    }
    runner.RestoreMainSim();
}

void LeaderboardRuns::FinishLeaderboardRun() {
    Simulation& run = *runner.sim;
    run.paused = true;
    totalLeaderboardTime += run.CurrentTime();
    ++numLeaderboardRuns;

    const bool succeeded = !leaderboardCancelled && ReachedGoal(run);
    // With runs of 50 minutes, the totals are 50, 100 and 150, so the third run passes the two
    // hours and the average is 50. A failed run ends the attempt at once.
    if (!succeeded || totalLeaderboardTime >= MIN_LEADERBOARD_TIME)
        return Report(succeeded);

    // The seed is drawn while `run` is still on show, as StartLeaderboard puts another farm in its
    // place.
    attempt.farm.seed = SeedForRepeat(run);
    if (!StartLeaderboard())
        Report(false);
}

void LeaderboardRuns::Report(bool finished) {
    // The average is taken before the totals are cleared. At least one run has been counted by
    // then, so the divisor is not zero.
    const LeaderboardResult result{finished, attempt.farm.leaderboardName, attempt.steamLeaderboardName,
                                   totalLeaderboardTime / numLeaderboardRuns};
    running = false;
    totalLeaderboardTime = {};
    numLeaderboardRuns = 0;
    runner.SetTimeFactor(1);
    attemptEnded.Raise(result);
}

void LeaderboardRuns::Cancel() {
    leaderboardCancelled = running;
    if (std::exchange(startLeaderboardNow, std::nullopt))
        runner.SetTimeFactor(1);
}

void LeaderboardRuns::Reset() {
    // Cancel reads `running`, so it comes before the flag is cleared.
    Cancel();
    if (std::exchange(running, false)) {
        runner.SetTimeFactor(1);
        overlayRemoved.Raise();
    }
}

} // namespace qeld
