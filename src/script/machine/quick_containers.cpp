// Quick handlers of the container instructions, which QuickContainerHandler picks: indexing, alone or with
// the steps that follow it, among them the copy of an element and the swap of two. Stores by index, slices,
// and the making and unpacking of lists and tuples have their own files.
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/machine/operations.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

// What indexing a dict or a string finds, and what it costs; no element when that takes the plain way.
struct Found {
    const Value* element = nullptr;
    double cost = 1;
};

[[gnu::always_inline]] inline Found EntryOf(const PyDict& dict, const Value& index) {
    const std::optional<QuickKey> key = AsQuickKey(index);
    const int place = key ? dict.Find(index, key->hash) : KeyTable::NO_PLACE;
    return place == KeyTable::NO_PLACE ? Found{}
                                       : Found{&dict.ValueAt(place), static_cast<double>(key->weight)};
}

[[gnu::always_inline]] inline void Store(Step& step, const Instruction* ip, Value* registers, Found found,
                                         double& opCount) {
    step.released.Store(registers[ip->a], *found.element);
    opCount += ip->op == Op::Index ? found.cost * step.operationOps : 0;
}

template <bool Charges, Operands Where>
QELD_HANDLER_CONVENTION void Index(QELD_HANDLER_PARAMETERS);

[[gnu::noinline]] QELD_HANDLER_CONVENTION void IndexDictOrString(QELD_HANDLER_PARAMETERS);

