// Quick handlers for calls: their preparation, the frame that they lay and the calls run as one.
#include "script/machine/names.h"
#include "script/machine/operations.h"
#include "script/machine/quick_call_parts.h"
#include "script/values/py_const_bag.h"

#include <bit>
#include <limits>

namespace qeld {
namespace {

bool IsUnboundFunction(const Value& value) {
    const auto* function = value.As<PyFunction>();
    return function ? function->MethodObject().IsUnassigned() : value.IsFunction();
}

// Whether a call of that many arguments may lay the frame of the function's code over them, as far as the
// function decides: never for a builtin or a bound function.
[[gnu::always_inline]] inline bool TakesPlainly(const PyFunction& function, int argumentCount) {
    return function.plainArgumentCount == argumentCount;
}

// The same of a callee of any kind. A value with the tag of a function always points at one.
[[gnu::always_inline]] inline bool TakesPlainly(const Value& callee, int argumentCount) {
    return callee.Is<PyFunction>() && TakesPlainly(callee.Get<PyFunction>(), argumentCount);
}

// Whether the callee is a function of the program rather than a builtin, bound or not.
bool IsScriptFunction(const Value& callee) {
    const auto* function = callee.As<PyFunction>();
    return function && function->code;
}

// The charge of a call of a function of the program, which the preparation leaves in CALLEE_IS_STATIC. Read
// from a table, it takes no test of whether the callee is static.
[[gnu::always_inline]] inline double ChargeOfCallee(bool isStatic) {
    static constexpr std::array<double, 2> CHARGES = {1.0, 0.0};
    return CHARGES[isStatic];
}

// Fills the call slots in the preparation of a call of any function. For an unbound function of the program,
// the slots say so with the charge of the call (ChargeOfCall). What the callee is must be known before the
// slots are written, which might hold the value that it is read from.
[[gnu::always_inline]] inline void FillCallSlotsOfCall(Step& step, Value* slots, const Value& callee,
                                                       bool isStatic, bool isProgramFunction) {
    if (!slots[CALLEE].IsSame(callee))
        step.released.Store(slots[CALLEE], callee);
    if (isProgramFunction)
        step.released.StoreNumber(slots[CALLEE_IS_STATIC], ChargeOfCallee(isStatic));
    else
        step.released.StoreBool(slots[CALLEE_IS_STATIC], isStatic);
}

// Whether the value is an unbound function of the program. A value with the tag of a function always points
// at one.
[[gnu::always_inline]] inline bool IsUnboundProgramFunction(const Value& value) {
    return value.Is<PyFunction>() && value.Get<PyFunction>().code &&
           value.Get<PyFunction>().MethodObject().IsUnassigned();
}

// Fills the call slots for such a callee, an object, with the charge of the call (ChargeOfCall).
[[gnu::always_inline]] inline void FillProgramFunctionSlots(Step& step, Value* slots, const Value& callee,
                                                            bool isStatic) {
    if (!slots[CALLEE].IsSame(callee))
        step.released.StoreObject(slots[CALLEE], callee);
    step.released.StoreNumber(slots[CALLEE_IS_STATIC], ChargeOfCallee(isStatic));
    step.released.StoreUnassigned(slots[RECEIVER]);
}

} // namespace

QELD_HANDLER_CONVENTION void PrepareUnboundCall(QELD_HANDLER_PARAMETERS) {
    const Value& callee = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(IsUnboundFunction(callee));
    const bool isProgramFunction = IsScriptFunction(callee);
    step.stack.isExpressionStatic &= !ip->clearsMark;
    FillCallSlotsOfCall(step, registers + ip->a, callee, step.stack.isExpressionStatic, isProgramFunction);
    step.released.StoreUnassigned(registers[ip->a + RECEIVER]);
    QELD_GO_TO(ip + 1);
}

// PrepareUnboundCall of a callee in a local, as a function passed as an argument is, whose value comes from a
// register and so is not static: for an unbound function of the program, without the look for a builtin and
// where the callee lies. A callee of any other kind takes the general way.
QELD_HANDLER_CONVENTION void PrepareLocalCall(QELD_HANDLER_PARAMETERS) {
    const Value& callee = registers[ip->b];
    if (!IsUnboundProgramFunction(callee)) [[unlikely]]
        QELD_TAIL_CALL(PrepareUnboundCall, ip);
    step.stack.isExpressionStatic = false;
    FillProgramFunctionSlots(step, registers + ip->a, callee, false);
    QELD_GO_TO(ip + 1);
}

namespace {

// PrepareGlobalCall at a site whose callee has turned out to be an unbound function of the program, which
// leaves out the look for a builtin. A callee of any other kind takes the general way.
QELD_HANDLER_CONVENTION void PrepareGlobalFunctionCall(QELD_HANDLER_PARAMETERS) {
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    if (!IsUnboundProgramFunction(callee)) [[unlikely]]
        QELD_TAIL_CALL(PrepareGlobalCall, ip);
    const bool isStatic = globals.IsStatic(ip->b);
    step.stack.isExpressionStatic = isStatic;
    FillProgramFunctionSlots(step, registers + ip->a, callee, isStatic);
    QELD_GO_TO(ip + 2);
}

} // namespace

// LoadGlobal and PrepareCall. A site that finds a function of the program goes on with a handler for one,
// until the instruction is armed again.
QELD_HANDLER_CONVENTION void PrepareGlobalCall(QELD_HANDLER_PARAMETERS) {
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    QELD_REQUIRE(IsUnboundFunction(callee));
    const bool isProgramFunction = IsScriptFunction(callee);
    if (isProgramFunction && ip->handlers[lane] == PrepareGlobalCall)
        ip->handlers[lane] = PrepareGlobalFunctionCall;
    step.stack.isExpressionStatic = globals.IsStatic(ip->b);
    FillCallSlotsOfCall(step, registers + ip->a, callee, step.stack.isExpressionStatic, isProgramFunction);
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
    FillBuiltinCallSlots(step, registers + ip->a, callee, step.stack.isExpressionStatic);
    step.released.StoreUnassigned(registers[ip->a + RECEIVER]);
    QELD_GO_TO(ip + 2);
}

QELD_HANDLER_CONVENTION void PrepareMethodCall(QELD_HANDLER_PARAMETERS) {
    const Value& receiver = OperandOf(ip, registers, ip->b);
    const Scope& globals = *step.frame->globals;
    const int slot = ip[1].b;
    QELD_REQUIRE(globals.At(slot).AsBuiltin() && !receiver.Is<PyModule>() && !receiver.Is<PyConstBag>() &&
                 opCount <= step.targetOpCount);
    step.stack.isExpressionStatic = globals.IsStatic(slot);
    step.released.Store(registers[ip->a + RECEIVER], receiver);
    FillBuiltinCallSlots(step, registers + ip->a, globals.At(slot), step.stack.isExpressionStatic);
    QELD_GO_TO(ip + METHOD_CALL.size());
}

namespace {

// Whether that many registers from `first` on end before `limit`. It is told by addresses, as a frame that
// does not fit would reach past the end of the registers.
[[gnu::always_inline]] inline bool FitsBelow(const Value* first, int count, const Value* limit) {
    return reinterpret_cast<std::uintptr_t>(first) + static_cast<std::uintptr_t>(count) * sizeof(Value) <=
           reinterpret_cast<std::uintptr_t>(limit);
}

// Whether the stack and the turn leave room for a frame of the code over the arguments, with the charge that
// the call makes.
[[gnu::always_inline]] inline bool HasRoomFor(const Step& step, const CodeBlock& code, const Value* arguments,
                                              double charged) {
    return charged <= step.targetOpCount && step.HasRoomForCall() && step.roundsLeft > 1 &&
           FitsBelow(arguments, code.registerCount, std::to_address(step.stack.registers.end()));
}

// Whether the call may lay the callee's frame over its arguments, with the charge that it makes.
[[gnu::always_inline]] inline bool CanEnterPlainly(const Step& step, const PyFunction& function,
                                                   const Value* arguments, int argumentCount,
                                                   double charged) {
    return TakesPlainly(function, argumentCount) && HasRoomFor(step, *function.code, arguments, charged);
}

// Lays the frame of the function over the arguments of the call, which lie from `arguments` on, and counts
// the call as a round of the turn. The call passes as many arguments as the function has parameters. Of the
// registers it writes only the locals that no argument fills, so a handler may lay the frame while what told
// it of the room is at hand, and move the arguments after. The scope is the function's parent, which a
// handler that has read it before its stores passes on, so that it is not read again.
[[gnu::always_inline]] inline void LayFrame(Step& step, Instruction* call, const PyFunction& function,
                                            Scope& parent, Value* arguments, int argumentCount) {
    const CodeBlock* code = function.code;
    --step.roundsLeft;
    Frame& frame = *++step.frame;
    frame.code = code;
    frame.caller = call;
    frame.base = static_cast<std::uint32_t>(arguments - step.stack.registers.data());
    frame.depthBase = 0;
    frame.scope = &parent;
    if (code->hasOnlyParameters) [[likely]] {
        frame.globals = frame.scope;
        return;
    }
    frame.globals = &ScopeAbove(*frame.scope, code->enclosingFunctions);
    for (int local = argumentCount; local < code->localCount; ++local)
        step.released.StoreUnassigned(arguments[local]);
}

// A function that keeps its locals in registers, called with all its arguments and room to spare. The
// arguments already lie where its first registers go, so the call only lays a frame over them. Unless the
// callee is known to be a function of the program, a callee of another kind takes the general way. Calls
// with few arguments have handlers of their own, for which the count is a constant.
constexpr int ANY_COUNT = -1;
constexpr int MAX_COUNTED_ARGUMENTS = 6;

template <bool IsKnown, int Count>
QELD_HANDLER_CONVENTION void CallPlainFunction(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    if (!IsKnown && !IsScriptFunction(slots[CALLEE])) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    const int count = Count == ANY_COUNT ? ip->c : Count;
    Value* arguments = slots + FIRST_ARGUMENT;
    QELD_REQUIRE(!IsFirstHigherOrderCall(step, {arguments, static_cast<std::size_t>(count)}));
    const PyFunction& function = slots[CALLEE].Get<PyFunction>();
    const double charged = opCount + ChargeOfCall(slots);
    QELD_REQUIRE(slots[RECEIVER].IsUnassigned() &&
                 CanEnterPlainly(step, function, arguments, count, charged));

    LayFrame(step, ip, function, function.ParentScope(), arguments, count);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(function.code->start);
}

// CallPlainFunction where the preparation has left the charge of the call in the slots: it has found the
// callee an unbound function of the program, which the callee held by the slots still is. A call whose
// arguments are all computed by operators (PassesNoFunction) need not look for a function among them.
template <int Count, bool PassesNoFunction>
QELD_HANDLER_CONVENTION void CallPreparedFunction(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    const Value& mark = slots[CALLEE_IS_STATIC];
    if (!mark.IsDouble()) [[unlikely]]
        QELD_TAIL_CALL((CallPlainFunction<false, Count>), ip);
    const int count = Count == ANY_COUNT ? ip->c : Count;
    Value* arguments = slots + FIRST_ARGUMENT;
    const PyFunction& function = slots[CALLEE].Get<PyFunction>();
    const double charged = opCount + mark.AsDouble();
    QELD_REQUIRE(
        (PassesNoFunction || !IsFirstHigherOrderCall(step, {arguments, static_cast<std::size_t>(count)})) &&
        CanEnterPlainly(step, function, arguments, count, charged));

    LayFrame(step, ip, function, function.ParentScope(), arguments, count);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(function.code->start);
}

// Puts an argument in its slot. The slot of a call made again often holds the object already, as a recursive
// call's that hands its callee the objects that it was handed does.
[[gnu::always_inline]] inline void StoreArgument(Step& step, Value& slot, const Value& argument) {
    step.released.StoreUnlessHeld(slot, argument);
}

// Runs the moves that follow the preparation: each writes an argument slot of the call, from `arguments` on.
// Where each move is known to read a register, none looks at the constants.
template <int ArgumentCount, bool FromRegisters = false>
[[gnu::always_inline]] inline void MoveArguments(Step& step, const Instruction* prepare,
                                                 const Value* registers, Value* arguments) {
    for (int index = 0; index < ArgumentCount; ++index) {
        const Instruction* move = prepare + 1 + index;
        StoreArgument(step, arguments[index],
                      FromRegisters ? registers[move->b] : OperandOf(move, registers, move->b));
    }
}

// Whether each of the moves that follow the preparation reads a register.
template <int ArgumentCount>
bool MovesFromRegisters(const Instruction* prepare) {
    bool fromRegisters = true;
    for (int index = 1; index <= ArgumentCount; ++index)
        fromRegisters &= prepare[index].b >= 0;
    return fromRegisters;
}

template <int ArgumentCount>
bool PassesFunction(const Instruction* prepare, const Value* registers) {
    bool passes = false;
    for (int index = 1; index <= ArgumentCount; ++index)
        passes |= OperandOf(prepare + index, registers, prepare[index].b).IsFunction();
    return passes;
}

} // namespace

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
        FillBuiltinCallSlots(step, slots, globals.At(slot), step.stack.isExpressionStatic);
        MoveArguments<ArgumentCount>(step, prepare, registers, slots + FIRST_ARGUMENT);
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
            FillBuiltinCallSlots(step, slots, callee, isStatic);
            step.released.StoreUnassigned(slots[RECEIVER]);
            MoveArguments<ArgumentCount>(step, prepare, registers, slots + FIRST_ARGUMENT);
            QELD_TAIL_CALL(step.machine.HandlerFor(*builtin), call);
        }
        if (From != CalleeFrom::Operand)
            function = callee.As<PyFunction>();
        if (!function) [[unlikely]]
            QELD_TAIL_CALL(PREPARE_ALONE, ip);
        Value* arguments = slots + FIRST_ARGUMENT;
        const double charged = isStatic ? opCount : opCount + 1;
        if (!CanEnterPlainly(step, *function, arguments, ArgumentCount, charged) ||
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
        MoveArguments<ArgumentCount>(step, prepare, registers, slots + FIRST_ARGUMENT);
        LayFrame(step, call, *function, function->ParentScope(), arguments, function->code->parameterCount);
        registers = arguments;
        opCount = charged;
        QELD_GO_TO(function->code->start);
    }
}

