// Quick handlers for calls and returns.
#include "script/machine/calls.h"
#include "script/machine/handler_parts.h"
#include "script/machine/names.h"
#include "script/values/py_const_bag.h"

#include <algorithm>

namespace qeld {
namespace {

bool IsUnboundFunction(const Value& value) {
    const auto* function = value.As<PyFunction>();
    return function ? function->MethodObject().IsUnassigned() : value.IsFunction();
}

[[gnu::always_inline]] inline void FillCallSlots(Value* slots, const Value& callee, bool isStatic) {
    if (!slots[CALLEE].IsSame(callee))
        slots[CALLEE] = callee;
    slots[CALLEE_IS_STATIC].SetBool(isStatic);
}

void PrepareUnboundCall(QELD_HANDLER_PARAMETERS) {
    const Value& callee = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(IsUnboundFunction(callee));
    step.stack.isExpressionStatic &= !ip->clearsMark;
    FillCallSlots(registers + ip->a, callee, step.stack.isExpressionStatic);
    registers[ip->a + RECEIVER].SetUnassigned();
    QELD_GO_TO(ip + 1);
}

// LoadGlobal and PrepareCall.
void PrepareGlobalCall(QELD_HANDLER_PARAMETERS) {
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    QELD_REQUIRE(IsUnboundFunction(callee));
    step.stack.isExpressionStatic = globals.IsStatic(ip->b);
    FillCallSlots(registers + ip->a, callee, step.stack.isExpressionStatic);
    registers[ip->a + RECEIVER].SetUnassigned();
    QELD_GO_TO(ip + 2);
}

// `items.append(`, without making the bound function.
constexpr std::array METHOD_CALL{Op::Member, Op::LoadGlobal, Op::Bind, Op::PrepareCall};

void PrepareMethodCall(QELD_HANDLER_PARAMETERS) {
    const Value& receiver = OperandOf(ip, registers, ip->b);
    const Scope& globals = *step.frame->globals;
    const int slot = ip[1].b;
    QELD_REQUIRE(globals.At(slot).AsBuiltin() && !receiver.Is<PyModule>() && !receiver.Is<PyConstBag>() &&
                 opCount <= step.targetOpCount);
    step.stack.isExpressionStatic = globals.IsStatic(slot);
    registers[ip->a + RECEIVER] = receiver;
    FillCallSlots(registers + ip->a, globals.At(slot), step.stack.isExpressionStatic);
    QELD_GO_TO(ip + METHOD_CALL.size());
}

void CallResearchedBuiltin(QELD_HANDLER_PARAMETERS) {
    const Builtin* builtin = registers[ip->b + CALLEE].AsBuiltin();
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    QELD_REQUIRE(builtin && step.machine.IsResearched(*builtin) && std::ranges::none_of(arguments, &Value::IsFunction) &&
                 step.machine.interruptions.load(std::memory_order_relaxed) == 0);
    Suspend(step, ip, ip + 1, opCount);
    LeaveNodeAndMark(step, ip);
    CallBuiltin(step, *builtin, arguments);
    opCount = step.state.OpCount;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// A function that keeps its locals in registers, called with all its arguments and room to spare.
void CallPlainFunction(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    const auto* function = slots[CALLEE].As<PyFunction>();
    if (!function)
        QELD_TAIL_CALL(CallResearchedBuiltin, ip);

    CallStack& stack = step.stack;
    const CodeBlock* code = function->code;
    Value* arguments = slots + FIRST_ARGUMENT;
    const double charged = slots[CALLEE_IS_STATIC].IsSame(Value::Bool(true)) ? opCount : opCount + 1;
    QELD_REQUIRE(slots[RECEIVER].IsUnassigned() && !code->usesScope && code->parameterCount == ip->c &&
                 charged <= step.targetOpCount && stack.callCount < CallStack::MAX_CALLS && --step.roundsLeft > 0 &&
                 code->registerCount <= std::to_address(stack.registers.end()) - arguments &&
                 stack.frames.size() < stack.frames.capacity());
    for (int i = 0; i < ip->c; ++i) {
        QELD_REQUIRE(!arguments[i].IsFunction());
    }

    ++stack.callCount;
    Scope& parent = function->ParentScope();
    const auto base = static_cast<std::uint32_t>(step.frame->base + ip->b + FIRST_ARGUMENT);
    step.frame = &stack.frames.emplace_back(Frame{.code = code, .caller = ip, .base = base, .scope = &parent,
                                                  .globals = &ScopeAbove(parent, code->enclosingFunctions)});
    for (int local = ip->c; local < code->localCount; ++local)
        arguments[local].SetUnassigned();
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(code->entries.front());
}

void ReturnToCaller(QELD_HANDLER_PARAMETERS) {
    Instruction* call = step.frame->caller;
    QELD_REQUIRE(call && opCount <= step.targetOpCount);
    LeaveNodeAndMark(step, ip);
    const Value& result = OperandOf(ip, registers, ip->b);
    step.stack.frames.pop_back();
    --step.stack.callCount;
    --step.frame;
    registers = step.Registers();
    registers[call->a] = result;
    QELD_GO_TO(call + 1);
}

// Whether the instruction begins that series, whose end prepares a call of its result.
bool BeginsCall(const CodeBlock& code, const Instruction& in, std::span<const Op> series) {
    const auto rest = std::span(&in, std::to_address(code.instructions.end()));
    if (rest.size() < series.size() || !std::ranges::equal(rest.first(series.size()), series, {}, &Instruction::op))
        return false;
    const Instruction& prepare = rest[series.size() - 1];
    return prepare.a == in.a && prepare.b == in.a && CanFuse(code, prepare);
}

} // namespace

Handler QuickCallHandler(const CodeBlock& code, const Instruction& in) {
    if (BeginsCall(code, in, std::array{Op::LoadGlobal, Op::PrepareCall}))
        return PrepareGlobalCall;
    if (BeginsCall(code, in, METHOD_CALL))
        return PrepareMethodCall;
    switch (in.op) {
    case Op::PrepareCall: return PrepareUnboundCall;
    case Op::Call: return CallPlainFunction;
    case Op::Return: return ReturnToCaller;
    default: return nullptr;
    }
}

} // namespace qeld