// For an indexing that has met a dict or a string: it looks there first, and takes the general way with
// anything else.
template <typename Container>
QELD_HANDLER_CONVENTION void IndexMet(QELD_HANDLER_PARAMETERS) {
    const auto* container = OperandOf(ip, registers, ip->b).As<Container>();
    if (!container) [[unlikely]]
        QELD_TAIL_CALL(IndexAny, ip);
    Found found;
    if constexpr (std::is_same_v<Container, PyDict>) {
        const auto [place, weight, hash] = container->FindQuickKey(OperandOf(ip, registers, ip->c));
        if (place == KeyTable::NOT_SURE || weight == 0) [[unlikely]]
            QELD_TAIL_CALL(IndexDictOrString, ip);
        if (place != KeyTable::NO_PLACE)
            found = {&container->ValueAt(place), static_cast<double>(weight)};
    } else {
        found = {LetterAt(step, *container, OperandOf(ip, registers, ip->c))};
    }
    QELD_REQUIRE(found.element);
    Store(step, ip, registers, found, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The instruction goes on with the handler for what it has met, until it is armed again.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void IndexDictOrString(QELD_HANDLER_PARAMETERS) {
    const Value& container = OperandOf(ip, registers, ip->b);
    const Value& index = OperandOf(ip, registers, ip->c);
    Found found;
    if (const auto* dict = container.As<PyDict>()) {
        found = EntryOf(*dict, index);
        ip->handlers[lane] = IndexMet<PyDict>;
    } else if (container.Is<PyString>()) {
        ip->handlers[lane] = IndexLetterFor(*step.frame->code, *ip);
        QELD_TAIL_CALL(ip->handlers[lane], ip);
    }
    QELD_REQUIRE(found.element);
    Store(step, ip, registers, found, opCount);
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Where the element at the index, counted from either end, lies; at or past the end where that takes the
// plain way. The end is compared with where the element would lie, so the count is worked out only for an
// index from the end.
[[gnu::always_inline]] inline const Value* PlaceIn(std::span<const Value> elements, const Value& index) {
    return elements.data() + PositionOf(index, elements.size());
}

template <bool Charges, Operands Where>
QELD_HANDLER_CONVENTION void Index(QELD_HANDLER_PARAMETERS) {
    const Value& container = OperandB<Where>(ip, registers);
    const Value* element;
    const Value* end;
    if (container.Is<PyList>()) [[likely]] {
        const std::vector<Value>& list = container.Get<PyList>().list;
        element = PlaceIn(list, OperandC<Where>(ip, registers));
        end = std::to_address(list.end());
    } else if (container.Is<PyTuple>()) {
        const std::span<const Value> elements = container.Get<PyTuple>().Elements();
        element = PlaceIn(elements, OperandC<Where>(ip, registers));
        end = std::to_address(elements.end());
    } else {
        QELD_TAIL_CALL(IndexDictOrString, ip);
    }
    QELD_REQUIRE(element < end);
    step.released.Store(registers[ip->a], *element);
    if constexpr (Charges)
        opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `pair[0]` and the like: a small whole number that is a constant needs no reading and no conversion.
template <std::size_t Position>
QELD_HANDLER_CONVENTION void IndexAt(QELD_HANDLER_PARAMETERS) {
    const Value& container = registers[ip->b];
    std::span<const Value> elements;
    if (container.Is<PyTuple>()) [[likely]]
        elements = container.Get<PyTuple>().Elements();
    else if (container.Is<PyList>())
        elements = container.Get<PyList>().list;
    else
        QELD_TAIL_CALL((Index<true, Operands::RegisterAndConstant>), ip);
    QELD_REQUIRE(Position < elements.size());
    step.released.Store(registers[ip->a], elements[Position]);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The charges of an indexing, of the sum after it where there is one, and of the instruction that ends the
// step, each in turn, which rounds as they would one after the other.
template <bool IsSummed>
[[gnu::always_inline]] inline void ChargeInTurn(const Step& step, double& opCount) {
    opCount += step.operationOps;
    if constexpr (IsSummed)
        opCount += step.operationOps;
    opCount += step.operationOps;
}

// `rows[i][j]` of lists: the row and then its element in one step, while the drone cannot stop between the
// two indexings and the second is not armed. The row goes only where the second would read it, and nothing
// reads it there afterwards. With a sum between them, as in `rows[i][x + dx]`, the sum of the two numbers is
// worked out in the same step, charged and checked for a stop in its turn, and likewise goes only where the
// second indexing reads it; Second is then where the sum's own second operand lies. Anything else leaves each
// instruction to itself. Where the element is the last operand of an `and` or `or` under an if (IsTested),
// as in `if x < size and rows[y][x]:`, the charge of that operand and the if run in the same step too, while
// the element is a truth and neither charge can stop the drone; else they are left to themselves. Settled, it
// has found the instructions after the first disarmed (Settle).
template <Operands First, Operands Second, bool IsSummed, bool IsTested, bool IsSettled>
QELD_HANDLER_CONVENTION void IndexIndexed(QELD_HANDLER_PARAMETERS) {
    const Value& container = OperandB<First>(ip, registers);
    Instruction* sum = ip + 1;
    Instruction* next = ip + 1 + static_cast<int>(IsSummed);
    const double beforeLast =
        IsSummed ? opCount + step.operationOps + step.operationOps : opCount + step.operationOps;
    bool isArmed = false;
    if constexpr (!IsSettled) {
        isArmed =
            next->handlers[lane] == TraceAndRun || (IsSummed && sum->handlers[lane] == TraceAndRun) ||
            (IsTested && (next[1].handlers[lane] == TraceAndRun || next[2].handlers[lane] == TraceAndRun));
        if (!isArmed)
            Settle(ip, lane, IndexIndexed<First, Second, IsSummed, IsTested, false>,
                   IndexIndexed<First, Second, IsSummed, IsTested, true>);
    }
    if (!container.Is<PyList>() || beforeLast > step.targetOpCount || isArmed) [[unlikely]]
        QELD_TAIL_CALL((Index<true, First>), ip);
    const std::vector<Value>& rows = container.Get<PyList>().list;
    const Value* row = PlaceIn(rows, OperandC<First>(ip, registers));
    if (row >= std::to_address(rows.end()) || !row->Is<PyList>()) [[unlikely]]
        QELD_TAIL_CALL((Index<true, First>), ip);
    const std::vector<Value>& elements = row->Get<PyList>().list;
    const Value* element;
    if constexpr (IsSummed) {
        // Anything but two numbers, or a sum that is not one, gives a NaN, which lies past the end: that
        // takes the way of the addition itself.
        const double column = registers[sum->b].AsDouble() + OperandC<Second>(sum, registers).AsDouble();
        element = elements.data() + PositionOf(column, elements.size());
    } else {
        element = PlaceIn(elements, OperandC<Second>(next, registers));
    }
    if (element >= std::to_address(elements.end())) [[unlikely]]
        QELD_TAIL_CALL((Index<true, First>), ip);
    step.released.Store(registers[next->a], *element);
    ChargeInTurn<IsSummed>(step, opCount);
    ip = next;
    if constexpr (IsTested) {
        const Instruction* charge = ip + 1;
        const bool holds = element->IsSame(Value::Bool(true));
        const bool isTruth = holds || element->IsSame(Value::Bool(false));
        double tested = opCount + step.operationOps;
        tested += step.operationOps;
        if (isTruth && tested <= step.targetOpCount) [[likely]] {
            LeaveNodeAndMark(step, charge);
            opCount = tested;
            ip += 2;
            if (holds)
                QELD_GO_TO(ip + 1);
            QELD_GO_TO(ip + ip->c);
        }
    }
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `items[i], items[j] = items[j], items[i]` of a list: the two indexings, the charge of the assignment and
// the two stores, in one step that swaps the elements where they lie, which leaves what the list holds as it
// was. The elements that the indexings find go only where the stores would read them, and nothing reads them
// there afterwards. It runs while none of the instructions after the first is armed and the drone cannot stop
// among them; an index outside the list, an untracked list that would take an object, and anything else leave
// each instruction to itself.
template <Operands Where>
QELD_HANDLER_CONVENTION void SwapElements(QELD_HANDLER_PARAMETERS) {
    constexpr int SWAP_LENGTH = 7; // the indexings, the charge, and a check and a store for each element
    const Value& container = registers[ip->b];
    const double ops = step.operationOps;
    bool isQuick = container.Is<PyList>() && opCount + ops + ops + ops + ops <= step.targetOpCount;
    for (int i = 1; i < SWAP_LENGTH; ++i)
        isQuick &= ip[i].handlers[lane] != TraceAndRun;
    if (!isQuick) [[unlikely]]
        QELD_TAIL_CALL((Index<true, Where>), ip);
    std::vector<Value>& list = container.Get<PyList>().list;
    Value* first = list.data() + PositionOf(OperandC<Where>(ip, registers), list.size());
    Value* second = list.data() + PositionOf(OperandOf(ip + 1, registers, ip[1].c), list.size());
    const Value* end = std::to_address(list.end());
    if (first >= end || second >= end) [[unlikely]]
        QELD_TAIL_CALL((Index<true, Where>), ip);
    if (!container.Get<PyList>().IsTracked() && (first->CanHoldReferences() || second->CanHoldReferences()))
        [[unlikely]]
        QELD_TAIL_CALL((Index<true, Where>), ip);
    swap(*first, *second);
    // Each instruction charges in turn, which rounds as they would one after the other.
    opCount += ops;
    opCount += ops;
    LeaveNodeAndMark(step, ip + 2);
    opCount += ops;
    opCount += ops;
    opCount += ops;
    ip += SWAP_LENGTH - 1;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether the indexing begins such a swap of two elements of the list in a register, through registers that
// nothing else reads, with indexes that nothing between them writes.
bool BeginsSwap(const CodeBlock& code, const Instruction& in) {
    const auto swap = std::span(&in, std::to_address(code.instructions.end()));
    if (swap.size() < 7 || in.b < 0)
        return false;
    const Instruction& other = swap[1];
    const auto isFound = [&](int operand) { return operand == in.a || operand == other.a; };
    const auto isStore = [&](const Instruction& check, const Instruction& store, const Instruction& from,
                             const Instruction& into) {
        return check.op == Op::CheckIndexable && check.b == in.b && store.op == Op::SetIndex &&
               store.a == from.a && store.b == in.b && store.c == into.c;
    };
    return other.op == Op::Index && other.b == in.b && in.a >= code.localCount &&
           other.a >= code.localCount && in.a != other.a && !isFound(in.c) && !isFound(other.c) &&
           swap[2].op == Op::Charge && isStore(swap[3], swap[4], in, other) &&
           isStore(swap[5], swap[6], other, in);
}

// Whether `next` is a charged indexing of what the indexing found, in a register that nothing else reads,
// with operands that the handlers of indexings in a row know where to find.
bool IsIndexOfFound(const Instruction& in, const Instruction& next, const CodeBlock& code) {
    return in.b >= 0 && next.op == Op::Index && next.b == in.a && next.c != in.a && in.a >= code.localCount;
}

// Whether the instruction after the indexing adds two numbers, the first in a register, into a register that
// nothing else reads, which an indexing of what the first found then takes as its index.
bool IsIndexedBySum(const CodeBlock& code, const Instruction& in) {
    const Instruction* sum = &in + 1;
    if (std::to_address(code.instructions.end()) - sum < 2)
        return false;
    const Instruction& next = sum[1];
    return sum->op == Op::Binary && sum->oper == Operator::Add && sum->b >= 0 && sum->b != in.a &&
           sum->c != in.a && sum->a != in.a && sum->a >= code.localCount && IsIndexOfFound(in, next, code) &&
           next.c == sum->a;
}

// Whether what the indexing finds, in a register that nothing else reads, is charged as the last operand of
// an `and` or `or` and tested by the if just after, which enters no node.
bool IsFoundTested(const CodeBlock& code, const Instruction& index) {
    const auto rest = std::span(&index, std::to_address(code.instructions.end()));
    if (rest.size() < 3)
        return false;
    const Instruction& charge = rest[1];
    const Instruction& test = rest[2];
    return index.a >= code.localCount && charge.op == Op::Charge && test.op == Op::If && test.b == index.a &&
           CanFuse(code, test);
}

// Whether the indexing is followed by a charged indexing of what it found.
bool IsIndexedAgain(const CodeBlock& code, const Instruction& in) {
    const Instruction& next = (&in)[1];
    return &next != std::to_address(code.instructions.end()) && IsIndexOfFound(in, next, code);
}

// `items[j + 1] = items[j]` and the like: an indexing of a list, the check and the store into a list of
// what it found, with a sum of two numbers for the store's index between them or not, in one step while the
// drone cannot stop among them and none of them after the first is armed. The element found, and the sum,
// go only where the store would read them, and nothing reads them there afterwards; Second is where the
// sum's second operand lies, or else the store's index. Each instruction charges in turn. Anything else, as
// an index outside either list or an untracked list that would take an object, leaves each instruction to
// itself. Within one list, as where a sort moves an element along, the list's register is read and told
// once. Settled, it has found none of them armed (Settle).
template <Operands Where, Operands Second, bool IsSummed, bool IsWithin, bool IsSettled>
QELD_HANDLER_CONVENTION void CopyElement(QELD_HANDLER_PARAMETERS) {
    constexpr Handler ALONE = Index<true, Where>;
    const Instruction* check = ip + 1;
    const Instruction* sum = ip + 2;
    Instruction* store = ip + 2 + static_cast<int>(IsSummed);
    const Value& source = registers[ip->b];
    const Value& target = registers[IsWithin ? ip->b : check->b];
    const double beforeLast =
        IsSummed ? opCount + step.operationOps + step.operationOps : opCount + step.operationOps;
    bool isQuick =
        source.Is<PyList>() && (IsWithin || target.Is<PyList>()) && beforeLast <= step.targetOpCount;
    if constexpr (!IsSettled) {
        bool isArmed = false;
        for (const Instruction* next = check; next <= store; ++next)
            isArmed |= next->handlers[lane] == TraceAndRun;
        if (!isArmed)
            Settle(ip, lane, CopyElement<Where, Second, IsSummed, IsWithin, false>,
                   CopyElement<Where, Second, IsSummed, IsWithin, true>);
        isQuick &= !isArmed;
    }
    if (!isQuick) [[unlikely]]
        QELD_TAIL_CALL(ALONE, ip);
    const std::vector<Value>& from = source.Get<PyList>().list;
    const Value* element = PlaceIn(from, OperandC<Where>(ip, registers));
    PyList& into = target.Get<PyList>();
    Value* place;
    if constexpr (IsSummed) {
        // Anything but two numbers, or a sum that is not one, gives a NaN, which lies past the end: that
        // takes the way of the addition itself.
        const double position = registers[sum->b].AsDouble() + OperandC<Second>(sum, registers).AsDouble();
        place = into.list.data() + PositionOf(position, into.list.size());
    } else {
        place = into.list.data() + PositionOf(OperandC<Second>(store, registers), into.list.size());
    }
    if (element >= std::to_address(from.end()) || place >= std::to_address(into.list.end()) ||
        (element->CanHoldReferences() && !into.IsTracked())) [[unlikely]]
        QELD_TAIL_CALL(ALONE, ip);
    step.released.Store(*place, *element);
    ChargeInTurn<IsSummed>(step, opCount);
    ip = store;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether the indexing of a list in a register is followed by the check and the store into a list in a
// register of what it found, in a register that nothing else reads, with a sum of two numbers into such a
// register for the store's index between them, or not.
bool IsCopiedInto(const CodeBlock& code, const Instruction& in, bool isSummed) {
    const auto copy = std::span(&in, std::to_address(code.instructions.end()));
    const std::size_t length = isSummed ? 4 : 3;
    if (copy.size() < length || in.b < 0 || in.a < code.localCount)
        return false;
    const Instruction& check = copy[1];
    const Instruction& sum = copy[2];
    const Instruction& store = copy[length - 1];
    const bool isSumOfIndex = sum.op == Op::Binary && sum.oper == Operator::Add && sum.b >= 0 &&
                              sum.a >= code.localCount && sum.a != in.a && sum.b != in.a && sum.c != in.a &&
                              store.c == sum.a;
    return check.op == Op::CheckIndexable && check.b >= 0 && check.b != in.a && store.op == Op::SetIndex &&
           store.a == in.a && store.b == check.b && store.c != in.a && (!isSummed || isSumOfIndex);
}

template <Operands First, Operands Second, bool IsSummed>
struct IndexIndexedHandler {
    static constexpr Handler handler = IndexIndexed<First, Second, IsSummed, false, false>;
};

template <Operands First, Operands Second, bool IsSummed>
struct IndexIndexedTestedHandler {
    static constexpr Handler handler = IndexIndexed<First, Second, IsSummed, true, false>;
};

template <Operands First, Operands Second, bool IsSummed>
struct CopyElementHandler {
    static constexpr Handler handler = CopyElement<First, Second, IsSummed, false, false>;
};

template <Operands First, Operands Second, bool IsSummed>
struct CopyWithinHandler {
    static constexpr Handler handler = CopyElement<First, Second, IsSummed, true, false>;
};

// The handler of a step that begins with the indexing, by where the indexing's operands lie, by whether a sum
// comes after it, and by whether the operand that may be a constant, the sum's second one or else the next
// instruction's index, is one.
template <template <Operands, Operands, bool> typename Fused>
Handler IndexThenHandlerFor(const Instruction& in, bool isSummed, bool isSecondConstant) {
    return ForOperands(in, [&]<Operands First>() -> Handler {
        constexpr Operands CONSTANT = Operands::RegisterAndConstant;
        if (isSummed)
            return isSecondConstant ? Fused<First, CONSTANT, true>::handler
                                    : Fused<First, Operands::Registers, true>::handler;
        return isSecondConstant ? Fused<First, CONSTANT, false>::handler
                                : Fused<First, Operands::Registers, false>::handler;
    });
}

// Where the element that a charged indexing of a list in a register by a register finds lies, and the end of
// the list, for a handler that runs the instruction after it in the same step, and settles on `settled` once
// that is found disarmed. The element lies at or past the end where each is left to itself: with that one
// armed, the drone stopping after the indexing, anything but a list, or an index outside it.
struct Place {
    const Value* element = nullptr;
    const Value* end = nullptr;
};

template <bool IsSettled>
[[gnu::always_inline]] inline Place ElementBeforeNext(const Step& step, Instruction* ip,
                                                      const Value* registers, Lane lane, double charged,
                                                      Handler unsettled, Handler settled) {
    if constexpr (!IsSettled) {
        if (IsNextArmed(ip, lane, unsettled, settled))
            return {};
    }
    const Value& container = registers[ip->b];
    if (!container.Is<PyList>() || (ip->pauses && charged > step.targetOpCount)) [[unlikely]]
        return {};
    const std::vector<Value>& list = container.Get<PyList>().list;
    return {PlaceIn(list, registers[ip->c]), std::to_address(list.end())};
}

// `items[j] > value` and the like: the indexing of a list in a register by a register, and the comparison of
// the number that it finds with a number in a register or a constant (Right), with the test after it, in one
// step while the drone cannot stop after the indexing and the comparison is not armed; settled, it has found
// the comparison disarmed (Settle). The element goes only where the comparison would read it, and nothing
// reads it there afterwards. Anything else leaves each instruction to itself.
template <Operator Oper, Operands Right, Then Next, bool IsSettled = false>
QELD_HANDLER_CONVENTION void IndexCompared(QELD_HANDLER_PARAMETERS) {
    constexpr Handler ALONE = Index<true, Operands::Registers>;
    Instruction* test = ip + 1;
    const double charged = opCount + step.operationOps;
    const auto [element, end] = ElementBeforeNext<IsSettled>(step, ip, registers, lane, charged,
                                                             IndexCompared<Oper, Right, Next, false>,
                                                             IndexCompared<Oper, Right, Next, true>);
    if (element >= end) [[unlikely]]
        QELD_TAIL_CALL(ALONE, ip);
    const double left = element->AsDouble();
    const double right = OperandC<Right>(test, registers).AsDouble();
    const bool holds = CompareNumbers(Oper, left, right);
    if (IsUnsureOf<Oper>(holds, left, right)) [[unlikely]]
        QELD_TAIL_CALL(ALONE, ip);
    opCount = charged + step.operationOps;
    ip = test;
    QELD_THEN(Next, holds);
}

// Whether a charged indexing of a register by a register, into a register that nothing else reads, is
// compared as a number just after.
bool IsIndexCompared(const CodeBlock& code, const Instruction& in) {
    const Instruction* test = &in + 1;
    if (in.op != Op::Index || in.b < 0 || in.c < 0 || in.a < code.localCount ||
        test == std::to_address(code.instructions.end()))
        return false;
    return test->op == Op::Compare && test->oper >= Operator::Equal && test->oper <= Operator::GreaterEqual &&
           test->b == in.a && test->c != in.a;
}

Handler IndexComparedFor(const CodeBlock& code, const Instruction& in) {
    const Instruction& test = *(&in + 1);
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(test, [&]<Operator Oper>() {
        return ForWhatFollows(code, test, [&]<Then Next>() -> Handler {
            return test.c < 0 ? IndexCompared<Oper, Operands::RegisterAndConstant, Next>
                              : IndexCompared<Oper, Operands::Registers, Next>;
        });
    });
}

// `row[j] + 1`, `a[i] * b[i]` and the like: the indexing of a list in a register by a register, and the sum,
// difference or product of the number that it finds with another number, in a register or a constant, on
// either side, in one step while the drone cannot stop after the indexing and the calculation is not armed;
// settled, it has found that disarmed (Settle). The element goes only where the calculation would read it,
// and nothing reads it there afterwards. Anything but two numbers gives a NaN, as a calculation of numbers
// may too: either leaves each instruction to itself, as does anything else.
template <Operator Oper, bool IsElementLeft, bool IsOtherConstant, bool IsSettled = false>
QELD_HANDLER_CONVENTION void IndexCalculated(QELD_HANDLER_PARAMETERS) {
    constexpr Handler ALONE = Index<true, Operands::Registers>;
    Instruction* calculation = ip + 1;
    const double charged = opCount + step.operationOps;
    const auto [element, end] = ElementBeforeNext<IsSettled>(
        step, ip, registers, lane, charged, IndexCalculated<Oper, IsElementLeft, IsOtherConstant, false>,
        IndexCalculated<Oper, IsElementLeft, IsOtherConstant, true>);
    if (element >= end) [[unlikely]]
        QELD_TAIL_CALL(ALONE, ip);
    const Value* others = IsOtherConstant ? calculation->constants : registers;
    const double other = others[IsElementLeft ? calculation->c : calculation->b].AsDouble();
    const double result = IsElementLeft ? Calculate(Oper, element->AsDouble(), other)
                                        : Calculate(Oper, other, element->AsDouble());
    if (std::isnan(result)) [[unlikely]]
        QELD_TAIL_CALL(ALONE, ip);
    step.released.StoreLoneNumber(registers[calculation->a], result);
    opCount = charged + step.operationOps;
    ip = calculation;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether a charged indexing of a register by a register, into a register that nothing else reads, is added,
// taken away or multiplied just after, on one side of the calculation only.
bool IsIndexCalculated(const CodeBlock& code, const Instruction& in) {
    const Instruction* calculation = &in + 1;
    if (in.op != Op::Index || in.b < 0 || in.c < 0 || in.a < code.localCount ||
        calculation == std::to_address(code.instructions.end()))
        return false;
    return calculation->op == Op::Binary && calculation->oper >= Operator::Add &&
           calculation->oper <= Operator::Multiply && (calculation->b == in.a) != (calculation->c == in.a);
}

Handler IndexCalculatedFor(const Instruction& in) {
    const Instruction& calculation = *(&in + 1);
    const bool isElementLeft = calculation.b == in.a;
    const bool isOtherConstant = (isElementLeft ? calculation.c : calculation.b) < 0;
    return ForOperator<Operator::Add, Operator::Multiply>(calculation, [&]<Operator Oper>() -> Handler {
        if (isElementLeft)
            return isOtherConstant ? IndexCalculated<Oper, true, true> : IndexCalculated<Oper, true, false>;
        return isOtherConstant ? IndexCalculated<Oper, false, true> : IndexCalculated<Oper, false, false>;
    });
}

// The handler of a charged indexing by where its operands lie, by whether what it finds is indexed next,
// compared, calculated with, stored or swapped, and by a constant index when that is small.
Handler IndexHandler(const CodeBlock& code, const Instruction& in) {
    if (IsIndexCompared(code, in))
        return IndexComparedFor(code, in);
    if (IsIndexCalculated(code, in))
        return IndexCalculatedFor(in);
    for (const bool isSummed : {true, false}) {
        if (!IsCopiedInto(code, in, isSummed))
            continue;
        const bool isSecondConstant = (&in)[2].c < 0;
        return (&in)[1].b == in.b ? IndexThenHandlerFor<CopyWithinHandler>(in, isSummed, isSecondConstant)
                                  : IndexThenHandlerFor<CopyElementHandler>(in, isSummed, isSecondConstant);
    }
    if (BeginsSwap(code, in))
        return ForOperands(in, []<Operands Where>() -> Handler { return SwapElements<Where>; });
    const bool isSummed = IsIndexedBySum(code, in);
    if (isSummed || IsIndexedAgain(code, in)) {
        if (IsFoundTested(code, *(&in + 1 + static_cast<int>(isSummed))))
            return IndexThenHandlerFor<IndexIndexedTestedHandler>(in, isSummed, (&in)[1].c < 0);
        return IndexThenHandlerFor<IndexIndexedHandler>(in, isSummed, (&in)[1].c < 0);
    }
    const Value* index = in.b >= 0 && in.c < 0 ? &in.constants[in.c] : nullptr;
    if (index && index->IsSame(Value::Number(0)))
        return IndexAt<0>;
    if (index && index->IsSame(Value::Number(1)))
        return IndexAt<1>;
    if (index && index->IsSame(Value::Number(2)))
        return IndexAt<2>;
    return ForOperands(in, []<Operands Where>() -> Handler { return Index<true, Where>; });
}

} // namespace

QELD_HANDLER_CONVENTION void IndexAny(QELD_HANDLER_PARAMETERS) {
    const Handler general =
        ip->op == Op::Index ? Index<true, Operands::Anywhere> : Index<false, Operands::Anywhere>;
    QELD_TAIL_CALL(general, ip);
}

Handler QuickContainerHandler(const CodeBlock& code, const Instruction& in) {
    if (const Handler handler = QuickTupleHandler(code, in))
        return handler;
    switch (in.op) {
    case Op::Index: return IndexHandler(code, in);
    case Op::PeekIndex: return Index<false, Operands::Anywhere>;
    case Op::CheckIndexable:
    case Op::SetIndex: return StoreByIndexHandler(in);
    default: return QuickSequenceHandler(code, in);
    }
}

} // namespace qeld