namespace {

// Puts an argument of a call in its slot, as the instruction after its preparation would: a move, or a
// calculation Oper of numbers with the operands Where, which counts as an operation. False for a calculation
// that meets any other value, which its handler leaves to others. Tells whether a move passes a function.
template <bool IsCalculated, Operator Oper, Operands Where, bool MovesFromRegisters>
[[gnu::always_inline]] inline bool ComputeArgument(Step& step, const Instruction* in, const Value* registers,
                                                   Value& argument, double& opCount, bool& passesFunction) {
    if constexpr (!IsCalculated) {
        const Value& moved = MovesFromRegisters ? registers[in->b] : OperandOf(in, registers, in->b);
        passesFunction |= moved.IsFunction();
        StoreArgument(step, argument, moved);
        return true;
    }
    // Every value but a number reads as NaN, and so does what is calculated from it.
    const double result =
        Calculate(Oper, OperandB<Where>(in, registers).AsDouble(), OperandC<Where>(in, registers).AsDouble());
    if (std::isnan(result)) [[unlikely]]
        return false;
    step.released.StoreNumber(argument, result);
    opCount += step.operationOps;
    return true;
}

// Whether the bits that tell which arguments are calculations, the first argument's lowest, say so of one.
constexpr bool IsCalculatedAt(unsigned calculated, std::size_t index) {
    return ((calculated >> index) & 1) != 0;
}

// The same for each argument in turn, up to one that its handler leaves to others. Where each move is known
// to read a register, none looks at the constants.
template <unsigned Calculated, Operator Oper, Operands Where, bool MovesFromRegisters, std::size_t... Indices>
[[gnu::always_inline]] inline bool ComputeArguments(Step& step, const Instruction* prepare,
                                                    const Value* registers, Value* arguments, double& opCount,
                                                    bool& passesFunction, std::index_sequence<Indices...>) {
    return (ComputeArgument<IsCalculatedAt(Calculated, Indices), Oper, Where, MovesFromRegisters>(
                step, prepare + 1 + Indices, registers, arguments[Indices], opCount, passesFunction) &&
            ...);
}

// LoadGlobal and PrepareCall of a function of the program, the instructions that compute its arguments into
// place (ComputeArguments) and the call itself, run as one: what their handlers would do one after the other,
// at a site where none of them is armed until all of them are again. A callee of another kind, a calculation
// of other values, a call that has to wait or that would pass the first function, take the instructions one
// by one; the arguments already in place are put there again on that way, which reads nothing that they
// wrote. A site whose global holds anything but an unbound function of the program that the call may enter
// plainly, such as a builtin or a function with defaults, leaves this handler to the one for any call until
// the instruction is armed again.
template <int ArgumentCount, unsigned Calculated, Operator Oper, Operands Where, bool MovesFromRegisters>
QELD_HANDLER_CONVENTION void CallSettledGlobal(QELD_HANDLER_PARAMETERS) {
    const Instruction* prepare = ip + 1;
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    if (!TakesPlainly(callee, ArgumentCount)) [[unlikely]] {
        ip->handlers[lane] = PrepareGlobalCall;
        QELD_TAIL_CALL(PrepareGlobalCall, ip);
    }
    const PyFunction& function = callee.Get<PyFunction>();
    Value* arguments = registers + prepare->a + FIRST_ARGUMENT;
    // As in CallSettledLocal: worked out again from `registers`, the place of the callee's slot would keep
    // the preparation's register in use through the handler.
    asm("" : "+r"(arguments));
    double counted = opCount;
    bool passesFunction = false;
    if (!ComputeArguments<Calculated, Oper, Where, MovesFromRegisters>(
            step, prepare, registers, arguments, counted, passesFunction,
            std::make_index_sequence<ArgumentCount>())) [[unlikely]]
        QELD_TAIL_CALL(PrepareGlobalCall, ip);
    const bool isStatic = globals.IsStatic(ip->b);
    const double charged = counted + ChargeOfCallee(isStatic);
    if (!HasRoomFor(step, *function.code, arguments, charged) ||
        (passesFunction && !step.machine.HasSeenHigherOrderCall())) [[unlikely]]
        QELD_TAIL_CALL(PrepareGlobalCall, ip);

    // Once its frame is laid, a function's frame needs of it only its code, which its program keeps, and its
    // scope. A function of the caller's own globals finds that scope kept alive by the caller's frame, so it
    // may go while it runs, as its global is bound anew; any other is held by the slot, as its global need
    // not hold it. Only a Call instruction reads the other slots, and this one leaves it out.
    Scope& parent = function.ParentScope();
    step.stack.isExpressionStatic = isStatic;
    Value& held = arguments[CALLEE - FIRST_ARGUMENT];
    if (&parent != &globals && !held.IsSame(callee)) [[unlikely]]
        step.released.StoreObject(held, callee);
    LayFrame(step, ip + ArgumentCount + 2, function, parent, arguments, ArgumentCount);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(function.code->start);
}

} // namespace

