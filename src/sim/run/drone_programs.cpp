// The drones' programs of a run: started, ended and stopped, and what the debugger and the language ask of
// the run while they go.
#include "core/options/option_holder.h"
#include "script/machine/machine.h"
#include "script/runtime/deep_copy.h"
#include "script/values/py_drone_handle.h"
#include "sim/drone/drone.h"
#include "sim/farm.h"
#include "sim/run/drone_turns.h"
#include "sim/run/execution.h"
#include "sim/sim_runner.h"
#include "sim/simulation.h"

#include <algorithm>
#include <span>

namespace qeld {

// A stop is told in three places, since each is looked at by different code: `stopped` by the
// slices and passes that walk the drones, the bit in `attention` by the passes that run as groups,
// and the machine's own flag within a turn.
void Execution::Abandon() {
    stopped = true;
    attention.fetch_or(STOPPING);
    machine->stopRequested = true;
}

void Execution::StopExecution() {
    // Raised first, so that the turn in progress is told to end before the flush below waits for
    // lockExecution.
    Abandon();

    // Taking the lock also waits for the turn in progress, after which no script code runs.
    FlushHighlights();
    // Another run may have taken this one's place, and must not be detached for it.
    if (sim.execution.get() == this)
        sim.StopProgramExecution();
}

ProgramState& Execution::CreateState(int droneId, double opCount) {
    // Slots passed over stay null, which stands for a drone without a program. Growing moves only
    // the pointers, so references to running states, such as the spawner's, stay good.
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
    // Emptying the slot first keeps the ended program out of the loop below, while its return
    // value lives until the method returns.
    const std::unique_ptr<ProgramState> ended = std::move(states[droneId]);
    if (MainState == ended.get())
        MainState = nullptr;
    for (const std::unique_ptr<ProgramState>& state : states) {
        if (state && state->awaitedDroneId == droneId) {
            state->awaitedDroneId = ProgramState::NOBODY;
            // The waiter's count stood still meanwhile. One that began to wait at 400 goes on at
            // 1000 if the run has come that far, rather than making up 600 operations. Each waiter
            // gets its own copy of the result.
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
    // The swap needs the old DroneId, so the number changes only afterwards. For drone 3, slots 0
    // and 3 trade places and the cut then destroys all but slot 0, the former main program
    // included.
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

// Waiting drones are left out, since their counts stand still; the fallback is for when no drone
// is active.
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
        // The time left is turned into operations at the present speed, so the new duration must
        // already be in force: 2 s left at 0.01 s each, from count 1000, ends the dig at 1200.
        if (remaining > Duration{})
            state->RescheduleConsumedOpCount(remaining / sim.OpDuration() + GlobalOpCount);
    }
}

void Execution::SetGlobal(std::u16string_view name, Value value) {
    MainState->executionStack.frames.front().globals->ImportVar(std::u16string(name),
                                                                {std::move(value), false});
}

// The wait is announced before the lock is asked for, and withdrawn once it is held. Both marks
// are counts, so several threads can wait at once: two add 8 to `attention` and leave its two
// lower flag bits alone.
std::unique_lock<engine::Monitor> Execution::Interrupt() const {
    ++machine->interruptions;
    attention.fetch_add(AN_INTERRUPTION, std::memory_order_relaxed);
    std::unique_lock lock(lockExecution);
    attention.fetch_sub(AN_INTERRUPTION, std::memory_order_relaxed);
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
    // This refers to the machine's own value, so it is printed while the lock is held.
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

// Needs a runner, which is not checked here: ask IsWatched first.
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
