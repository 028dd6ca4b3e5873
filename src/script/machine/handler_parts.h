// What quick handlers are made of. The macros exist because a guaranteed tail call cannot be wrapped
// in a function.
//
// A handler that calls nothing needs no stack frame and saves no registers. So handlers
// store through the step's ReleaseQueue, and hand a case that needs a call to a handler of its own.
#pragma once

#include "script/machine/quick_handlers.h"
#include "script/machine/step.h"
#include "script/values/sequences.h"

#define QELD_HANDLER_PARAMETERS                                                                              \
    [[maybe_unused]] Step &step, Instruction *ip, [[maybe_unused]] Value *registers,                         \
        [[maybe_unused]] Lane lane, double opCount

#define QELD_TAIL_CALL(handler, instruction)                                                                 \
    [[clang::musttail]] return (handler)(step, instruction, registers, lane, opCount)

#define QELD_GO_TO(next) QELD_TAIL_CALL((next)->handlers[lane], next)

// Leaves the case to the plain implementation. Nothing may have been changed yet.
#define QELD_REQUIRE(condition)                                                                              \
    if (!(condition)) [[unlikely]]                                                                           \
    QELD_TAIL_CALL(RunPlainly, ip)

// Goes on at `next`, unless the drone has to stop after this instruction.
#define QELD_PAUSE_OR_GO_TO(next)                                                                            \
    if (opCount > step.targetOpCount && ip->pauses) [[unlikely]] {                                           \
        if (!step.passesCuts)                                                                                \
            return Suspend(step, ip, next, opCount);                                                         \
        StopBefore(step, next);                                                                              \
        QELD_TAIL_CALL(EndSlice, ip);                                                                        \
    }                                                                                                        \
    QELD_GO_TO(next)

// The same in a handler that is picked for whether its instruction pauses: one that never does goes on at
// once, without a look at the count.
#define QELD_GO_ON_TO(pauses, next)                                                                          \
    if constexpr (pauses) {                                                                                  \
        QELD_PAUSE_OR_GO_TO(next);                                                                           \
    }                                                                                                        \
    QELD_GO_TO(next)

// Counts a round of a loop. The last round of a turn takes the plain way, which ends the turn.
#define QELD_COUNT_ROUND()                                                                                   \
    if (--step.roundsLeft <= 0) [[unlikely]]                                                                 \
    QELD_TAIL_CALL(RunPlainly, ip)