// CallSettledGlobal at a site that may still have an instruction armed: it settles on that handler once none
// is. The tracer arms the instructions of a site together, which brings this handler back.
template <int ArgumentCount, unsigned Calculated, Operator Oper, Operands Where>
QELD_HANDLER_CONVENTION void CallGlobalWithComputedArguments(QELD_HANDLER_PARAMETERS) {
    if (IsAnyArmed(ip, ip + ArgumentCount + 2, lane)) [[unlikely]]
        QELD_TAIL_CALL(PrepareGlobalCall, ip);
    bool movesFromRegisters = true;
    for (int index = 0; index < ArgumentCount; ++index)
        movesFromRegisters &= IsCalculatedAt(Calculated, index) || ip[2 + index].b >= 0;
    ip->handlers[lane] = movesFromRegisters
                             ? CallSettledGlobal<ArgumentCount, Calculated, Oper, Where, true>
                             : CallSettledGlobal<ArgumentCount, Calculated, Oper, Where, false>;
    QELD_GO_TO(ip);
}

namespace {

// CallLocalWithMovedArguments at a site that has been found to run as one: none of its instructions is armed
// until all of them are again, and some call has passed a function, so that the moves have nothing to report.
template <int ArgumentCount, bool ClearsMark, bool FromRegisters>
QELD_HANDLER_CONVENTION void CallSettledLocal(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Operand, ArgumentCount>;
    const Value& callee = registers[ip->b];
    // A value with the tag of a function always points at one.
    if (!callee.Is<PyFunction>()) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    const PyFunction& function = callee.Get<PyFunction>();
    Value* arguments = registers + ip->a + FIRST_ARGUMENT;
    // Left to itself, the compiler works the place of each local out from `registers` again, which keeps one
    // more processor register in use through the handler.
    asm("" : "+r"(arguments));
    const bool isStatic = !ClearsMark && step.stack.isExpressionStatic;
    const double charged = isStatic ? opCount : opCount + 1;
    if (!CanEnterPlainly(step, function, arguments, ArgumentCount, charged)) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);

