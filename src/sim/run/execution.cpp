// One run of a program: the call that the simulation makes for a slice, and the passes within it.
#include "sim/run/execution.h"

#include "engine/base/profiler.h"
#include "script/machine/machine.h"
#include "sim/farm.h"
#include "sim/run/drone_turns.h"
#include "sim/run/pass_ends.h"
#include "sim/run/pass_under_way.h"
#include "sim/run/slice_cuts.h"
#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qeld {
namespace {

// How far a lone drone's turn may run past the farm's power ticks. The clocks that it passes run when
// the turn is over, in rounds where they can: those of the farm at its highest research come round
// every five seconds.
constexpr Duration LONGEST_TURN = Duration::FromSeconds(20);
// Takes the lock back also when the scope is left by an exception.
class ScopedUnlock {
public:
    explicit ScopedUnlock(std::unique_lock<engine::Monitor>& lock) : lock(lock) { lock.unlock(); }
    ScopedUnlock(const ScopedUnlock&) = delete;
    ~ScopedUnlock() { lock.lock(); }

private:
    std::unique_lock<engine::Monitor>& lock;
};

// Shows the drones' turns the pass that they run in, as long as it is under way.
class UnderWay {
public:
    UnderWay(PassUnderWay*& slot, PassUnderWay& pass) : slot(slot) { slot = &pass; }
    UnderWay(const UnderWay&) = delete;
    ~UnderWay() { slot = nullptr; }

private:
    PassUnderWay*& slot;
};

} // namespace

Execution::Execution(Simulation& sim, std::shared_ptr<const Program> program,
                     std::shared_ptr<const CodeFiles> files)
    : sim(sim),
      NextExecutionTime(sim.CurrentTime()),
      machine(std::make_unique<Machine>(*this, heap, std::move(files))) {
    machine->answerable = ReadingRequests();
    machine->answers = Answers();
    // Only the passes that run as groups answer reads within a turn.
    machine->mayAnswer = false;
    MainState = &CreateState(0, 0);
    machine->StartProgram(*MainState, std::move(program));
}

Execution::~Execution() = default;

void Execution::Execute(const SliceBounds& bounds, Duration goalTime,
                        std::unique_lock<engine::Monitor>& lockSimulation) {
    RunSlices(bounds.until - sim.CurrentTime(), bounds.freeUntil - sim.CurrentTime(), goalTime,
              lockSimulation);
}

// The lock is given up for the first phase only, so that a slice takes it back once.
void Execution::RunSlices(Duration targetRunTime, Duration freeRunTime, std::optional<Duration> goalTime,
                          std::unique_lock<engine::Monitor>& lockSimulation) {
    IsPerformingAStep = true;
    if (sim.stepByStepMode && activeDroneExecutedStep)
        return PauseAfterStep();

    double target = TargetAfter(targetRunTime, GlobalOpCount);
    // How far the drones run in the first phase. Beyond the target they only compute, which the farm
    // does not see, and which costs as many operations in one slice as in several.
    double reach =
        freeRunTime > targetRunTime ? std::max(TargetAfter(freeRunTime, GlobalOpCount), target) : target;
    const Duration freeUntil = sim.CurrentTime() + freeRunTime;

    for (int idlePasses = 0; idlePasses < PassUnderWay::MAX_IDLE_PASSES;) {
        double startOpCount = GlobalOpCount;
        std::optional<SliceCuts> cuts =
            goalTime ? CutsFrom(startOpCount, reach, freeUntil, *goalTime) : std::nullopt;
        PassUnderWay under{.simulationLock = *lockSimulation.mutex(),
                           .target = reach == target && !cuts ? std::optional(target) : std::nullopt,
                           .startOpCount = startOpCount,
                           .idlePasses = idlePasses};
        {
            const ScopedUnlock unlocked(lockSimulation);
            Interpret(reach, cuts ? &*cuts : nullptr, under);
        }
        if (under.endsCall)
            return;
        idlePasses = under.idlePasses;
        if (under.settled)
            continue;
        startOpCount = under.startOpCount;
        if (cuts && cuts->Passed() > 0) {
            SettlePassedSlices(*cuts);
            startOpCount = cuts->OpCount();
            reach = cuts->Target();
            target = std::min(
                TargetAfter(sim.BoundsOfSlice(*goalTime).until - sim.CurrentTime(), startOpCount), reach);
        }
        // What the farm is asked for is carried out only up to the target, in the order of the slices
        // that ran to it.
        if (reach > target && AnyWaitsForSecondPhase())
            reach = target;
        if (stopped || !Settle(reach, startOpCount))
            return;
        idlePasses = GlobalOpCount > startOpCount ? 0 : idlePasses + 1;
    }
}

