#pragma once

#include "core/duration.h"
#include "core/random_stream.h"
#include "script/values/operations/code_utilities.h"
#include "sim/simulation_setup.h"
#include "sim/timer_queue.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>

namespace qeld {

namespace engine {
class Monitor;
}
class Execution;
class Farm;
class ISimRunner;
class Logger;
class ProgramState;

// Where a program's slice that begins now must end: `until` before the next timer or at the goal, and
// `freeUntil` before the next timer other than a farm clock, which a lone drone that only computes may
// run on to.
struct SliceBounds {
    Duration until;
    Duration freeUntil;
};

// One simulated world: a clock, timers, a farm, at most one running program and the world's chance.
//
// It has no thread and never waits. Whoever owns it calls RunNextStep again and again with a goal
// time, and guards every other access with the same lock. What happens depends only on the setup
// and the program, never on how the goals are spaced.
class Simulation {
public:
    // How long one operation lasts at speed factor 1.
    static constexpr Duration BASE_OP_DURATION{2'500'000};

    // The runner may be null; otherwise it must outlive the simulation.
    Simulation(ISimRunner* simRunner, const SimulationSetup& setup);
    Simulation(const Simulation&) = delete;
    ~Simulation();

    // Runs the earliest timer or one slice of the program. False when there was nothing to do: the
    // simulation is paused, its clock has been moved to the goal, or, with `stopOnFinished`, its
    // program is over.
    //
    // `lock` is held on entry and on return, and released while the program's code runs. The caller
    // keeps the simulation alive meanwhile.
    bool RunNextStep(Duration goalTime, std::unique_lock<engine::Monitor>& lock, bool stopOnFinished);
    bool IsAtRestAt(Duration goalTime);
    // For a slice that begins now, with the clock at the program's next execution time.
    SliceBounds BoundsOfSlice(Duration goalTime) { return BoundsOfSlice(timers.NextDue(), goalTime); }
    // Whether every timer due by then is a farm clock whose runs up to then change nothing but what
    // their idle runs change, and so start, stop and reschedule no timer.
    bool FarmClocksIdleThrough(Duration time) const { return timers.FarmClocksIdleThrough(time); }
    // The farm's power ticks that a lone drone that only computes may run past by `limit`, as
    // FarmClocksIdleThrough, and zero the power used itself where it passes one.
    std::optional<TimerQueue::PassableTicks> PassablePowerTicks(Duration limit) const;
    // Runs the timers due by then, which FarmClocksIdleThrough has found idle up to then or later, and
    // moves the clock there, as the steps between two slices would.
    void PassIdleClocksTo(Duration time);
    // With no program and no pause, runs the timers due by the goal and moves the clock there, as
    // RunNextStep would, unless that takes past `deadline` of real time. Answers whether it reached
    // the goal; otherwise RunNextStep goes on from where it stopped.
    bool TryIdleTo(Duration goalTime, bool stopOnFinished, std::chrono::steady_clock::time_point deadline);

    // Throws std::logic_error when a program is running already.
    void StartProgramExecution(std::shared_ptr<Execution> newExecution);
    // Also undoes what lasts only for a run: its speed, its world size and its spawned drones.
    void StopProgramExecution();
    // For a simulation about to be dropped: once this returns, none of its program runs any more.
    void AbandonProgram();
    // Lets a program that waits between two steps go on.
    void NextExecutionStep();
    // Pauses on a program's error. Unpausing then stops the program.
    void Error();
    bool IsExecuting() const { return execution != nullptr; }

    Duration CurrentTime() const { return currentTime; }
    void AddOpsToCurrentTime(double ops) { currentTime += GetActionTime(ops); }
    Duration GetActionTime(double ops) const { return OpDuration() * ops; }
    TimerHandle StartTimer(TimerQueue::Callback&& func, Duration delay);
    // One of the farm's clocks: the callback returns the delay to its next run, and `idle` says when
    // runs can be passed over at once.
    TimerHandle StartClock(TimerQueue::RepeatingCallback&& func, Duration delay, TimerQueue::IdleRuns&& idle,
                           TimerQueue::ClockScope scope = TimerQueue::ClockScope::Run);
    // Call it when a clock's next run will return another delay than its last.
    void ClocksChanged() { timers.ForgetRound(); }

    // Counts what may have changed how the farm's entities look: a request of the program, a timer
    // that runs once, a change made through the grid. The farm's clocks, its repeating timers, change
    // entities only through the grid. Between two changes only time goes on, which moves nothing but
    // the entities that are animating.
    std::uint64_t EntityChanges() const { return entityChanges; }
    void MarkEntitiesChanged() { ++entityChanges; }

    // May be read without the lock.
    Duration OpDuration() const { return {opNanoseconds.load(std::memory_order_relaxed)}; }
    double SpeedFactor() const { return speedFactor; }
    void ChangeExecutionSpeed(double newSpeedFactor);

    // A race on a leaderboard, as opposed to the player's farm, an example or a `simulate` run.
    bool IsLeaderboardRun() const {
        return leaderboardType == LeaderboardType::reset ||
               leaderboardType == LeaderboardType::farm_resources;
    }

    // The runner's output log; null without a runner.
    Logger* GetLogger() const;
    // Writes a warning about what a drone's program is doing to that log.
    void LogWarning(const ProgramState& state, std::string_view key,
                    std::initializer_list<MessageArgument> arguments = {}) const;
    // True at normal speed with a runner, the only time when mere decoration is worth showing.
    bool ShowsDecorations() const;

    // Only the player's own farm counts toward achievements; elsewhere these three do nothing.
    bool RecordsAchievements() const;
    void UnlockAchievement(std::string_view name) const;
    void IncrementAchievementStat(std::string_view statName, int increment) const;
    void RecordCollectedItems(const ItemBlock& items, Duration collectionDuration) const;

    ISimRunner* const simRunner;
    const double actionOps;    // what a farm action costs
    const double operationOps; // what a query or a refused action costs

    const LeaderboardType leaderboardType;
    const std::string leaderboardName;
    const bool singleDrone;
    const bool fullyGenerateUnderground;
    const bool plantingDisabledDueToLeaderboard;

private:
    RandomStream NewCropStream(int seed);

    // Seeds the streams below, in the order of their declaration.
    RandomStream random;
    TimerQueue timers;

public:
    // One stream for each mechanic, so that a change to one never shifts the others.
    RandomStream randomVarious;
    RandomStream randomMaze;
    RandomStream randomSnake;
    RandomStream randomCactus;
    RandomStream randomSunflower;
    RandomStream randomPumpkin;
    RandomStream randomPoly;
    RandomStream randomRandom;
    RandomStream randomWorldGen;
    RandomStream randomBamboo;

    std::unique_ptr<Farm> farm;
    std::shared_ptr<Execution> execution; // shared with the slice that is running

    double diggingSpeedFactor = 1;
    bool paused = false;
    bool hasError = false;
    std::atomic<bool> stepByStepMode = false; // may be read without the lock

private:
    SliceBounds BoundsOfSlice(std::optional<Duration> timerDue, Duration goalTime);
    void RunProgramSlice(const SliceBounds& bounds, Duration goalTime,
                         std::unique_lock<engine::Monitor>& lock);
    bool RunTimersTo(Duration goalTime, std::chrono::steady_clock::time_point deadline);
    void RunTimer(Duration due);

    Duration currentTime;
    std::uint64_t entityChanges = 0;
    double speedFactor = 1;
    std::atomic<std::int64_t> opNanoseconds = BASE_OP_DURATION.nanoseconds;
};

} // namespace qeld