    // The callee stays alive in its local until the call returns, as nothing else can write the caller's
    // registers meanwhile. Only a Call instruction reads the other slots, and this one leaves it out.
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
    LayFrame(step, ip + ArgumentCount + 1, function, function.ParentScope(), arguments, ArgumentCount);
    MoveArguments<ArgumentCount, FromRegisters>(step, ip, registers, arguments);
    registers = arguments;
    opCount = charged;
    QELD_GO_TO(function.code->start);
}

} // namespace

// A call of a function that a local of the caller holds, such as one passed as an argument, whose
// arguments are moves of locals or constants: what CallWithMovedArguments does for such a callee when it is
// a plain function of the program. Anything else takes the general way. Whether the preparation clears the
// static mark is known when the handler is chosen: a call that keeps it leaves the mark as it finds it.
template <int ArgumentCount, bool ClearsMark>
QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Operand, ArgumentCount>;
    // Until some call has passed a function, the general handler looks out for the first that does, which
    // keeps the look out of this one.
    if (IsAnyArmed(ip, ip + ArgumentCount + 1, lane) || !step.machine.HasSeenHigherOrderCall()) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    // The tracer arms the instructions of a site together, which brings this handler back.
    ip->handlers[lane] = MovesFromRegisters<ArgumentCount>(ip)
                             ? CallSettledLocal<ArgumentCount, ClearsMark, true>
                             : CallSettledLocal<ArgumentCount, ClearsMark, false>;
    QELD_GO_TO(ip);
}

