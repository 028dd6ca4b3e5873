// What the quick handlers of calls share: the handlers that one of their files names and another runs,
// and the small checks that must stay inline in each. Only the files of those handlers include it.
#pragma once

#include "script/machine/calls.h"
#include "script/machine/handler_parts.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {

// A call that passes a function is a first only once in a run.
inline bool IsFirstHigherOrderCall(const Step& step, std::span<const Value> arguments) {
    return !step.machine.HasSeenHigherOrderCall() && HasFunction(arguments);
}

// `items.append(`, without making the bound function.
inline constexpr std::array METHOD_CALL{Op::Member, Op::LoadGlobal, Op::Bind, Op::PrepareCall};

// The length that `len` gives of a string, a dict or a set; NO_LENGTH for any other value.
inline constexpr std::ptrdiff_t NO_LENGTH = -1;

[[gnu::always_inline]] inline std::ptrdiff_t LengthOfOthers(const Value& value) {
    if (const auto* string = value.As<PyString>())
        return std::ssize(string->str);
    if (const KeyTable* table = AsKeyTable(value))
        return table->Count();
    return NO_LENGTH;
}

// The same, and of a list or a tuple. A list, the usual case, is told apart first.
[[gnu::always_inline]] inline std::ptrdiff_t LengthOf(const Value& value) {
    // A value with the tag of a list always points at one.
    if (value.Is<PyList>()) [[likely]] {
        const std::ptrdiff_t length = std::ssize(value.Get<PyList>().list);
        __builtin_assume(length >= 0);
        return length;
    }
    if (const auto* tuple = value.As<PyTuple>())
        return std::ssize(tuple->Elements());
    return LengthOfOthers(value);
}

// Whether `items.append(element)`, with the element in a local or a constant, may skip the call slots:
// the list has room and the call has nothing to report.
[[gnu::always_inline]] inline bool CanAppendAtOnce(const Step& step, const Value& receiver,
                                                   const Value& element) {
    if (!receiver.Is<PyList>())
        return false;
    const PyList& list = receiver.Get<PyList>();
    // Room is told by the ends of the elements and of the storage, as a push tells it.
    const bool hasRoom = std::to_address(list.list.end()) != list.list.data() + list.list.capacity() &&
                         list.list.size() < SIZE_LIMIT;
    if (!element.IsFunctionOrObject()) [[likely]]
        return hasRoom;
    return hasRoom && (!element.IsObject() || list.IsTracked()) &&
           (!element.IsFunction() || step.machine.HasSeenHigherOrderCall());
}

// For a callee that is a builtin, which is no object and has no references to count.
[[gnu::always_inline]] inline void FillBuiltinCallSlots(Step& step, Value* slots, const Value& callee,
                                                        bool isStatic) {
    if (!slots[CALLEE].IsSame(callee))
        step.released.StoreUncounted(slots[CALLEE], callee);
    step.released.StoreBool(slots[CALLEE_IS_STATIC], isStatic);
}

// Where the callee of a call comes from: an operand of its preparation, a global loaded just before it, or
// a builtin method of a receiver (METHOD_CALL).
enum class CalleeFrom { Operand, Global, Method };

// Whether any of the instructions after the first, up to the last, is armed.
inline bool IsAnyArmed(const Instruction* first, const Instruction* last, Lane lane) {
    bool isArmed = false;
    for (const Instruction* next = first + 1; next <= last; ++next)
        isArmed |= next->handlers[lane] == TraceAndRun;
    return isArmed;
}

// The most arguments that a call of CallWithMovedArguments passes.
inline constexpr int MAX_MOVED_ARGUMENTS = 3;

// The most arguments that a call of CallGlobalWithComputedArgumentsFor passes, and the most among which more
// than one may be calculated: a call of more arguments calculates one of them at most.
inline constexpr int MAX_SETTLED_ARGUMENTS = 6;
inline constexpr int MAX_COMPUTED_ARGUMENTS = 3;

