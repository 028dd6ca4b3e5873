// The calls of the builtins that only record a request for the host, and the question that a request which
// the host may answer within the turn asks.
#include "script/machine/quick_call_parts.h"
#include "script/machine/script_host.h"

namespace qeld {
namespace {

// Whether any of a call's slots holds an object, which storing there would let go of.
[[gnu::always_inline]] inline bool HoldsAnObject(const Value* slots) {
    return slots[CALLEE].IsObject() || slots[CALLEE_IS_STATIC].IsObject() || slots[RECEIVER].IsObject();
}

} // namespace

// The same steps as the end of RunTurn, the loop of PerformExecutionStep and the start of the next turn.
// The host answers as it would between two turns. The turn's request to stop stays in place, which nothing
// that the host does here looks at: a read of the farm makes no long operation on values. Both callers have
// found no other thread waiting just before, with nothing between that such a thread could wait for. The host
// never looks at where the result goes, so that is noted only for a turn that ends on the request.
bool Machine::AnswersWithinTurn(Step& step, ProgramState& state, Value& result) {
    if (!mayAnswer) {
        isRequestAsked = true;
        return false;
    }
    // A breakpoint or a step that the turn has met stops the drone here. Both flags are looked at in one go.
    // A binding is held back only where a turn ends (Perform), so a turn under way holds none back.
    if ((state.hitBreakpoint | state.hitStoppingPoint) || stopRequested.load(std::memory_order_relaxed))
        return false;
    // The counts of the frames are settled only where something reads them: the error of a read that fails,
    // and a turn that ends here.
    answering = &step;
    if (!answers[static_cast<std::size_t>(state.currentSideEffect)](host, state)) {
        step.SettleFrameCounts();
        isRequestAsked = true;
        return false;
    }
    // What the turn's end and the next one's start do: the frames stay as they are.
    [[clang::always_inline]] result = std::move(state.ReturnValue);
    step.targetOpCount = cutTarget;
    step.executing = nullptr;
    step.roundsLeft = Step::MAX_ROUNDS;
    return true;
}

namespace {

// Where the drone stops after `ip`, a call that made a request which the machine's `answerable` names:
// whether the turn goes on with the host's answer in place, and the count that it goes on with. The step's
// machine and state are passed as the caller holds them, which the stores on its way would have the compiler
// read again.
[[gnu::always_inline]] inline bool GoesOnAnswered(Step& step, Instruction* ip, Value* registers,
                                                  double& opCount, Machine& machine, ProgramState& state) {
    Value& result = registers[ip->a];
    if (!machine.AnswersWithinTurn(step, state, result)) {
        StopBefore(step, ip + 1);
        step.stack.awaitsResult = &result;
        return false;
    }
    opCount = state.OpCount;
    return true;
}

// What the binding records for the call: the request, with the first argument or None where there is none.
// The drone then stops after the call, where its result goes (CallStack::awaitsResult).
[[gnu::always_inline]] inline void RecordRequest(ProgramState& state, const RequestForm& form,
                                                 std::span<const Value> arguments) {
    state.currentSideEffect = form.effect;
    // Every request carried out leaves None there.
    if (!arguments.empty())
        state.currentSideEffectArgument = arguments[0];
    else if (!state.currentSideEffectArgument.IsNone()) [[unlikely]]
        state.currentSideEffectArgument = Value::None();
    if (state.currentSideEffectArgument2.has_value()) [[unlikely]]
        state.currentSideEffectArgument2.reset();
}

// A builtin that only records a request, called with arguments that fit it: what CallAnyBuiltin does with
// its binding, without the call. The drone stops after it, to go on with the request's result. A request
// that the host may answer within the turn is asked about there, and the turn goes on where it is answered.
template <bool MayBeAnswered>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallRequestingBuiltin(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    QELD_REQUIRE(!IsFirstHigherOrderCall(step, arguments) &&
                 step.machine.interruptions.load(std::memory_order_relaxed) == 0);
    const RequestForm& form = registers[ip->b + CALLEE].AsBuiltin()->request;
    if (!form.Fits(arguments)) [[unlikely]]
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    PrepareSlowWork(step, ip, opCount);
    LeaveNodeAndMark(step, ip);
    RecordRequest(step.state, form, arguments);
    // A call is a place to stop, and the turn could go on past no cut with a result to wait for.
    if (ip->pauses) [[likely]] {
        Suspend(step, ip, ip + 1, opCount);
        if constexpr (MayBeAnswered) {
            if (!GoesOnAnswered(step, ip, registers, opCount, step.machine, step.state))
                return;
            QELD_GO_TO(ip + 1);
        }
        step.stack.awaitsResult = &registers[ip->a];
        return;
    }
    step.stack.awaitsResult = &registers[ip->a];
    step.PauseSoon();
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace

Handler RequestingBuiltinCallFor(bool mayBeAnswered) {
    return mayBeAnswered ? CallRequestingBuiltin<true> : CallRequestingBuiltin<false>;
}

// What CallWithMovedArguments does for a builtin called without arguments. Where that builtin's own handler
// would record a request that the host may answer within the turn, it is recorded and asked about here, in
// the same steps, and the turn goes on after the call where it is answered: a drone that senses its cell
// asks this way most. Once the call has been found disarmed and a place to stop, with a node to note and no
// mark to clear (a call without arguments has none), the settled handler leaves out those looks (Settle).
template <bool IsSettled>
QELD_HANDLER_CONVENTION void CallGlobalBuiltinWithoutArguments(QELD_HANDLER_PARAMETERS) {
    Instruction* const prepare = ip + 1;
    Instruction* const call = ip + 2;
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    const Builtin* builtin = callee.AsBuiltin();
    if (!builtin || (!IsSettled && call->handlers[lane] == TraceAndRun)) [[unlikely]]
        QELD_TAIL_CALL((CallWithMovedArguments<CalleeFrom::Global, 0>), ip);
    if constexpr (!IsSettled) {
        if (call->pauses && call->node && !call->clearsMark)
            Settle(ip, lane, CallGlobalBuiltinWithoutArguments<false>,
                   CallGlobalBuiltinWithoutArguments<true>);
    }

    // Taken before the stores below, after which the compiler would read them from the step again.
    Machine& machine = step.machine;
    CallStack& stack = step.stack;
    ProgramState& state = step.state;
    const bool isStatic = globals.IsStatic(ip->b);
    Value* const slots = registers + prepare->a;
    stack.isExpressionStatic = isStatic;
    // Asked about here only where nothing is let go of on the way, which calls no function before the host's:
    // the slots hold no object from an earlier call, no object waits to be released, and the request before
    // left no argument behind. Elsewhere the builtin's own handler records the request and asks, the same
    // way.
    if (!machine.IsAnsweredWithoutArguments(*builtin) || (!IsSettled && !call->pauses) ||
        machine.interruptions.load(std::memory_order_relaxed) != 0 || HoldsAnObject(slots) ||
        !step.released.IsEmpty() || !state.currentSideEffectArgument.IsNone() ||
        state.currentSideEffectArgument2.has_value()) {
        // A call site mostly finds its slots as it left them the last time, which takes no store.
        if (!slots[CALLEE].IsSame(callee))
            step.released.StoreUncounted(slots[CALLEE], callee);
        if (!slots[CALLEE_IS_STATIC].IsSame(Value::Bool(isStatic)))
            step.released.StoreBool(slots[CALLEE_IS_STATIC], isStatic);
        if (!slots[RECEIVER].IsUnassigned())
            step.released.StoreUnassigned(slots[RECEIVER]);
        QELD_TAIL_CALL(machine.HandlerFor(*builtin), call);
    }
    // Nothing reads the slots of a call that is asked about here, as the drone goes on after it, answered or
    // not. The count and the executing instruction are those that the drone stops with.
    step.executing = call;
    state.OpCount = opCount;
    if constexpr (IsSettled)
        state.CurrentExecutingNode = call->node;
    else
        LeaveNodeAndMark(step, call);
    state.currentSideEffect = builtin->request.effect;
    if (!GoesOnAnswered(step, call, registers, opCount, machine, state))
        return;
    QELD_GO_TO(call + 1);
}

template QELD_HANDLER_CONVENTION void CallGlobalBuiltinWithoutArguments<false>(QELD_HANDLER_PARAMETERS);

} // namespace qeld