namespace {

// The arguments that a site passes, and which of them are calculated, as one number.
constexpr std::size_t SHAPES_PER_COUNT = std::size_t{1} << MAX_COMPUTED_ARGUMENTS;

template <Operator Oper, Operands Where, std::size_t Shape>
constexpr Handler CallWithComputedShape() {
    constexpr int COUNT = Shape / SHAPES_PER_COUNT;
    constexpr unsigned CALCULATED = Shape % SHAPES_PER_COUNT;
    // Moves alone need no calculation: one operator stands for all.
    if constexpr (CALCULATED >= (1u << COUNT) ||
                  (CALCULATED == 0 && (Oper != Operator::Add || Where != Operands::Registers)))
        return nullptr;
    else
        return CallGlobalWithComputedArguments<COUNT, CALCULATED, Oper, Where>;
}

template <Operator Oper, Operands Where, std::size_t... Shapes>
constexpr std::array<Handler, sizeof...(Shapes)> CallsWithComputedShapes(std::index_sequence<Shapes...>) {
    return {CallWithComputedShape<Oper, Where, Shapes>()...};
}

// A call of more arguments than MAX_COMPUTED_ARGUMENTS calculates one at most: the handlers of such a count
// are of moves alone, then of the first argument calculated, then of the second, and so on.
template <Operator Oper, Operands Where, int Count, std::size_t... Calculated>
constexpr std::array<Handler, Count + 1> CallsWithOneComputed(std::index_sequence<Calculated...>) {
    return {CallGlobalWithComputedArguments<Count, 0u, Operator::Add, Operands::Registers>,
            CallGlobalWithComputedArguments<Count, 1u << Calculated, Oper, Where>...};
}

template <Operator Oper, Operands Where, int Count>
Handler CallWithOneComputedFor(int argumentCount, unsigned calculated) {
    if constexpr (Count > MAX_COMPUTED_ARGUMENTS) {
        if (argumentCount < Count)
            return CallWithOneComputedFor<Oper, Where, Count - 1>(argumentCount, calculated);
        static constexpr auto HANDLERS =
            CallsWithOneComputed<Oper, Where, Count>(std::make_index_sequence<Count>());
        return std::popcount(calculated) > 1 ? nullptr : HANDLERS[std::bit_width(calculated)];
    }
    return nullptr;
}

template <Operator Oper, Operands Where>
Handler CallWithComputedArgumentsFor(int argumentCount, unsigned calculated) {
    if (argumentCount > MAX_COMPUTED_ARGUMENTS)
        return CallWithOneComputedFor<Oper, Where, MAX_SETTLED_ARGUMENTS>(argumentCount, calculated);
    static constexpr auto HANDLERS = CallsWithComputedShapes<Oper, Where>(
        std::make_index_sequence<(MAX_COMPUTED_ARGUMENTS + 1) * SHAPES_PER_COUNT>());
    return HANDLERS[argumentCount * SHAPES_PER_COUNT + calculated];
}

} // namespace

