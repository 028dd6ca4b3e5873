// Quick handlers for calls and returns.
#include "script/builtins/builtin_functions.h"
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

// LoadGlobal and PrepareCall of a builtin that the call site expects: what PrepareGlobalCall does.
QELD_HANDLER_CONVENTION void PrepareGlobalBuiltinCall(QELD_HANDLER_PARAMETERS) {
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    if (!callee.AsBuiltin()) [[unlikely]]
        QELD_TAIL_CALL(PrepareGlobalCall, ip);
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

// The length that `len` gives of a string, a dict or a set; NO_LENGTH for any other value.
constexpr std::ptrdiff_t NO_LENGTH = -1;

[[gnu::always_inline]] inline std::ptrdiff_t LengthOfOthers(const Value& value) {
    if (const auto* string = value.As<PyString>())
        return std::ssize(string->str);
    if (const KeyTable* table = AsKeyTable(value))
        return table->Count();
    return NO_LENGTH;
}

// The same, and of a list or a tuple.
[[gnu::always_inline]] inline std::ptrdiff_t LengthOf(const Value& value) {
    return HasArray(value) ? std::ssize(ArrayOf(value)) : LengthOfOthers(value);
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallLenOfOthers(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const std::ptrdiff_t length = arguments.size() == 1 ? LengthOfOthers(arguments[0]) : NO_LENGTH;
    if (length == NO_LENGTH)
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    step.released.StoreNumber(registers[ip->a], static_cast<double>(length));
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

// `add` and `remove` with a number, and with the other keys that cannot fail to hash.
template <bool Adds>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallSetMethodWithKey(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const std::optional<QuickKey> key = AsQuickKey(arguments[1]);
    if (!key)
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    PySet& set = arguments[0].Get<PySet>();
    if constexpr (Adds) {
        PrepareSlowWork(step, ip, opCount);
        step.machine.heap.NoteStore(set, arguments[1]);
        set.Add(arguments[1], key->hash);
    } else {
        const int place = set.Find(arguments[1], key->hash);
        QELD_REQUIRE(place != KeyTable::NO_PLACE);
        set.RemoveAt(place);
    }
    step.released.Store(registers[ip->a], Value::None());
    opCount += (key->weight - 1) * step.operationOps; // and one more as the builtin finishes
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

template <bool Adds>
QELD_HANDLER_CONVENTION void CallSetMethod(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    if (arguments.size() != 2 || !arguments[0].Is<PySet>())
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    if (!arguments[1].IsDouble())
        QELD_TAIL_CALL(CallSetMethodWithKey<Adds>, ip);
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

// Whether the call may lay the callee's frame over its arguments, with the charge that it makes.
[[gnu::always_inline]] inline bool CanEnterPlainly(const Step& step, const CodeBlock& code,
                                                   const Value* arguments, int argumentCount,
                                                   double charged) {
    const CallStack& stack = step.stack;
    return !code.usesScope & (code.parameterCount == argumentCount) && charged <= step.targetOpCount &&
           stack.callCount < CallStack::MAX_CALLS && step.roundsLeft > 1 &&
           code.registerCount <= std::to_address(stack.registers.end()) - arguments &&
           step.frame + 1 != std::to_address(stack.frames.end());
}

// The charge of a call whose slots say whether its callee was named by a name that is bound unconditionally.
[[gnu::always_inline]] inline double ChargeOfCall(const Value* slots, double opCount) {
    return slots[CALLEE_IS_STATIC].IsSame(Value::Bool(true)) ? opCount : opCount + 1;
}

// Lays the frame of the function over the arguments of the call, which lie from `arguments` on, and counts
// the call as a round of the turn.
[[gnu::always_inline]] inline void EnterPlainly(Step& step, Instruction* call, const PyFunction& function,
                                                Value* arguments) {
    CallStack& stack = step.stack;
    const CodeBlock* code = function.code;
    --step.roundsLeft;
    ++stack.callCount;
    ++stack.frameCount;
    Frame& frame = *++step.frame;
    frame.code = code;
    frame.caller = call;
    frame.base = static_cast<std::uint32_t>(arguments - stack.registers.data());
    frame.depthBase = 0;
    frame.scope = &function.ParentScope();
    frame.globals = &ScopeAbove(*frame.scope, code->enclosingFunctions);
    for (int local = code->parameterCount; local < code->localCount; ++local)
        step.released.StoreUnassigned(arguments[local]);
}

// A function that keeps its locals in registers, called with all its arguments and room to spare. The
// arguments already lie where its first registers go, so the call only lays a frame over them. Unless the
// callee is known to be a function of the program, a callee of another kind takes the general way. Calls
// with few arguments have handlers of their own, for which the count is a constant.
constexpr int ANY_COUNT = -1;
constexpr int MAX_COUNTED_ARGUMENTS = 5;

template <bool IsKnown, int Count>
QELD_HANDLER_CONVENTION void CallPlainFunction(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    if (!IsKnown && !IsScriptFunction(slots[CALLEE])) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    const int count = Count == ANY_COUNT ? ip->c : Count;
    Value* arguments = slots + FIRST_ARGUMENT;
    QELD_REQUIRE(!IsFirstHigherOrderCall(step, {arguments, static_cast<std::size_t>(count)}));
    const PyFunction& function = slots[CALLEE].Get<PyFunction>();
    const double charged = ChargeOfCall(slots, opCount);
    QELD_REQUIRE(slots[RECEIVER].IsUnassigned() &&
                 CanEnterPlainly(step, *function.code, arguments, count, charged));

    EnterPlainly(step, ip, function, arguments);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(function.code->start);
}

// Whether `items.append(element)`, with the element in a local or a constant, may skip the call slots:
// the list has room and the call has nothing to report.
[[gnu::always_inline]] inline bool CanAppendAtOnce(const Step& step, const Value& receiver,
                                                   const Value& element) {
    const auto* list = receiver.As<PyList>();
    return list && list->list.size() < std::min(SIZE_LIMIT, list->list.capacity()) &&
           (!element.IsObject() || list->IsTracked()) &&
           (!element.IsFunction() || step.machine.HasSeenHigherOrderCall());
}

// What the method call of METHOD_CALL, the move of the element and CallAppend do, without the slots that
// only they would read.
QELD_HANDLER_CONVENTION void AppendAtOnce(QELD_HANDLER_PARAMETERS) {
    constexpr int MOVE_AT = static_cast<int>(METHOD_CALL.size());
    Instruction* call = ip + MOVE_AT + 1;
    step.stack.isExpressionStatic = step.frame->globals->IsStatic(ip[1].b);
    const Value& element = OperandOf(ip + MOVE_AT, registers, ip[MOVE_AT].b);
    OperandOf(ip, registers, ip->b).Get<PyList>().list.push_back(element);
    step.released.Store(registers[call->a], Value::None());
    QELD_TAIL_CALL(FinishBuiltin, call);
}

// Where the callee of a call comes from: an operand of its preparation, a global loaded just before it, or
// a builtin method of a receiver (METHOD_CALL).
enum class CalleeFrom { Operand, Global, Method };

// Whether any of the instructions after the first, up to the last, is armed.
bool IsAnyArmed(const Instruction* first, const Instruction* last, Lane lane) {
    bool isArmed = false;
    for (const Instruction* next = first + 1; next <= last; ++next)
        isArmed |= next->handlers[lane] == TraceAndRun;
    return isArmed;
}

// Runs the moves that follow the preparation: each writes an argument slot.
template <int ArgumentCount>
[[gnu::always_inline]] inline void MoveArguments(Step& step, const Instruction* prepare, Value* registers) {
    Value* arguments = registers + prepare->a + FIRST_ARGUMENT;
    for (int index = 0; index < ArgumentCount; ++index)
        step.released.Store(arguments[index],
                            OperandOf(prepare + 1 + index, registers, prepare[1 + index].b));
}

template <int ArgumentCount>
bool PassesFunction(const Instruction* prepare, const Value* registers) {
    bool passes = false;
    for (int index = 1; index <= ArgumentCount; ++index)
        passes |= OperandOf(prepare + index, registers, prepare[index].b).IsFunction();
    return passes;
}

// The preparation of a call, the moves of its arguments into place and the call itself, run as one while
// none of them is armed: it does what their handlers would do one after the other. A builtin goes on with
// its own handler at the call; anything but a builtin or a plain function of the program takes the
// instructions one by one.
template <CalleeFrom From, int ArgumentCount>
QELD_HANDLER_CONVENTION void CallWithMovedArguments(QELD_HANDLER_PARAMETERS) {
    constexpr Handler PREPARE_ALONE = From == CalleeFrom::Global   ? PrepareGlobalCall
                                      : From == CalleeFrom::Method ? PrepareMethodCall
                                                                   : PrepareUnboundCall;
    constexpr int PREPARE_AT = From == CalleeFrom::Global   ? 1
                               : From == CalleeFrom::Method ? static_cast<int>(METHOD_CALL.size()) - 1
                                                            : 0;
    Instruction* prepare = ip + PREPARE_AT;
    Instruction* call = prepare + ArgumentCount + 1;
    Value* slots = registers + prepare->a;
    const Scope& globals = *step.frame->globals;
    // The preparation's own handler runs the instructions up to it at once, as this one does.
    if (IsAnyArmed(prepare, call, lane)) [[unlikely]]
        QELD_TAIL_CALL(PREPARE_ALONE, ip);

    if constexpr (From == CalleeFrom::Method) {
        const Value& receiver = OperandOf(ip, registers, ip->b);
        const int slot = ip[1].b;
        const Builtin* builtin = globals.At(slot).AsBuiltin();
        if (!builtin || receiver.Is<PyModule>() || receiver.Is<PyConstBag>() || opCount > step.targetOpCount)
            [[unlikely]]
            QELD_TAIL_CALL(PREPARE_ALONE, ip);
        if (ArgumentCount == 1 && step.machine.HandlerFor(*builtin) == CallAppend) {
            const Value& element = OperandOf(prepare + 1, registers, prepare[1].b);
            if (CanAppendAtOnce(step, receiver, element))
                QELD_TAIL_CALL(AppendAtOnce, ip);
        }
        step.stack.isExpressionStatic = globals.IsStatic(slot);
        step.released.Store(slots[RECEIVER], receiver);
        FillCallSlots(step, slots, globals.At(slot), step.stack.isExpressionStatic);
        MoveArguments<ArgumentCount>(step, prepare, registers);
        QELD_TAIL_CALL(step.machine.HandlerFor(*builtin), call);
    } else {
        const Value& callee =
            From == CalleeFrom::Global ? globals.At(ip->b) : OperandOf(ip, registers, ip->b);
        const bool isStatic = From == CalleeFrom::Global ? globals.IsStatic(ip->b)
                                                         : step.stack.isExpressionStatic && !ip->clearsMark;
        // A global is more often a builtin than a function passed as a value is.
        const auto* function = From == CalleeFrom::Operand ? callee.As<PyFunction>() : nullptr;
        if (const Builtin* builtin = function ? nullptr : callee.AsBuiltin()) {
            step.stack.isExpressionStatic = isStatic;
            // `len(items)` of a list, tuple, string, dict or set, as CallLen has it, without the slots.
            if (ArgumentCount == 1 && step.machine.HandlerFor(*builtin) == CallLen) {
                const std::ptrdiff_t length = LengthOf(OperandOf(prepare + 1, registers, prepare[1].b));
                if (length != NO_LENGTH) {
                    step.released.StoreNumber(registers[call->a], static_cast<double>(length));
                    QELD_TAIL_CALL(FinishBuiltin, call);
                }
            }
            FillCallSlots(step, slots, callee, isStatic);
            step.released.StoreUnassigned(slots[RECEIVER]);
            MoveArguments<ArgumentCount>(step, prepare, registers);
            QELD_TAIL_CALL(step.machine.HandlerFor(*builtin), call);
        }
        if (From != CalleeFrom::Operand)
            function = callee.As<PyFunction>();
        if (!function || !function->code || !function->MethodObject().IsUnassigned()) [[unlikely]]
            QELD_TAIL_CALL(PREPARE_ALONE, ip);
        Value* arguments = slots + FIRST_ARGUMENT;
        const double charged = isStatic ? opCount : opCount + 1;
        if (!CanEnterPlainly(step, *function->code, arguments, ArgumentCount, charged) ||
            (!step.machine.HasSeenHigherOrderCall() && PassesFunction<ArgumentCount>(prepare, registers)))
            [[unlikely]]
            QELD_TAIL_CALL(PREPARE_ALONE, ip);

        // Only the call itself would read whether the callee is static, and this one has already charged. A
        // callee in a local of the caller stays alive there until the call returns, as nothing else can
        // write the caller's registers meanwhile; any other is held by its slot.
        step.stack.isExpressionStatic = isStatic;
        const bool isHeldByLocal = From == CalleeFrom::Operand && ip->b >= 0 && ip->b < prepare->a;
        if (!isHeldByLocal && !slots[CALLEE].IsSame(callee))
            step.released.Store(slots[CALLEE], callee);
        step.released.StoreUnassigned(slots[RECEIVER]);
        MoveArguments<ArgumentCount>(step, prepare, registers);
        EnterPlainly(step, call, *function, arguments);
        registers = arguments;
        opCount = charged;
        QELD_GO_TO(function->code->start);
    }
}

// A call of a function that a local of the caller holds, such as one passed as an argument, whose
// arguments are moves of locals or constants: what CallWithMovedArguments does for such a callee when it is
// a plain function of the program. Anything else takes the general way.
template <int ArgumentCount>
QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Operand, ArgumentCount>;
    Instruction* call = ip + ArgumentCount + 1;
    const auto* function = registers[ip->b].As<PyFunction>();
    if (IsAnyArmed(ip, call, lane) || !function || !function->code ||
        !function->MethodObject().IsUnassigned()) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    Value* arguments = registers + ip->a + FIRST_ARGUMENT;
    const bool isStatic = step.stack.isExpressionStatic && !ip->clearsMark;
    const double charged = isStatic ? opCount : opCount + 1;
    if (!CanEnterPlainly(step, *function->code, arguments, ArgumentCount, charged) ||
        (!step.machine.HasSeenHigherOrderCall() && PassesFunction<ArgumentCount>(ip, registers))) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);

    // The callee stays alive in its local until the call returns, as nothing else can write the caller's
    // registers meanwhile.
    step.stack.isExpressionStatic = isStatic;
    step.released.StoreUnassigned(arguments[RECEIVER - FIRST_ARGUMENT]);
    MoveArguments<ArgumentCount>(step, ip, registers);
    EnterPlainly(step, call, *function, arguments);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(function->code->start);
}

// `items.append(element)` with the element in a local or a constant, where the global that the method call
// names is the builtin `append` when the program starts: the checks of CallWithMovedArguments that its usual
// case needs, before the work of AppendAtOnce. Anything else takes the general way.
QELD_HANDLER_CONVENTION void AppendMovedElement(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Method, 1>;
    constexpr int MOVE_AT = static_cast<int>(METHOD_CALL.size());
    if (IsAnyArmed(ip + MOVE_AT - 1, ip + MOVE_AT + 1, lane)) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    const Builtin* builtin = step.frame->globals->At(ip[1].b).AsBuiltin();
    if (!builtin || step.machine.HandlerFor(*builtin) != CallAppend || opCount > step.targetOpCount ||
        !CanAppendAtOnce(step, OperandOf(ip, registers, ip->b),
                         OperandOf(ip + MOVE_AT, registers, ip[MOVE_AT].b))) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    QELD_TAIL_CALL(AppendAtOnce, ip);
}

// `len(items)` with the argument in a local or a constant, where the global is the builtin `len` when the
// program starts: for a list, tuple, string, dict or set, what CallWithMovedArguments does, with only the
// checks that it needs. Anything else takes the general way.
QELD_HANDLER_CONVENTION void LenOfMovedArgument(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Global, 1>;
    const Instruction* prepare = ip + 1;
    Instruction* call = ip + 3;
    if (IsAnyArmed(prepare, call, lane)) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    const Scope& globals = *step.frame->globals;
    const Builtin* builtin = globals.At(ip->b).AsBuiltin();
    const Value& argument = OperandOf(prepare + 1, registers, prepare[1].b);
    if (!builtin || step.machine.HandlerFor(*builtin) != CallLen) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    const std::ptrdiff_t length = LengthOf(argument);
    if (length == NO_LENGTH) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    step.stack.isExpressionStatic = globals.IsStatic(ip->b);
    step.released.StoreNumber(registers[call->a], static_cast<double>(length));
    QELD_TAIL_CALL(FinishBuiltin, call);
}

// Whether the global slot holds that builtin when the program starts.
bool IsBuiltinSlot(int slot, std::string_view name) {
    const std::span<const Builtin> builtins = BuiltinFunctions::All();
    return slot >= 0 && slot < std::ssize(builtins) && builtins[slot].functionName == name;
}

template <std::size_t... Counts>
constexpr std::array<Handler, sizeof...(Counts)> PlainCalls(std::index_sequence<Counts...>) {
    return {CallPlainFunction<false, static_cast<int>(Counts)>...};
}

// For a call site whose callee has turned out to be a function of the program.
Handler PlainCallFor(int argumentCount) {
    static constexpr auto COUNTED = PlainCalls(std::make_index_sequence<MAX_COUNTED_ARGUMENTS + 1>());
    return argumentCount <= MAX_COUNTED_ARGUMENTS ? COUNTED[argumentCount]
                                                  : CallPlainFunction<false, ANY_COUNT>;
}

QELD_HANDLER_CONVENTION void CallByKind(QELD_HANDLER_PARAMETERS) {
    const Value& callee = registers[ip->b + CALLEE];
    if (const Builtin* builtin = callee.AsBuiltin())
        QELD_TAIL_CALL(step.machine.HandlerFor(*builtin), ip);
    // The instruction is disarmed while this runs, and arming it again replaces this handler too.
    if (IsScriptFunction(callee) && ip->handlers[lane] == CallByKind)
        ip->handlers[lane] = PlainCallFor(ip->c);
    QELD_TAIL_CALL((CallPlainFunction<true, ANY_COUNT>), ip);
}

// Whether the callee in the slots of a call of one argument is the builtin that the handler serves.
[[gnu::always_inline]] inline bool CallsBuiltinOfOne(const Step& step, const Value* slots, Handler handler) {
    const Builtin* builtin = slots[CALLEE].AsBuiltin();
    return builtin && step.machine.HandlerFor(*builtin) == handler && slots[RECEIVER].IsUnassigned();
}

// The call of `len(...)` at a site whose callee is the global `len` when the program starts: what CallByKind,
// CallLen and FinishBuiltin do, in one handler. The callee is looked at as the call runs, so that a `len`
// bound to anything else, like an argument that `len` does not measure at once, takes the general way.
QELD_HANDLER_CONVENTION void CallLenAtSite(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    if (!CallsBuiltinOfOne(step, slots, CallLen)) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    const std::ptrdiff_t length = LengthOf(slots[FIRST_ARGUMENT]);
    if (length == NO_LENGTH) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    step.released.StoreNumber(registers[ip->a], static_cast<double>(length));
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// The same for `abs(...)` of a number.
QELD_HANDLER_CONVENTION void CallAbsAtSite(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    if (!CallsBuiltinOfOne(step, slots, CallAbs) || !slots[FIRST_ARGUMENT].IsDouble()) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    step.released.StoreNumber(registers[ip->a], std::abs(slots[FIRST_ARGUMENT].AsDouble()));
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

// Which of the two the operand is, is known when the handler is chosen.
template <bool ReturnsConstant>
QELD_HANDLER_CONVENTION void ReturnToCaller(QELD_HANDLER_PARAMETERS) {
    Frame* frame = step.frame;
    Instruction* call = frame->caller;
    QELD_REQUIRE(call && opCount <= step.targetOpCount);
    LeaveNodeAndMark(step, ip);
    const Value& result = (ReturnsConstant ? ip->constants : registers)[ip->b];
    CallStack& stack = step.stack;
    --stack.frameCount;
    --stack.callCount;
    step.frame = frame - 1;
    registers -= frame->base - frame[-1].base;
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

// The most arguments that a call of CallWithMovedArguments passes.
constexpr int MAX_MOVED_ARGUMENTS = 3;

template <CalleeFrom From, std::size_t... Counts>
constexpr std::array<Handler, sizeof...(Counts)> CallsWithMovedArguments(std::index_sequence<Counts...>) {
    return {CallWithMovedArguments<From, static_cast<int>(Counts)>...};
}

// How many moves of locals or constants into its argument slots follow the preparation of a call before the
// call itself; NO_COUNT when anything else does.
constexpr int NO_COUNT = -1;

int MovedArgumentCount(const CodeBlock& code, const Instruction& prepare) {
    const auto rest = std::span(&prepare, std::to_address(code.instructions.end()));
    for (int count = 0; count <= MAX_MOVED_ARGUMENTS && count + 1 < std::ssize(rest); ++count) {
        const Instruction& next = rest[count + 1];
        if (next.op == Op::Call)
            return next.b == prepare.a && next.c == count ? count : NO_COUNT;
        if (next.op != Op::Move || next.a != prepare.a + FIRST_ARGUMENT + count || next.pauses ||
            next.b >= prepare.a)
            return NO_COUNT;
    }
    return NO_COUNT;
}

// For the preparation of a call that only moves of locals or constants into its argument slots follow
// before the call itself; null for any other.
template <CalleeFrom From>
Handler CallWithMovedArgumentsFor(const CodeBlock& code, const Instruction& prepare) {
    static constexpr auto HANDLERS =
        CallsWithMovedArguments<From>(std::make_index_sequence<MAX_MOVED_ARGUMENTS + 1>());
    const int count = MovedArgumentCount(code, prepare);
    return count == NO_COUNT ? nullptr : HANDLERS[count];
}

template <std::size_t... Counts>
constexpr std::array<Handler, sizeof...(Counts)>
LocalCallsWithMovedArguments(std::index_sequence<Counts...>) {
    return {CallLocalWithMovedArguments<static_cast<int>(Counts)>...};
}

// For the preparation of a call of the value in a local of the caller that CallWithMovedArgumentsFor has a
// handler for; null for any other.
Handler CallLocalWithMovedArgumentsFor(const CodeBlock& code, const Instruction& prepare) {
    static constexpr auto HANDLERS =
        LocalCallsWithMovedArguments(std::make_index_sequence<MAX_MOVED_ARGUMENTS + 1>());
    const int count = MovedArgumentCount(code, prepare);
    return count == NO_COUNT || prepare.b < 0 || prepare.b >= prepare.a ? nullptr : HANDLERS[count];
}

// The builtin of one argument whose name the global that the call's own preparation loads holds when the
// program starts; empty for any other call. The preparation is the nearest before the call that fills its
// slots: the calls within its arguments fill slots above them.
std::string_view BuiltinOfOneCalledBy(const CodeBlock& code, const Instruction& call) {
    if (call.c != 1)
        return {};
    const Instruction* first = code.instructions.data();
    for (const Instruction* in = &call - 1; in > first; --in) {
        if (in->op != Op::PrepareCall || in->a != call.b)
            continue;
        const Instruction& load = in[-1];
        if (!BeginsCall(code, load, std::array{Op::LoadGlobal, Op::PrepareCall}))
            return {};
        const std::span<const Builtin> builtins = BuiltinFunctions::All();
        return load.b >= 0 && load.b < std::ssize(builtins) ? builtins[load.b].functionName
                                                            : std::string_view();
    }
    return {};
}

Handler CallHandlerFor(const CodeBlock& code, const Instruction& call) {
    const std::string_view builtin = BuiltinOfOneCalledBy(code, call);
    if (builtin == "len")
        return CallLenAtSite;
    if (builtin == "abs")
        return CallAbsAtSite;
    return CallByKind;
}

} // namespace

Handler QuickHandlerFor(const Builtin& builtin) {
    constexpr std::pair<std::string_view, Handler> SPECIALISED[] = {{"len", CallLen},
                                                                    {"abs", CallAbs},
                                                                    {"min", CallMinOrMax<false>},
                                                                    {"max", CallMinOrMax<true>},
                                                                    {"append", CallAppend},
                                                                    {"add", CallSetMethod<true>},
                                                                    {"remove", CallSetMethod<false>},
                                                                    {"str", CallStr}};
    for (const auto& [name, handler] : SPECIALISED) {
        if (name == builtin.functionName)
            return handler;
    }
    return CallAnyBuiltin;
}

Handler QuickCallHandler(const CodeBlock& code, const Instruction& in) {
    if (BeginsCall(code, in, std::array{Op::LoadGlobal, Op::PrepareCall})) {
        const Handler whole = CallWithMovedArgumentsFor<CalleeFrom::Global>(code, (&in)[1]);
        if (whole == CallWithMovedArguments<CalleeFrom::Global, 1> && IsBuiltinSlot(in.b, "len"))
            return LenOfMovedArgument;
        if (!whole && (IsBuiltinSlot(in.b, "len") || IsBuiltinSlot(in.b, "abs")))
            return PrepareGlobalBuiltinCall;
        return whole ? whole : PrepareGlobalCall;
    }
    if (BeginsCall(code, in, METHOD_CALL)) {
        const Handler whole =
            CallWithMovedArgumentsFor<CalleeFrom::Method>(code, (&in)[METHOD_CALL.size() - 1]);
        if (whole == CallWithMovedArguments<CalleeFrom::Method, 1> && IsBuiltinSlot((&in)[1].b, "append"))
            return AppendMovedElement;
        return whole ? whole : PrepareMethodCall;
    }
    switch (in.op) {
    case Op::PrepareCall: {
        if (const Handler local = CallLocalWithMovedArgumentsFor(code, in))
            return local;
        const Handler whole = CallWithMovedArgumentsFor<CalleeFrom::Operand>(code, in);
        return whole ? whole : PrepareUnboundCall;
    }
    case Op::Call: return CallHandlerFor(code, in);
    case Op::Return: return in.b < 0 ? ReturnToCaller<true> : ReturnToCaller<false>;
    default: return nullptr;
    }
}

} // namespace qeld
