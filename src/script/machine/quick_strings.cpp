// Quick handlers for reading letters and making strings.
#include "script/machine/calls.h"
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"

#include <algorithm>
#include <array>
#include <limits>

namespace qeld {
namespace {

// `text[i]` for an indexing that has met a string, with what it charges and where its operands lie known:
// the letter comes from the shared ones. Anything else takes the general way.
template <bool Charges, Operands Where>
QELD_HANDLER_CONVENTION void IndexLetter(QELD_HANDLER_PARAMETERS) {
    const auto* string = OperandB<Where>(ip, registers).template As<PyString>();
    if (!string) [[unlikely]]
        QELD_TAIL_CALL(IndexAny, ip);
    const Value* letter = LetterAt(step, *string, OperandC<Where>(ip, registers));
    QELD_REQUIRE(letter);
    step.released.StoreObject(registers[ip->a], *letter);
    if constexpr (Charges)
        opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Stores the letter of a `text[i]` that the instruction after it may follow in the same step: the drone
// cannot stop between the two, and the next one is not armed. Gives the letter's code unit, or NO_LETTER for
// anything else, which the indexing does by itself. The caller charges the indexing.
constexpr int NO_LETTER = -1;

template <Operands Where>
[[gnu::always_inline]] inline int IndexLetterBeforeNext(Step& step, const Instruction* ip, Value* registers,
                                                        Lane lane, double opCount) {
    const auto* string = OperandB<Where>(ip, registers).template As<PyString>();
    if (!string || opCount + step.operationOps > step.targetOpCount || ip[1].handlers[lane] == TraceAndRun)
        [[unlikely]]
        return NO_LETTER;
    const std::size_t position = PositionOf(OperandC<Where>(ip, registers), string->str.size());
    const Value* letter =
        position < string->str.size() ? step.machine.Letter(string->str[position]) : nullptr;
    if (!letter) [[unlikely]]
        return NO_LETTER;
    const char16_t unit = string->str[position];
    step.released.StoreObjectOverObject(registers[ip->a], *letter);
    return unit;
}

// Where the string that a letter is compared with lies: a constant of one ASCII letter, or anything on the
// letter's left or right.
enum class Other { Letter, Left, Right };

// `text[i] == "-"`, `letter != word[j]`, `a[i] == b[j]` and the like: the letter that the indexing finds,
// tested for equality with a string, with the test that follows the comparison, in one step: a length and one
// code unit decide. The indexing still stores the letter and charges as it would alone. Anything but a string
// on the other side is left to the comparison's own handler.
template <Then Next, bool IsEquality, Operands Where, Other Compared>
QELD_HANDLER_CONVENTION void TestLetter(QELD_HANDLER_PARAMETERS) {
    const int unit = IndexLetterBeforeNext<Where>(step, ip, registers, lane, opCount);
    if (unit == NO_LETTER) [[unlikely]]
        QELD_TAIL_CALL((IndexLetter<true, Where>), ip);
    opCount += step.operationOps;
    ++ip;
    bool isSame = false;
    if constexpr (Compared == Other::Letter) {
        isSame = unit == ip->constants[ip->c].Get<PyString>().str.front();
    } else {
        const auto* other = OperandOf(ip, registers, Compared == Other::Right ? ip->c : ip->b).As<PyString>();
        if (!other) [[unlikely]]
            QELD_GO_TO(ip);
        isSame = other->str.size() == 1 && other->str.front() == unit;
    }
    const bool holds = isSame == IsEquality;
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

// The join of `line += text[i]` onto an empty string, as the first letter of a line: it makes the string of
// that letter, which the indexing has just stored, as the general join would, without its other cases.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void StartWithLetter(QELD_HANDLER_PARAMETERS) {
    PrepareSlowWork(step, ip, opCount);
    const std::u16string_view letter = registers[ip->c].Get<PyString>().str;
    registers[ip->a] = PyString::Make(letter, step.machine.heap.SmallObjects());
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `line += text[i]`: the letter goes onto the string in the same step while the variable alone holds that
// string and it has room, and else into a new one or more room; the join charges its new length as it would
// alone.
template <Operands Where>
QELD_HANDLER_CONVENTION void AppendLetter(QELD_HANDLER_PARAMETERS) {
    const int unit = IndexLetterBeforeNext<Where>(step, ip, registers, lane, opCount);
    if (unit == NO_LETTER) [[unlikely]]
        QELD_TAIL_CALL((IndexLetter<true, Where>), ip);
    opCount += step.operationOps;
    ++ip;
    auto* head = registers[ip->b].As<PyString>();
    if (!head) [[unlikely]]
        QELD_GO_TO(ip);
    if (!head->PushIntoRoom(static_cast<char16_t>(unit))) [[unlikely]]
        QELD_TAIL_CALL(head->str.empty() ? StartWithLetter : JoinStrings, ip);
    opCount += static_cast<double>(head->str.size()) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether the operand is a constant string of one ASCII letter.
bool IsLetterConstant(const Instruction& in, int operand) {
    if (operand >= 0)
        return false;
    const auto* string = in.constants[operand].As<PyString>();
    return string && string->str.size() == 1 && string->str.front() < 0x80;
}

// Whether the comparison after the indexing tests the letter for equality with something else.
bool IsLetterCompared(const Instruction& index, const Instruction& comparison) {
    const bool isEquality = comparison.oper == Operator::Equal || comparison.oper == Operator::NotEqual;
    return comparison.op == Op::Compare && isEquality &&
           (comparison.b == index.a) != (comparison.c == index.a);
}

// `line += text[i]` of a local, which the join grows in place.
bool IsLetterJoin(const Instruction& index, const Instruction& join) {
    return join.op == Op::Augment && join.oper == Operator::Add && join.a == join.b && join.b >= 0 &&
           join.c == index.a && join.b != index.a;
}

// "00" to "99", for writing numbers two digits at a time.
constexpr std::array<std::array<char16_t, 2>, 100> DIGIT_PAIRS = [] {
    std::array<std::array<char16_t, 2>, 100> pairs{};
    for (int i = 0; i < 100; ++i)
        pairs[i] = {static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10)};
    return pairs;
}();

// The decimal digits of the number, with a sign when it is negative, written at the end of the units.
template <std::size_t Size>
std::u16string_view WriteWholeNumber(std::int64_t number, std::array<char16_t, Size>& units) {
    static_assert(Size > std::numeric_limits<std::int64_t>::digits10 + 1);
    char16_t* const end = units.data() + Size;
    char16_t* first = end;
    std::uint64_t rest =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    while (rest >= 100) {
        first -= 2;
        std::ranges::copy(DIGIT_PAIRS[rest % 100], first);
        rest /= 100;
    }
    if (rest >= 10) {
        first -= 2;
        std::ranges::copy(DIGIT_PAIRS[rest], first);
    } else {
        *--first = static_cast<char16_t>(u'0' + rest);
    }
    if (number < 0)
        *--first = u'-';
    return {first, end};
}

} // namespace

Handler IndexLetterFor(const CodeBlock& code, const Instruction& in) {
    if (in.op != Op::Index)
        return IndexLetter<false, Operands::Anywhere>;
    // The next instruction's events are dealt with while it is armed, and it then runs by itself.
    const Instruction& next = (&in)[1];
    const bool canFuse = &next != std::to_address(code.instructions.end());
    return ForOperands(in, [&]<Operands Where>() -> Handler {
        if (canFuse && IsLetterCompared(in, next)) {
            const bool isEquality = next.oper == Operator::Equal;
            const bool isLetterLeft = next.b == in.a;
            const bool isConstantLetter = isLetterLeft && IsLetterConstant(next, next.c);
            return ForWhatFollows(code, next, [&]<Then Next>() -> Handler {
                const auto against = [&]<Other Compared>() -> Handler {
                    return isEquality ? TestLetter<Next, true, Where, Compared>
                                      : TestLetter<Next, false, Where, Compared>;
                };
                if (isConstantLetter)
                    return against.template operator()<Other::Letter>();
                return isLetterLeft ? against.template operator()<Other::Right>()
                                    : against.template operator()<Other::Left>();
            });
        }
        if (canFuse && IsLetterJoin(in, next))
            return AppendLetter<Where>;
        return IndexLetter<true, Where>;
    });
}

// `str(number)` of a whole number, the usual case, without the general printer. It costs what the
// builtin costs: one operation, and the characters as work for the collector.
QELD_HANDLER_CONVENTION void CallStr(QELD_HANDLER_PARAMETERS) {
    constexpr double EXACT_BELOW = 1e15; // where printing a number stops giving all of its digits
    const std::span<const Value> arguments = ArgumentsOf(*ip, registers);
    const double number = arguments.size() == 1 && arguments[0].IsDouble() ? arguments[0].AsDouble() : 0.5;
    QELD_REQUIRE(std::abs(number) < EXACT_BELOW &&
                 number == static_cast<double>(static_cast<std::int64_t>(number)));
    PrepareSlowWork(step, ip, opCount);
    LeaveNodeAndMark(step, ip);
    std::array<char16_t, std::numeric_limits<std::int64_t>::digits10 + 2> units; // filled from the end
    const std::u16string_view digits = WriteWholeNumber(static_cast<std::int64_t>(number), units);
    step.machine.heap.NoteWork(static_cast<double>(digits.size()));
    registers[ip->a] = PyString::Make(digits, step.machine.heap.SmallObjects());
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace qeld
