// Quick handlers for returns: from the innermost frame to the caller, and the tests and calculations that
// a return ends, run with it in one step.
#include "script/machine/operations.h"
#include "script/machine/quick_call_parts.h"

namespace qeld {

namespace {

// Which of the two the operand is, whether the value that the return leaves is marked as static and whether
// the return has a node to leave as the executing one are known when the handler is chosen. A result in a
// register is moved out of the frame, which nothing reads again: a list that the caller joins next is then
// held by the caller alone, and grows in place.
// The work of the return `ret` from the innermost frame, which a call made: it gives the caller's registers.
template <bool ReturnsConstant, bool ClearsMark, bool HasNode>
[[gnu::always_inline]] inline Value* LeaveFrame(Step& step, const Instruction* ret, Value* registers,
                                                Frame* frame, const Instruction* call) {
    if constexpr (HasNode)
        step.state.CurrentExecutingNode = ret->node;
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
    step.frame = frame - 1;
    const std::uint32_t distance = frame->base - frame[-1].base;
    registers -= distance;
    if constexpr (ReturnsConstant)
        step.released.Store(registers[call->a], ret->constants[ret->b]);
    else
        step.released.MoveOut(registers[call->a], registers[distance + ret->b]);
    return registers;
}

template <bool ReturnsConstant, bool ClearsMark, bool HasNode>
QELD_HANDLER_CONVENTION void ReturnToCaller(QELD_HANDLER_PARAMETERS) {
    Frame* frame = step.frame;
    Instruction* call = frame->caller;
    QELD_REQUIRE(call && opCount <= step.targetOpCount);
    registers = LeaveFrame<ReturnsConstant, ClearsMark, HasNode>(step, ip, registers, frame, call);
    QELD_GO_TO(call + 1);
}

// `if n < 2: return n` and the like: a comparison of numbers, the if that tests it and, where it holds, the
// return after the if, in one step, while the return is disarmed and the drone cannot stop at the comparison
// or the if; the if enters no node. Values of other kinds, a drone that could stop and an armed return take
// the comparison's own handler; the first frame of a drone returns by the return's own. Settled, it has found
// the return disarmed (Settle).
template <Operator Oper, Operands Where, bool ReturnsConstant, bool ClearsMark, bool HasNode, bool IsSettled>
QELD_HANDLER_CONVENTION void TestThenReturn(QELD_HANDLER_PARAMETERS) {
    Instruction* test = ip + 1;
    Instruction* ret = ip + 2;
    bool isArmed = false;
    if constexpr (!IsSettled) {
        isArmed = ret->handlers[lane] == TraceAndRun;
        if (!isArmed)
            Settle(ip, lane, TestThenReturn<Oper, Where, ReturnsConstant, ClearsMark, HasNode, false>,
                   TestThenReturn<Oper, Where, ReturnsConstant, ClearsMark, HasNode, true>);
    }
    const double left = OperandB<Where>(ip, registers).AsDouble();
    const double right = OperandC<Where>(ip, registers).AsDouble();
    // Every other value reads as NaN, which gives each comparison one outcome: only that one needs a look.
    constexpr bool HOLDS_FOR_NAN = CompareNumbers(Oper, std::numeric_limits<double>::quiet_NaN(), 0);
    const bool holds = CompareNumbers(Oper, left, right);
    const double charged = opCount + step.operationOps + step.operationOps;
    if ((holds == HOLDS_FOR_NAN && std::isunordered(left, right)) || charged > step.targetOpCount || isArmed)
        [[unlikely]]
        QELD_TAIL_CALL((CompareNumbersThenIf<Oper, Where>), ip);
    opCount = charged;
    if (!holds)
        QELD_GO_TO(test + test->c);
    Frame* frame = step.frame;
    Instruction* call = frame->caller;
    if (!call) [[unlikely]]
        QELD_GO_TO(ret);
    registers = LeaveFrame<ReturnsConstant, ClearsMark, HasNode>(step, ret, registers, frame, call);
    QELD_GO_TO(call + 1);
}

// The handler that the calculation has on its own, until the instruction is armed again.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CalculateAlone(QELD_HANDLER_PARAMETERS) {
    const Handler alone = QuickOperatorHandler(*step.frame->code, *ip);
    ip->handlers[lane] = alone;
    QELD_TAIL_CALL(alone, ip);
}

// `return a + b` and the like: a sum, difference or product of numbers into its register, and the return of
// that register, in one step, which hands the number straight to the caller. A calculation that meets other
// values takes the handlers one by one until the instruction is armed again; a drone that could stop before
// the return, and the first frame of a drone, take the return's own handler after the calculation. Settled,
// it has found the return disarmed (Settle).
template <Operator Oper, Operands Where, bool ClearsMark, bool HasNode, bool IsSettled>
QELD_HANDLER_CONVENTION void ReturnCalculation(QELD_HANDLER_PARAMETERS) {
    const Instruction* ret = ip + 1;
    const bool isArmed =
        !IsSettled && IsNextArmed(ip, lane, ReturnCalculation<Oper, Where, ClearsMark, HasNode, false>,
                                  ReturnCalculation<Oper, Where, ClearsMark, HasNode, true>);
    // Every value but a number reads as NaN, and so does what is calculated from it.
    const double result =
        Calculate(Oper, OperandB<Where>(ip, registers).AsDouble(), OperandC<Where>(ip, registers).AsDouble());
    const double charged = opCount + step.operationOps;
    Frame* frame = step.frame;
    Instruction* call = frame->caller;
    if (std::isnan(result)) [[unlikely]]
        QELD_TAIL_CALL(CalculateAlone, ip);
    step.released.StoreNumber(registers[ip->a], result);
    // Where the drone may stop before the return, or returns from its first frame, the return is left to its
    // own handler, after the calculation as its own handler would leave it.
    if (!call || charged > step.targetOpCount || isArmed) [[unlikely]] {
        opCount = charged;
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }
    if constexpr (HasNode)
        step.state.CurrentExecutingNode = ret->node;
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
    step.frame = frame - 1;
    registers -= frame->base - frame[-1].base;
    step.released.StoreNumber(registers[call->a], result);
    opCount = charged;
    QELD_GO_TO(call + 1);
}

} // namespace

