// The choice of a quick handler for each instruction, the handlers of an armed instruction and of the plain
// way, and the quick handlers of charges and of the moves, loads and stores of variables.
#include "script/machine/quick_handlers.h"

#include "script/machine/handler_parts.h"
#include "script/machine/instructions.h"
#include "script/machine/names.h"

#include <algorithm>

namespace qeld {
namespace {

QELD_HANDLER_CONVENTION void Nop(QELD_HANDLER_PARAMETERS) {
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

template <bool ClearsMark, bool HasNode>
QELD_HANDLER_CONVENTION void Charge(QELD_HANDLER_PARAMETERS) {
    LeaveKnownNodeAnd<ClearsMark, HasNode>(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

template <bool IsConstant, bool Pauses>
QELD_HANDLER_CONVENTION void Move(QELD_HANDLER_PARAMETERS) {
    step.released.Store(registers[ip->a], (IsConstant ? ip->constants : registers)[ip->b]);
    QELD_GO_ON_TO(Pauses, ip + 1);
}

// For a constant that is no object (a number, a truth, None), which needs no count of references.
template <bool Pauses>
QELD_HANDLER_CONVENTION void MoveUncounted(QELD_HANDLER_PARAMETERS) {
    step.released.StoreLoneUncounted(registers[ip->a], ip->constants[ip->b]);
    QELD_GO_ON_TO(Pauses, ip + 1);
}

Handler MoveHandler(const Instruction& in) {
    if (in.b >= 0)
        return in.pauses ? Move<false, true> : Move<false, false>;
    if (in.constants[in.b].IsObject())
        return in.pauses ? Move<true, true> : Move<true, false>;
    return in.pauses ? MoveUncounted<true> : MoveUncounted<false>;
}

QELD_HANDLER_CONVENTION void CheckLocal(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(!OperandOf(ip, registers, ip->b).IsUnassigned());
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

template <bool IsGlobal>
Scope& ScopeOf(const Step& step, const Instruction* ip) {
    return IsGlobal ? *step.frame->globals : ScopeAbove(*step.frame->scope, ip->c);
}

template <bool Pauses>
QELD_HANDLER_CONVENTION void LoadGlobal(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(LoadGlobalOf(step, ip, registers));
    QELD_GO_ON_TO(Pauses, ip + 1);
}

// A variable of the innermost scope, the usual one, is read without a walk.
template <bool Pauses, bool IsInnermost>
QELD_HANDLER_CONVENTION void LoadScoped(QELD_HANDLER_PARAMETERS) {
    const Scope& scope = IsInnermost ? *step.frame->scope : ScopeAbove(*step.frame->scope, ip->c);
    const Value& value = scope.At(ip->b);
    QELD_REQUIRE(!value.IsUnassigned());
    step.stack.isExpressionStatic = scope.IsStatic(ip->b);
    step.released.Store(registers[ip->a], value);
    QELD_GO_ON_TO(Pauses, ip + 1);
}

template <bool IsGlobal, bool Pauses>
QELD_HANDLER_CONVENTION void Store(QELD_HANDLER_PARAMETERS) {
    step.released.Store(ScopeOf<IsGlobal>(step, ip).Rebind(ip->b, ip->staticness == Staticness::Yes),
                        OperandOf(ip, registers, ip->a));
    QELD_GO_ON_TO(Pauses, ip + 1);
}

// A charge on its own, unless the test after it takes it in (ChargeAndTestFor).
Handler ChargeHandler(const CodeBlock& code, const Instruction& in) {
    if (const Handler tested = ChargeAndTestFor(code, in))
        return tested;
    return ForMarkAndNode(
        in, []<bool ClearsMark, bool HasNode>() -> Handler { return Charge<ClearsMark, HasNode>; });
}

// The handler of a nop, a charge, or a move, load or store of a variable; RunPlainly for any other.
Handler QuickVariableHandler(const CodeBlock& code, const Instruction& in) {
    const bool bindsPlainly = in.staticness != Staticness::AsMarked;
    switch (in.op) {
    case Op::Nop: return Nop;
    case Op::Charge: return ChargeHandler(code, in);
    case Op::Move: return MoveHandler(in);
    case Op::CheckAssigned: return CheckLocal;
    case Op::LoadGlobal: return in.pauses ? LoadGlobal<true> : LoadGlobal<false>;
    case Op::LoadScoped:
        if (in.c == 0)
            return in.pauses ? LoadScoped<true, true> : LoadScoped<false, true>;
        return in.pauses ? LoadScoped<true, false> : LoadScoped<false, false>;
    case Op::StoreGlobal:
        return !bindsPlainly ? RunPlainly : in.pauses ? Store<true, true> : Store<true, false>;
    case Op::StoreScoped:
        return !bindsPlainly ? RunPlainly : in.pauses ? Store<false, true> : Store<false, false>;
    default: return RunPlainly;
    }
}

} // namespace

QELD_HANDLER_CONVENTION void TraceAndRun(QELD_HANDLER_PARAMETERS) {
    step.executing = ip;
    step.state.OpCount = opCount;
    step.machine.tracer.Trace(step, *ip, lane);
    QELD_TAIL_CALL(RunPlainly, ip);
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void RunPlainly(QELD_HANDLER_PARAMETERS) {
    step.state.OpCount = opCount;
    step.SettleFrameCounts();
    Perform(step, *ip);
    if (step.stack.hasEnded)
        return;
    step.TakeUpFrames();
    if (step.isOver)
        return;
    registers = step.Registers();
    opCount = step.state.OpCount;
    QELD_GO_TO(step.stack.next);
}

bool CanFuse(const CodeBlock& code, const Instruction& next) {
    return std::ranges::count(code.EventsOf(next), TraceEvent::Kind::Enter, &TraceEvent::kind) == 0;
}

Handler QuickHandlerFor(const CodeBlock& code, const Instruction& instruction) {
    if (const Handler handler = QuickCallHandler(code, instruction))
        return handler;
    if (const Handler handler = QuickOperatorHandler(code, instruction))
        return handler;
    if (const Handler handler = QuickTableHandler(code, instruction))
        return handler;
    if (const Handler handler = QuickContainerHandler(code, instruction))
        return handler;
    if (const Handler handler = QuickFlowHandler(code, instruction))
        return handler;
    return QuickVariableHandler(code, instruction);
}

} // namespace qeld