namespace qeld {

// Where the operands b and c are known to lie. ForOperands picks among the first three; a constant and a
// register, as in `3 * n`, is for the handlers that look for it.
enum class Operands { Registers, RegisterAndConstant, Anywhere, ConstantAndRegister };

inline const Value& OperandOf(const Instruction* ip, const Value* registers, int operand) {
    return (operand < 0 ? ip->constants : registers)[operand];
}

template <Operands Where>
const Value& OperandB(const Instruction* ip, const Value* registers) {
    if constexpr (Where == Operands::ConstantAndRegister)
        return ip->constants[ip->b];
    return Where == Operands::Anywhere ? OperandOf(ip, registers, ip->b) : registers[ip->b];
}

template <Operands Where>
const Value& OperandC(const Instruction* ip, const Value* registers) {
    if constexpr (Where == Operands::Anywhere)
        return OperandOf(ip, registers, ip->c);
    if constexpr (Where == Operands::ConstantAndRegister)
        return registers[ip->c];
    return (Where == Operands::Registers ? registers : ip->constants)[ip->c];
}

// Calls `pick.operator()<Where>()` with the operands that the instruction has.
template <typename Pick>
Handler ForOperands(const Instruction& in, Pick pick) {
    if (in.b < 0)
        return pick.template operator()<Operands::Anywhere>();
    return in.c < 0 ? pick.template operator()<Operands::RegisterAndConstant>()
                    : pick.template operator()<Operands::Registers>();
}

// Calls `pick.operator()<ClearsMark, HasNode>()` with what the instruction has.
template <typename Pick>
Handler ForMarkAndNode(const Instruction& in, Pick pick) {
    const auto withMark = [&]<bool ClearsMark>() -> Handler {
        return in.node ? pick.template operator()<ClearsMark, true>()
                       : pick.template operator()<ClearsMark, false>();
    };
    return in.clearsMark ? withMark.template operator()<true>() : withMark.template operator()<false>();
}

// The values whose truth needs no call.
inline bool HasPlainTruth(const Value& value) {
    return value.IsBool() || value.IsDouble() || value.IsNone() || value.Is<PyList>();
}

inline bool PlainTruth(const Value& value) {
    if (value.IsBool()) [[likely]]
        return value.IsSame(Value::Bool(true));
    return value.Is<PyList>() ? !value.Get<PyList>().list.empty() : value.IsDouble() && value.AsDouble() != 0;
}

// For a handler that is about to allocate, or that can fail in another way.
inline void PrepareSlowWork(Step& step, Instruction* ip, double opCount) {
    step.executing = ip;
    step.state.OpCount = opCount;
    step.released.Flush();
}

inline void Suspend(Step& step, Instruction* last, Instruction* next, double opCount) {
    step.executing = last;
    step.stack.next = next;
    step.state.OpCount = opCount;
}

inline void StopBefore(Step& step, Instruction* next) {
    step.stack.next = next;
}

// Where the drone stops after `ip`, before the instruction in `step.stack.next`: the turn ends, or
// goes on past the cut of its slice without leaving the handlers.
QELD_HANDLER_CONVENTION void EndSlice(QELD_HANDLER_PARAMETERS);

// The next step of a loop over a range that counts up, by whether the loop has a node to note.
template <bool NotesNode>
QELD_HANDLER_CONVENTION void ForNextUp(QELD_HANDLER_PARAMETERS);

// The rounds of such a loop that a handler takes one after the other without leaving (WalkPastFailedTests,
// WalkPastFalseElements). Each round writes the same places as the one before it, so they are kept here and
// written once, as the last round leaves them, before anything else runs.
struct RangeWalk {
    [[gnu::always_inline]] RangeWalk(const Step& step, const Instruction& loop, Value* registers)
        : slots(registers + loop.b),
          version(slots[CURSOR_VERSION].AsDouble()),
          end(slots[WALK_END].AsDouble()),
          position(slots[CURSOR_POSITION].AsDouble()),
          roundsLeft(step.roundsLeft) {}

    // Takes the loop's step, unless the walk has ended, the turn is in its last round or the drone stops
    // after the step, which are left to the step's own handler.
    [[gnu::always_inline]] bool TakesStep(const Step& step, const Instruction& loop, double opCount) {
        const double next = position - version;
        if (!(next < end) || roundsLeft <= 1 || (opCount > step.targetOpCount && loop.pauses)) [[unlikely]]
            return false;
        --roundsLeft;
        position = next;
        hasStepped = true;
        return true;
    }

    // Writes the count of rounds, and the variable and the cursor as the last step left them.
    [[gnu::always_inline]] void Leave(Step& step, const Instruction& loop, Value* registers) const {
        step.roundsLeft = roundsLeft;
        if (hasStepped) {
            step.released.StoreNumber(registers[loop.a], position);
            ReleaseQueue::OverwriteNumber(slots[CURSOR_POSITION], position);
        }
    }

