// Quick handlers for reading letters and making strings.
#include "script/machine/calls.h"
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"

#include <fmt/format.h>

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

// The code unit of the letter that a charged `text[i]` reads, where the instruction after it may run in the
// same step: the drone cannot stop between the two, and the next one is not armed. Null for anything else,
// which the indexing does by itself.
template <Operands Where>
[[gnu::always_inline]] inline const char16_t*
UnitBeforeNext(const Step& step, const Instruction* ip, const Value* registers, Lane lane, double opCount) {
    const auto* string = OperandB<Where>(ip, registers).template As<PyString>();
    if (!string || opCount + step.operationOps > step.targetOpCount || ip[1].handlers[lane] == TraceAndRun)
        [[unlikely]]
        return nullptr;
    const std::size_t position = PositionOf(OperandC<Where>(ip, registers), string->str.size());
    if (position >= string->str.size() || !step.machine.Letter(string->str[position])) [[unlikely]]
        return nullptr;
    return &string->str[position];
}

// `text[i] == "-"`: the letter is told by the constant's one code unit, with the test that follows the
// comparison, in one step. The indexing still stores the letter and charges as it would alone.
template <Then Next, bool IsEquality, Operands Where>
QELD_HANDLER_CONVENTION void TestLetter(QELD_HANDLER_PARAMETERS) {
    const char16_t* unit = UnitBeforeNext<Where>(step, ip, registers, lane, opCount);
    if (!unit) [[unlikely]]
        QELD_TAIL_CALL((IndexLetter<true, Where>), ip);
    step.released.StoreObject(registers[ip->a], *step.machine.Letter(*unit));
    opCount += step.operationOps;
    ++ip;
    const bool holds = (*unit == ip->constants[ip->c].Get<PyString>().str.front()) == IsEquality;
    opCount += step.operationOps;
    QELD_THEN(Next, holds);
}

// `line += text[i]`: the letter goes onto the string in the same step while the variable alone holds that
// string and it has room, and else into a new one or more room; the join charges its new length as it would
// alone.
template <Operands Where>
QELD_HANDLER_CONVENTION void AppendLetter(QELD_HANDLER_PARAMETERS) {
    const char16_t* unit = UnitBeforeNext<Where>(step, ip, registers, lane, opCount);
    if (!unit) [[unlikely]]
        QELD_TAIL_CALL((IndexLetter<true, Where>), ip);
    step.released.StoreObject(registers[ip->a], *step.machine.Letter(*unit));
    opCount += step.operationOps;
    ++ip;
    auto* head = registers[ip->b].As<PyString>();
    if (!head) [[unlikely]]
        QELD_GO_TO(ip);
    if (!head->IsHeldOnce() || head->str.size() >= std::min(head->str.capacity(), SIZE_LIMIT)) [[unlikely]]
        QELD_TAIL_CALL(JoinStrings, ip);
    const char16_t letter = *unit;                // before the join, which may move the text that it lies in
    if (head->str.size() >= head->str.capacity()) // as checked above; this lets push_back leave out growing
        __builtin_unreachable();
    head->str.push_back(letter);
    head->hash.reset();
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

// `line += text[i]` of a local, which the join grows in place.
bool IsLetterJoin(const Instruction& index, const Instruction& join) {
    return join.op == Op::Augment && join.oper == Operator::Add && join.a == join.b && join.b >= 0 &&
           join.c == index.a && join.b != index.a;
}

} // namespace

Handler IndexLetterFor(const CodeBlock& code, const Instruction& in) {
    if (in.op != Op::Index)
        return IndexLetter<false, Operands::Anywhere>;
    // The next instruction's events are dealt with while it is armed, and it then runs by itself.
    const Instruction& next = (&in)[1];
    const bool canFuse = &next != std::to_address(code.instructions.end());
    return ForOperands(in, [&]<Operands Where>() -> Handler {
        if (canFuse && next.op == Op::Compare && next.b == in.a && IsLetterConstant(next, next.c) &&
            (next.oper == Operator::Equal || next.oper == Operator::NotEqual)) {
            const bool isEquality = next.oper == Operator::Equal;
            return ForWhatFollows(code, next, [&]<Then Next>() -> Handler {
                return isEquality ? TestLetter<Next, true, Where> : TestLetter<Next, false, Where>;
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
    const fmt::format_int digits(static_cast<std::int64_t>(number));
    step.machine.heap.NoteWork(static_cast<double>(digits.size()));
    registers[ip->a] = PyString::Make(std::u16string(digits.data(), digits.data() + digits.size()),
                                      step.machine.heap.SmallObjects());
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace qeld
