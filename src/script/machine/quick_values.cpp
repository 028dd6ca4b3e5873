// Quick handlers for arithmetic, comparisons, indexing and tuples.
#include "script/machine/handler_parts.h"
#include "script/machine/operations.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

// The result is worked out before register `a` is written, so the target may also be an operand,
// as in `x = x / 2`. A division by zero fails the requirement like an operand that is no number,
// before any register or count has changed.
template <Operator Oper, Operands Where> void Arithmetic(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandB<Where>(ip, registers);
    const Value& right = OperandC<Where>(ip, registers);
    QELD_REQUIRE(left.IsDouble() && right.IsDouble() && !(Divides(Oper) && right.AsDouble() == 0));
    registers[ip->a].SetNumber(Calculate(Oper, left.AsDouble(), right.AsDouble()));
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Unlike Arithmetic, this and Not add nothing to `opCount`.
void Negate(QELD_HANDLER_PARAMETERS) {
    const Value& operand = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(operand.IsDouble());
    registers[ip->a].SetNumber(-operand.AsDouble());
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void Not(QELD_HANDLER_PARAMETERS) {
    const Value& operand = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(operand.IsBool());
    registers[ip->a].SetBool(operand.IsSame(Value::Bool(false)));
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// None, booleans, directions and content constants equal exactly themselves, and booleans also numbers.
bool AreComparedByBits(const Value& left, const Value& right) {
    // `True == 1` holds although one side is a boolean and the other a double, so the bits cannot
    // decide it and such a pair is turned away.
    const bool mixesNumbers = left.IsNumber() && right.IsNumber() && left.IsDouble() != right.IsDouble();
    return !left.IsObject() && !right.IsObject() && !left.IsFunction() && !right.IsFunction() && !mixesNumbers;
}

// With `Then` other than Nop it also does the If or While that follows and tests the result.
template <Operator Oper, Operands Where, Op Then> void Compare(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandB<Where>(ip, registers);
    const Value& right = OperandC<Where>(ip, registers);
    bool holds = false;
    if (left.IsDouble() && right.IsDouble()) [[likely]] {
        holds = CompareNumbers(Oper, left.AsDouble(), right.AsDouble());
    } else {
        // Two doubles never come here. What is left can only be tested for equality: for `None !=
        // True` both IsSame and `Oper == Operator::Equal` are false, so `holds` becomes true.
        QELD_REQUIRE(!IsOrdering(Oper) && AreComparedByBits(left, right));
        holds = left.IsSame(right) == (Oper == Operator::Equal);
    }
    opCount += step.operationOps;
    // Where the comparison's own charge passes the target, the result goes into the register, so
    // that the If or While can read it once the drone goes on. The fused way below leaves that
    // register unwritten, so nothing past the branch may count on it.
    if (Then == Op::Nop || opCount > step.targetOpCount) {
        registers[ip->a].SetBool(holds);
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }

    ++ip;
    if constexpr (Then == Op::If)
        opCount += step.operationOps;
    // `ip` is the branch by now, so `c` is the branch's distance. An If jumps when the test fails
    // and a While when it holds: with `holds` false, false == false takes the If's jump, while a
    // While goes on to the next instruction.
    if (holds == (Then == Op::While)) {
        QELD_PAUSE_OR_GO_TO(ip + ip->c);
    }
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

struct QuickKey {
    std::uint32_t hash;
    std::uint32_t weight;
};

// For the keys that cannot fail to hash and that weigh at least 1.
[[gnu::always_inline]] inline std::optional<QuickKey> AsQuickKey(const Value& key) {
    if (key.IsDouble())
        return QuickKey{HashNumber(key.AsDouble()), 1};
    if (const auto* tuple = key.As<PyTuple>()) {
        // Only a tuple whose depth is still 0 is given to TryHashNumbers. The facts are read from
        // the tuple itself, so a lookup that finds a depth there skips that work.
        if (tuple->keyFacts.depth == 0 && !TryHashNumbers(*tuple))
            return std::nullopt;
        const PyTuple::KeyFacts& facts = tuple->keyFacts;
        return facts.weight > 0 ? std::optional(QuickKey{facts.hash, facts.weight}) : std::nullopt;
    }
    if (key.Is<PyString>() || !(key.IsObject() || key.IsFunction()))
        return QuickKey{HashOtherKey(key), static_cast<std::uint32_t>(Size(key))};
    return std::nullopt;
}

// A missing item gives NO_PLACE, so the test is false, and with `Wanted` false that makes `not in`
// hold. The charge follows the key's weight, not the size of the table.
template <bool Wanted> void Contains(QELD_HANDLER_PARAMETERS) {
    const Value& item = OperandOf(ip, registers, ip->b);
    const KeyTable* table = AsKeyTable(OperandOf(ip, registers, ip->c));
    QELD_REQUIRE(table);
    const std::optional<QuickKey> key = AsQuickKey(item);
    QELD_REQUIRE(key);
    registers[ip->a].SetBool((table->Find(item, key->hash) != KeyTable::NO_PLACE) == Wanted);
    opCount += key->weight * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The position that an index stands for; a negative result means that it is no simple one.
std::int64_t PositionIn(std::span<const Value> elements, const Value& index) {
    const double position = index.AsDouble(); // NaN for anything but a number.
    // The range is tested on the double, before the cast, so NaN and huge values end as -1 and are
    // never converted. Among three elements 2.7 gives 2, while 3 and -1 both give -1.
    return position >= 0 && position < static_cast<double>(std::ssize(elements)) ? static_cast<std::int64_t>(position) : -1;
}

template <bool Charges> void IndexDict(QELD_HANDLER_PARAMETERS) {
    const auto* dict = OperandOf(ip, registers, ip->b).As<PyDict>();
    QELD_REQUIRE(dict);
    const Value& index = OperandOf(ip, registers, ip->c);
    const std::optional<QuickKey> key = AsQuickKey(index);
    // A key that is not quick counts as not found, so one requirement covers both cases, and `key`
    // is read further down only where it is set.
    const int place = key ? dict->Find(index, key->hash) : KeyTable::NO_PLACE;
    QELD_REQUIRE(place != KeyTable::NO_PLACE);
    registers[ip->a] = dict->ValueAt(place);
    if constexpr (Charges)
        opCount += key->weight * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// A container with an array is read by position, and any other is handed to IndexDict before
// anything has been written. `Charges` is false for PeekIndex, which reads free of charge.
template <bool Charges, Operands Where> void Index(QELD_HANDLER_PARAMETERS) {
    const Value& container = OperandB<Where>(ip, registers);
    if (!HasArray(container))
        QELD_TAIL_CALL(IndexDict<Charges>, ip);
    const std::span<const Value> elements = ArrayOf(container);
    const std::int64_t position = PositionIn(elements, OperandC<Where>(ip, registers));
    QELD_REQUIRE(position >= 0);
    registers[ip->a] = elements[position];
    if constexpr (Charges)
        opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void CheckIndexable(QELD_HANDLER_PARAMETERS) {
    const Value& container = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(container.Is<PyList>() || container.Is<PyDict>());
    QELD_GO_TO(ip + 1);
}

void SetDictEntry(QELD_HANDLER_PARAMETERS) {
    auto* dict = OperandOf(ip, registers, ip->b).As<PyDict>();
    const Value& index = OperandOf(ip, registers, ip->c);
    const std::optional<QuickKey> key = AsQuickKey(index);
    QELD_REQUIRE(dict && key);
    Suspend(step, ip, ip, opCount); // Growing can fail.
    const Value& value = OperandOf(ip, registers, ip->a);
    step.machine.heap.NoteStore(*dict, index);
    step.machine.heap.NoteStore(*dict, value);
    // `index` and `value` refer to registers or constants, not into the table, so they stay valid
    // while Add grows it.
    dict->ValueAt(dict->Add(index, key->hash)) = value;
    opCount += key->weight * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

template <Operands Where> void SetIndex(QELD_HANDLER_PARAMETERS) {
    auto* list = OperandB<Where>(ip, registers).template As<PyList>();
    if (!list)
        QELD_TAIL_CALL(SetDictEntry, ip);
    const Value& value = OperandOf(ip, registers, ip->a);
    const std::int64_t position = PositionIn(list->list, OperandC<Where>(ip, registers));
    // Unlike SetDictEntry, this tells the heap of no store, so a value that can hold references
    // goes only into a list that is already tracked.
    QELD_REQUIRE(position >= 0 && (!value.CanHoldReferences() || list->IsTracked()));
    list->list[position] = value;
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void MakeTuple(QELD_HANDLER_PARAMETERS) {
    Suspend(step, ip, ip, opCount); // Allocating can fail.
    registers[ip->a] = PyTuple::From(std::span(registers + ip->b, ip->c));
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

void Unpack(QELD_HANDLER_PARAMETERS) {
    const Value& source = OperandOf(ip, registers, ip->b);
    // The copy writes as many registers from `a` on as the source has elements, so the length must
    // be exactly `c`.
    QELD_REQUIRE(HasArray(source) && std::ssize(ArrayOf(source)) == ip->c);
    std::ranges::copy(ArrayOf(source), registers + ip->a);
    QELD_GO_TO(ip + 1);
}

// Calls `pick.operator()<Oper>()` with the instruction's operator, which lies from First to Last.
template <Operator First, Operator Last, typename Pick> Handler ForOperator(const Instruction& in, Pick pick) {
    // The operators are walked by value, so those from First to Last must be consecutive. Last is
    // taken without a look at `in.oper`, so callers have to keep other operators out.
    if constexpr (First != Last) {
        if (in.oper != First)
            return ForOperator<static_cast<Operator>(static_cast<int>(First) + 1), Last>(in, pick);
    }
    return pick.template operator()<First>();
}

Handler ArithmeticHandler(const Instruction& in) {
    return ForOperator<Operator::Add, Operator::Power>(in, [&]<Operator Oper>() {
        return ForOperands(in, []<Operands Where>() -> Handler { return Arithmetic<Oper, Where>; });
    });
}

Handler CompareHandler(const CodeBlock& code, const Instruction& in) {
    if (in.oper == Operator::In || in.oper == Operator::NotIn)
        return in.oper == Operator::In ? Contains<true> : Contains<false>;

    // This reads the instruction behind the comparison, so one must follow it in the block. The
    // two fuse only where that one tests this very result.
    const Instruction& next = *(&in + 1);
    const Op then = next.b == in.a && CanFuse(code, next) ? next.op : Op::Nop;
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(in, [&]<Operator Oper>() {
        return ForOperands(in, [&]<Operands Where>() -> Handler {
            if (then == Op::If)
                return Compare<Oper, Where, Op::If>;
            return then == Op::While ? Compare<Oper, Where, Op::While> : Compare<Oper, Where, Op::Nop>;
        });
    });
}

} // namespace

// Null means that there is no quick handler here for the operation, while a unary operator other
// than `not` and minus gets RunPlainly at once.
Handler QuickValueHandler(const CodeBlock& code, const Instruction& in) {
    switch (in.op) {
    case Op::Unary: return in.oper == Operator::Not ? Not : in.oper == Operator::Subtract ? Negate : RunPlainly;
    case Op::Binary:
    case Op::Augment: return ArithmeticHandler(in);
    case Op::Compare: return CompareHandler(code, in);
    case Op::Index: return ForOperands(in, []<Operands Where>() -> Handler { return Index<true, Where>; });
    case Op::PeekIndex: return Index<false, Operands::Anywhere>;
    case Op::CheckIndexable: return CheckIndexable;
    case Op::SetIndex: return ForOperands(in, []<Operands Where>() -> Handler { return SetIndex<Where>; });
    case Op::MakeTuple: return MakeTuple;
    case Op::Unpack: return Unpack;
    default: return nullptr;
    }
}

} // namespace qeld