// The preparations and calls.
QELD_HANDLER_CONVENTION void PrepareUnboundCall(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void PrepareLocalCall(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void PrepareGlobalCall(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void PrepareGlobalBuiltinCall(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void PrepareMethodCall(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void CallByKind(QELD_HANDLER_PARAMETERS);
template <CalleeFrom From, int ArgumentCount>
QELD_HANDLER_CONVENTION void CallWithMovedArguments(QELD_HANDLER_PARAMETERS);
template <int ArgumentCount, bool ClearsMark>
QELD_HANDLER_CONVENTION void CallLocalWithMovedArguments(QELD_HANDLER_PARAMETERS);
// For the load of a global function whose call's arguments are moves and calculations oper of numbers, whose
// operands lie where `where` says: a register and a register, or a register and a constant. The bits of
// `calculated`, the first argument's lowest, tell which are calculations. Null for a shape that has none.
Handler CallGlobalWithComputedArgumentsFor(int argumentCount, unsigned calculated, Operator oper,
                                           Operands where);

// For a Return instruction.
Handler ReturnHandlerFor(const Instruction& in);

// For a comparison of numbers that an if tests, with a return where the if goes on when it holds; null for
// any other comparison.
Handler TestThenReturnFor(const CodeBlock& code, const Instruction& comparison);

// For a sum, difference or product, with its first operand in a register, that the return after it returns.
Handler ReturnOfCalculationFor(const Instruction& calculation, const Instruction& ret);

// Whether each argument of the call is computed by an operator, which never gives a function, just before
// it: the preparation of the call, then the operators in the order of the arguments, then the call.
bool PassesNoFunction(const CodeBlock& code, const Instruction& call);

// The call of any builtin with any arguments, which the quicker ways below fall back on.
QELD_HANDLER_CONVENTION void CallAnyBuiltin(QELD_HANDLER_PARAMETERS);

// For a call of a builtin that the machine knows by name; null for any other builtin.
Handler NamedBuiltinCallFor(const Builtin& builtin);

// For a call of a builtin that only records a request, where the host may answer it within the turn or not.
Handler RequestingBuiltinCallFor(bool mayBeAnswered);

// LoadGlobal, PrepareCall and a call without arguments of the global, which holds a builtin when the program
// starts. The settled handler has found the call disarmed and a place to stop, with a node to note and no
// mark to clear.
template <bool IsSettled = false>
QELD_HANDLER_CONVENTION void CallGlobalBuiltinWithoutArguments(QELD_HANDLER_PARAMETERS);

// Whether the callee is the builtin that the handler serves, researched.
[[gnu::always_inline]] inline bool IsSiteBuiltin(const Step& step, const Value& callee, SiteBuiltin which) {
    return callee.Bits() == step.machine.SiteBuiltinBits(which);
}

// The same for the callee in the slots of a call of one argument. At a site whose preparation loads a global,
// every preparation leaves the receiver unassigned for a builtin itself: only a bound method, which is no
// builtin value, brings one. A method call's preparation leaves the receiver.
[[gnu::always_inline]] inline bool CallsBuiltinOfOne(const Step& step, const Value* slots,
                                                     SiteBuiltin which) {
    return IsSiteBuiltin(step, slots[CALLEE], which);
}

// The end of the call of a builtin that has left its result. The handlers that end here take it in rather
// than jump to it.
inline QELD_HANDLER_CONVENTION void FinishBuiltin(QELD_HANDLER_PARAMETERS) {
    LeaveNodeAndMark(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// What FinishBuiltin does at a call before it goes on, for a call whose clearing of the static mark is known
// when its handler is chosen.
template <bool ClearsMark>
[[gnu::always_inline]] inline void LeaveCall(Step& step, const Instruction& call, double& opCount) {
    step.NoteNode(call);
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
    opCount += step.operationOps;
}

// The same for a call run as one with its preparation, which sets the static mark once for both.
template <bool ClearsMark>
[[gnu::always_inline]] inline void LeavePreparedCall(Step& step, const Instruction& call, bool isStatic,
                                                     double& opCount) {
    step.NoteNode(call);
    step.stack.isExpressionStatic = !ClearsMark && isStatic;
    opCount += step.operationOps;
}

// The builtins that calls reach at once. Those of a call site come in two, for a call that keeps the static
// mark and for one that clears it.
QELD_HANDLER_CONVENTION void CallLen(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void CallAbs(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void CallRange(QELD_HANDLER_PARAMETERS);
template <bool IsMax>
QELD_HANDLER_CONVENTION void CallMinOrMax(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void CallAppend(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void CallPop(QELD_HANDLER_PARAMETERS);
template <bool Adds>
QELD_HANDLER_CONVENTION void CallSetMethod(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void AppendAtOnce(QELD_HANDLER_PARAMETERS);
// Settled, the handlers of whole method calls have found the instructions after the first disarmed (Settle).
template <bool ClearsMark, bool IsElementConstant, bool IsSettled = false>
QELD_HANDLER_CONVENTION void AppendMovedElement(QELD_HANDLER_PARAMETERS);
template <bool ClearsMark, bool IsSettled = false>
QELD_HANDLER_CONVENTION void AppendIndexedElement(QELD_HANDLER_PARAMETERS);
template <bool ClearsMark, bool IsSettled = false>
QELD_HANDLER_CONVENTION void LenOfMovedArgument(QELD_HANDLER_PARAMETERS);
template <bool ClearsMark>
QELD_HANDLER_CONVENTION void CallLenAtSite(QELD_HANDLER_PARAMETERS);
template <bool ClearsMark>
QELD_HANDLER_CONVENTION void CallAbsAtSite(QELD_HANDLER_PARAMETERS);
template <bool ClearsMark>
QELD_HANDLER_CONVENTION void CallAppendAtSite(QELD_HANDLER_PARAMETERS);
template <bool ClearsMark, bool IsSettled = false>
QELD_HANDLER_CONVENTION void PopAtOnce(QELD_HANDLER_PARAMETERS);
template <bool IsSettled = false>
QELD_HANDLER_CONVENTION void WalkRangeAtOnce(QELD_HANDLER_PARAMETERS);
template <bool Adds, bool ClearsMark>
QELD_HANDLER_CONVENTION void CallSetMethodAtSite(QELD_HANDLER_PARAMETERS);
template <SiteBuiltin Which>
QELD_HANDLER_CONVENTION void PrepareSiteBuiltinCall(QELD_HANDLER_PARAMETERS);
QELD_HANDLER_CONVENTION void PrepareAppendCall(QELD_HANDLER_PARAMETERS);

// `items.add(key)` or `items.remove(key)`, for a method call (METHOD_CALL) that moves its one argument into
// place, where the call clears the static mark or not; `inRegisters` where the receiver and the key lie in
// registers.
Handler SetMethodOfMovedKeyFor(bool adds, bool clearsMark, bool inRegisters);

// `items.add(row + column)` or `items.remove(row - column)`, for a method call (METHOD_CALL) whose one
// argument an addition or a subtraction of locals or constants works out into its slot just before the call;
// `inRegisters` where the receiver and both operands lie in registers.
Handler SetMethodOfCalculatedKeyFor(bool adds, bool clearsMark, Operator oper, bool inRegisters);

// For the sum, difference or product that is the one argument of a call of `abs` at its site, just before the
// call, where the call clears the static mark or not.
Handler CallAbsOfCalculationFor(const Instruction& calculation, bool clearsMark);

} // namespace qeld
