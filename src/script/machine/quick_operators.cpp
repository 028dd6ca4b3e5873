// Quick handlers for arithmetic and joins.
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/machine/operations.h"
#include "script/syntax/nodes.h"
#include "script/values/operations/comparison.h"
#include "script/values/sequences.h"

#include <bit>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qeld {
namespace {

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CalculateAnyNumbers(QELD_HANDLER_PARAMETERS) {
    const Value& left = OperandOf(ip, registers, ip->b);
    const Value& right = OperandOf(ip, registers, ip->c);
    QELD_REQUIRE(left.IsNumber() && right.IsNumber() && !(Divides(ip->oper) && right.AsNumber() == 0));
    step.released.StoreNumber(registers[ip->a], Calculate(ip->oper, left.AsNumber(), right.AsNumber()));
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// For these, dividing integers gives what dividing doubles would, several times faster. Gives whether the
// number is one, and if so the integer.
[[gnu::always_inline]] inline bool IsModestWholeNumber(double number, std::int64_t& whole) {
    constexpr std::int64_t LIMIT = std::int64_t{1} << 52;
#if defined(__x86_64__)
    // The processor's conversion gives the least integer for NaN and what is out of range, which the
    // range below leaves out; so it needs no test of its own first.
    whole = _mm_cvttsd_si64(_mm_set_sd(number));
#else
    if (!(std::abs(number) < static_cast<double>(LIMIT)))
        return false;
    whole = static_cast<std::int64_t>(number);
#endif
    const bool isModest =
        static_cast<std::uint64_t>(whole + (LIMIT - 1)) < static_cast<std::uint64_t>(2 * LIMIT - 1);
    return isModest && static_cast<double>(whole) == number;
}

// The same for a remainder by a modest whole number, which is exact for every whole number that an integer
// holds, so it needs no range.
[[gnu::always_inline]] inline bool IsWholeNumber(double number, std::int64_t& whole) {
#if defined(__x86_64__)
    whole = _mm_cvttsd_si64(_mm_set_sd(number));
    return static_cast<double>(whole) == number;
#else
    return IsModestWholeNumber(number, whole);
#endif
}

// Whether a constant divisor lets the handler leave out its own checks.
bool IsModestDivisor(const Value& divisor) {
    std::int64_t whole = 0;
    return divisor.IsDouble() && IsModestWholeNumber(divisor.AsDouble(), whole) && whole >= 1;
}

// What the handler of a division knows of its divisor: nothing, or of a constant whether it is a power of
// two.
enum class Divisor { Any, PowerOfTwo, Other };

Divisor DivisorOf(const Value& constant) {
    return std::has_single_bit(static_cast<std::uint64_t>(constant.AsDouble())) ? Divisor::PowerOfTwo
                                                                                : Divisor::Other;
}

template <Operator Oper, Divisor Known>
std::int64_t DivideWhole(std::int64_t dividend, std::int64_t positiveDivisor) {
    // Halving and the like, the usual divisions of programs, need no division: a mask or a shift of the two's
    // complement floors as the language does, also below zero.
    const auto bits = static_cast<std::uint64_t>(positiveDivisor);
    if (Known == Divisor::PowerOfTwo || (Known == Divisor::Any && std::has_single_bit(bits))) {
        if constexpr (Oper == Operator::Modulo)
            return dividend & (positiveDivisor - 1);
        return dividend >> std::countr_zero(bits);
    }
    const std::int64_t rest = dividend % positiveDivisor;
    if constexpr (Oper == Operator::Modulo)
        return rest < 0 ? rest + positiveDivisor : rest;
    return dividend / positiveDivisor - (rest < 0);
}

// `left + right` of two lists makes a new one, which costs the length of the result. A spare list on the
// left becomes the new one; else a short one comes from the pool's shelf. (`+=` extends the list itself,
// which the plain implementation does.)
[[gnu::noinline]] QELD_HANDLER_CONVENTION void JoinLists(QELD_HANDLER_PARAMETERS) {
    constexpr std::size_t LONGEST = 4096; // longer joins look at the stop request as they go
    auto* head = OperandOf(ip, registers, ip->b).As<PyList>();
    auto* tail = OperandOf(ip, registers, ip->c).As<PyList>();
    QELD_REQUIRE(ip->op == Op::Binary && head && tail && head->list.size() + tail->list.size() <= LONGEST);
    PrepareSlowWork(step, ip, opCount);
    const std::size_t length = head->list.size() + tail->list.size();
    const bool isTailSpare = ip->c != ip->b && SpareList(step, registers, ip->c) == tail;
    JoinListsInto(step, registers, *ip, *head, tail->list, isTailSpare ? tail : nullptr);
    // Even a join of two empty lists costs an operation.
    opCount += static_cast<double>(std::max<std::size_t>(length, 1)) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// The string that `text += more` or `text = text + more` may grow in place, because the variable is all
// that holds it; else null.
PyString* GrowableHead(const Instruction* ip, Value* registers) {
    if (ip->a != ip->b || ip->b < 0)
        return nullptr;
    auto* head = registers[ip->b].As<PyString>();
    return head && head->IsHeldOnce() ? head : nullptr;
}

template <Operator Oper, Operands Where, bool LoadsGlobal = false, bool IsOperandOverwritten = false,
          Divisor Known = Divisor::Any, bool ThenJumps = false>
QELD_HANDLER_CONVENTION void Arithmetic(QELD_HANDLER_PARAMETERS);

// The rest of GrowString for a tail of another length, or a string without room for it.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void GrowStringByText(QELD_HANDLER_PARAMETERS) {
    PyString& head = registers[ip->b].Get<PyString>();
    const std::u16string& tail = OperandOf(ip, registers, ip->c).Get<PyString>().str;
    const std::size_t length = head.str.size() + tail.size();
    if (length > head.str.capacity() || length > SIZE_LIMIT || tail.empty())
        QELD_TAIL_CALL(JoinStrings, ip);
    head.Extend(tail);
    opCount += static_cast<double>(length) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// For a join that has grown a string in place before, and so joins onto a variable (`a` is `b`): while it can
// go on doing so, it calls nothing unless the string needs more room. A single character, the usual tail,
// needs no stack frame either.
template <bool IsTailConstant>
QELD_HANDLER_CONVENTION void GrowString(QELD_HANDLER_PARAMETERS) {
    auto* head = registers[ip->b].As<PyString>();
    const auto* tail = (IsTailConstant ? ip->constants : registers)[ip->c].As<PyString>();
    if (!head || !head->IsHeldOnce() || !tail) [[unlikely]]
        QELD_TAIL_CALL((Arithmetic<Operator::Add, Operands::Anywhere>), ip);
    if (tail->str.size() != 1 || !head->PushIntoRoom(tail->str.front())) [[unlikely]]
        QELD_TAIL_CALL(GrowStringByText, ip);
    opCount += static_cast<double>(head->str.size()) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

} // namespace

// `text += more` grows the string itself when the variable is all that holds it.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void JoinStrings(QELD_HANDLER_PARAMETERS) {
    auto* head = OperandOf(ip, registers, ip->b).As<PyString>();
    const auto* tail = OperandOf(ip, registers, ip->c).As<PyString>();
    if (!head || !tail)
        QELD_TAIL_CALL(JoinLists, ip);
    const std::size_t length = head->str.size() + tail->str.size();
    QELD_REQUIRE(length > 0 && length <= SIZE_LIMIT);
    PrepareSlowWork(step, ip, opCount);
    if (GrowableHead(ip, registers) == head) {
        // A string that outgrows its room here is likely to be joined again: room for a few more joins spares
        // the next moves.
        constexpr std::size_t LEAST_GROWN_ROOM = 32; // code units
        if (length > head->str.capacity())
            head->str.reserve(std::max(length, LEAST_GROWN_ROOM));
        head->Extend(tail->str);
        ip->handlers[lane] = ip->c < 0 ? GrowString<true> : GrowString<false>;
    } else {
        registers[ip->a] = PyString::Make(head->str, tail->str, step.machine.heap.SmallObjects());
    }
    opCount += static_cast<double>(length) * step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

namespace {

// Every value but a number reads as NaN, and so does whatever is calculated from it. Where it stands for the
// load of a global that never pauses, it does that load first, then its own work. Where the result goes to
// the register of an operand, as in `j = j + i`, that register has been found to hold a number, which needs
// no release. Where a jump that costs nothing and has nothing to trace follows, as at the end of an if's
// branch, it goes on where that jumps to, unless the drone stops first.
template <Operator Oper, Operands Where, bool LoadsGlobal, bool IsOperandOverwritten, Divisor Known,
          bool ThenJumps>
QELD_HANDLER_CONVENTION void Arithmetic(QELD_HANDLER_PARAMETERS) {
    if constexpr (LoadsGlobal) {
        QELD_REQUIRE(LoadGlobalNumberOf(step, ip, registers));
        ++ip;
    }
    const double left = OperandB<Where>(ip, registers).AsDouble();
    const double right = OperandC<Where>(ip, registers).AsDouble();
    double result = 0;
    if constexpr (Oper == Operator::FloorDivide || Oper == Operator::Modulo) {
        // A constant divisor has been found to be a modest whole number when the handler was picked.
        constexpr bool IS_DIVISOR_KNOWN = Where == Operands::RegisterAndConstant;
        std::int64_t dividend = 0;
        std::int64_t divisor = IS_DIVISOR_KNOWN ? static_cast<std::int64_t>(right) : 0;
        const bool isDividendWhole =
            Oper == Operator::Modulo ? IsWholeNumber(left, dividend) : IsModestWholeNumber(left, dividend);
        if (!isDividendWhole || (!IS_DIVISOR_KNOWN && (!IsModestWholeNumber(right, divisor) || divisor < 1)))
            [[unlikely]]
            QELD_TAIL_CALL(CalculateAnyNumbers, ip);
        result = static_cast<double>(DivideWhole<Oper, Known>(dividend, divisor));
    } else {
        result = Calculate(Oper, left, right);
        if (Oper == Operator::Add && std::isnan(result)) [[unlikely]]
            QELD_TAIL_CALL(JoinStrings, ip);
        QELD_REQUIRE(!std::isnan(result) && !(Oper == Operator::Divide && right == 0));
    }
    if constexpr (IsOperandOverwritten)
        ReleaseQueue::OverwriteNumber(registers[ip->a], result);
    else if constexpr (LoadsGlobal)
        step.released.StoreNumber(registers[ip->a], result);
    else
        step.released.StoreLoneNumber(registers[ip->a], result);
    opCount += step.operationOps;
    if constexpr (ThenJumps) {
        if (opCount > step.targetOpCount && ip->pauses) [[unlikely]] {
            QELD_PAUSE_OR_GO_TO(ip + 1);
        }
        const Instruction* jump = ip + 1;
        QELD_GO_TO(ip + 1 + jump->c);
    }
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// `x % 2 == 0` under an if, a loop or another test: a remainder of a local by a modest whole number, and its
// equality with a constant whole number, in one handler. A dividend that is no whole number, an armed
// equality and a drone that stops after the remainder take the remainder's own handler. Settled, it has found
// the equality disarmed (Settle). A remainder in a register that nothing but the equality reads goes nowhere
// (IsKept false).
template <bool IsEquality, Then Next, Divisor Known, bool IsKept, bool IsSettled>
QELD_HANDLER_CONVENTION void TestRemainder(QELD_HANDLER_PARAMETERS) {
    Instruction* test = ip + 1;
    const double charged = opCount + step.operationOps;
    std::int64_t dividend = 0;
    bool isArmed = false;
    if constexpr (!IsSettled) {
        isArmed = test->handlers[lane] == TraceAndRun;
        if (!isArmed)
            Settle(ip, lane, TestRemainder<IsEquality, Next, Known, IsKept, false>,
                   TestRemainder<IsEquality, Next, Known, IsKept, true>);
    }
    if (!IsWholeNumber(registers[ip->b].AsDouble(), dividend) || isArmed ||
        (ip->pauses && charged > step.targetOpCount)) [[unlikely]]
        QELD_TAIL_CALL((Arithmetic<Operator::Modulo, Operands::RegisterAndConstant, false, false, Known>),
                       ip);
    const auto divisor = static_cast<std::int64_t>(ip->constants[ip->c].AsDouble());
    const std::int64_t remainder = DivideWhole<Operator::Modulo, Known>(dividend, divisor);
    if constexpr (IsKept)
        step.released.StoreNumber(registers[ip->a], static_cast<double>(remainder));
    opCount = charged + step.operationOps;
    ip = test;
    // The constant has been found a whole number when the handler was picked. Told by the whole numbers, the
    // test waits for no conversion of the remainder, which the way that it decides would wait for.
    const bool holds =
        (remainder == static_cast<std::int64_t>(ip->constants[ip->c].AsDouble())) == IsEquality;
    QELD_THEN(Next, holds);
}

// Whether the remainder is tested for equality with a constant whole number by the comparison after it. The
// comparison enters its node, which its handler leaves alone too once it is disarmed: the handler looks at
// whether it is.
bool IsTestedRemainder(const CodeBlock& code, const Instruction& remainder) {
    const Instruction* test = &remainder + 1;
    if (remainder.op != Op::Binary || remainder.oper != Operator::Modulo || remainder.b < 0 ||
        remainder.c >= 0 || !IsModestDivisor(remainder.constants[remainder.c]) ||
        test == std::to_address(code.instructions.end()))
        return false;
    const bool isEquality = test->oper == Operator::Equal || test->oper == Operator::NotEqual;
    std::int64_t whole = 0;
    return test->op == Op::Compare && isEquality && test->b == remainder.a && test->c < 0 &&
           test->constants[test->c].IsDouble() && IsWholeNumber(test->constants[test->c].AsDouble(), whole);
}

template <bool IsKept>
Handler RemainderTestFor(const CodeBlock& code, const Instruction& remainder) {
    const Instruction& test = *(&remainder + 1);
    const bool byPowerOfTwo = DivisorOf(remainder.constants[remainder.c]) == Divisor::PowerOfTwo;
    return ForWhatFollows(code, test, [&]<Then Next>() -> Handler {
        constexpr Divisor POWER = Divisor::PowerOfTwo;
        if (test.oper == Operator::Equal)
            return byPowerOfTwo ? TestRemainder<true, Next, POWER, IsKept, false>
                                : TestRemainder<true, Next, Divisor::Other, IsKept, false>;
        return byPowerOfTwo ? TestRemainder<false, Next, POWER, IsKept, false>
                            : TestRemainder<false, Next, Divisor::Other, IsKept, false>;
    });
}

Handler RemainderTestFor(const CodeBlock& code, const Instruction& remainder) {
    return remainder.a < code.localCount ? RemainderTestFor<true>(code, remainder)
                                         : RemainderTestFor<false>(code, remainder);
}

// `-x`, where the operand is known to lie in a register or not.
template <Operands Where>
QELD_HANDLER_CONVENTION void Negate(QELD_HANDLER_PARAMETERS) {
    const Value& operand = OperandB<Where>(ip, registers);
    QELD_REQUIRE(operand.IsDouble());
    step.released.StoreLoneNumber(registers[ip->a], -operand.AsDouble());
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

QELD_HANDLER_CONVENTION void Not(QELD_HANDLER_PARAMETERS) {
    const Value& operand = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(HasPlainTruth(operand));
    step.released.StoreBool(registers[ip->a], !PlainTruth(operand));
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

// Whether a jump that costs nothing and has nothing to trace follows the calculation.
bool IsJumpNext(const CodeBlock& code, const Instruction& in) {
    const Instruction* next = &in + 1;
    return next != std::to_address(code.instructions.end()) && next->op == Op::Jump && !next->pauses &&
           next->eventCount == 0;
}

Handler ArithmeticHandler(const CodeBlock& code, const Instruction& in) {
    if (in.oper == Operator::Power)
        return CalculateAnyNumbers;
    const bool dividesWhole = in.oper == Operator::FloorDivide || in.oper == Operator::Modulo;
    if (dividesWhole && in.b >= 0 && in.c < 0 && !IsModestDivisor(in.constants[in.c])) {
        return ForOperator<Operator::Add, Operator::Modulo>(
            in, []<Operator Oper>() -> Handler { return Arithmetic<Oper, Operands::Anywhere>; });
    }
    const bool isOperandOverwritten = in.a == in.b || in.a == in.c;
    if (in.b < 0 && in.c >= 0) {
        return ForOperator<Operator::Add, Operator::Modulo>(in, [&]<Operator Oper>() -> Handler {
            constexpr Operands WHERE = Operands::ConstantAndRegister;
            return isOperandOverwritten ? Arithmetic<Oper, WHERE, false, true> : Arithmetic<Oper, WHERE>;
        });
    }
    return ForOperator<Operator::Add, Operator::Modulo>(in, [&]<Operator Oper>() {
        return ForOperands(in, [&]<Operands Where>() -> Handler {
            // A constant divisor has been found modest above: whether it is a power of two is known now.
            // An assignment such as `n = n // 2` often ends the branch of an if.
            const auto overwriting = [&]<Divisor Known>() -> Handler {
                return IsJumpNext(code, in) ? Arithmetic<Oper, Where, false, true, Known, true>
                                            : Arithmetic<Oper, Where, false, true, Known>;
            };
            if constexpr (Where == Operands::RegisterAndConstant &&
                          (Oper == Operator::FloorDivide || Oper == Operator::Modulo)) {
                const bool byPowerOfTwo = DivisorOf(in.constants[in.c]) == Divisor::PowerOfTwo;
                if (isOperandOverwritten)
                    return byPowerOfTwo ? overwriting.template operator()<Divisor::PowerOfTwo>()
                                        : overwriting.template operator()<Divisor::Other>();
                return byPowerOfTwo ? Arithmetic<Oper, Where, false, false, Divisor::PowerOfTwo>
                                    : Arithmetic<Oper, Where, false, false, Divisor::Other>;
            }
            return isOperandOverwritten ? overwriting.template operator()<Divisor::Any>()
                                        : Arithmetic<Oper, Where>;
        });
    });
}

// For the load of a global that an arithmetic or a comparison between bounds reads next, as in
// `(y + dy) % SIZE` and `0 <= x < SIZE`: a handler that does both. Null for any other load.
Handler GlobalOperandHandler(const CodeBlock& code, const Instruction& load) {
    const Instruction& next = *(&load + 1);
    if (load.pauses || &next == std::to_address(code.instructions.end()) || !CanFuse(code, next))
        return nullptr;
    const bool isArithmetic =
        (next.op == Op::Binary || next.op == Op::Augment) && next.oper <= Operator::Modulo;
    if (isArithmetic && next.b >= 0 && next.c >= 0 && (next.b == load.a || next.c == load.a)) {
        return ForOperator<Operator::Add, Operator::Modulo>(
            next, []<Operator Oper>() -> Handler { return Arithmetic<Oper, Operands::Registers, true>; });
    }
    return GlobalBoundsHandler(code, load);
}

// The handler that the arithmetic has on its own until the instruction is armed again, for a calculation that
// has met other values than numbers.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void ArithmeticAloneFromNowOn(QELD_HANDLER_PARAMETERS) {
    const Handler alone = ArithmeticHandler(*step.frame->code, *ip);
    ip->handlers[lane] = alone;
    QELD_TAIL_CALL(alone, ip);
}

// `i += 1` or `j = j - 1` of a number in a variable, where it ends the round of a `while`, and the end of the
// round in one step: the round is counted as the end of the round counts it, and where the condition begins
// with a comparison of numbers that the while or an `and` or `or` tests (Next), that comparison runs too, as
// its own handler runs it. While the end of the round or the comparison is armed, the calculation takes its
// own handler; while the drone could stop after the calculation, the end of the round is left to itself; a
// calculation that meets other values takes its own handler until it is armed again, and a comparison that
// does takes its own. Settled, it has found the instructions after it disarmed (Settle).
template <Operator Oper, Then Next, Operator Test, Operands TestWhere, bool IsSettled>
QELD_HANDLER_CONVENTION void StepAndRepeat(QELD_HANDLER_PARAMETERS) {
    constexpr bool IS_TESTED = Next != Then::Nothing;
    Instruction* repeat = ip + 1;
    Instruction* test = ip + 2;
    if constexpr (!IsSettled) {
        const bool isArmed =
            repeat->handlers[lane] == TraceAndRun || (IS_TESTED && test->handlers[lane] == TraceAndRun);
        if (isArmed)
            QELD_TAIL_CALL((Arithmetic<Oper, Operands::RegisterAndConstant, false, true>), ip);
        Settle(ip, lane, StepAndRepeat<Oper, Next, Test, TestWhere, false>,
               StepAndRepeat<Oper, Next, Test, TestWhere, true>);
    }
    const double result = Calculate(Oper, registers[ip->b].AsDouble(), ip->constants[ip->c].AsDouble());
    if (std::isnan(result)) [[unlikely]]
        QELD_TAIL_CALL(ArithmeticAloneFromNowOn, ip);
    // The variable is the operand, which has been found to hold a number.
    ReleaseQueue::OverwriteNumber(registers[ip->a], result);
    opCount += step.operationOps;
    if (opCount > step.targetOpCount) [[unlikely]] {
        QELD_PAUSE_OR_GO_TO(repeat);
    }
    ip = repeat;
    QELD_COUNT_ROUND();
    if constexpr (!IS_TESTED) {
        QELD_GO_TO(test);
    } else {
        ip = test;
        const double left = OperandB<TestWhere>(ip, registers).AsDouble();
        const double right = OperandC<TestWhere>(ip, registers).AsDouble();
        const bool holds = CompareNumbers(Test, left, right);
        if (IsUnsureOf<Test>(holds, left, right)) [[unlikely]]
            QELD_GO_TO(ip);
        opCount += step.operationOps;
        QELD_THEN(Next, holds);
    }
}

// For a sum or difference of a variable and a constant into the variable, that the end of a round of a
// `while` follows; null for any other.
Handler StepAndRepeatFor(const CodeBlock& code, const Instruction& in) {
    const Instruction* repeat = &in + 1;
    if ((in.oper != Operator::Add && in.oper != Operator::Subtract) || in.b < 0 || in.c >= 0 ||
        in.a != in.b || std::to_address(code.instructions.end()) - repeat < 2 || repeat->op != Op::Repeat)
        return nullptr;
    const Instruction& test = *(repeat + 1);
    const bool comparesNumbers = test.op == Op::Compare && test.oper >= Operator::Equal &&
                                 test.oper <= Operator::GreaterEqual && test.b >= 0;
    const Then next = comparesNumbers ? WhatFollows(code, test) : Then::Nothing;
    return ForOperator<Operator::Add, Operator::Subtract>(in, [&]<Operator Oper>() -> Handler {
        const auto tested = [&]<Then Next>() -> Handler {
            return ForOperator<Operator::Equal, Operator::GreaterEqual>(
                test, [&]<Operator Test>() -> Handler {
                    return test.c < 0 ? StepAndRepeat<Oper, Next, Test, Operands::RegisterAndConstant, false>
                                      : StepAndRepeat<Oper, Next, Test, Operands::Registers, false>;
                });
        };
        switch (next) {
        case Then::While: return tested.template operator()<Then::While>();
        case Then::And: return tested.template operator()<Then::And>();
        case Then::Or: return tested.template operator()<Then::Or>();
        default: return StepAndRepeat<Oper, Then::Nothing, Operator::Equal, Operands::Registers, false>;
        }
    });
}

// Where the second of two calculations finds the first's result, the other operand, and for a remainder or a
// whole division what it knows of its constant divisor.
enum class Then2 {
    TempAndRegister,
    TempAndConstant,
    RegisterAndTemp,
    ConstantAndTemp,
    TempByPowerOfTwo,
    TempByOther
};

// The first's result and the other operand of the second, in the order in which it takes them.
template <Then2 Shape>
[[gnu::always_inline]] inline std::pair<double, double> SecondOperands(const Instruction* second,
                                                                       const Value* registers, double first) {
    switch (Shape) {
    case Then2::TempAndRegister: return {first, registers[second->c].AsDouble()};
    case Then2::RegisterAndTemp: return {registers[second->b].AsDouble(), first};
    case Then2::ConstantAndTemp: return {second->constants[second->b].AsDouble(), first};
    default: return {first, second->constants[second->c].AsDouble()};
    }
}

// Two calculations of numbers in one step, where the second reads the first's result from the register that
// only it reads, as in `3 * n + 1` or `(i + j) % 7`: the first is a sum, difference or product, the second
// any of those, or a remainder or whole division by a constant. Each is charged and stored as its own handler
// would. While the drone could stop after either, the first takes its own handler; where the first meets
// other values it does so until the instruction is armed again, and where the second does, the second takes
// its own. Settled, it has found the second disarmed (Settle).
template <Operator First, Operands Where, Operator Second, Then2 Shape, bool IsSettled>
QELD_HANDLER_CONVENTION void CalculateTwice(QELD_HANDLER_PARAMETERS) {
    Instruction* second = ip + 1;
    const bool isArmed =
        !IsSettled && IsNextArmed(ip, lane, CalculateTwice<First, Where, Second, Shape, false>,
                                  CalculateTwice<First, Where, Second, Shape, true>);
    // Every value but a number reads as NaN, and so does what is calculated from it.
    const double result = Calculate(First, OperandB<Where>(ip, registers).AsDouble(),
                                    OperandC<Where>(ip, registers).AsDouble());
    const double charged = opCount + step.operationOps;
    const double chargedTwice = charged + step.operationOps;
    if (std::isnan(result)) [[unlikely]]
        QELD_TAIL_CALL(ArithmeticAloneFromNowOn, ip);
    if (chargedTwice > step.targetOpCount || isArmed) [[unlikely]]
        QELD_TAIL_CALL((Arithmetic<First, Where>), ip);
    step.released.StoreNumber(registers[ip->a], result);
    opCount = charged;
    const auto [left, right] = SecondOperands<Shape>(second, registers, result);
    double secondResult = 0;
    if constexpr (Shape == Then2::TempByPowerOfTwo || Shape == Then2::TempByOther) {
        // The divisor has been found a modest whole number when the handler was picked.
        constexpr Divisor KNOWN = Shape == Then2::TempByPowerOfTwo ? Divisor::PowerOfTwo : Divisor::Other;
        std::int64_t dividend = 0;
        const bool isDividendWhole =
            Second == Operator::Modulo ? IsWholeNumber(left, dividend) : IsModestWholeNumber(left, dividend);
        if (!isDividendWhole) [[unlikely]]
            QELD_GO_TO(second);
        secondResult =
            static_cast<double>(DivideWhole<Second, KNOWN>(dividend, static_cast<std::int64_t>(right)));
    } else {
        secondResult = Calculate(Second, left, right);
        if (std::isnan(secondResult)) [[unlikely]]
            QELD_GO_TO(second);
    }
    step.released.StoreNumber(registers[second->a], secondResult);
    opCount = chargedTwice;
    QELD_GO_TO(second + 1);
}

// Which of the shapes the second calculation has; none for one that CalculateTwice does not take.
std::optional<Then2> ShapeOfSecond(const Instruction& first, const Instruction& second) {
    const bool isLeft = second.b == first.a;
    if (isLeft == (second.c == first.a))
        return std::nullopt;
    if (second.oper == Operator::FloorDivide || second.oper == Operator::Modulo) {
        if (!isLeft || second.c >= 0 || !IsModestDivisor(second.constants[second.c]))
            return std::nullopt;
        return DivisorOf(second.constants[second.c]) == Divisor::PowerOfTwo ? Then2::TempByPowerOfTwo
                                                                            : Then2::TempByOther;
    }
    if (second.oper > Operator::Multiply)
        return std::nullopt;
    if (isLeft)
        return second.c < 0 ? Then2::TempAndConstant : Then2::TempAndRegister;
    return second.b < 0 ? Then2::ConstantAndTemp : Then2::RegisterAndTemp;
}

template <Operator First, Operands Where, Operator Second>
Handler CalculateTwiceFor(Then2 shape) {
    switch (shape) {
    case Then2::TempAndRegister: return CalculateTwice<First, Where, Second, Then2::TempAndRegister, false>;
    case Then2::TempAndConstant: return CalculateTwice<First, Where, Second, Then2::TempAndConstant, false>;
    case Then2::RegisterAndTemp: return CalculateTwice<First, Where, Second, Then2::RegisterAndTemp, false>;
    case Then2::ConstantAndTemp: return CalculateTwice<First, Where, Second, Then2::ConstantAndTemp, false>;
    case Then2::TempByPowerOfTwo:
        if constexpr (Second == Operator::FloorDivide || Second == Operator::Modulo)
            return CalculateTwice<First, Where, Second, Then2::TempByPowerOfTwo, false>;
        return nullptr;
    case Then2::TempByOther:
        if constexpr (Second == Operator::FloorDivide || Second == Operator::Modulo)
            return CalculateTwice<First, Where, Second, Then2::TempByOther, false>;
        return nullptr;
    }
    return nullptr;
}

// For a sum, difference or product into a register of the code's own values, that the calculation after it
// reads (CalculateTwice); null for any other.
Handler CalculationPairFor(const CodeBlock& code, const Instruction& first) {
    const Instruction* second = &first + 1;
    if (first.op != Op::Binary || first.oper > Operator::Multiply || first.a < code.localCount ||
        first.clearsMark || (first.b < 0 && first.c < 0) ||
        second == std::to_address(code.instructions.end()) ||
        (second->op != Op::Binary && second->op != Op::Augment) || second->clearsMark)
        return nullptr;
    const std::optional<Then2> shape = ShapeOfSecond(first, *second);
    if (!shape)
        return nullptr;
    const Operands where = first.b < 0   ? Operands::ConstantAndRegister
                           : first.c < 0 ? Operands::RegisterAndConstant
                                         : Operands::Registers;
    return ForOperator<Operator::Add, Operator::Multiply>(first, [&]<Operator First>() {
        return ForOperator<Operator::Add, Operator::Modulo>(*second, [&]<Operator Second>() -> Handler {
            if constexpr (Second == Operator::Divide)
                return nullptr;
            else if (where == Operands::ConstantAndRegister)
                return CalculateTwiceFor<First, Operands::ConstantAndRegister, Second>(*shape);
            else if (where == Operands::RegisterAndConstant)
                return CalculateTwiceFor<First, Operands::RegisterAndConstant, Second>(*shape);
            else
                return CalculateTwiceFor<First, Operands::Registers, Second>(*shape);
        });
    });
}

} // namespace

Handler ArithmeticHandlerFor(const CodeBlock& code, const Instruction& in) {
    return ArithmeticHandler(code, in);
}

Handler QuickOperatorHandler(const CodeBlock& code, const Instruction& in) {
    if (IsTestedRemainder(code, in))
        return RemainderTestFor(code, in);
    switch (in.op) {
    case Op::Unary:
        if (in.oper == Operator::Subtract)
            return in.b < 0 ? Negate<Operands::Anywhere> : Negate<Operands::Registers>;
        return in.oper == Operator::Not ? Not : RunPlainly;
    case Op::Binary:
        if (const Handler pair = CalculationPairFor(code, in))
            return pair;
        if (const Handler repeated = StepAndRepeatFor(code, in))
            return repeated;
        if (const Handler tested = CalculatedKeyTestFor(code, in))
            return tested;
        return ArithmeticHandler(code, in);
    case Op::Augment:
        if (const Handler repeated = StepAndRepeatFor(code, in))
            return repeated;
        return ArithmeticHandler(code, in);
    case Op::Compare:
    case Op::CompareChain: return QuickComparisonHandler(code, in);
    case Op::LoadGlobal: return GlobalOperandHandler(code, in);
    default: return nullptr;
    }
}

} // namespace qeld
