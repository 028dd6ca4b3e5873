#include "script/machine/quick_handlers.h"

#include "script/machine/handler_parts.h"
#include "script/machine/instructions.h"
#include "script/machine/names.h"
#include "script/values/sequences.h"

#include <algorithm>

namespace qeld {
namespace {

void Nop(QELD_HANDLER_PARAMETERS) { QELD_PAUSE_OR_GO_TO(ip + 1); }

void Charge(QELD_HANDLER_PARAMETERS) {
    LeaveNodeAndMark(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void Move(QELD_HANDLER_PARAMETERS) {
    registers[ip->a] = OperandOf(ip, registers, ip->b);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void CheckLocal(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(!OperandOf(ip, registers, ip->b).IsUnassigned());
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

template <bool IsGlobal> Scope& ScopeOf(const Step& step, const Instruction* ip) {
    return IsGlobal ? *step.frame->globals : ScopeAbove(*step.frame->scope, ip->c);
}

template <bool IsGlobal> void Load(QELD_HANDLER_PARAMETERS) {
    const Scope& scope = ScopeOf<IsGlobal>(step, ip);
    const Value& value = scope.At(ip->b);
    QELD_REQUIRE(!value.IsUnassigned());
    step.stack.isExpressionStatic = scope.IsStatic(ip->b);
    registers[ip->a] = value;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

template <bool IsGlobal> void Store(QELD_HANDLER_PARAMETERS) {
    ScopeOf<IsGlobal>(step, ip).Set(ip->b, OperandOf(ip, registers, ip->a), false);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void Jump(QELD_HANDLER_PARAMETERS) { QELD_PAUSE_OR_GO_TO(ip + ip->c); }

bool HasPlainTruth(const Value& value) { return value.IsBool() || value.IsDouble() || value.IsNone(); }

bool PlainTruth(const Value& value) {
    return value.IsSame(Value::Bool(true)) || (value.IsDouble() && value.AsDouble() != 0);
}

template <bool DecidingTruth> void ShortCircuit(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(HasPlainTruth(registers[ip->a]));
    if (PlainTruth(registers[ip->a]) != DecidingTruth)
        QELD_GO_TO(ip + 1);
    LeaveNodeAndMark(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

void If(QELD_HANDLER_PARAMETERS) {
    const Value& condition = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(HasPlainTruth(condition));
    opCount += step.operationOps;
    if (PlainTruth(condition)) {
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

void Repeat(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(--step.roundsLeft > 0);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void While(QELD_HANDLER_PARAMETERS) {
    const Value& condition = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(HasPlainTruth(condition));
    if (PlainTruth(condition))
        QELD_GO_TO(ip + ip->c);
    QELD_GO_TO(ip + 1);
}

void ForNext(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(--step.roundsLeft > 0);
    Value* slots = registers + ip->b;
    double position = slots[CURSOR_POSITION].AsDouble();
    if (const auto* range = slots[ITERABLE].As<PyRange>()) {
        position += range->step;
        if (!range->IsBeforeEnd(position))
            QELD_GO_TO(ip + 1);
        registers[ip->a].SetNumber(position);
    } else {
        QELD_REQUIRE(HasArray(slots[ITERABLE]));
        const std::span<const Value> elements = ArrayOf(slots[ITERABLE]);
        const auto index = static_cast<std::int64_t>(++position);
        if (index >= std::ssize(elements))
            QELD_GO_TO(ip + 1);
        registers[ip->a] = elements[index];
    }
    slots[CURSOR_POSITION].SetNumber(position);
    step.NoteNode(*ip);
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

Handler QuickFlowHandler(const Instruction& in) {
    const bool bindsPlainly = in.staticness == Staticness::No;
    switch (in.op) {
    case Op::Nop: return Nop;
    case Op::Charge: return Charge;
    case Op::Move: return Move;
    case Op::CheckAssigned: return CheckLocal;
    case Op::LoadGlobal: return Load<true>;
    case Op::LoadScoped: return Load<false>;
    case Op::StoreGlobal: return bindsPlainly ? Store<true> : RunPlainly;
    case Op::StoreScoped: return bindsPlainly ? Store<false> : RunPlainly;
    case Op::Jump: return Jump;
    case Op::ShortCircuit: return in.oper == Operator::Or ? ShortCircuit<true> : ShortCircuit<false>;
    case Op::If: return If;
    case Op::Repeat: return Repeat;
    case Op::While: return While;
    case Op::ForNext: return ForNext;
    default: return RunPlainly;
    }
}

} // namespace

void TraceAndRun(QELD_HANDLER_PARAMETERS) {
    step.executing = ip;
    step.state.OpCount = opCount;
    step.machine.tracer.Trace(step, *ip, lane);
    QELD_TAIL_CALL(RunPlainly, ip);
}

void RunPlainly(QELD_HANDLER_PARAMETERS) {
    step.state.OpCount = opCount;
    Perform(step, *ip);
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
    if (const Handler handler = QuickValueHandler(code, instruction))
        return handler;
    return QuickFlowHandler(instruction);
}

} // namespace qeld
