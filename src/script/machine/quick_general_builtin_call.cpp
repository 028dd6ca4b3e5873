// The general call of a builtin, and the choice of the handler that a call of each builtin takes.
#include "script/machine/quick_call_parts.h"

namespace qeld {

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallAnyBuiltin(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    QELD_REQUIRE(!IsFirstHigherOrderCall(step, arguments) &&
                 step.machine.interruptions.load(std::memory_order_relaxed) == 0);
    PrepareSlowWork(step, ip, opCount);
    LeaveNodeAndMark(step, ip);
    CallBuiltin(step, *registers[ip->b + CALLEE].AsBuiltin(), arguments);
    opCount = step.state.OpCount;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

Handler QuickHandlerFor(const Builtin& builtin, std::uint64_t answerable) {
    if (const Handler named = NamedBuiltinCallFor(builtin))
        return named;
    const SideEffect effect = builtin.request.effect;
    if (effect == SideEffect::None)
        return CallAnyBuiltin;
    return RequestingBuiltinCallFor((answerable >> static_cast<unsigned>(effect) & 1) != 0);
}

bool IsAnsweredWithoutArguments(const Builtin& builtin, std::uint64_t answerable) {
    return QuickHandlerFor(builtin, answerable) == RequestingBuiltinCallFor(true) && builtin.request.Fits({});
}

} // namespace qeld
