// Quick handlers for comparisons: of numbers, strings and sequences, alone and in chains.
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/machine/operations.h"
#include "script/machine/plain_comparisons.h"
#include "script/syntax/nodes.h"
#include "script/values/operations/comparison.h"
#include "script/values/sequences.h"

namespace qeld {
namespace {

// None, directions and content constants equal only themselves.
bool EqualsOnlyItself(const Value& value) {
    return !value.IsNumber() && !value.IsObject() && !value.IsFunction();
}

template <Then Next>
QELD_HANDLER_CONVENTION void CompareAny(QELD_HANDLER_PARAMETERS);

// Orders or equates strings and tuples as the plain comparison does, steps and all, in one walk.
template <Then Next>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CompareAnySequences(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandOf(ip, registers, ip->b);
    const Value& right = OperandOf(ip, registers, ip->c);
    QELD_REQUIRE(left.Is<PyTuple>() || (left.Is<PyString>() && right.Is<PyString>()));
    int steps = 0;
    const bool isOrdering = IsOrdering(ip->oper);
    const int outcome = isOrdering ? PlainOrder(left, right, steps) : PlainEquals(left, right, steps);
    QELD_REQUIRE(outcome != NOT_PLAIN);
    const bool holds = isOrdering ? CompareNumbers(ip->oper, outcome, 0)
                                  : static_cast<bool>(outcome) == (ip->oper == Operator::Equal);
    opCount += steps * step.operationOps;
    QELD_THEN(Next, holds);
}

// Ends a comparison of two tuples that CompareNumberTuples has decided.
#define QELD_THEN_TUPLES(Next, outcome, steps)                                                               \
    const bool holds = IsOrdering(ip->oper)                                                                  \
                           ? CompareNumbers(ip->oper, *(outcome), 0)                                         \
                           : static_cast<bool>(*(outcome)) == (ip->oper == Operator::Equal);                 \
    opCount += (steps) * step.operationOps;                                                                  \
    QELD_THEN(Next, holds)

// Two tuples of numbers and of such tuples, in a walk that calls nothing.
template <Then Next>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CompareNestedTuples(QELD_HANDLER_PARAMETERS) {
    int steps = 0;
    const std::optional<int> outcome = CompareNumberTuples<true>(
        OperandOf(ip, registers, ip->b), OperandOf(ip, registers, ip->c), IsOrdering(ip->oper), steps);
    if (!outcome || steps > MOST_STEPS)
        QELD_TAIL_CALL(CompareAnySequences<Next>, ip);
    QELD_THEN_TUPLES(Next, outcome, steps);
}

template <Operator Oper, Operands Where, Then Next, bool ElseEqual = false, bool LeavesKnownCharge = false>
QELD_HANDLER_CONVENTION void Compare(QELD_HANDLER_PARAMETERS);

// Whether the test of an ordering jumps, when it fails, to the equality of the same two registers, as in
// `if k < pivot:` and then `elif k == pivot:`.
bool ElseTestsEquality(const Instruction& ordering, Then next) {
    if (next != Then::If || !IsOrdering(ordering.oper) || ordering.b < 0 || ordering.c < 0)
        return false;
    const Instruction& test = *(&ordering + 1);
    const Instruction& other = *(&test + test.c);
    return other.op == Op::Compare && other.oper == Operator::Equal && other.b == ordering.b &&
           other.c == ordering.c;
}

// The handler for a comparison of numbers by its operator, its operands and what follows it. The last
// operand of an `and` that an `if`, a loop or another `and` tests knows the charge after it, unless it
// reads a constant on its left.
template <Operator Oper, Operands Where, Then Next>
Handler NumberComparisonFor(const Instruction& in) {
    if constexpr (Next == Then::If && Where == Operands::Registers && IsOrdering(Oper)) {
        if (ElseTestsEquality(in, Next))
            return Compare<Oper, Where, Next, true>;
    }
    constexpr bool IS_KNOWN_CHARGE =
        Next == Then::ChargeIf || Next == Then::ChargeWhile || Next == Then::ChargeAnd;
    if constexpr (IS_KNOWN_CHARGE && Where != Operands::Anywhere) {
        if (IsChargeNotedAndClearing(in))
            return Compare<Oper, Where, Next, false, true>;
    }
    return Compare<Oper, Where, Next>;
}

// For a comparison that has met tuples and meets two numbers again: it goes on with the handler for numbers,
// until it meets others.
template <Then Next>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CompareNumbersAgain(QELD_HANDLER_PARAMETERS) {
    ip->handlers[lane] =
        ForOperator<Operator::Equal, Operator::GreaterEqual>(ip->oper, [ip]<Operator Oper>() {
            return ForOperands(
                *ip, [ip]<Operands Where>() { return NumberComparisonFor<Oper, Where, Next>(*ip); });
        });
    QELD_TAIL_CALL(ip->handlers[lane], ip);
}

// The same, which calls nothing for two tuples of numbers. Where it stands for a comparison that has met a
// tuple, it leaves other values to the general way.
template <Then Next, bool HasMetTuple = false>
QELD_HANDLER_CONVENTION void CompareSequences(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandOf(ip, registers, ip->b);
    const Value& right = OperandOf(ip, registers, ip->c);
    if (HasMetTuple && !left.Is<PyTuple>()) [[unlikely]] {
        if (left.IsDouble() && right.IsDouble())
            QELD_TAIL_CALL(CompareNumbersAgain<Next>, ip);
        QELD_TAIL_CALL(CompareAny<Next>, ip);
    }
    if (!left.Is<PyTuple>() || !right.Is<PyTuple>())
        QELD_TAIL_CALL(CompareAnySequences<Next>, ip);
    // Pairs whose first numbers differ, as most keys and heap entries do, are decided by them: the steps are
    // those of the tuples and of the numbers' equality, and for an order that of their order too.
    const std::span<const Value> first = left.Get<PyTuple>().Elements();
    const std::span<const Value> second = right.Get<PyTuple>().Elements();
    if (first.size() == 2 && second.size() == 2 && first[0].IsDouble() && second[0].IsDouble() &&
        first[0].AsDouble() != second[0].AsDouble()) {
        const bool isOrdering = IsOrdering(ip->oper);
        const std::optional<int> decided =
            isOrdering ? NumberOrder(first[0].AsDouble(), second[0].AsDouble()) : 0;
        QELD_THEN_TUPLES(Next, decided, isOrdering ? 3 : 2);
    }
    int steps = 0;
    const std::optional<int> outcome = CompareNumberTuples<false>(left, right, IsOrdering(ip->oper), steps);
    if (!outcome)
        QELD_TAIL_CALL(CompareNestedTuples<Next>, ip);
    QELD_THEN_TUPLES(Next, outcome, steps);
}

// Ends the way of an ordering that has failed and whose test jumps to such an equality, which has met the
// same kind of values (its handler is Equality): what the ordering has found decides that too. Its charge and
// its test's are added as its own handler adds them, when they leave the drone inside its turn; else it runs
// on its own. An armed equality has another handler.
#define QELD_ELSE_IF_EQUAL(ElseEqual, holds, Equality, isEqual, equalSteps)                                  \
    if constexpr (ElseEqual) {                                                                               \
        Instruction* const equality = ip + 1 + (ip + 1)->c;                                                  \
        if (!(holds) && equality->handlers[lane] == (Equality)) {                                            \
            const double tested =                                                                            \
                opCount + step.operationOps + (equalSteps) * step.operationOps + step.operationOps;          \
            if (tested <= step.targetOpCount) [[likely]] {                                                   \
                opCount = tested;                                                                            \
                ip = equality + 1;                                                                           \
                if (!(isEqual)) {                                                                            \
                    QELD_GO_TO(ip + ip->c);                                                                  \
                }                                                                                            \
                QELD_GO_TO(ip + 1);                                                                          \
            }                                                                                                \
        }                                                                                                    \
    }

// The two numbers that decide a comparison of pairs whose first numbers are equal, from their second
// elements: two numbers, or two pairs of numbers, as heap entries of a distance and a cell hold. With the
// steps that CompareNumberTuples counts for the whole pairs, by their order and by their equality. None for
// any other elements, and for a NaN, which read alike.
struct LastDecision {
    double one;
    double two;
    int orderSteps;
    int equalSteps;
};

[[gnu::always_inline]] inline std::optional<LastDecision> DecideByLast(const Value& left,
                                                                       const Value& right) {
    const double one = left.AsDouble();
    const double two = right.AsDouble();
    if (!std::isunordered(one, two)) [[likely]]
        return LastDecision{one, two, one != two ? 4 : 3, 3};
    if (!left.Is<PyTuple>() || !right.Is<PyTuple>())
        return std::nullopt;
    const std::span<const Value> first = left.Get<PyTuple>().Elements();
    const std::span<const Value> second = right.Get<PyTuple>().Elements();
    if (first.size() != 2 || second.size() != 2)
        return std::nullopt;
    const double x1 = first[0].AsDouble();
    const double x2 = second[0].AsDouble();
    if (std::isunordered(x1, x2))
        return std::nullopt;
    // The inner pairs are found unequal by their first numbers, and then ordered by them.
    if (x1 != x2)
        return LastDecision{x1, x2, 7, 4};
    const double y1 = first[1].AsDouble();
    const double y2 = second[1].AsDouble();
    if (std::isunordered(y1, y2))
        return std::nullopt;
    return LastDecision{y1, y2, y1 != y2 ? 9 : 5, 5};
}

// `k < pivot` of two pairs of numbers, as sort keys are, or of numbers with pairs of numbers, as heap entries
// are, for a comparison that has met tuples, with its operator known and its operands in registers: the steps
// are those that CompareNumberTuples counts. Any other values take CompareSequences.
template <Then Next, Operator Oper, bool ElseEqual = false>
QELD_HANDLER_CONVENTION void ComparePairs(QELD_HANDLER_PARAMETERS) {
    const Value& left = registers[ip->b];
    const Value& right = registers[ip->c];
    if (!left.Is<PyTuple>() || !right.Is<PyTuple>()) [[unlikely]]
        QELD_TAIL_CALL((CompareSequences<Next, true>), ip);
    const std::span<const Value> first = left.Get<PyTuple>().Elements();
    const std::span<const Value> second = right.Get<PyTuple>().Elements();
    if (first.size() != 2 || second.size() != 2) [[unlikely]]
        QELD_TAIL_CALL((CompareSequences<Next, true>), ip);
    constexpr bool IS_ORDERING = Oper >= Operator::Less;
    // Every other element reads as NaN, as a NaN does, and the general ways compare them all: one look at the
    // order of the two numbers tells them apart.
    double one = first[0].AsDouble();
    double two = second[0].AsDouble();
    if (std::isunordered(one, two)) [[unlikely]]
        QELD_TAIL_CALL((CompareSequences<Next, true>), ip);
    int steps = IS_ORDERING ? 3 : 2;
    int equalSteps = 2;
    if (one == two) {
        const std::optional<LastDecision> decision = DecideByLast(first[1], second[1]);
        if (!decision) [[unlikely]]
            QELD_TAIL_CALL(CompareNestedTuples<Next>, ip);
        one = decision->one;
        two = decision->two;
        steps = IS_ORDERING ? decision->orderSteps : decision->equalSteps;
        equalSteps = decision->equalSteps;
    }
    const int order = NumberOrder(one, two);
    const bool holds =
        IS_ORDERING ? CompareNumbers(Oper, order, 0) : (one == two) == (Oper == Operator::Equal);
    opCount += steps * step.operationOps;
    QELD_ELSE_IF_EQUAL(ElseEqual, holds, (ComparePairs<Then::If, Operator::Equal>), one == two, equalSteps);
    QELD_THEN(Next, holds);
}

// The handler for a comparison that has met tuples.
template <Then Next>
Handler TupleComparisonFor(const Instruction& in) {
    if (in.b < 0 || in.c < 0)
        return CompareSequences<Next, true>;
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(in.oper, [&]<Operator Oper>() -> Handler {
        if constexpr (Next == Then::If && IsOrdering(Oper)) {
            if (ElseTestsEquality(in, Next))
                return ComparePairs<Next, Oper, true>;
        }
        return ComparePairs<Next, Oper>;
    });
}

// For the equalities that take one step.
template <Then Next>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CompareOthers(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandOf(ip, registers, ip->b);
    const Value& right = OperandOf(ip, registers, ip->c);
    if (left.Is<PyTuple>() || (IsOrdering(ip->oper) && left.Is<PyString>()))
        QELD_TAIL_CALL(CompareSequences<Next>, ip);
    QELD_REQUIRE(!IsOrdering(ip->oper) && !left.IsFunction() && !right.IsFunction());
    bool isEqual = left.IsSame(right);
    if (left.Is<PyString>() && right.Is<PyString>()) {
        isEqual = isEqual || left.Get<PyString>().str == right.Get<PyString>().str;
    } else {
        QELD_REQUIRE(EqualsOnlyItself(left) || EqualsOnlyItself(right) || (left.IsBool() && right.IsBool()));
    }
    const bool holds = isEqual == (ip->oper == Operator::Equal);
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

// Two strings in order, which is a single step.
template <Then Next>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void OrderStrings(QELD_HANDLER_PARAMETERS) {
    const std::u16string& one = OperandOf(ip, registers, ip->b).Get<PyString>().str;
    const std::u16string& two = OperandOf(ip, registers, ip->c).Get<PyString>().str;
    const bool holds = CompareNumbers(ip->oper, CodeUtilities::CompareTexts(one, two), 0);
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

// Whether both operands of a comparison of strings are still strings. A constant one is the string that the
// handler was picked for, and stays one.
template <Operands Where>
bool AreStrings(const Value& left, const Value& right) {
    return left.Is<PyString>() && (Where == Operands::RegisterAndConstant || right.Is<PyString>());
}

// Whether two texts hold the same code units. Most such tests are of single letters, which the first unit
// decides.
bool AreSameTexts(const std::u16string& one, const std::u16string& two) {
    const std::size_t size = one.size();
    if (size != two.size())
        return false;
    if (size == 0)
        return true;
    if (one[0] != two[0])
        return false;
    for (std::size_t i = 1; i < size; ++i) {
        if (one[i] != two[i])
            return false;
    }
    return true;
}

// `letter == "-"` for a comparison that has met two strings, with its operator and where its operands lie
// known; it needs no stack frame. Other values take the general way.
template <Then Next, bool IsEquality, Operands Where>
QELD_HANDLER_CONVENTION void CompareStrings(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandB<Where>(ip, registers);
    const Value& right = OperandC<Where>(ip, registers);
    if (!AreStrings<Where>(left, right)) [[unlikely]]
        QELD_TAIL_CALL(CompareAny<Next>, ip);
    const std::u16string& one = left.Get<PyString>().str;
    const std::u16string& two = right.Get<PyString>().str;
    const bool holds = AreSameTexts(one, two) == IsEquality;
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

// `letter == "a"` against a constant of one code unit, for a comparison that has met two strings: that unit
// and the length decide. (A string's text always has a unit after its end.)
template <Then Next, bool IsEquality>
QELD_HANDLER_CONVENTION void CompareWithLetter(QELD_HANDLER_PARAMETERS) {
    const Value& left = registers[ip->b];
    if (!left.Is<PyString>()) [[unlikely]]
        QELD_TAIL_CALL(CompareAny<Next>, ip);
    const std::u16string& text = left.Get<PyString>().str;
    const char16_t letter = ip->constants[ip->c].Get<PyString>().str.front();
    const bool holds = (text.size() == 1 && text.front() == letter) == IsEquality;
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

// `name < pivot` for an ordering that has met two strings, with its operator and where its operands lie
// known. The texts that first differ beyond ASCII or only in case are left to OrderStrings.
template <Then Next, Operands Where, Operator Oper, bool ElseEqual = false>
QELD_HANDLER_CONVENTION void OrderMetStrings(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandB<Where>(ip, registers);
    const Value& right = OperandC<Where>(ip, registers);
    if (!AreStrings<Where>(left, right)) [[unlikely]]
        QELD_TAIL_CALL(CompareAny<Next>, ip);
    const std::optional<int> order =
        CodeUtilities::QuickTextOrder(left.Get<PyString>().str, right.Get<PyString>().str);
    if (!order) [[unlikely]]
        QELD_TAIL_CALL(OrderStrings<Next>, ip);
    const bool holds = CompareNumbers(Oper, *order, 0);
    opCount += step.operationOps;
    QELD_ELSE_IF_EQUAL(ElseEqual, holds, (CompareStrings<Then::If, true, Operands::Registers>), *order == 0,
                       1);
    QELD_THEN(Next, holds);
}

// The handler for a comparison of two strings by its operator and operands.
template <Then Next>
Handler StringComparisonFor(const Instruction& in) {
    return ForOperands(in, [&]<Operands Where>() -> Handler {
        if (IsOrdering(in.oper)) {
            return ForOperator<Operator::Less, Operator::GreaterEqual>(
                in.oper, [&]<Operator Oper>() -> Handler {
                    if constexpr (Next == Then::If && Where == Operands::Registers) {
                        if (ElseTestsEquality(in, Next))
                            return OrderMetStrings<Next, Where, Oper, true>;
                    }
                    return OrderMetStrings<Next, Where, Oper>;
                });
        }
        if (Where == Operands::RegisterAndConstant && in.constants[in.c].Get<PyString>().str.size() == 1)
            return in.oper == Operator::Equal ? CompareWithLetter<Next, true>
                                              : CompareWithLetter<Next, false>;
        return in.oper == Operator::Equal ? CompareStrings<Next, true, Where>
                                          : CompareStrings<Next, false, Where>;
    });
}

// The way from a comparison of numbers to the others. A comparison that meets strings or tuples goes on
// with the handler for them, until it is armed again.
template <Then Next>
QELD_HANDLER_CONVENTION void CompareStringsOrOthers(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandOf(ip, registers, ip->b);
    const Value& right = OperandOf(ip, registers, ip->c);
    if (left.Is<PyString>() && right.Is<PyString>()) {
        ip->handlers[lane] = StringComparisonFor<Next>(*ip);
        QELD_TAIL_CALL(ip->handlers[lane], ip);
    }
    if (left.Is<PyTuple>()) {
        ip->handlers[lane] = TupleComparisonFor<Next>(*ip);
        QELD_TAIL_CALL(CompareSequences<Next>, ip);
    }
    if (IsOrdering(ip->oper) && left.Is<PyString>())
        QELD_TAIL_CALL(CompareSequences<Next>, ip);
    QELD_TAIL_CALL(CompareOthers<Next>, ip);
}

// Any comparison by its operator, for a handler that has met other values than it stands for.
template <Then Next>
QELD_HANDLER_CONVENTION void CompareAny(QELD_HANDLER_PARAMETERS) {
    const double left = OperandOf(ip, registers, ip->b).AsDouble();
    const double right = OperandOf(ip, registers, ip->c).AsDouble();
    if (std::isunordered(left, right))
        QELD_TAIL_CALL(CompareStringsOrOthers<Next>, ip);
    const bool holds = CompareNumbers(ip->oper, left, right);
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

template <Operator Oper, Operands Where, Then Next, bool ElseEqual, bool LeavesKnownCharge>
QELD_HANDLER_CONVENTION void Compare(QELD_HANDLER_PARAMETERS) {
    const double left = OperandB<Where>(ip, registers).AsDouble();
    const double right = OperandC<Where>(ip, registers).AsDouble();
    const bool holds = CompareNumbers(Oper, left, right);
    if (IsUnsureOf<Oper>(holds, left, right)) [[unlikely]]
        QELD_TAIL_CALL(CompareStringsOrOthers<Next>, ip);
    opCount += step.operationOps;
    // A failed ordering has met two numbers.
    QELD_ELSE_IF_EQUAL(ElseEqual, holds, (Compare<Operator::Equal, Operands::Registers, Then::If>),
                       left == right, 1);
    QELD_THEN_LEAVING(Next, holds, LeaveCharge<LeavesKnownCharge>);
}

// `low <= x < high`
QELD_HANDLER_CONVENTION void CompareChain(QELD_HANDLER_PARAMETERS) {
    const Value* operand = registers + ip->b;
    bool holds = true;
    int steps = 0;
    for (const Operator op : ip->owner->As<ComparisonNode>()->ops) {
        QELD_REQUIRE(op < Operator::In && operand[steps].IsDouble() && operand[steps + 1].IsDouble());
        holds = CompareNumbers(op, operand[steps].AsDouble(), operand[steps + 1].AsDouble());
        ++steps;
        if (!holds)
            break;
    }
    step.released.StoreBool(registers[ip->a], holds);
    opCount += steps * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `low <= x < high` of numbers, with the two operators known; and the load of a global before it, as in
// Arithmetic.
template <Operator First, Operator Second, Then Next, bool LoadsGlobal = false>
QELD_HANDLER_CONVENTION void CompareBetween(QELD_HANDLER_PARAMETERS) {
    double high = 0;
    if constexpr (LoadsGlobal) {
        // The bound is a number, as a size is: it is stored as one, with no reference to count, and the
        // comparison needs no second look at it. Any other value is loaded the plain way.
        const Scope& globals = *step.frame->globals;
        const Value& bound = globals.At(ip->b);
        QELD_REQUIRE(bound.IsDouble());
        high = bound.AsDouble();
        step.stack.isExpressionStatic = globals.IsStatic(ip->b);
        step.released.StoreNumber(registers[ip->a], high);
        ++ip;
    }
    const Value* operand = registers + ip->b;
    QELD_REQUIRE(operand[0].IsDouble() && operand[1].IsDouble() && (LoadsGlobal || operand[2].IsDouble()));
    if constexpr (!LoadsGlobal)
        high = operand[2].AsDouble();
    const bool isFirstHeld = CompareNumbers(First, operand[0].AsDouble(), operand[1].AsDouble());
    const bool holds = isFirstHeld && CompareNumbers(Second, operand[1].AsDouble(), high);
    const double charge = isFirstHeld ? step.operationOps + step.operationOps : step.operationOps;
    opCount += charge;
    QELD_THEN(Next, holds);
}

// The test of the comparison's result that follows it.
Then TestThatFollows(const CodeBlock& code, const Instruction& comparison, const Instruction& next) {
    if (&next == std::to_address(code.instructions.end()) || !CanFuse(code, next))
        return Then::Nothing;
    if (next.op == Op::ShortCircuit && next.a == comparison.a)
        return next.oper == Operator::And ? Then::And : Then::Or;
    if (next.b != comparison.a)
        return Then::Nothing;
    return next.op == Op::If ? Then::If : next.op == Op::While ? Then::While : Then::Nothing;
}

Handler CompareChainHandler(const CodeBlock& code, const Instruction& in) {
    constexpr int SHORT_CHAIN = 8; // Far from the limit on comparison steps.
    const std::vector<Operator>& ops = in.owner->As<ComparisonNode>()->ops;
    const auto isOrdering = [](Operator op) { return op < Operator::In; };
    if (ops.size() != 2 || !std::ranges::all_of(ops, isOrdering))
        return in.c <= SHORT_CHAIN ? CompareChain : RunPlainly;
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(ops[0], [&]<Operator First>() {
        return ForOperator<Operator::Equal, Operator::GreaterEqual>(ops[1], [&]<Operator Second>() {
            return ForWhatFollows(code, in,
                                  []<Then Next>() -> Handler { return CompareBetween<First, Second, Next>; });
        });
    });
}

Handler CompareHandler(const CodeBlock& code, const Instruction& in) {
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(in, [&]<Operator Oper>() {
        return ForOperands(in, [&]<Operands Where>() -> Handler {
            return ForWhatFollows(code, in,
                                  [&]<Then Next>() { return NumberComparisonFor<Oper, Where, Next>(in); });
        });
    });
}

} // namespace

namespace {

// The end of a round of a `while` and the test of its condition, a comparison of numbers, in one step, while
// the drone cannot stop at either and the comparison is disarmed: the round is counted, the comparison
// charged, and the loop goes on or ends as the while after it would have it. Values of other kinds are left
// to the comparison's own handler once the round has ended. Settled, it has found the comparison disarmed
// (Settle); the while after it enters no node.
template <Operator Oper, Operands Where, bool IsSettled>
QELD_HANDLER_CONVENTION void RepeatAndTest(QELD_HANDLER_PARAMETERS) {
    QELD_COUNT_ROUND();
    Instruction* test = ip + 1;
    const bool isArmed = !IsSettled && IsNextArmed(ip, lane, RepeatAndTest<Oper, Where, false>,
                                                   RepeatAndTest<Oper, Where, true>);
    const double charged = opCount + step.operationOps;
    if (charged > step.targetOpCount || isArmed) [[unlikely]] {
        QELD_PAUSE_OR_GO_TO(test);
    }
    const double left = OperandB<Where>(test, registers).AsDouble();
    const double right = OperandC<Where>(test, registers).AsDouble();
    const bool holds = CompareNumbers(Oper, left, right);
    if (IsUnsureOf<Oper>(holds, left, right)) [[unlikely]]
        QELD_GO_TO(test);
    opCount = charged;
    Instruction* loop = test + 1;
    if (holds)
        QELD_GO_TO(loop + loop->c);
    QELD_GO_TO(loop + 1);
}

} // namespace

Handler RepeatHandlerFor(const CodeBlock& code, const Instruction& repeat) {
    const Instruction* test = &repeat + 1;
    if (test == std::to_address(code.instructions.end()) || test->op != Op::Compare ||
        test->oper < Operator::Equal || test->oper > Operator::GreaterEqual || test->b < 0 ||
        TestThatFollows(code, *test, *(test + 1)) != Then::While)
        return nullptr;
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(*test, [&]<Operator Oper>() -> Handler {
        return test->c < 0 ? RepeatAndTest<Oper, Operands::RegisterAndConstant, false>
                           : RepeatAndTest<Oper, Operands::Registers, false>;
    });
}

// For the load of a global that a comparison between bounds reads next, as in `0 <= x < SIZE`: a handler
// that does both. Null for any other load.
Handler GlobalBoundsHandler(const CodeBlock& code, const Instruction& load) {
    const Instruction& next = *(&load + 1);
    if (next.op != Op::CompareChain || next.b + 2 != load.a)
        return nullptr;
    const std::vector<Operator>& ops = next.owner->As<ComparisonNode>()->ops;
    const auto isBound = [](Operator op) { return op >= Operator::Less && op <= Operator::GreaterEqual; };
    if (ops.size() != 2 || !std::ranges::all_of(ops, isBound))
        return nullptr;
    return ForOperator<Operator::Less, Operator::GreaterEqual>(ops[0], [&]<Operator First>() {
        return ForOperator<Operator::Less, Operator::GreaterEqual>(ops[1], [&]<Operator Second>() {
            return ForWhatFollows(
                code, next, []<Then Next>() -> Handler { return CompareBetween<First, Second, Next, true>; });
        });
    });
}

// The last operand of an `and` or `or` is charged for the operator before it is tested.
Then WhatFollows(const CodeBlock& code, const Instruction& comparison) {
    const Instruction& next = *(&comparison + 1);
    if (next.op != Op::Charge || !CanFuse(code, next))
        return TestThatFollows(code, comparison, next);
    switch (TestThatFollows(code, comparison, *(&next + 1))) {
    case Then::If: return Then::ChargeIf;
    case Then::While: return Then::ChargeWhile;
    case Then::And: return Then::ChargeAnd;
    case Then::Or: return Then::ChargeOr;
    default: return Then::Nothing;
    }
}

template <Operator Oper, Operands Where>
QELD_HANDLER_CONVENTION void CompareNumbersThenIf(QELD_HANDLER_PARAMETERS) {
    QELD_TAIL_CALL((Compare<Oper, Where, Then::If>), ip);
}

#define QELD_COMPARE_NUMBERS_THEN_IF(Oper)                                                                   \
    template QELD_HANDLER_CONVENTION void CompareNumbersThenIf<Oper, Operands::Registers>(                   \
        QELD_HANDLER_PARAMETERS);                                                                            \
    template QELD_HANDLER_CONVENTION void CompareNumbersThenIf<Oper, Operands::RegisterAndConstant>(         \
        QELD_HANDLER_PARAMETERS)
QELD_COMPARE_NUMBERS_THEN_IF(Operator::Equal);
QELD_COMPARE_NUMBERS_THEN_IF(Operator::NotEqual);
QELD_COMPARE_NUMBERS_THEN_IF(Operator::Less);
QELD_COMPARE_NUMBERS_THEN_IF(Operator::LessEqual);
QELD_COMPARE_NUMBERS_THEN_IF(Operator::Greater);
QELD_COMPARE_NUMBERS_THEN_IF(Operator::GreaterEqual);
#undef QELD_COMPARE_NUMBERS_THEN_IF

Handler QuickComparisonHandler(const CodeBlock& code, const Instruction& in) {
    switch (in.op) {
    case Op::Compare: return in.oper < Operator::In ? CompareHandler(code, in) : nullptr;
    case Op::CompareChain: return CompareChainHandler(code, in);
    default: return nullptr;
    }
}

} // namespace qeld
