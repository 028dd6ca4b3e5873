#include "sim/run/execution.h"

#include "content/catalogue/resource_manager.h"
#include "core/options/option_holder.h"
#include "engine/base/log.h"
#include "engine/base/profiler.h"
#include "script/code_file.h"
#include "script/machine/machine.h"
#include "script/runtime/deep_copy.h"
#include "script/runtime/logger.h"
#include "script/values/py_drone_handle.h"
#include "sim/drone/drone.h"
#include "sim/farm.h"
#include "sim/run/pass_under_way.h"
#include "sim/run/slice_cuts.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace qeld {
namespace {

// A loop that costs nothing never reaches the target, but the caller must get its turn.
constexpr int MAX_PASSES_WITHOUT_PROGRESS = 16;
// How far a lone drone's turn may run past the farm's power ticks. The clocks that it passes run when
// the turn is over, in rounds where they can: those of the farm at its highest research come round
// every five seconds.
constexpr Duration LONGEST_TURN = Duration::FromSeconds(20);
// A pass that runs more drones than this, or finds more at the lowest count of the rest, walks them all: in
// step, as most swarms are, that costs no more.
constexpr std::size_t FEW_DRONES = 4;

bool IsActive(const std::unique_ptr<ProgramState>& state) {
    return state && !state->IsWaiting();
}

// A breakpoint met with the last operation of a slice is only taken up in the next one.
bool WaitsForSecondPhase(const ProgramState& state) {
    return state.currentSideEffect != SideEffect::None || state.hitBreakpoint;
}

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
    machine->answerable = readingRequests;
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

