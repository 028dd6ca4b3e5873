// Quick handlers for calls and returns.
#include "script/machine/calls.h"
#include "script/machine/handler_parts.h"
#include "script/machine/names.h"
#include "script/values/py_const_bag.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

// A call that passes a function is a first only once in a run.
bool IsFirstHigherOrderCall(const Step& step, std::span<const Value> arguments) {
    return !step.machine.HasSeenHigherOrderCall() && HasFunction(arguments);
}

bool IsUnboundFunction(const Value& value) {
    const auto* function = value.As<PyFunction>();
    return function ? function->MethodObject().IsUnassigned() : value.IsFunction();
}

[[gnu::always_inline]] inline void FillCallSlots(Step& step, Value* slots, const Value& callee,
                                                 bool isStatic) {
    if (!slots[CALLEE].IsSame(callee))
        step.released.Store(slots[CALLEE], callee);
    step.released.StoreBool(slots[CALLEE_IS_STATIC], isStatic);
}

QELD_HANDLER_CONVENTION void PrepareUnboundCall(QELD_HANDLER_PARAMETERS) {
    const Value& callee = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(IsUnboundFunction(callee));
    step.stack.isExpressionStatic &= !ip->clearsMark;
    FillCallSlots(step, registers + ip->a, callee, step.stack.isExpressionStatic);
    step.released.StoreUnassigned(registers[ip->a + RECEIVER]);
    QELD_GO_TO(ip + 1);
}

// LoadGlobal and PrepareCall.
QELD_HANDLER_CONVENTION void PrepareGlobalCall(QELD_HANDLER_PARAMETERS) {
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    QELD_REQUIRE(IsUnboundFunction(callee));
    step.stack.isExpressionStatic = globals.IsStatic(ip->b);
    FillCallSlots(step, registers + ip->a, callee, step.stack.isExpressionStatic);
    step.released.StoreUnassigned(registers[ip->a + RECEIVER]);
    QELD_GO_TO(ip + 2);
}

// `items.append(`, without making the bound function.
constexpr std::array METHOD_CALL{Op::Member, Op::LoadGlobal, Op::Bind, Op::PrepareCall};

QELD_HANDLER_CONVENTION void PrepareMethodCall(QELD_HANDLER_PARAMETERS) {
    const Value& receiver = OperandOf(ip, registers, ip->b);
    const Scope& globals = *step.frame->globals;
    const int slot = ip[1].b;
    QELD_REQUIRE(globals.At(slot).AsBuiltin() && !receiver.Is<PyModule>() && !receiver.Is<PyConstBag>() &&
                 opCount <= step.targetOpCount);
    step.stack.isExpressionStatic = globals.IsStatic(slot);
    step.released.Store(registers[ip->a + RECEIVER], receiver);
    FillCallSlots(step, registers + ip->a, globals.At(slot), step.stack.isExpressionStatic);
    QELD_GO_TO(ip + METHOD_CALL.size());
}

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

