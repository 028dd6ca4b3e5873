// The calls of the builtins that only record a request for the host.
#include "script/machine/quick_call_parts.h"

namespace qeld {

namespace {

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
    ProgramState& state = step.state;
    state.currentSideEffect = form.effect;
    state.currentSideEffectArgument = arguments.empty() ? Value::None() : arguments[0];
    if (state.currentSideEffectArgument2.has_value()) [[unlikely]]
        state.currentSideEffectArgument2.reset();
    step.stack.awaitsResult = &registers[ip->a];
    // A call is a place to stop, and the turn could go on past no cut with a result to wait for.
    if (ip->pauses) [[likely]] {
        Suspend(step, ip, ip + 1, opCount);
        if constexpr (MayBeAnswered)
            QELD_TAIL_CALL(AskForAnswer, ip);
        return;
    }
    step.PauseSoon();
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace

Handler RequestingBuiltinCallFor(bool mayBeAnswered) {
    return mayBeAnswered ? CallRequestingBuiltin<true> : CallRequestingBuiltin<false>;
}

} // namespace qeld