Handler ReturnOfCalculationFor(const Instruction& calculation, const Instruction& ret) {
    return ForOperator<Operator::Add, Operator::Multiply>(calculation, [&]<Operator Oper>() {
        const auto pick = [&]<Operands Where>() -> Handler {
            if (ret.clearsMark)
                return ret.node ? ReturnCalculation<Oper, Where, true, true, false>
                                : ReturnCalculation<Oper, Where, true, false, false>;
            return ret.node ? ReturnCalculation<Oper, Where, false, true, false>
                            : ReturnCalculation<Oper, Where, false, false, false>;
        };
        return calculation.c < 0 ? pick.template operator()<Operands::RegisterAndConstant>()
                                 : pick.template operator()<Operands::Registers>();
    });
}

Handler TestThenReturnFor(const CodeBlock& code, const Instruction& comparison) {
    const Instruction* test = &comparison + 1;
    const Instruction* ret = test + 1;
    const auto end = std::to_address(code.instructions.end());
    if (comparison.oper < Operator::Equal || comparison.oper > Operator::GreaterEqual || comparison.b < 0 ||
        comparison.clearsMark || test >= end || ret >= end || test->op != Op::If || test->b != comparison.a ||
        test->clearsMark || !CanFuse(code, *test) || ret->op != Op::Return)
        return nullptr;
    return ForOperator<Operator::Equal, Operator::GreaterEqual>(comparison, [&]<Operator Oper>() {
        const auto pick = [&]<Operands Where>() -> Handler {
            constexpr Handler HANDLERS[2][2][2] = {{{TestThenReturn<Oper, Where, false, false, false, false>,
                                                     TestThenReturn<Oper, Where, false, false, true, false>},
                                                    {TestThenReturn<Oper, Where, false, true, false, false>,
                                                     TestThenReturn<Oper, Where, false, true, true, false>}},
                                                   {{TestThenReturn<Oper, Where, true, false, false, false>,
                                                     TestThenReturn<Oper, Where, true, false, true, false>},
                                                    {TestThenReturn<Oper, Where, true, true, false, false>,
                                                     TestThenReturn<Oper, Where, true, true, true, false>}}};
            return HANDLERS[ret->b < 0][ret->clearsMark][ret->node != nullptr];
        };
        return comparison.c < 0 ? pick.template operator()<Operands::RegisterAndConstant>()
                                : pick.template operator()<Operands::Registers>();
    });
}

Handler ReturnHandlerFor(const Instruction& in) {
    constexpr Handler HANDLERS[2][2][2] = {
        {{ReturnToCaller<false, false, false>, ReturnToCaller<false, false, true>},
         {ReturnToCaller<false, true, false>, ReturnToCaller<false, true, true>}},
        {{ReturnToCaller<true, false, false>, ReturnToCaller<true, false, true>},
         {ReturnToCaller<true, true, false>, ReturnToCaller<true, true, true>}}};
    return HANDLERS[in.b < 0][in.clearsMark][in.node != nullptr];
}

} // namespace qeld