QELD_HANDLER_CONVENTION void FinishBuiltin(QELD_HANDLER_PARAMETERS) {
    LeaveNodeAndMark(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallLenOfOthers(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const KeyTable* table = arguments.size() == 1 ? AsKeyTable(arguments[0]) : nullptr;
    const auto* string = arguments.size() == 1 ? arguments[0].As<PyString>() : nullptr;
    if (!table && !string)
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    step.released.StoreNumber(registers[ip->a],
                              static_cast<double>(table ? table->Count() : string->str.size()));
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

QELD_HANDLER_CONVENTION void CallLen(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    if (arguments.size() != 1 || !HasArray(arguments[0]))
        QELD_TAIL_CALL(CallLenOfOthers, ip);
    step.released.StoreNumber(registers[ip->a], static_cast<double>(std::ssize(ArrayOf(arguments[0]))));
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

QELD_HANDLER_CONVENTION void CallAbs(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    QELD_REQUIRE(arguments.size() == 1 && arguments[0].IsDouble());
    step.released.StoreNumber(registers[ip->a], std::abs(arguments[0].AsDouble()));
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// `min(a, b)` compares the first with itself too.
template <bool IsMax>
QELD_HANDLER_CONVENTION void CallMinOrMax(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    if (arguments.size() != 2 || !arguments[0].IsDouble() || !arguments[1].IsDouble())
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    const double first = arguments[0].AsDouble();
    const double second = arguments[1].AsDouble();
    step.released.StoreNumber(registers[ip->a], IsMax ? std::max(first, second) : std::min(first, second));
    opCount += step.operationOps;
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// `add` and `remove` with a number.
template <bool Adds>
QELD_HANDLER_CONVENTION void CallSetMethod(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    if (arguments.size() != 2 || !arguments[0].Is<PySet>() || !arguments[1].IsDouble())
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    PySet& set = arguments[0].Get<PySet>();
    if constexpr (Adds) {
        PrepareSlowWork(step, ip, opCount);
        set.Add(arguments[1]);
    } else {
        const int place = set.FindNumber(arguments[1].AsDouble());
        QELD_REQUIRE(place != KeyTable::NO_PLACE);
        set.RemoveAt(place);
    }
    step.released.Store(registers[ip->a], Value::None());
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// A full list grows as the builtin would have it grow.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void AppendToFullList(QELD_HANDLER_PARAMETERS) {
    constexpr std::size_t FIRST_CAPACITY = 4;
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    std::vector<Value>& list = arguments[0].Get<PyList>().list;
    PrepareSlowWork(step, ip, opCount);
    list.reserve(std::max(FIRST_CAPACITY, 2 * list.capacity()));
    list.push_back(arguments[1]);
    registers[ip->a] = Value::None();
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

QELD_HANDLER_CONVENTION void CallAppend(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    QELD_REQUIRE(arguments.size() == 2 && arguments[0].Is<PyList>() &&
                 !IsFirstHigherOrderCall(step, arguments));
    PyList& target = arguments[0].Get<PyList>();
    if (target.list.size() >= SIZE_LIMIT || (arguments[1].IsObject() && !target.IsTracked()))
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    if (target.list.size() == target.list.capacity())
        QELD_TAIL_CALL(AppendToFullList, ip);
    target.list.push_back(arguments[1]);
    step.released.Store(registers[ip->a], Value::None());
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// Whether the callee is a function of the program rather than a builtin, bound or not.
bool IsScriptFunction(const Value& callee) {
    const auto* function = callee.As<PyFunction>();
    return function && function->code;
}

QELD_HANDLER_CONVENTION void CallByKind(QELD_HANDLER_PARAMETERS);

// A function that keeps its locals in registers, called with all its arguments and room to spare. The
// arguments already lie where its first registers go, so the call only lays a frame over them. Unless the
// callee is known to be a function of the program, a callee of another kind takes the general way.
template <bool IsKnown>
QELD_HANDLER_CONVENTION void CallPlainFunction(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    if (!IsKnown && !IsScriptFunction(slots[CALLEE])) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    const PyFunction* function = &slots[CALLEE].Get<PyFunction>();

    CallStack& stack = step.stack;
    const CodeBlock* code = function->code;
    Value* arguments = slots + FIRST_ARGUMENT;
    const double charged = slots[CALLEE_IS_STATIC].IsSame(Value::Bool(true)) ? opCount : opCount + 1;
    QELD_REQUIRE(slots[RECEIVER].IsUnassigned() && !code->usesScope && code->parameterCount == ip->c &&
                 charged <= step.targetOpCount && stack.callCount < CallStack::MAX_CALLS &&
                 --step.roundsLeft > 0 &&
                 code->registerCount <= std::to_address(stack.registers.end()) - arguments &&
                 step.frame + 1 != std::to_address(stack.frames.end()));
    QELD_REQUIRE(!IsFirstHigherOrderCall(step, {arguments, static_cast<std::size_t>(ip->c)}));

    ++stack.callCount;
    ++stack.frameCount;
    Frame& frame = *++step.frame;
    frame.code = code;
    frame.caller = ip;
    frame.base = static_cast<std::uint32_t>(arguments - stack.registers.data());
    frame.depthBase = 0;
    frame.scope = &function->ParentScope();
    frame.globals = &ScopeAbove(*frame.scope, code->enclosingFunctions);
    for (int local = ip->c; local < code->localCount; ++local)
        step.released.StoreUnassigned(arguments[local]);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(code->start);
}

QELD_HANDLER_CONVENTION void CallByKind(QELD_HANDLER_PARAMETERS) {
    const Value& callee = registers[ip->b + CALLEE];
    if (const Builtin* builtin = callee.AsBuiltin())
        QELD_TAIL_CALL(step.machine.HandlerFor(*builtin), ip);
    // The instruction is disarmed while this runs, and arming it again replaces this handler too.
    if (IsScriptFunction(callee) && ip->handlers[lane] == CallByKind)
        ip->handlers[lane] = CallPlainFunction<false>;
    QELD_TAIL_CALL(CallPlainFunction<true>, ip);
}

QELD_HANDLER_CONVENTION void ReturnToCaller(QELD_HANDLER_PARAMETERS) {
    Instruction* call = step.frame->caller;
    QELD_REQUIRE(call && opCount <= step.targetOpCount);
    LeaveNodeAndMark(step, ip);
    const Value& result = OperandOf(ip, registers, ip->b);
    --step.stack.frameCount;
    --step.stack.callCount;
    --step.frame;
    registers = step.Registers();
    step.released.Store(registers[call->a], result);
    QELD_GO_TO(call + 1);
}

// Whether the instruction begins that series, whose end prepares a call of its result.
bool BeginsCall(const CodeBlock& code, const Instruction& in, std::span<const Op> series) {
    const auto rest = std::span(&in, std::to_address(code.instructions.end()));
    if (rest.size() < series.size() ||
        !std::ranges::equal(rest.first(series.size()), series, {}, &Instruction::op))
        return false;
    const Instruction& prepare = rest[series.size() - 1];
    return prepare.a == in.a && prepare.b == in.a && CanFuse(code, prepare);
}

} // namespace

Handler QuickHandlerFor(const Builtin& builtin) {
    constexpr std::pair<std::string_view, Handler> SPECIALISED[] = {{"len", CallLen},
                                                                    {"abs", CallAbs},
                                                                    {"min", CallMinOrMax<false>},
                                                                    {"max", CallMinOrMax<true>},
                                                                    {"append", CallAppend},
                                                                    {"add", CallSetMethod<true>},
                                                                    {"remove", CallSetMethod<false>}};
    for (const auto& [name, handler] : SPECIALISED) {
        if (name == builtin.functionName)
            return handler;
    }
    return CallAnyBuiltin;
}

Handler QuickCallHandler(const CodeBlock& code, const Instruction& in) {
    if (BeginsCall(code, in, std::array{Op::LoadGlobal, Op::PrepareCall}))
        return PrepareGlobalCall;
    if (BeginsCall(code, in, METHOD_CALL))
        return PrepareMethodCall;
    switch (in.op) {
    case Op::PrepareCall: return PrepareUnboundCall;
    case Op::Call: return CallByKind;
    case Op::Return: return ReturnToCaller;
    default: return nullptr;
    }
}

} // namespace qeld
