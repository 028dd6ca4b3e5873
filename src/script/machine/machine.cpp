#include "script/machine/machine.h"

#include "engine/base/log.h"
#include "script/builtins/builtin_functions.h"
#include "script/compiler/loaded_program.h"
#include "script/machine/calls.h"
#include "script/machine/handler_parts.h"
#include "script/machine/quick_handlers.h"
#include "script/values/stop_poll.h"

namespace qeld {
namespace {

void Resume(Step& step, Lane lane) {
    CallStack& stack = step.stack;
    if (auto& held = stack.heldBackBinding) {
        stack.registers[held->index] = std::move(held->value);
        held.reset();
    }
    if (Value* result = std::exchange(stack.awaitsResult, nullptr))
        *result = std::move(step.state.ReturnValue);
    if (!stack.next)
        StartFirstCall(step);
    else
        step.frame = &stack.Innermost();
    step.TakeUpFrames();

    const Handler handler = stack.resumesInside ? RunPlainly : stack.next->handlers[lane];
    handler(step, stack.next, step.Registers(), lane, step.state.OpCount);
}

// Any failure becomes an error of the program, which the drone keeps at once: the turn's common way then
// carries no error out. A stop ends the turn without one; the drone is left inside its operation, which is
// never resumed.
[[gnu::always_inline]] inline bool TryResume(Step& step, Lane lane) {
    try {
        const StopRequestScope stopRequest(step.machine.stopRequested);
        Resume(step, lane);
        return false;
    } catch (const RunStopped&) {
        return false;
    } catch (const ExecuteException& error) {
        step.state.Fail(error);
    } catch (const std::bad_alloc&) {
        step.state.Fail(ExecuteException("error_sequence_too_large"));
    } catch (const std::exception& failure) {
        engine::LogError("Unexpected exception during execution: {}", failure.what());
        step.state.Fail(ExecuteException("error_unexpected_failure"));
    }
    return true;
}

} // namespace

QELD_HANDLER_CONVENTION void EndSlice(QELD_HANDLER_PARAMETERS) {
    Instruction* const next = step.stack.next;
    Suspend(step, ip, next, opCount);
    if (step.machine.GoesOnPastCut(step)) {
        QELD_GO_TO(next);
    }
}

Machine::Machine(IScriptHost& host, Heap& heap, std::shared_ptr<const CodeFiles> files)
    : host(host),
      operationOps(host.OperationOps()),
      heap(heap),
      files(std::move(files)),
      tracer(host),
      firstBuiltin(BuiltinFunctions::All().data()),
      builtinHandlers(BuiltinFunctions::All().size(), RunPlainly) {
    // They would point at an object at an odd address.
    siteBuiltinBits.fill(~std::uint64_t{0});
    for (char16_t unit = 0; unit < letters.size(); ++unit)
        letters[unit] = Value::String({unit});
}

void Machine::NoteResearched(const Builtin& builtin) {
    builtinHandlers[&builtin - firstBuiltin] = QuickHandlerFor(builtin, answerable);
    if (qeld::IsAnsweredWithoutArguments(builtin, answerable))
        answeredWithoutArguments |= std::uint64_t{1} << static_cast<unsigned>(builtin.request.effect);
    if (const std::optional<SiteBuiltin> which = SiteBuiltinOf(builtin))
        siteBuiltinBits[static_cast<std::size_t>(*which)] = Value::Of(builtin).Bits();
}

bool Machine::IsResearched(const Builtin& builtin) const {
    return HandlerFor(builtin) != RunPlainly;
}

LoadedProgram& Machine::Load(std::shared_ptr<const Program> program) {
    std::shared_ptr<LoadedProgram>& loaded = programs[program.get()];
    if (!loaded)
        loaded = std::make_shared<LoadedProgram>(std::move(program), TraceAndRun);
    return *loaded;
}

void Machine::StartProgram(ProgramState& state, std::shared_ptr<const Program> program) {
    LoadedProgram& loaded = Load(std::move(program));
    const Value globals = loaded.NewGlobals(u"__main__");
    heap.Track(globals.Get<Scope>());
    PushModuleFrame(state.executionStack, loaded.TopLevel(), globals, nullptr);
}

void Machine::StartFunction(ProgramState& state, std::span<const Value> call) {
    state.executionStack.registers.assign(call.begin(), call.end());
}

bool Machine::PerformExecutionStep(ProgramState& state, double targetOpCount, bool isMainDrone,
                                   ISliceCuts* sliceCuts) {
    cuts = sliceCuts;
    cutTarget = targetOpCount;
    bool stoppedForDebugger = false;
    do
        stoppedForDebugger = RunTurn(state, cutTarget, isMainDrone);
    while (!stoppedForDebugger &&
           (IsAnsweredAtOnce(state) || (cuts && MayGoOnPast(state, cutTarget) && PassCut(state))));
    cuts = nullptr;
    return stoppedForDebugger;
}

// A request that the turn has asked about already is not asked about again.
bool Machine::IsAnsweredAtOnce(ProgramState& state) {
    return (answerable >> static_cast<unsigned>(state.currentSideEffect) & 1) != 0 &&
           !std::exchange(isRequestAsked, false) && mayAnswer && !state.hitBreakpoint &&
           interruptions.load(std::memory_order_relaxed) == 0 &&
           !stopRequested.load(std::memory_order_relaxed) &&
           (answering = nullptr, answers[static_cast<std::size_t>(state.currentSideEffect)](host, state));
}

void Machine::SettleFramesOfRead() const {
    if (answering)
        answering->SettleFrameCounts();
}

// Another thread that waits, the debugger and a stop all see the turns end where they always did.
// The host is asked last, and once: a turn that goes on refreshes the tracer with what it said.
[[gnu::always_inline]] inline bool Machine::MayGoOnPast(const ProgramState& state,
                                                        double targetOpCount) const {
    return state.OpCount > targetOpCount && state.currentSideEffect == SideEffect::None &&
           !state.hitBreakpoint && !state.executionStack.hasEnded &&
           interruptions.load(std::memory_order_relaxed) == 0 &&
           !stopRequested.load(std::memory_order_relaxed) && !host.StepByStepMode();
}

// Where a cut cannot be passed the turn ends, so no later cut is asked for. Only a turn that the host
// does not step through gets here.
[[gnu::always_inline]] inline bool Machine::PassCut(ProgramState& state) {
    const std::optional<double> next = cuts->PassCut(state);
    if (!next) {
        cuts = nullptr;
        return false;
    }
    tracer.Refresh(false);
    cutTarget = *next;
    return true;
}

// The same steps, in the same order, as the end of RunTurn, the loop above and the start of the next
// turn, in a step that needs no setting up again: all that changes is the target. The cuts that the turn
// began with are still there, as a cut that it could not pass ended it.
bool Machine::GoesOnPastCut(Step& step) {
    const ProgramState& state = step.state;
    const CallStack& stack = step.stack;
    if (step.blamed || step.isOver || state.hitStoppingPoint || stack.resumesInside ||
        stack.heldBackBinding || stack.awaitsResult || !MayGoOnPast(state, step.targetOpCount))
        return false;
    step.NoteNode(*step.executing);
    step.released.Flush();
    if (!PassCut(step.state))
        return false;
    step.targetOpCount = cutTarget;
    step.executing = nullptr;
    step.roundsLeft = Step::MAX_ROUNDS;
    return true;
}

bool Machine::RunTurn(ProgramState& state, double targetOpCount, bool isMainDrone) {
    CallStack& stack = state.executionStack;
    if (stack.hasEnded) {
        state.currentSideEffect = SideEffect::Terminated;
        return false;
    }

    Step step{*this, state, stack, nullptr, targetOpCount, operationOps, cuts != nullptr};
    const bool failed = TryResume(step, isMainDrone ? MAIN_LANE : OTHER_LANE);
    // A turn that failed before it took up the frames has left them as the plain implementation keeps them.
    if (step.callLimit && !stack.hasEnded)
        step.SettleFrameCounts();
    if (step.blamed)
        state.CurrentExecutingNode = step.blamed;
    else if (step.executing)
        step.NoteNode(*step.executing);

    const bool hitStoppingPoint = std::exchange(state.hitStoppingPoint, false);
    return !failed && (hitStoppingPoint || state.hitBreakpoint);
}

void Machine::NoteHigherOrderCall() {
    if (!std::exchange(hasSeenHigherOrderCall, true))
        host.UnlockAchievement("HIGHER_ORDER_PROGRAMMING");
}

} // namespace qeld