    Value* const slots;
    const double version;
    const double end;
    double position;
    int roundsLeft;
    bool hasStepped = false;
};

// A handler that runs the instructions after its own in the same step must find none of them armed, which
// the tracer may not have seen yet. Once it has found them so, the instruction may go on with `settled`, the
// same handler without that look, which the tracer takes back with the rest: it arms the instructions of a
// block together, and this one among them.
[[gnu::always_inline]] inline void Settle(Instruction* ip, Lane lane, Handler unsettled, Handler settled) {
    if (ip->handlers[lane] == unsettled)
        ip->handlers[lane] = settled;
}

// Whether the instruction after this one is armed, for a handler that runs it too. Once it is found disarmed,
// the instruction settles on `settled`, the same handler without the look.
[[gnu::always_inline]] inline bool IsNextArmed(Instruction* ip, Lane lane, Handler unsettled,
                                               Handler settled) {
    const bool isArmed = ip[1].handlers[lane] == TraceAndRun;
    if (!isArmed)
        Settle(ip, lane, unsettled, settled);
    return isArmed;
}

// For an instruction whose node and static mark the code after it may rely on.
inline void LeaveNodeAndMark(Step& step, const Instruction* ip) {
    step.NoteNode(*ip);
    // Only an instruction that clears the mark writes it.
    if (ip->clearsMark)
        step.stack.isExpressionStatic = false;
}

// LeaveNodeAndMark, with the instruction's mark known, and whether it has a node.
template <bool ClearsMark, bool HasNode>
void LeaveKnownNodeAnd(Step& step, const Instruction* ip) {
    if constexpr (HasNode)
        step.state.CurrentExecutingNode = ip->node;
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
}

// The work of a LoadGlobal: false, with nothing changed, when the global has no value yet.
[[gnu::always_inline]] inline bool LoadGlobalOf(Step& step, const Instruction* load, Value* registers) {
    const Scope& globals = *step.frame->globals;
    const Value& value = globals.At(load->b);
    if (value.IsUnassigned()) [[unlikely]]
        return false;
    step.stack.isExpressionStatic = globals.IsStatic(load->b);
    step.released.Store(registers[load->a], value);
    return true;
}

// The same, which stores a number, the usual value of a global that a calculation reads, with no look at
// references.
[[gnu::always_inline]] inline bool LoadGlobalNumberOf(Step& step, const Instruction* load, Value* registers) {
    const Scope& globals = *step.frame->globals;
    const Value& value = globals.At(load->b);
    if (!value.IsDouble()) [[unlikely]]
        return LoadGlobalOf(step, load, registers);
    // Read once: to the compiler, the store of the mark might change it.
    const double number = value.AsDouble();
    step.stack.isExpressionStatic = globals.IsStatic(load->b);
    step.released.StoreNumber(registers[load->a], number);
    return true;
}

// A following instruction that enters no node may be run without a look at its handler.
bool CanFuse(const CodeBlock& code, const Instruction& next);

// Each gives null for an instruction that is not of its family.
Handler QuickOperatorHandler(const CodeBlock& code, const Instruction& in);
Handler QuickContainerHandler(const CodeBlock& code, const Instruction& in);
Handler QuickSequenceHandler(const CodeBlock& code, const Instruction& in);
Handler QuickCallHandler(const CodeBlock& code, const Instruction& in);
Handler QuickTupleHandler(const CodeBlock& code, const Instruction& in);
Handler QuickTableHandler(const CodeBlock& code, const Instruction& in);
Handler QuickComparisonHandler(const CodeBlock& code, const Instruction& in);
Handler QuickFlowHandler(const CodeBlock& code, const Instruction& in);

// The handler of a calculation on its own, without the instructions after it.
Handler ArithmeticHandlerFor(const CodeBlock& code, const Instruction& in);
// For a sum or difference that a test of membership after it takes as its key; null for any other.
Handler CalculatedKeyTestFor(const CodeBlock& code, const Instruction& in);

// A comparison of numbers, with the operands where `Where` says, that the if after it tests, as the
// comparison's own handler runs them: for a handler that has done their work in one step, where the drone may
// stop at either. Values of other kinds take the general way.
template <Operator Oper, Operands Where>
QELD_HANDLER_CONVENTION void CompareNumbersThenIf(QELD_HANDLER_PARAMETERS);

// For the load of a global that a comparison between bounds reads next; null for any other load.
Handler GlobalBoundsHandler(const CodeBlock& code, const Instruction& load);

// For the end of a round of a `while` whose condition compares numbers; null for any other.
Handler RepeatHandlerFor(const CodeBlock& code, const Instruction& repeat);

// For a charge before an if or a while that tests a register, which it does with the test; null for any
// other.
Handler ChargeAndTestFor(const CodeBlock& code, const Instruction& charge);

// Calls `pick.operator()<Oper>()` with the operator, which lies from First to Last.
template <Operator First, Operator Last, typename Pick>
Handler ForOperator(Operator oper, Pick pick) {
    if constexpr (First != Last) {
        if (oper != First)
            return ForOperator<static_cast<Operator>(static_cast<int>(First) + 1), Last>(oper, pick);
    }
    return pick.template operator()<First>();
}

template <Operator First, Operator Last, typename Pick>
Handler ForOperator(const Instruction& in, Pick pick) {
    return ForOperator<First, Last>(in.oper, pick);
}

// Whether the move begins the moves of the elements of a display, from elsewhere, in order.
bool BeginsDisplay(const CodeBlock& code, const Instruction& move, int count);
// Whether the unpacking is followed by the moves of its registers in order into other ones.
bool MovesOnAtOnce(const CodeBlock& code, const Instruction& unpack);

// `str(x)` for a call whose callee has turned out to be the builtin.
QELD_HANDLER_CONVENTION void CallStr(QELD_HANDLER_PARAMETERS);

// The next step of a loop, which hands the instruction back to the general handler of loops.
QELD_HANDLER_CONVENTION void ForNextGenerally(QELD_HANDLER_PARAMETERS);

// Appends to a list that has been found to have room, which lets the push leave out growing: it calls nothing
// and needs no stack frame.
[[gnu::always_inline]] inline void PushWithRoom(std::vector<Value>& list, const Value& element) {
    if (std::to_address(list.end()) == list.data() + list.capacity())
        __builtin_unreachable();
    list.push_back(element);
}

// At least `count` unless the index is a number inside the sequence, counted from either end. A NaN, as which
// every value but a number reads, lies past the end.
[[gnu::always_inline]] inline std::size_t PositionOf(double index, std::size_t count) {
    // The bits of doubles that are not negative are ordered like the doubles.
    if (std::bit_cast<std::uint64_t>(index) < std::bit_cast<std::uint64_t>(static_cast<double>(SIZE_LIMIT)))
        [[likely]]
        return static_cast<std::int64_t>(index);
    const double fromEnd = index + static_cast<double>(static_cast<std::int64_t>(count));
    return index < 0 && fromEnd >= 0 ? static_cast<std::int64_t>(fromEnd) : count;
}

[[gnu::always_inline]] inline std::size_t PositionOf(const Value& index, std::size_t count) {
    return PositionOf(index.AsDouble(), count);
}

// The shared string of the letter at the index; null past the end and for a letter beyond ASCII.
[[gnu::always_inline]] inline const Value* LetterAt(const Step& step, const PyString& string,
                                                    const Value& index) {
    const std::size_t position = PositionOf(index, string.str.size());
    return position < string.str.size() ? step.machine.Letter(string.str[position]) : nullptr;
}

// Indexing of any value, charged as the instruction says.
QELD_HANDLER_CONVENTION void IndexAny(QELD_HANDLER_PARAMETERS);

// The handler of the check of a container before a store by index, or of the store.
Handler StoreByIndexHandler(const Instruction& in);

// `text += more` and `text + more` of two strings, or of two lists.
QELD_HANDLER_CONVENTION void JoinStrings(QELD_HANDLER_PARAMETERS);

// The list in a register that the instruction's result alone reads, when nothing else holds it: the join
// may take it apart, and no one can tell.
inline PyList* SpareList(const Step& step, Value* registers, int index) {
    if (index < step.frame->code->localCount)
        return nullptr;
    auto* list = registers[index].As<PyList>();
    return list && list->IsHeldOnce() ? list : nullptr;
}

// The work of `head + tail` of lists, which the caller charges, into the register of the join, whose own
// operands are read only to tell whether the head is spare: the join may then take it apart. The tail's
// elements are moved out of `spareTail` where that holds them, and copied otherwise. It may allocate.
[[gnu::always_inline]] inline void JoinListsInto(const Step& step, Value* registers, const Instruction& join,
                                                 PyList& head, std::span<Value> tail, PyList* spareTail) {
    const auto append = [&](std::vector<Value>& elements) {
        if (!spareTail) {
            elements.insert(elements.end(), tail.begin(), tail.end());
            return;
        }
        elements.insert(elements.end(), std::make_move_iterator(tail.begin()),
                        std::make_move_iterator(tail.end()));
        spareTail->list.clear();
    };
    if (SpareList(step, registers, join.b) == &head) {
        append(head.list);
        if (join.a != join.b)
            registers[join.a] = std::move(registers[join.b]);
    } else if (PyList* made =
                   PyList::Shelved(head.list.size() + tail.size(), step.machine.heap.SmallObjects())) {
        made->list.insert(made->list.end(), head.list.begin(), head.list.end());
        append(made->list);
        registers[join.a] = Value::Of(*made);
    } else {
        std::vector<Value> elements;
        elements.reserve(head.list.size() + tail.size());
        elements.insert(elements.end(), head.list.begin(), head.list.end());
        append(elements);
        registers[join.a] = PyList::Make(std::move(elements), step.machine.heap.SmallObjects());
    }
}

// For an indexing that has met a string: it may test the letter or join it on in the same step as the
// instruction after it.
Handler IndexLetterFor(const CodeBlock& code, const Instruction& in);

} // namespace qeld
