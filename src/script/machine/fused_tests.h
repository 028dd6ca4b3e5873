// How the handler of a comparison runs the test of its result that follows it, in the same handler step.
#pragma once

#include "script/machine/handler_parts.h"

namespace qeld {

// What a comparison's handler does as well: the instruction after it, which tests the result, or the charge
// of an `and` or `or` and then that test. AndIntoIf is an `and` that, where it decides, lands on another
// on the same value and the if that tests that (LandsOnAndIntoIf).
enum class Then { Nothing, If, While, And, Or, AndIntoIf, ChargeIf, ChargeWhile, ChargeAnd, ChargeOr };

constexpr bool ChargesFirst(Then next) {
    return next >= Then::ChargeIf;
}

// Whether the `and` or `or` after the comparison decides with this result; it is then left to its own
// handler.
constexpr bool ShortCircuits(Then next, bool holds) {
    if (next == Then::And || next == Then::AndIntoIf || next == Then::ChargeAnd)
        return !holds;
    return (next == Then::Or || next == Then::ChargeOr) && holds;
}

// Leaves the charge of an `and` or `or` that a comparison's handler runs: as LeaveNodeAndMark, or, for a
// handler picked for a charge that has a node and clears the mark, without a look at either.
template <bool IsNotedAndClearing>
[[gnu::always_inline]] inline void LeaveCharge(Step& step, const Instruction* charge) {
    if constexpr (IsNotedAndClearing) {
        step.state.CurrentExecutingNode = charge->node;
        step.stack.isExpressionStatic = false;
    } else {
        LeaveNodeAndMark(step, charge);
    }
}

// LeaveNodeAndMark of one instruction and then of another, in one store of each.
[[gnu::always_inline]] inline void LeaveNodesAndMarks(Step& step, const Instruction* first,
                                                      const Instruction* second) {
    if (const Node* node = second->node ? second->node : first->node)
        step.state.CurrentExecutingNode = node;
    if (first->clearsMark || second->clearsMark)
        step.stack.isExpressionStatic = false;
}

// Whether the `and` or `or` lands, where it decides, on an if that tests its value.
inline bool LandsOnItsIf(const Instruction& shortCircuit) {
    const Instruction& target = *(&shortCircuit + shortCircuit.c);
    return target.op == Op::If && target.b == shortCircuit.a;
}

// Whether the `and` or `or` lands, where it decides, on another of its kind on the same value that
// LandsOnItsIf, as the first of `a and b and c` or of `a or b or c` under an if does.
inline bool LandsOnItsKindIntoIf(const Instruction& shortCircuit) {
    const Instruction& outer = *(&shortCircuit + shortCircuit.c);
    return outer.op == Op::ShortCircuit && outer.oper == shortCircuit.oper && outer.a == shortCircuit.a &&
           LandsOnItsIf(outer);
}

// The same for an `and`.
inline bool LandsOnAndIntoIf(const Instruction& shortCircuit) {
    return shortCircuit.oper == Operator::And && LandsOnItsKindIntoIf(shortCircuit);
}

// Whether the charge after the comparison has a node and clears the mark, as the last operand's mostly does.
inline bool IsChargeNotedAndClearing(const Instruction& comparison) {
    const Instruction& charge = *(&comparison + 1);
    return charge.node != nullptr && charge.clearsMark;
}

// Where the comparison fails and so decides the `and` after it and the one that it lands on: the result as
// the value of both, their charges and that of the if after them, and the way that the if takes, when none of
// the two after the first is armed and the charges leave the drone inside its turn.
#define QELD_DECIDE_INTO_IF(holds) QELD_DECIDE_INTO_IF_SETTLING(holds, false, nullptr, nullptr)

// The same in a handler that settles (Settle) once it has found the two disarmed: `unsettled` is the handler
// itself, and `settled` the one that it then hands its instruction, where IsSettled holds.
#define QELD_DECIDE_INTO_IF_SETTLING(holds, IsSettled, unsettled, settled)                                   \
    if (!(holds)) {                                                                                          \
        Instruction* inner = ip + 1;                                                                         \
        Instruction* outer = inner + inner->c;                                                               \
        Instruction* test = outer + outer->c;                                                                \
        double charged = opCount + step.operationOps;                                                        \
        charged += step.operationOps;                                                                        \
        charged += step.operationOps;                                                                        \
        bool isArmed = false;                                                                                \
        if constexpr (!(IsSettled)) {                                                                        \
            isArmed = outer->handlers[lane] == TraceAndRun || test->handlers[lane] == TraceAndRun;           \
            if (!isArmed && (unsettled) != nullptr)                                                          \
                Settle(ip, lane, unsettled, settled);                                                        \
        }                                                                                                    \
        if (!isArmed && charged <= step.targetOpCount) [[likely]] {                                          \
            step.released.StoreBool(registers[ip->a], false);                                                \
            LeaveNodesAndMarks(step, inner, outer);                                                          \
            opCount = charged;                                                                               \
            QELD_GO_TO(test + test->c);                                                                      \
        }                                                                                                    \
    }

// The usual ends of a comparison that a test follows, or the charge of an `and` or `or` that it does not
// decide: when the charges that follow leave the drone inside its turn, no stop can come between them, so one
// look at the clock stands for each of theirs. The charges are added in the same order as one by one.
#define QELD_THEN_IN_TIME(Next, holds, Leave)                                                                \
    if constexpr (Next == Then::AndIntoIf) {                                                                 \
        QELD_DECIDE_INTO_IF(holds);                                                                          \
    }                                                                                                        \
    if constexpr (Next == Then::If || Next == Then::ChargeIf) {                                              \
        double charged = opCount + step.operationOps;                                                        \
        if constexpr (Next == Then::ChargeIf)                                                                \
            charged += step.operationOps;                                                                    \
        if (charged <= step.targetOpCount) [[likely]] {                                                      \
            if constexpr (Next == Then::ChargeIf)                                                            \
                (Leave)(step, ++ip);                                                                         \
            opCount = charged;                                                                               \
            ++ip;                                                                                            \
            if (!(holds)) {                                                                                  \
                QELD_GO_TO(ip + ip->c);                                                                      \
            }                                                                                                \
            QELD_GO_TO(ip + 1);                                                                              \
        }                                                                                                    \
    }                                                                                                        \
    if constexpr (Next == Then::ChargeWhile || Next == Then::ChargeAnd || Next == Then::ChargeOr) {          \
        const double charged = opCount + step.operationOps;                                                  \
        if (!ShortCircuits(Next, holds) && charged <= step.targetOpCount) [[likely]] {                       \
            (Leave)(step, ++ip);                                                                             \
            opCount = charged;                                                                               \
            ++ip;                                                                                            \
            if (Next == Then::ChargeWhile && (holds)) {                                                      \
                QELD_GO_TO(ip + ip->c);                                                                      \
            }                                                                                                \
            QELD_GO_TO(ip + 1);                                                                              \
        }                                                                                                    \
    }

// Ends the handler of a comparison that has been charged: it stores whether the comparison holds, or takes
// the way that the test after it would take. An `and` or `or` that the result decides jumps past the rest of
// its operands here too, with the result stored as its value.
#define QELD_THEN(Next, holds) QELD_THEN_LEAVING(Next, holds, LeaveCharge<false>)

// The same, which leaves the charge before the test with Leave.
#define QELD_THEN_LEAVING(Next, holds, Leave)                                                                \
    QELD_THEN_IN_TIME(Next, holds, Leave);                                                                   \
    if (Next == Then::Nothing || opCount > step.targetOpCount) {                                             \
        step.released.StoreLoneBool(registers[ip->a], holds);                                                \
        QELD_PAUSE_OR_GO_TO(ip + 1);                                                                         \
    }                                                                                                        \
    if (ShortCircuits(Next, holds)) {                                                                        \
        step.released.StoreBool(registers[ip->a], holds);                                                    \
        if constexpr (Next == Then::And || Next == Then::Or || Next == Then::AndIntoIf) {                    \
            ++ip;                                                                                            \
            LeaveNodeAndMark(step, ip);                                                                      \
            opCount += step.operationOps;                                                                    \
            QELD_PAUSE_OR_GO_TO(ip + ip->c);                                                                 \
        }                                                                                                    \
        QELD_PAUSE_OR_GO_TO(ip + 1);                                                                         \
    }                                                                                                        \
    ++ip;                                                                                                    \
    if constexpr (ChargesFirst(Next)) {                                                                      \
        (Leave)(step, ip);                                                                                   \
        opCount += step.operationOps;                                                                        \
        if (opCount > step.targetOpCount) [[unlikely]] {                                                     \
            step.released.StoreBool(registers[(ip - 1)->a], holds);                                          \
            QELD_PAUSE_OR_GO_TO(ip + 1);                                                                     \
        }                                                                                                    \
        ++ip;                                                                                                \
    }                                                                                                        \
    if constexpr (Next == Then::If || Next == Then::ChargeIf) {                                              \
        opCount += step.operationOps;                                                                        \
        if (!holds) {                                                                                        \
            QELD_PAUSE_OR_GO_TO(ip + ip->c);                                                                 \
        }                                                                                                    \
        QELD_PAUSE_OR_GO_TO(ip + 1);                                                                         \
    }                                                                                                        \
    if ((Next == Then::While || Next == Then::ChargeWhile) && holds)                                         \
        QELD_GO_TO(ip + ip->c);                                                                              \
    QELD_GO_TO(ip + 1)

// What follows the instruction, whose register holds a truth: its test, with the charge before it.
Then WhatFollows(const CodeBlock& code, const Instruction& in);

// Calls `pick.operator()<Next>()` with what follows the comparison.
template <typename Pick>
Handler ForWhatFollows(const CodeBlock& code, const Instruction& in, Pick pick) {
    switch (WhatFollows(code, in)) {
    case Then::If: return pick.template operator()<Then::If>();
    case Then::While: return pick.template operator()<Then::While>();
    case Then::And: return pick.template operator()<Then::And>();
    case Then::ChargeIf: return pick.template operator()<Then::ChargeIf>();
    case Then::ChargeWhile: return pick.template operator()<Then::ChargeWhile>();
    case Then::ChargeAnd: return pick.template operator()<Then::ChargeAnd>();
    case Then::Or: return pick.template operator()<Then::Or>();
    case Then::ChargeOr: return pick.template operator()<Then::ChargeOr>();
    default: return pick.template operator()<Then::Nothing>();
    }
}

} // namespace qeld