double Execution::TargetAfter(Duration runTime, double from) const {
    return SliceTarget(from, runTime, sim.OpDuration());
}

// Only a lone drone's slices that end at the farm clocks alone, which change nothing that the next
// slices' bounds depend on, may run as one turn; so may those that end at a power tick that changes
// nothing but the power used.
std::optional<SliceCuts> Execution::CutsFrom(double opCount, double reach, Duration freeUntil,
                                             Duration goalTime) {
    if (!MayRunPastFarmClocks() || reach != TargetAfter(freeUntil - sim.CurrentTime(), opCount))
        return std::nullopt;
    std::optional<TimerQueue::PassableTicks> ticks =
        sim.PassablePowerTicks(std::min(goalTime, sim.CurrentTime() + LONGEST_TURN));
    if (ticks && ticks->first - Duration{1} != freeUntil)
        ticks.reset();
    if (!ticks && !sim.FarmClocksIdleThrough(freeUntil))
        return std::nullopt;
    return SliceCuts(heap, {.time = sim.CurrentTime(),
                            .freeUntil = freeUntil,
                            .opDuration = sim.OpDuration(),
                            .opCount = opCount,
                            .target = reach,
                            .usedPower = sim.farm->usedPower,
                            .ticks = ticks});
}

// What the simulation's steps between the slices that the drone went on past would have done: each
// slice's time and power, then the farm clocks due before the next slice begins.
void Execution::SettlePassedSlices(const SliceCuts& cuts) {
    NextExecutionTime = cuts.Time();
    sim.PassIdleClocksTo(NextExecutionTime);
    // The power ticks that the slices went past have zeroed the count, which the slices then began anew.
    sim.farm->usedPower = cuts.UsedPower();
}

// With one drone in whole operations, the clock goes on by the same nanoseconds however its count is
// cut into slices. Other drones would meet their requests in another order of passes.
bool Execution::MayRunPastFarmClocks() const {
    if (sim.stepByStepMode || GlobalOpCount != std::floor(GlobalOpCount))
        return false;
    int active = 0;
    for (const std::unique_ptr<ProgramState>& state : states) {
        if (state && (++active > 1 || state->IsWaiting() || WaitsForSecondPhase(*state) ||
                      state->OpCount != GlobalOpCount))
            return false;
    }
    return active == 1;
}

bool Execution::AnyWaitsForSecondPhase() const {
    return std::ranges::any_of(states, [](const std::unique_ptr<ProgramState>& state) {
        return state && WaitsForSecondPhase(*state);
    });
}

void Execution::PauseAfterStep() {
    if (stopped)
        return;
    sim.paused = true;
    IsPerformingAStep = false;
    activeDroneExecutedStep = false;
    FlushHighlights();
}

void Execution::Interpret(double target, SliceCuts* cuts, PassUnderWay& under) {
    const engine::ProfileSection section("Sim.Interpret");
    const std::scoped_lock guard(lockExecution);
    const UnderWay passUnderWay(pass, under);
    if (RunPass(target, cuts, under))
        RunGroups(under);
}

// The first phase of a pass that walks every drone. False where the call is to end.
bool Execution::RunPass(double target, SliceCuts* cuts, PassUnderWay& under) {
    machine->tracer.Refresh();
    parkedAt.resize(states.size());
    // No drone's turn makes another wait or end, so the lowest count is found on the way.
    double lowest = std::numeric_limits<double>::infinity();
    for (std::size_t id = 0; id < states.size(); ++id) {
        if (stopped || under.endsCall)
            return false;
        ProgramState* const state = states[id].get();
        if (!state || state->IsWaiting()) {
            parkedAt[id] = std::numeric_limits<double>::infinity();
            continue;
        }
        if (!WaitsForSecondPhase(*state) && state->OpCount <= target) {
            activeDroneExecutedStep |=
                machine->PerformExecutionStep(*state, target, state == MainState, cuts);
            NoteResearchToCheck(*state);
        }
        parkedAt[id] = state->OpCount;
        lowest = std::min(lowest, state->OpCount);
    }
    EndFirstPhase(lowest == std::numeric_limits<double>::infinity() ? target : lowest);
    return true;
}

void Execution::CollectAfterFirstPhase() {
    heap.CollectIfDue();
    // The farm and its drones stay as they are; only the program ends, before it fills the device.
    if (heap.IsOverBudget() && MainState && MainState->currentSideEffect != SideEffect::Error)
        MainState->Fail(ExecuteException("error_values_too_large"));
}

} // namespace qeld
