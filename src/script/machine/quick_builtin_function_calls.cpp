// Quick handlers for the builtin functions that the machine knows by name, `len`, `abs`, `range`, `min` and
// `max`: their calls, and the calls fused with the preparation or the calculation before them.
#include "script/machine/operations.h"
#include "script/machine/quick_call_parts.h"

#include <cmath>

namespace qeld {

namespace {

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CallLenOfOthers(QELD_HANDLER_PARAMETERS) {
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const std::ptrdiff_t length = arguments.size() == 1 ? LengthOfOthers(arguments[0]) : NO_LENGTH;
    if (length == NO_LENGTH)
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    step.released.StoreNumber(registers[ip->a], static_cast<double>(length));
    QELD_TAIL_CALL(FinishBuiltin, ip);
}

} // namespace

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

// `range(end)` and `range(start, end)` of numbers. Where the loop over the range is prepared at once, as in
// `for x in range(n)`, that is done too, and the range that only the last walk of the same loop holds becomes
// the new one, so that the loop allocates nothing. Anything else takes the general way.
QELD_HANDLER_CONVENTION void CallRange(QELD_HANDLER_PARAMETERS) {
    constexpr double COUNTING_UP = 1;
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const std::size_t count = arguments.size();
    if ((count != 1 && count != 2) || !arguments.front().IsDouble() || !arguments.back().IsDouble())
        [[unlikely]]
        QELD_TAIL_CALL(CallAnyBuiltin, ip);
    const double start = count == 1 ? 0 : arguments.front().AsDouble();
    const double end = arguments.back().AsDouble();
    Value& result = registers[ip->a];
    Instruction* walk = ip + 1;
    const double walked = opCount + step.operationOps + step.operationOps;
    if (walk->op != Op::ForPrepare || walk->b != ip->a || walk->handlers[lane] == TraceAndRun ||
        walked > step.targetOpCount) {
        PrepareSlowWork(step, ip, opCount);
        result = Value::Make<PyRange>(start, end, COUNTING_UP);
        QELD_TAIL_CALL(FinishBuiltin, ip);
    }
    Value* slots = registers + walk->a;
    auto* last = result.As<PyRange>();
    if (last && slots[ITERABLE].IsSame(result) && last->IsHeldTwice()) {
        last->start = start;
        last->end = end;
        last->step = COUNTING_UP;
    } else {
        PrepareSlowWork(step, ip, opCount);
        result = Value::Make<PyRange>(start, end, COUNTING_UP);
        slots[ITERABLE] = result;
    }
    LeaveNodeAndMark(step, ip);
    step.released.StoreNumber(slots[CURSOR_POSITION], start - COUNTING_UP);
    step.released.StoreNumber(slots[CURSOR_VERSION], -COUNTING_UP); // PyRange::WalkMark
    step.released.StoreNumber(slots[WALK_END], end);
    step.NoteNode(*walk);
    opCount = walked;
    QELD_GO_TO(walk + 1);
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

// LoadGlobal and PrepareCall of `len` or `abs`, where the global holds the researched builtin: what
// PrepareGlobalBuiltinCall does, told by one look at the callee. Anything else takes its way.
template <SiteBuiltin Which>
QELD_HANDLER_CONVENTION void PrepareSiteBuiltinCall(QELD_HANDLER_PARAMETERS) {
    const Scope& globals = *step.frame->globals;
    const Value& callee = globals.At(ip->b);
    if (!IsSiteBuiltin(step, callee, Which)) [[unlikely]]
        QELD_TAIL_CALL(PrepareGlobalBuiltinCall, ip);
    step.stack.isExpressionStatic = globals.IsStatic(ip->b);
    Value* slots = registers + ip->a;
    // A builtin has no references to count. Nothing reads whether a builtin is static: the call of this
    // site has a handler of its own, which never becomes that of a call of a function of the program.
    if (!slots[CALLEE].IsSame(callee))
        step.released.StoreUncounted(slots[CALLEE], callee);
    step.released.StoreUnassigned(slots[RECEIVER]);
    QELD_GO_TO(ip + 2);
}

// `len(items)` with the argument in a local, where the global is the builtin `len` when the program starts:
// for a list, tuple, string, dict or set, what CallWithMovedArguments does, with only the checks that it
// needs. Anything else takes the general way. Settled, it has found the move and the call disarmed (Settle).
template <bool ClearsMark, bool IsSettled>
QELD_HANDLER_CONVENTION void LenOfMovedArgument(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Global, 1>;
    const Instruction* prepare = ip + 1;
    Instruction* call = ip + 3;
    if constexpr (!IsSettled) {
        if (IsAnyArmed(prepare, call, lane)) [[unlikely]]
            QELD_TAIL_CALL(GENERAL, ip);
        Settle(ip, lane, LenOfMovedArgument<ClearsMark, false>, LenOfMovedArgument<ClearsMark, true>);
    }
    const Scope& globals = *step.frame->globals;
    const Value& argument = registers[prepare[1].b];
    if (!IsSiteBuiltin(step, globals.At(ip->b), SiteBuiltin::Len)) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    const std::ptrdiff_t length = LengthOf(argument);
    if (length == NO_LENGTH) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    step.released.StoreNumber(registers[call->a], static_cast<double>(length));
    LeavePreparedCall<ClearsMark>(step, *call, globals.IsStatic(ip->b), opCount);
    ip = call;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The call of `len(...)` at a site whose callee is the global `len` when the program starts: what CallByKind,
// CallLen and FinishBuiltin do, in one handler. The callee is looked at as the call runs, so that a `len`
// bound to anything else, like an argument that `len` does not measure at once, takes the general way.
template <bool ClearsMark>
QELD_HANDLER_CONVENTION void CallLenAtSite(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    if (!CallsBuiltinOfOne(step, slots, SiteBuiltin::Len)) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    const std::ptrdiff_t length = LengthOf(slots[FIRST_ARGUMENT]);
    if (length == NO_LENGTH) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    step.released.StoreNumber(registers[ip->a], static_cast<double>(length));
    LeaveCall<ClearsMark>(step, *ip, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The same for `abs(...)` of a number.
template <bool ClearsMark>
QELD_HANDLER_CONVENTION void CallAbsAtSite(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    if (!CallsBuiltinOfOne(step, slots, SiteBuiltin::Abs) || !slots[FIRST_ARGUMENT].IsDouble()) [[unlikely]]
        QELD_TAIL_CALL(CallByKind, ip);
    step.released.StoreNumber(registers[ip->a], std::abs(slots[FIRST_ARGUMENT].AsDouble()));
    LeaveCall<ClearsMark>(step, *ip, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The calculation of the one argument of `abs(...)` of numbers, as in `abs(a - b)`, and the call after it at
// a site whose callee is the global `abs` when the program starts: what the arithmetic's handler and
// CallAbsAtSite do, in one handler, which leaves out the argument's slot that only the call would read. A
// drone that may stop after either, an armed call and a callee that is no longer the builtin go on at the
// call's own handler, with the argument in place; a calculation of other values takes the plain way.
template <Operator Oper, Operands Where, bool ClearsMark>
QELD_HANDLER_CONVENTION void CallAbsOfCalculation(QELD_HANDLER_PARAMETERS) {
    // Every value but a number reads as NaN, and so does what is calculated from it.
    const double result =
        Calculate(Oper, OperandB<Where>(ip, registers).AsDouble(), OperandC<Where>(ip, registers).AsDouble());
    QELD_REQUIRE(!std::isnan(result));
    opCount += step.operationOps;
    Instruction* call = ip + 1;
    const double charged = opCount + step.operationOps;
    if (charged > step.targetOpCount || call->handlers[lane] == TraceAndRun ||
        !CallsBuiltinOfOne(step, registers + call->b, SiteBuiltin::Abs)) [[unlikely]] {
        step.released.StoreLoneNumber(registers[ip->a], result);
        QELD_PAUSE_OR_GO_TO(call);
    }
    step.released.StoreNumber(registers[call->a], std::abs(result));
    step.NoteNode(*call);
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
    opCount = charged;
    QELD_GO_TO(call + 1);
}

// `for x in range(n)`, with n in a local or a constant, where the global is the builtin `range` when the
// program starts: what CallWithMovedArguments and CallRange do for a number, without the call slots, while
// none of the instructions after the load is armed; settled, it has found them disarmed (Settle). Anything
// else takes the general way.
template <bool IsSettled>
QELD_HANDLER_CONVENTION void WalkRangeAtOnce(QELD_HANDLER_PARAMETERS) {
    constexpr Handler GENERAL = CallWithMovedArguments<CalleeFrom::Global, 1>;
    constexpr double COUNTING_UP = 1;
    Instruction* move = ip + 2;
    Instruction* call = ip + 3;
    Instruction* walk = ip + 4;
    if constexpr (!IsSettled) {
        if (IsAnyArmed(ip + 1, walk, lane)) [[unlikely]]
            QELD_TAIL_CALL(GENERAL, ip);
        Settle(ip, lane, WalkRangeAtOnce<false>, WalkRangeAtOnce<true>);
    }
    const Scope& globals = *step.frame->globals;
    const Value& end = OperandOf(move, registers, move->b);
    const double walked = opCount + step.operationOps + step.operationOps;
    if (!IsSiteBuiltin(step, globals.At(ip->b), SiteBuiltin::Range) || !end.IsDouble() ||
        walked > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL(GENERAL, ip);
    Value& result = registers[call->a];
    Value* slots = registers + walk->a;
    auto* last = result.As<PyRange>();
    if (last && slots[ITERABLE].IsSame(result) && last->IsHeldTwice()) [[likely]] {
        last->start = 0;
        last->end = end.AsDouble();
        last->step = COUNTING_UP;
    } else {
        PrepareSlowWork(step, call, opCount);
        result = Value::Make<PyRange>(0, end.AsDouble(), COUNTING_UP);
        slots[ITERABLE] = result;
    }
    step.stack.isExpressionStatic = globals.IsStatic(ip->b);
    LeaveNodeAndMark(step, call);
    step.released.StoreNumber(slots[CURSOR_POSITION], -COUNTING_UP);
    step.released.StoreNumber(slots[CURSOR_VERSION], -COUNTING_UP); // PyRange::WalkMark
    step.released.StoreNumber(slots[WALK_END], end.AsDouble());
    step.NoteNode(*walk);
    opCount = walked;
    QELD_GO_TO(walk + 1);
}

Handler CallAbsOfCalculationFor(const Instruction& calculation, bool clearsMark) {
    return ForOperator<Operator::Add, Operator::Multiply>(calculation, [&]<Operator Oper>() {
        return ForOperands(calculation, [&]<Operands Where>() -> Handler {
            return clearsMark ? CallAbsOfCalculation<Oper, Where, true>
                              : CallAbsOfCalculation<Oper, Where, false>;
        });
    });
}

template QELD_HANDLER_CONVENTION void CallMinOrMax<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallMinOrMax<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void LenOfMovedArgument<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void LenOfMovedArgument<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLenAtSite<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallLenAtSite<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallAbsAtSite<false>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void CallAbsAtSite<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void PrepareSiteBuiltinCall<SiteBuiltin::Len>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void PrepareSiteBuiltinCall<SiteBuiltin::Abs>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void WalkRangeAtOnce<false>(QELD_HANDLER_PARAMETERS);

} // namespace qeld
