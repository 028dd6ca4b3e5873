// The general call of a builtin, and the choice of the handler that a call of each builtin takes.
#include "script/machine/quick_call_parts.h"

namespace qeld {

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallAnyBuiltin(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    // Both conditions are tested before the step is touched, so a call that fails them can still
    // be run whole in another way.
    QELD_REQUIRE(!IsFirstHigherOrderCall(step, arguments) &&
                 step.machine.interruptions.load(std::memory_order_relaxed) == 0);
    PrepareSlowWork(step, ip, opCount);
    LeaveNodeAndMark(step, ip);
    CallBuiltin(step, *registers[ip->b + CALLEE].AsBuiltin(), arguments);
    // The call works on the count in step.state; going on with the old opCount would lose whatever
    // it added there.
    opCount = step.state.OpCount;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

Handler NamedBuiltinCallFor(const Builtin& builtin) {
    // SiteBuiltinOf tells builtins apart by these handlers, so two names that shared one would
    // look the same to it.
    constexpr std::pair<std::string_view, Handler> NAMED_CALLS[] = {{"len", CallLen},
                                                                    {"abs", CallAbs},
                                                                    {"min", CallMinOrMax<false>},
                                                                    {"max", CallMinOrMax<true>},
                                                                    {"append", CallAppend},
                                                                    {"add", CallSetMethod<true>},
                                                                    {"remove", CallSetMethod<false>},
                                                                    {"str", CallStr},
                                                                    {"range", CallRange},
                                                                    {"pop", CallPop}};
    for (const auto& [name, handler] : NAMED_CALLS) {
        if (name == builtin.functionName)
            return handler;
    }
    return nullptr;
}

// Goes by the handler, not the name. The handlers of min, max and str have no counterpart here, so
// these give nullopt, as does a builtin without a named handler.
std::optional<SiteBuiltin> SiteBuiltinOf(const Builtin& builtin) {
    const Handler handler = NamedBuiltinCallFor(builtin);
    if (handler == CallLen)
        return SiteBuiltin::Len;
    if (handler == CallAbs)
        return SiteBuiltin::Abs;
    if (handler == CallAppend)
        return SiteBuiltin::Append;
    if (handler == CallSetMethod<true>)
        return SiteBuiltin::Add;
    if (handler == CallSetMethod<false>)
        return SiteBuiltin::Remove;
    if (handler == CallPop)
        return SiteBuiltin::Pop;
    if (handler == CallRange)
        return SiteBuiltin::Range;
    return std::nullopt;
}

// A named handler wins whatever the builtin's effect; only the other builtins are told apart by
// effect.
Handler QuickHandlerFor(const Builtin& builtin, std::uint64_t answerable) {
    if (const Handler named = NamedBuiltinCallFor(builtin))
        return named;
    const SideEffect effect = builtin.request.effect;
    if (effect == SideEffect::None)
        return CallAnyBuiltin;
    // The effect's value is the number of its bit: for an effect of value 3, an answerable of 8
    // gives 8 >> 3 & 1 = 1, so true is passed.
    return RequestingBuiltinCallFor((answerable >> static_cast<unsigned>(effect) & 1) != 0);
}

bool IsAnsweredWithoutArguments(const Builtin& builtin, std::uint64_t answerable) {
    // A named builtin or one without an effect has another handler, so the comparison fails and
    // its request is not looked at.
    return QuickHandlerFor(builtin, answerable) == RequestingBuiltinCallFor(true) && builtin.request.Fits({});
}

} // namespace qeld
