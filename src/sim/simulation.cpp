#include "sim/simulation.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "engine/base/profiler.h"
#include "engine/base/threads/monitor.h"
#include "script/runtime/logger.h"
#include "sim/achievements.h"
#include "sim/farm.h"
#include "sim/run/execution.h"
#include "sim/sim_runner.h"

#include <cmath>
#include <stdexcept>

namespace qeld {
namespace {

constexpr Duration SHORTEST{1};
// How long the farm's thread holds the lock for a stretch of timers, so that a frame never waits long.
constexpr std::chrono::microseconds TIMERS_PER_HOLD{200};
// Between two slices of a program, a step runs at most that many timers in a row.
constexpr int TIMERS_PER_STEP = 16;
// Reading the clock costs about as much as a clock's idle run.
constexpr int RUNS_BETWEEN_DEADLINE_CHECKS = 16;

// Races for what is dug up allow no farming on the side. Rice is the one crop among them.
bool ForbidsPlanting(const SimulationSetup& setup) {
    return setup.leaderboardType == LeaderboardType::farm_resources && setup.world.fullyGenerateUnderground &&
           setup.leaderboardName != "rice" && setup.leaderboardName != "rice_single";
}

} // namespace

Simulation::Simulation(ISimRunner* simRunner, const SimulationSetup& setup)
    : simRunner(simRunner),
      actionOps(setup.actionOps),
      operationOps(setup.operationOps),
      leaderboardType(setup.leaderboardType),
      leaderboardName(setup.leaderboardName),
      singleDrone(setup.singleDrone),
      fullyGenerateUnderground(setup.world.fullyGenerateUnderground),
      plantingDisabledDueToLeaderboard(ForbidsPlanting(setup)),
      random(setup.seed >= 0 ? setup.seed : engine::Random().Next()),
      randomVarious(NewCropStream(setup.seed)),
      randomMaze(NewCropStream(setup.seed)),
      randomSnake(NewCropStream(setup.seed)),
      randomCactus(NewCropStream(setup.seed)),
      randomSunflower(NewCropStream(setup.seed)),
      randomPumpkin(NewCropStream(setup.seed)),
      randomPoly(NewCropStream(setup.seed)),
      randomRandom(NewCropStream(setup.seed)),
      randomWorldGen(JustSha256It(random)),
      randomBamboo(NewCropStream(setup.seed)) {
    farm = std::make_unique<Farm>(*this, setup);
    farm->Start(setup);
    ChangeExecutionSpeed(farm->MaxSpeedFactor());
}

Simulation::~Simulation() {
    // Callbacks may own entities, which must go while the farm is still there.
    timers.StopAll();
}

RandomStream Simulation::NewCropStream(int seed) {
    // A leaderboard program must not be able to predict its crops.
    return IsLeaderboardRun() ? RandomStream::Secure(seed) : RandomStream(JustSha256It(random));
}

bool Simulation::RunNextStep(Duration goalTime, std::unique_lock<engine::Monitor>& lock,
                             bool stopOnFinished) {
    if (execution && hasError && !paused)
        StopProgramExecution();
    if (paused || (stopOnFinished && !execution))
        return false;
    if (!execution)
        return !RunTimersTo(goalTime, std::chrono::steady_clock::now() + TIMERS_PER_HOLD);

    const std::optional<Duration> timerDue = timers.NextDue();
    if (timerDue && *timerDue <= execution->NextExecutionTime && *timerDue <= goalTime) {
        const engine::ProfileSection section("Sim.Timer");
        RunTimer(*timerDue);
        // The timers due soon after it run in the same step, as the steps after it would run them.
        for (int runs = 1; runs < TIMERS_PER_STEP && execution && !paused && !hasError; ++runs) {
            const std::optional<Duration> nextDue = timers.NextDue();
            if (!nextDue || *nextDue > execution->NextExecutionTime || *nextDue > goalTime)
                break;
            RunTimer(*nextDue);
        }
        return true;
    }
    if (execution && execution->NextExecutionTime <= goalTime) {
        RunProgramSlice(BoundsOfSlice(timerDue, goalTime), goalTime, lock);
        return true;
    }
    currentTime = goalTime;
    return false;
}

bool Simulation::TryIdleTo(Duration goalTime, bool stopOnFinished,
                           std::chrono::steady_clock::time_point deadline) {
    if (execution || paused || stopOnFinished)
        return false;
    return RunTimersTo(goalTime, deadline);
}

// Whether the clock reached the goal. Passing over idle rounds of the farm's clocks leaves the queue
// as the runs one by one would, so where a stretch ends and the next begins changes nothing, and a
// round that one stretch began the next can finish.
bool Simulation::RunTimersTo(Duration goalTime, std::chrono::steady_clock::time_point deadline) {
    const engine::ProfileSection section("Sim.Timer");
    for (int runs = 1;; ++runs) {
        if (const std::optional<Duration> passedTo = timers.SkipIdleRounds(goalTime))
            currentTime = *passedTo;
        const std::optional<Duration> timerDue = timers.NextDue();
        if (!timerDue || *timerDue > goalTime) {
            currentTime = goalTime;
            return true;
        }
        RunTimer(*timerDue);
        if (runs % RUNS_BETWEEN_DEADLINE_CHECKS == 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

void Simulation::RunTimer(Duration due) {
    currentTime = due;
    if (!timers.RunNext())
        MarkEntitiesChanged();
}

SliceBounds Simulation::BoundsOfSlice(std::optional<Duration> timerDue, Duration goalTime) {
    if (!timerDue)
        return {goalTime, goalTime};
    const Duration until = std::min(*timerDue - SHORTEST, goalTime);
    const std::optional<Duration> pacingDue =
        execution && execution->MayRunPastFarmClocks() ? timers.NextPacingDue() : timerDue;
    return {until, pacingDue ? std::min(*pacingDue - SHORTEST, goalTime) : goalTime};
}

std::optional<TimerQueue::PassableTicks> Simulation::PassablePowerTicks(Duration limit) const {
    const TimerHandle* tick = farm->PassablePowerTick();
    return tick ? timers.TicksPassableBy(*tick, limit) : std::nullopt;
}

void Simulation::PassIdleClocksTo(Duration time) {
    const engine::ProfileSection section("Sim.Timer");
    timers.PassIdleRunsTo(time);
    currentTime = time;
}

// The slice may pass the farm clocks due before `bounds.freeUntil`: they run after it, before the
// program's requests that lie beyond them.
void Simulation::RunProgramSlice(const SliceBounds& bounds, Duration goalTime,
                                 std::unique_lock<engine::Monitor>& lock) {
    const engine::ProfileSection section("Sim.Execute");
    const std::shared_ptr<Execution> running = execution; // a stop may detach it at any moment
    currentTime = running->NextExecutionTime;
    running->Execute(bounds, goalTime, lock);
}

bool Simulation::IsAtRestAt(Duration goalTime) {
    if (paused)
        return true;
    const std::optional<Duration> timerDue = timers.NextDue();
    const bool somethingDue =
        (timerDue && *timerDue <= goalTime) || (execution && execution->NextExecutionTime <= goalTime);
    return !somethingDue && currentTime >= goalTime;
}

void Simulation::StartProgramExecution(std::shared_ptr<Execution> newExecution) {
    if (execution)
        throw std::logic_error("Tried to start a simulation twice");
    execution = std::move(newExecution);
    NextExecutionStep();
}

void Simulation::StopProgramExecution() {
    MarkEntitiesChanged();
    if (const std::shared_ptr<Execution> stopping = std::exchange(execution, nullptr))
        stopping->StopExecution();

    ChangeExecutionSpeed(farm->MaxSpeedFactor());
    if (farm->grid.SizeLimit() > 0) {
        farm->grid.SetSizeLimit(0);
        farm->MainDrone().UpdatePosition(0);
    }
    farm->RemoveSpawnedDrones();
    hasError = false;
    stepByStepMode = false;
    paused = false;
}

void Simulation::AbandonProgram() {
    if (!execution)
        return;
    execution->Abandon();
    const std::scoped_lock turnInProgress(execution->lockExecution);
}

void Simulation::NextExecutionStep() {
    if (!execution || execution->IsPerformingAStep)
        return;
    paused = false;
    execution->NextExecutionTime = currentTime;
}

void Simulation::Error() {
    hasError = true;
    paused = true;
}

TimerHandle Simulation::StartTimer(TimerQueue::Callback&& func, Duration delay) {
    return timers.Start(currentTime + delay, std::move(func));
}

TimerHandle Simulation::StartClock(TimerQueue::RepeatingCallback&& func, Duration delay,
                                   TimerQueue::IdleRuns&& idle, TimerQueue::ClockScope scope) {
    return timers.StartClock(currentTime + delay, std::move(func), std::move(idle), scope);
}

void Simulation::ChangeExecutionSpeed(double newSpeedFactor) {
    speedFactor = newSpeedFactor;
    const double nanoseconds = std::ceil(static_cast<double>(BASE_OP_DURATION.nanoseconds) / speedFactor);
    opNanoseconds = std::max(Duration::FromNanoseconds(nanoseconds), SHORTEST).nanoseconds;
}

Logger* Simulation::GetLogger() const {
    return simRunner ? &simRunner->GetLogger() : nullptr;
}

void Simulation::LogWarning(const ProgramState& state, std::string_view key,
                            std::initializer_list<MessageArgument> arguments) const {
    if (Logger* logger = GetLogger())
        logger->LogWarning(CodeUtilities::LocalizeAndFormat(key, arguments), state);
}

bool Simulation::ShowsDecorations() const {
    return simRunner && simRunner->TimeFactor() == 1;
}

bool Simulation::RecordsAchievements() const {
    return simRunner && simRunner->RecordsAchievements() && leaderboardType == LeaderboardType::none;
}

void Simulation::UnlockAchievement(std::string_view name) const {
    if (RecordsAchievements())
        Achievements::UnlockAchievement(name);
}

void Simulation::IncrementAchievementStat(std::string_view statName, int increment) const {
    if (RecordsAchievements())
        Achievements::IncrementStat(statName, increment);
}

void Simulation::RecordCollectedItems(const ItemBlock& items, Duration collectionDuration) const {
    if (!RecordsAchievements())
        return;
    for (const ItemSO* item : ResourceManager::GetAllItems()) {
        const double number = items.GetNumber(item->itemId);
        if (number > 0 && (item->trackStats || item->trackTotalStats))
            Achievements::CollectItem(item->itemId, number, currentTime, collectionDuration, item->trackStats,
                                      item->trackTotalStats);
    }
}

} // namespace qeld