    nextPass.known = false;
    for (int idlePasses = 0; idlePasses < MAX_PASSES_WITHOUT_PROGRESS;) {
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
        if (under.answered)
            idlePasses = 0;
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
    while (RunPass(target, cuts, under) && SettlesWithin(under)) {
    }
}

// The first phase of a pass. False where the call is to end.
[[gnu::always_inline]] inline bool Execution::RunPass(double target, SliceCuts* cuts, PassUnderWay& under) {
    machine->tracer.Refresh();
    fewDueKnown = false;
    // No drone's turn makes it wait or end, so the lowest count is found on the way.
    std::optional<double> lowest;
    const auto run = [&](ProgramState& state) {
        if (!WaitsForSecondPhase(state) && state.OpCount <= target) {
            activeDroneExecutedStep |=
                machine->PerformExecutionStep(state, target, &state == MainState, cuts);
            researchToCheck |= !state.currentDependencies.empty();
        }
        lowest = std::min(lowest.value_or(state.OpCount), state.OpCount);
    };
    if (std::exchange(nextPass.known, false) && takesShortcuts) {
        std::swap(runnersOfPass, nextPass.runners);
        if (nextPass.stillFrom != std::numeric_limits<double>::infinity())
            lowest = nextPass.stillFrom;
        if (runnersOfPass.size() == 1 && !nextPass.anyBreakpoint && nextPass.numStates > 1)
            under.othersIfAlone = nextPass.stillFrom;
        if (!nextPass.anyBreakpoint) {
            const std::vector<int>& still = nextPass.lowestStill;
            fewDue.resize(runnersOfPass.size() + still.size());
            std::merge(runnersOfPass.begin(), runnersOfPass.end(), still.begin(), still.end(),
                       fewDue.begin());
            fewDueKnown = true;
        }
        for (const int id : runnersOfPass) {
            if (stopped || under.endsCall)
                return false;
            if (IsActive(states[id]))
                run(*states[id]);
        }
    } else {
        for (const std::unique_ptr<ProgramState>& state : states) {
            if (stopped || under.endsCall)
                return false;
            if (IsActive(state))
                run(*state);
        }
    }
    GlobalOpCount = lowest.value_or(target);
    heap.CollectIfDue();
    // The farm and its drones stay as they are; only the program ends, before it fills the device.
    if (heap.IsOverBudget() && MainState && MainState->currentSideEffect != SideEffect::Error)
        MainState->Fail(ExecuteException("error_values_too_large"));
    return true;
}

// Makes the second phase of the pass that has just run, as the call would after the first, and readies the
// next pass, which then runs at once. Only where the pass ran a few drones, nothing but their requests that
// change their own drone and the farm is due, and no other thread holds or wants the simulation's lock or
// the run. The call's count of passes that do not get on is kept in `under`. Returns whether the next pass
// runs within.
bool Execution::SettlesWithin(PassUnderWay& under) {
    if (under.endsCall || stopped || !takesShortcuts || !under.target || !fewDueKnown || researchToCheck ||
        sim.stepByStepMode || machine->interruptions.load(std::memory_order_relaxed) != 0 ||
        machine->stopRequested.load(std::memory_order_relaxed))
        return false;
    for (const int id : fewDue) {
        const ProgramState* const state = states[id].get();
        if (state && !state->IsWaiting() &&
            (state->hitBreakpoint || (state->currentSideEffect != SideEffect::None &&
                                      state->OpCount <= GlobalOpCount && !Stays(state->currentSideEffect))))
            return false;
    }
    const std::unique_lock lock(under.simulationLock, std::try_to_lock);
    if (!lock.owns_lock() || sim.paused)
        return false;

    const double target = *under.target;
    const double startOpCount = under.startOpCount;
    if (std::exchange(under.answered, false))
        under.idlePasses = 0;
    under.settled = true;
    if (stopped || !Settle(target, startOpCount)) {
        under.endsCall = true;
        return false;
    }
    under.idlePasses = GlobalOpCount > startOpCount ? 0 : under.idlePasses + 1;
    under.startOpCount = GlobalOpCount;
    if (under.idlePasses >= MAX_PASSES_WITHOUT_PROGRESS) {
        under.endsCall = true;
        return false;
    }
    // A lone drone's slices are cut by the call itself. Two drones that run or stand in the next pass are
    // never alone.
    const std::size_t known = nextPass.known ? nextPass.runners.size() + nextPass.lowestStill.size() : 0;
    if (known < 2 && MayRunPastFarmClocks())
        return false;
    under.settled = false;
    under.runner = nullptr;
    under.othersFrom.reset();
    under.othersIfAlone.reset();
    under.othersSettled = false;
    return true;
}

// The second phase. Returns whether another pass follows. With `alone`, only its runner has run since
// the last pass, and the others' lowest count is known.
bool Execution::Settle(double target, double startOpCount, const PassUnderWay* alone) {
    const engine::ProfileSection section("Sim.SideEffects");
    if (alone) {
        if (!alone->runner->currentDependencies.empty())
            CheckResearch(*alone->runner);
    } else if (std::exchange(researchToCheck, false)) {
        for (const std::unique_ptr<ProgramState>& state : states) {
            if (state && !state->currentDependencies.empty())
                CheckResearch(*state);
        }
    }

    const double reached = std::min(target, GlobalOpCount);
    // No operations take no time; a read that follows another at once has none before it.
    if (reached != startOpCount)
        sim.AddOpsToCurrentTime(reached - startOpCount);
    appliedAmongFew = false;
    if (!sim.paused)
        ApplyRequests(target, alone ? alone->runner : nullptr);
    if (stopped)
        return false;

    nextPass.known = false;
    GlobalOpCount = alone ? std::min(alone->runner->OpCount, *alone->othersFrom) : SurveyNextPass(target);
    NextExecutionTime = sim.CurrentTime() + sim.GetActionTime(GlobalOpCount - reached);
    if (const double ahead = std::min(GlobalOpCount, target) - reached; ahead != 0)
        sim.AddOpsToCurrentTime(ahead);
    return GlobalOpCount <= target && !sim.paused && !(sim.stepByStepMode && activeDroneExecutedStep);
}

void Execution::CheckResearch(ProgramState& state) {
    try {
        for (const auto& [feature, span, builtin] : state.currentDependencies) {
            if (sim.farm->IsUnlocked(feature)) {
                if (builtin)
                    machine->NoteResearched(*builtin);
            } else if (!OptionHolder::IsEnabled("allow locked features") ||
                       ResourceManager::IsKeyHiddenOnPlatform(feature)) {
                sim.farm->AssertUnlocked(feature, span.start, span.end);
            }
        }
        state.currentDependencies.clear();
    } catch (const ExecuteException& error) {
        // What failed stays, to be checked again, as every pass did before it failed.
        researchToCheck = true;
        state.Fail(error);
        ReportError(state);
    }
}

// A request may add, move or remove states, so the list is read afresh for each drone. With `alone`, or
// with few drones due, the others have neither operations to consume nor requests due, until a request
// that may change another drone has been carried out. Skipping them adds and applies the same.
void Execution::ApplyRequests(double target, ProgramState* alone) {
    constexpr std::size_t NO_WALK = std::numeric_limits<std::size_t>::max();
    double consumed = 0;
    const auto consume = [&](std::size_t id) {
        ProgramState* const state = id < states.size() ? states[id].get() : nullptr;
        if (state && state->OpCount != state->LastConsumedOpCount)
            consumed += state->ConsumeOps();
    };
    std::size_t walkFrom = 0;
    if (alone) {
        const int id = alone->DroneId;
        consume(id);
        walkFrom = GlobalOpCount > target || Stays(ApplyIfDue(id, consumed)) ? NO_WALK : id + 1;
        appliedAmongFew = false;
    } else if (fewDueKnown) {
        for (const int id : fewDue)
            consume(id);
        walkFrom = NO_WALK;
        for (const int id : fewDue) {
            if (GlobalOpCount > target)
                break;
            if (!Stays(ApplyIfDue(id, consumed))) {
                walkFrom = id + 1;
                break;
            }
        }
        appliedAmongFew = walkFrom == NO_WALK;
    } else {
        for (std::size_t id = 0; id < states.size(); ++id)
            consume(id);
        appliedAmongFew = false;
    }
    for (std::size_t id = walkFrom; id < states.size() && GlobalOpCount <= target; ++id)
        ApplyIfDue(id, consumed);
    // Passes mostly consume as many operations as the one before, and a division takes longer than a look.
    if (consumed != powerOfConsumed.first)
        powerOfConsumed = {consumed, PowerOfOps(consumed)};
    sim.farm->usedPower += powerOfConsumed.second;
    heap.NoteWork(consumed);
}

// Gives the request that it carried out, if any.
[[gnu::always_inline]] inline SideEffect Execution::ApplyIfDue(std::size_t droneId, double& consumed) {
    if (droneId >= states.size() || !IsActive(states[droneId]))
        return SideEffect::None;
    ProgramState& state = *states[droneId];
    if (state.hitBreakpoint) {
        state.hitBreakpoint = false;
        sim.simRunner->SetStepByStepMode(true);
        MakeMainDrone(state);
    } else if (state.currentSideEffect != SideEffect::None && state.OpCount <= GlobalOpCount) {
        const SideEffect effect = state.currentSideEffect;
        consumed += ApplyRequest(state);
        return effect;
    }
    return SideEffect::None;
}

// The lowest count of the drones that run, as MinActiveOpCount, and what the next pass needs to know.
double Execution::SurveyNextPass(double target) {
    if (standingKnown && fewDueKnown && appliedAmongFew)
        return SurveyFewDue(target);
    std::vector<int>& runners = nextPass.runners;
    std::vector<int>& lowestStill = nextPass.lowestStill;
    runners.clear();
    lowestStill.clear();
    // Every drone that the walk reaches has its place set, which is all of them where it goes to the end.
    standing.Resize(states.size());
    // In locals, which the walk's reads of the drones cannot alias.
    double stillFrom = std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    bool anyActive = false;
    bool anyBreakpoint = false;
    int numStates = 0;
    std::size_t id = 0;
    for (; id < states.size(); ++id) {
        const ProgramState* const state = states[id].get();
        if (!state) {
            standing.Set(static_cast<int>(id), std::nullopt);
            continue;
        }
        ++numStates;
        anyBreakpoint |= state->hitBreakpoint;
        if (state->IsWaiting()) {
            standing.Set(static_cast<int>(id), std::nullopt);
            continue;
        }
        const double count = state->OpCount;
        lowest = std::min(lowest, count);
        anyActive = true;
        if (!WaitsForSecondPhase(*state) && count <= target) {
            if (runners.size() == FEW_DRONES)
                break;
            runners.push_back(static_cast<int>(id));
            standing.Set(static_cast<int>(id), std::nullopt);
        } else {
            standing.Set(static_cast<int>(id), count);
            if (count <= stillFrom) {
                if (count < stillFrom) {
                    lowestStill.clear();
                    stillFrom = count;
                } else if (lowestStill.size() == FEW_DRONES) {
                    break;
                }
                lowestStill.push_back(static_cast<int>(id));
            }
        }
    }
    nextPass.known = id == states.size();
    standingKnown = nextPass.known;
    nextPass.stillFrom = stillFrom;
    nextPass.anyBreakpoint = anyBreakpoint;
    nextPass.numStates = numStates;
    // Many run: the next pass walks them all, and only the lowest count is left to find.
    for (; id < states.size(); ++id) {
        if (IsActive(states[id])) {
            lowest = std::min(lowest, states[id]->OpCount);
            anyActive = true;
        }
    }
    return anyActive ? lowest : target;
}

// As SurveyNextPass, where only the drones of `fewDue` have run or had requests carried out since the last
// survey: the others stand as `standing` has them.
double Execution::SurveyFewDue(double target) {
    std::vector<int>& runners = nextPass.runners;
    std::vector<int>& lowestStill = nextPass.lowestStill;
    runners.clear();
    lowestStill.clear();
    double lowest = std::numeric_limits<double>::infinity();
    bool anyBreakpoint = false;
    for (const int id : fewDue) {
        const ProgramState* const state = states[id].get();
        if (!state || state->IsWaiting()) {
            standing.Set(id, std::nullopt);
            continue;
        }
        anyBreakpoint |= state->hitBreakpoint;
        const double count = state->OpCount;
        lowest = std::min(lowest, count);
        if (!WaitsForSecondPhase(*state) && count <= target) {
            runners.push_back(id);
            standing.Set(id, std::nullopt);
        } else {
            standing.Set(id, count);
        }
    }
    nextPass.stillFrom = standing.LowestCount();
    standing.AppendAt(nextPass.stillFrom, FEW_DRONES, lowestStill);
    nextPass.known = runners.size() <= FEW_DRONES && lowestStill.size() <= FEW_DRONES;
    nextPass.anyBreakpoint = anyBreakpoint;
    // A drone that runs or stands is one of the two.
    return runners.empty() && lowestStill.empty() ? target : std::min(lowest, nextPass.stillFrom);
}

// Returns the operations that it used power for.
double Execution::ApplyRequest(ProgramState& state) {
    sim.MarkEntitiesChanged();
    if (state.currentSideEffect == SideEffect::Terminated) {
        ApplySideEffect(state);
        return 0;
    }
    try {
        if (state.currentSideEffect != SideEffect::Error)
            ApplySideEffect(state);
    } catch (const ExecuteException& error) {
        state.Fail(error);
    } catch (const std::bad_alloc&) {
        state.Fail(ExecuteException("error_sequence_too_large"));
    }
    if (state.currentSideEffect == SideEffect::Error)
        ReportError(state);
    state.ClearRequest();
    return state.ConsumeOps();
}

void Execution::ReportError(ProgramState& state) {
    ExecuteException& error = *state.currentExecuteException;
    if (const Node* node = state.CurrentExecutingNode) {
        if (error.startIndex < 0)
            error.startIndex = node->Span().start;
        if (error.endIndex < 0)
            error.endIndex = node->Span().end;
        if (const std::shared_ptr<CodeFile> file = node->File())
            file->SetErrorMessage(error);
    }
    if (Logger* logger = sim.GetLogger())
        engine::CallLogged([&] { logger->LogError(error.message, state); });
    sim.Error();
    IsPerformingAStep = false;
    MakeMainDrone(state);
    sim.UnlockAchievement("CAUSE_A_RUNTIME_ERROR");
}

void Execution::MakeMainDrone(ProgramState& state) {
    sim.farm->mainDroneId = state.DroneId;
    MainState = &state;
}

void Execution::Abandon() {
    stopped = true;
    machine->stopRequested = true;
}

void Execution::StopExecution() {
    Abandon();

    // Taking the lock also waits for the turn in progress, after which no script code runs.
    FlushHighlights();
    if (sim.execution.get() == this)
        sim.StopProgramExecution();
}

ProgramState& Execution::CreateState(int droneId, double opCount) {
    if (droneId >= std::ssize(states))
        states.resize(droneId + 1);
    states[droneId] = std::make_unique<ProgramState>(opCount, sim.randomRandom.Next(), droneId);
    return *states[droneId];
}

Value Execution::AddProgramState(int droneId, int generation, std::span<const Value> call, double opCount,
                                 const ProgramState& spawner) {
    const std::vector<Value> ownCall = DeepCopy(call, heap);
    ProgramState& state = CreateState(droneId, opCount);
    machine->StartFunction(state, ownCall);
    state.CurrentExecutingNode = spawner.CurrentExecutingNode;
    state.DroneHandle = Value::Make<PyDroneHandle>(droneId, generation);
    return state.DroneHandle;
}

void Execution::RemoveProgramState(int droneId) {
    const std::unique_ptr<ProgramState> ended = std::move(states[droneId]);
    if (MainState == ended.get())
        MainState = nullptr;
    for (const std::unique_ptr<ProgramState>& state : states) {
        if (state && state->awaitedDroneId == droneId) {
            state->awaitedDroneId = ProgramState::NOBODY;
            state->OpCount = GlobalOpCount;
            state->ReturnValue = DeepCopy(ended->ReturnValue, heap);
        }
    }
    if (auto* handle = ended->DroneHandle.As<PyDroneHandle>()) {
        heap.NoteStore(*handle, ended->ReturnValue);
        handle->returnValue = ended->ReturnValue;
    }
}

void Execution::KeepOnlyProgramState(ProgramState& state) {
    std::swap(states.front(), states[state.DroneId]);
    states.resize(1);
    state.DroneId = 0;
    MainState = &state;
}

ProgramState* Execution::StateOf(int droneId) const {
    return droneId >= 0 && droneId < std::ssize(states) ? states[droneId].get() : nullptr;
}

int Execution::NumProgramStates() const {
    return static_cast<int>(std::ssize(states) - std::count(states.begin(), states.end(), nullptr));
}

double Execution::MinActiveOpCount(double fallback) const {
    std::optional<double> lowest;
    for (const std::unique_ptr<ProgramState>& state : states) {
        if (IsActive(state))
            lowest = std::min(lowest.value_or(state->OpCount), state->OpCount);
    }
    return lowest.value_or(fallback);
}

void Execution::RescheduleOngoingDigs(int executionSpeedDroneId) {
    for (const std::unique_ptr<ProgramState>& state : states) {
        if (!state || state->DroneId == executionSpeedDroneId)
            continue;
        const Duration remaining = sim.farm->DroneAt(state->DroneId).GetDiggingDurationRemaining();
        if (remaining > Duration{})
            state->RescheduleConsumedOpCount(remaining / sim.OpDuration() + GlobalOpCount);
    }
}

void Execution::SetGlobal(std::u16string_view name, Value value) {
    MainState->executionStack.frames.front().globals->ImportVar(std::u16string(name),
                                                                {std::move(value), false});
}

std::unique_lock<engine::Monitor> Execution::Interrupt() const {
    ++machine->interruptions;
    std::unique_lock lock(lockExecution);
    --machine->interruptions;
    return lock;
}

std::optional<std::u16string> Execution::EvaluateName(std::u16string_view name) {
    const auto lock = Interrupt();
    const std::optional<Value> value = MainState ? MainState->EvaluateVarAlongCallstack(name) : std::nullopt;
    return value ? std::optional(CodeUtilities::ToShortString(*value)) : std::nullopt;
}

std::vector<CallStackEntry> Execution::GetCallStack() {
    const auto lock = Interrupt();
    return MainState ? MainState->GetCallStack() : std::vector<CallStackEntry>();
}

NodeRef Execution::MainExecutingNode() const {
    const auto lock = Interrupt();
    return MainState && MainState->CurrentExecutingNode ? MainState->CurrentExecutingNode->Share() : nullptr;
}

void Execution::FlushHighlights() {
    const auto lock = Interrupt();
    machine->tracer.FlushHighlights();
}

std::optional<std::u16string> Execution::LastResult() const {
    const auto lock = Interrupt();
    const Value& result = machine->lastResult;
    return result.IsUnassigned() ? std::nullopt : std::optional(CodeUtilities::ToShortString(result));
}

double Execution::OperationOps() const {
    return sim.operationOps;
}

bool Execution::StepByStepMode() const {
    return sim.stepByStepMode.load(std::memory_order_relaxed);
}

bool Execution::IsWatched() const {
    return sim.simRunner != nullptr;
}

void Execution::BlinkEffect(std::shared_ptr<const Node> node) const {
    sim.simRunner->BlinkEffect(std::move(node));
}

void Execution::UnlockAchievement(std::string_view name) const {
    sim.UnlockAchievement(name);
}

bool Execution::IsForgottenCallAnError() const {
    return OptionHolder::IsEnabled("error forgot call");
}

} // namespace qeld
