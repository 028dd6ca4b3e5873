// The choice of quick handler for the instructions of calls: a preparation with the moves of its arguments
// and its call, run as one; a call whose callee a builtin is likely to be; a return.
#include "script/builtins/builtin_functions.h"
#include "script/machine/quick_call_parts.h"

#include <bit>

namespace qeld {
namespace {

// Whether the global slot holds a builtin when the program starts.
bool IsBuiltinSlot(int slot) {
    return slot >= 0 && slot < std::ssize(BuiltinFunctions::All());
}

// Whether it holds that builtin.
bool IsBuiltinSlot(int slot, std::string_view name) {
    return IsBuiltinSlot(slot) && BuiltinFunctions::All()[slot].functionName == name;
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

// The arguments of a call that a call may compute itself after its preparation: moves of locals or constants,
// and sums, differences or products of numbers, all with one operator and operands that lie alike. Empty
// when anything else comes before the call, or one of them reads a slot of the call.
struct ComputedArguments {
    int count = NO_COUNT;
    unsigned calculated = 0; // The first argument's bit is the lowest.
    Operator oper = Operator::Add;
    Operands where = Operands::Registers;
};

ComputedArguments ComputedArgumentsOf(const Instruction& prepare, std::span<const Instruction> rest) {
    ComputedArguments found;
    for (int count = 0; count <= MAX_SETTLED_ARGUMENTS && count + 1 < std::ssize(rest); ++count) {
        const Instruction& next = rest[count + 1];
        if (next.op == Op::Call) {
            const bool isShapeServed =
                count <= MAX_COMPUTED_ARGUMENTS || std::popcount(found.calculated) <= 1;
            if (next.b == prepare.a && next.c == count && isShapeServed)
                found.count = count;
            return found;
        }
        const Operands where = next.c < 0 ? Operands::RegisterAndConstant : Operands::Registers;
        const bool moves = next.op == Op::Move && !next.pauses;
        const bool calculates = next.op == Op::Binary && next.oper <= Operator::Multiply && next.b >= 0 &&
                                next.c < prepare.a &&
                                (found.calculated == 0 || (next.oper == found.oper && where == found.where));
        if (!(moves || calculates) || next.a != prepare.a + FIRST_ARGUMENT + count || next.b >= prepare.a)
            return found;
        if (calculates) {
            found.calculated |= 1u << count;
            found.oper = next.oper;
            found.where = where;
        }
    }
    return found;
}

// For the load of a global that a call's preparation and the computing of its arguments follow; null for any
// other.
Handler CallGlobalWithComputedArgumentsFor(const CodeBlock& code, const Instruction& load) {
    const Instruction& prepare = (&load)[1];
    const ComputedArguments arguments =
        ComputedArgumentsOf(prepare, std::span(&prepare, std::to_address(code.instructions.end())));
    // Where the global is a builtin's, moves alone have a handler that serves builtins too.
    if (arguments.count == NO_COUNT || (arguments.calculated == 0 && IsBuiltinSlot(load.b)))
        return nullptr;
    return CallGlobalWithComputedArgumentsFor(arguments.count, arguments.calculated, arguments.oper,
                                              arguments.where);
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

template <bool ClearsMark, std::size_t... Counts>
constexpr std::array<Handler, sizeof...(Counts)>
LocalCallsWithMovedArguments(std::index_sequence<Counts...>) {
    return {CallLocalWithMovedArguments<static_cast<int>(Counts), ClearsMark>...};
}

// For the preparation of a call of the value in a local of the caller that CallWithMovedArgumentsFor has a
// handler for; null for any other.
Handler CallLocalWithMovedArgumentsFor(const CodeBlock& code, const Instruction& prepare) {
    static constexpr auto KEEPING =
        LocalCallsWithMovedArguments<false>(std::make_index_sequence<MAX_MOVED_ARGUMENTS + 1>());
    static constexpr auto CLEARING =
        LocalCallsWithMovedArguments<true>(std::make_index_sequence<MAX_MOVED_ARGUMENTS + 1>());
    const int count = MovedArgumentCount(code, prepare);
    if (count == NO_COUNT || prepare.b < 0 || prepare.b >= prepare.a)
        return nullptr;
    return (prepare.clearsMark ? CLEARING : KEEPING)[count];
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

// The builtin method of one argument whose name the global that the call's own preparation, found as
// BuiltinOfOneCalledBy finds it, holds when the program starts, where the preparation ends a method call
// (METHOD_CALL); empty for any other call.
std::string_view MethodOfOneCalledBy(const CodeBlock& code, const Instruction& call) {
    constexpr auto PREPARE_AT = static_cast<std::ptrdiff_t>(METHOD_CALL.size()) - 1;
    const Instruction* first = code.instructions.data();
    for (const Instruction* in = &call - 1; in - first >= PREPARE_AT; --in) {
        if (in->op != Op::PrepareCall || in->a != call.b)
            continue;
        const Instruction* member = in - PREPARE_AT;
        const std::span<const Builtin> builtins = BuiltinFunctions::All();
        const int slot = member[1].b;
        if (call.c != 1 || !BeginsCall(code, *member, METHOD_CALL) || slot < 0 ||
            slot >= std::ssize(builtins))
            return {};
        return builtins[slot].functionName;
    }
    return {};
}

// `items.append(element)` with the list in a local, for an element in a local or a constant.
Handler AppendMovedElementFor(bool clearsMark, bool isElementConstant) {
    if (isElementConstant)
        return clearsMark ? AppendMovedElement<true, true> : AppendMovedElement<false, true>;
    return clearsMark ? AppendMovedElement<true, false> : AppendMovedElement<false, false>;
}

// Whether the method call (METHOD_CALL) of one argument, of a receiver in a register, passes an element that
// a charged indexing of a register reads just before the call, from registers that the call's slots lie
// above.
bool PassesIndexedElement(const CodeBlock& code, const Instruction& member) {
    const auto rest = std::span(&member, std::to_address(code.instructions.end()));
    if (rest.size() < METHOD_CALL.size() + 2)
        return false;
    const Instruction& prepare = rest[METHOD_CALL.size() - 1];
    const Instruction& index = rest[METHOD_CALL.size()];
    const Instruction& call = rest[METHOD_CALL.size() + 1];
    const auto isBelowSlots = [&](int operand) { return operand < prepare.a; };
    return index.op == Op::Index && index.a == prepare.a + FIRST_ARGUMENT && index.b >= 0 &&
           isBelowSlots(index.b) && isBelowSlots(index.c) && member.b >= 0 && isBelowSlots(member.b) &&
           call.op == Op::Call && call.b == prepare.a && call.c == 1;
}

// Whether the method call of METHOD_CALL that begins at `member` passes one argument that an addition or a
// subtraction of locals or constants works out into its slot just before the call.
bool PassesSumOrDifference(const CodeBlock& code, const Instruction& member) {
    constexpr auto CALCULATION_AT = static_cast<std::ptrdiff_t>(METHOD_CALL.size());
    if (std::distance(&member, std::to_address(code.instructions.end())) <= CALCULATION_AT + 1)
        return false;
    const Instruction& prepare = (&member)[CALCULATION_AT - 1];
    const Instruction& calculation = (&member)[CALCULATION_AT];
    const Instruction& call = (&member)[CALCULATION_AT + 1];
    return calculation.op == Op::Binary &&
           (calculation.oper == Operator::Add || calculation.oper == Operator::Subtract) &&
           calculation.a == prepare.a + FIRST_ARGUMENT && calculation.b < prepare.a &&
           calculation.c < prepare.a && call.op == Op::Call && call.b == prepare.a && call.c == 1;
}

// For an arithmetic that computes the one argument of `abs(...)` at its site just before the call; null for
// any other.
Handler CalculationHandlerFor(const CodeBlock& code, const Instruction& in) {
    const Instruction* call = &in + 1;
    if (in.oper > Operator::Multiply || call == std::to_address(code.instructions.end()))
        return nullptr;
    if (call->op == Op::Return && call->b == in.a && in.b >= 0)
        return ReturnOfCalculationFor(in, *call);
    if (call->op != Op::Call || in.a != call->b + FIRST_ARGUMENT || !CanFuse(code, *call) ||
        BuiltinOfOneCalledBy(code, *call) != "abs")
        return nullptr;
    return CallAbsOfCalculationFor(in, call->clearsMark);
}

// The call that the preparation fills the slots of: the first after it that reads them, as the calls within
// its arguments fill slots above them. Null when the code ends first.
const Instruction* CallPreparedBy(const CodeBlock& code, const Instruction& prepare) {
    const auto rest = std::span(&prepare, std::to_address(code.instructions.end()));
    const auto call = std::ranges::find_if(
        rest, [&](const Instruction& in) { return in.op == Op::Call && in.b == prepare.a; });
    return call == rest.end() ? nullptr : std::to_address(call);
}

Handler CallHandlerFor(const CodeBlock& code, const Instruction& call) {
    const std::string_view builtin = BuiltinOfOneCalledBy(code, call);
    const bool clears = call.clearsMark;
    if (builtin == "len")
        return clears ? CallLenAtSite<true> : CallLenAtSite<false>;
    if (builtin == "abs")
        return clears ? CallAbsAtSite<true> : CallAbsAtSite<false>;
    const std::string_view method = MethodOfOneCalledBy(code, call);
    if (method == "append")
        return clears ? CallAppendAtSite<true> : CallAppendAtSite<false>;
    if (method == "add")
        return clears ? CallSetMethodAtSite<true, true> : CallSetMethodAtSite<true, false>;
    if (method == "remove")
        return clears ? CallSetMethodAtSite<false, true> : CallSetMethodAtSite<false, false>;
    return CallByKind;
}

} // namespace

bool PassesNoFunction(const CodeBlock& code, const Instruction& call) {
    const std::ptrdiff_t prepareAt = &call - code.instructions.data() - call.c - 1;
    if (prepareAt < 0)
        return false;
    const Instruction* prepare = &code.instructions[prepareAt];
    if (prepare->op != Op::PrepareCall || prepare->a != call.b)
        return false;
    for (int index = 0; index < call.c; ++index) {
        const Instruction& argument = prepare[1 + index];
        constexpr std::array OPERATORS{Op::Unary, Op::Binary, Op::Compare};
        if (std::ranges::find(OPERATORS, argument.op) == OPERATORS.end() ||
            argument.a != call.b + FIRST_ARGUMENT + index)
            return false;
    }
    return true;
}

namespace {

// Whether a loop begins at once over what the call gives.
bool WalksResult(const CodeBlock& code, const Instruction& call) {
    const Instruction* walk = &call + 1;
    return walk != std::to_address(code.instructions.end()) && walk->op == Op::ForPrepare &&
           walk->b == call.a;
}

} // namespace

Handler QuickCallHandler(const CodeBlock& code, const Instruction& in) {
    if (BeginsCall(code, in, std::array{Op::LoadGlobal, Op::PrepareCall})) {
        const Handler whole = CallWithMovedArgumentsFor<CalleeFrom::Global>(code, (&in)[1]);
        if (whole == CallWithMovedArguments<CalleeFrom::Global, 1> && IsBuiltinSlot(in.b, "len") &&
            (&in)[2].b >= 0)
            return (&in)[3].clearsMark ? LenOfMovedArgument<true> : LenOfMovedArgument<false>;
        if (whole == CallWithMovedArguments<CalleeFrom::Global, 1> && IsBuiltinSlot(in.b, "range") &&
            WalksResult(code, (&in)[3]))
            return WalkRangeAtOnce;
        if (!whole && IsBuiltinSlot(in.b, "len"))
            return PrepareSiteBuiltinCall<SiteBuiltin::Len>;
        if (!whole && IsBuiltinSlot(in.b, "abs"))
            return PrepareSiteBuiltinCall<SiteBuiltin::Abs>;
        if (const Handler computed = CallGlobalWithComputedArgumentsFor(code, in))
            return computed;
        if (whole == CallWithMovedArguments<CalleeFrom::Global, 0> && IsBuiltinSlot(in.b))
            return CallGlobalBuiltinWithoutArguments<>;
        return whole ? whole : PrepareGlobalCall;
    }
    if (BeginsCall(code, in, METHOD_CALL)) {
        const Handler whole =
            CallWithMovedArgumentsFor<CalleeFrom::Method>(code, (&in)[METHOD_CALL.size() - 1]);
        if (whole == CallWithMovedArguments<CalleeFrom::Method, 1>) {
            const bool clears = (&in)[METHOD_CALL.size() + 1].clearsMark;
            if (IsBuiltinSlot((&in)[1].b, "append") && in.b >= 0)
                return AppendMovedElementFor(clears, (&in)[METHOD_CALL.size()].b < 0);
            const bool inRegisters = in.b >= 0 && (&in)[METHOD_CALL.size()].b >= 0;
            if (IsBuiltinSlot((&in)[1].b, "add"))
                return SetMethodOfMovedKeyFor(true, clears, inRegisters);
            if (IsBuiltinSlot((&in)[1].b, "remove"))
                return SetMethodOfMovedKeyFor(false, clears, inRegisters);
        }
        if (whole == CallWithMovedArguments<CalleeFrom::Method, 0> && IsBuiltinSlot((&in)[1].b, "pop"))
            return (&in)[METHOD_CALL.size()].clearsMark ? PopAtOnce<true> : PopAtOnce<false>;
        if (!whole && IsBuiltinSlot((&in)[1].b, "append") && PassesIndexedElement(code, in))
            return (&in)[METHOD_CALL.size() + 1].clearsMark ? AppendIndexedElement<true>
                                                            : AppendIndexedElement<false>;
        const bool adds = IsBuiltinSlot((&in)[1].b, "add");
        if (!whole && (adds || IsBuiltinSlot((&in)[1].b, "remove")) && PassesSumOrDifference(code, in)) {
            const Instruction& calculation = (&in)[METHOD_CALL.size()];
            const Instruction& call = (&calculation)[1];
            const bool inRegisters = in.b >= 0 && calculation.b >= 0 && calculation.c >= 0;
            return SetMethodOfCalculatedKeyFor(adds, call.clearsMark, calculation.oper, inRegisters);
        }
        if (whole)
            return whole;
        const Instruction* call = CallPreparedBy(code, (&in)[METHOD_CALL.size() - 1]);
        if (in.b >= 0 && call && MethodOfOneCalledBy(code, *call) == "append")
            return PrepareAppendCall;
        return PrepareMethodCall;
    }
    switch (in.op) {
    case Op::PrepareCall: {
        if (const Handler local = CallLocalWithMovedArgumentsFor(code, in))
            return local;
        const Handler whole = CallWithMovedArgumentsFor<CalleeFrom::Operand>(code, in);
        if (whole)
            return whole;
        if (in.b >= 0 && in.b < in.a && in.clearsMark)
            return PrepareLocalCall;
        return PrepareUnboundCall;
    }
    case Op::Binary: return CalculationHandlerFor(code, in);
    case Op::Call: return CallHandlerFor(code, in);
    case Op::Return: return ReturnHandlerFor(in);
    case Op::Compare: return TestThenReturnFor(code, in);
    default: return nullptr;
    }
}

} // namespace qeld