Handler CallGlobalWithComputedArgumentsFor(int argumentCount, unsigned calculated, Operator oper,
                                           Operands where) {
    if (calculated == 0)
        return CallWithComputedArgumentsFor<Operator::Add, Operands::Registers>(argumentCount, calculated);
    return ForOperator<Operator::Add, Operator::Multiply>(oper, [&]<Operator Oper>() {
        return where == Operands::Registers
                   ? CallWithComputedArgumentsFor<Oper, Operands::Registers>(argumentCount, calculated)
                   : CallWithComputedArgumentsFor<Oper, Operands::RegisterAndConstant>(argumentCount,
                                                                                       calculated);
    });
}

namespace {

template <bool PassesNoFunction, std::size_t... Counts>
constexpr std::array<Handler, sizeof...(Counts) + 1> PlainCalls(std::index_sequence<Counts...>) {
    return {CallPreparedFunction<static_cast<int>(Counts), PassesNoFunction>...,
            CallPreparedFunction<ANY_COUNT, PassesNoFunction>};
}

// For a call site whose callee has turned out to be a function of the program.
Handler PlainCallFor(const CodeBlock& code, const Instruction& call) {
    static constexpr auto ANY = PlainCalls<false>(std::make_index_sequence<MAX_COUNTED_ARGUMENTS + 1>());
    static constexpr auto COMPUTED = PlainCalls<true>(std::make_index_sequence<MAX_COUNTED_ARGUMENTS + 1>());
    const int index = std::min(call.c, MAX_COUNTED_ARGUMENTS + 1);
    return (PassesNoFunction(code, call) ? COMPUTED : ANY)[index];
}

// CallByKind for a callee that is a function of the program. The choice of the site's handler looks at the
// code, which the handler of calls of builtins is kept apart from.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallFunctionByKind(QELD_HANDLER_PARAMETERS) {
    // The instruction is disarmed while this runs, and arming it again replaces this handler too.
    if (ip->handlers[lane] == CallByKind)
        ip->handlers[lane] = PlainCallFor(*step.frame->code, *ip);
    QELD_TAIL_CALL((CallPlainFunction<true, ANY_COUNT>), ip);
}

} // namespace

QELD_HANDLER_CONVENTION void CallByKind(QELD_HANDLER_PARAMETERS) {
    const Value& callee = registers[ip->b + CALLEE];
    if (const Builtin* builtin = callee.AsBuiltin())
        QELD_TAIL_CALL(step.machine.HandlerFor(*builtin), ip);
    if (IsScriptFunction(callee))
        QELD_TAIL_CALL(CallFunctionByKind, ip);
    QELD_TAIL_CALL((CallPlainFunction<true, ANY_COUNT>), ip);
}

// The forms that the choice of handlers names.
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Operand, 0>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Operand, 1>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Operand, 2>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Operand, 3>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Global, 0>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Global, 1>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Global, 2>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Global, 3>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Method, 0>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Method, 1>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Method, 2>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallWithMovedArguments<CalleeFrom::Method, 3>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<0, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<0, true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<1, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<1, true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<2, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<2, true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<3, false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments<3, true>(QELD_HANDLER_PARAMETERS);
static_assert(MAX_MOVED_ARGUMENTS == 3, "each count of moved arguments needs its forms above");

} // namespace qeld
