// Quick handlers for membership tests, and for the work on dicts that takes several instructions.
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/machine/operations.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

// Which node the `and` that a failed test decides and the one that it lands on leave as the executing one
// (LeaveNodesAndMarks): the outer's, else the inner's; Unknown where the handler looks.
enum class NodeOf : std::uint8_t { Unknown, Neither, Inner, Outer };

// What is told of a membership test when its handler is picked.
struct Membership {
    bool isIn = true; // rather than `not in`
    // Where the test decides two `and`s into their if (Then::AndIntoIf), the node that they leave and
    // whether either clears the static mark.
    NodeOf decidedNode = NodeOf::Unknown;
    bool decidedClearsMark = false;
    // The charge after it has a node and clears the mark (IsChargeNotedAndClearing).
    bool leavesKnownCharge = false;
    // The `and` after that charge (Then::ChargeAnd) lands on the if that tests its value (LandsOnItsIf).
    bool decidesIntoIf = false;
    // Where the if that it decides is the one after it or that of two `and`s (Then::If, Then::AndIntoIf),
    // the test opens the body of a loop on which its failure lands, and its key is the loop's variable
    // (OpensWalk).
    bool opensWalk = false;
};

// Whether the test, which decides the if after it or two `and`s into their if, opens the body of the loop on
// which the if's other way lands, as in `for column in range(size): if column not in columns and ...`, with
// the loop's variable as its key. Neither the test's nor the loop's stores may reach the registers that the
// test reads.
bool OpensWalk(const Instruction& test, Then next) {
    const Instruction* branch = &test + 1;
    if (next == Then::AndIntoIf) {
        const Instruction* outer = branch + branch->c;
        branch = outer + outer->c;
    }
    const Instruction* loop = branch + branch->c;
    const bool isTableApart = test.c >= 0 && test.c != test.a && test.c != loop->a &&
                              (test.c < loop->b || test.c >= loop->b + LOOP_SLOT_COUNT);
    return loop->op == Op::ForNext && loop + loop->c == &test && test.b == loop->a && test.a != loop->a &&
           isTableApart;
}

Membership MembershipOf(const Instruction& in, Then next) {
    Membership facts{.isIn = in.oper == Operator::In};
    if (next == Then::AndIntoIf) {
        const Instruction& inner = *(&in + 1);
        const Instruction& outer = *(&inner + inner.c);
        facts.decidedNode = outer.node ? NodeOf::Outer : inner.node ? NodeOf::Inner : NodeOf::Neither;
        facts.decidedClearsMark = inner.clearsMark || outer.clearsMark;
    }
    facts.opensWalk = (next == Then::If || next == Then::AndIntoIf) && OpensWalk(in, next);
    facts.leavesKnownCharge = ChargesFirst(next) && IsChargeNotedAndClearing(in);
    facts.decidesIntoIf = next == Then::ChargeAnd && LandsOnItsIf(*(&in + 2));
    return facts;
}

template <Membership Facts>
[[gnu::always_inline]] inline void LeaveDecided(Step& step, const Instruction* inner,
                                                const Instruction* outer) {
    if constexpr (Facts.decidedNode == NodeOf::Unknown) {
        LeaveNodesAndMarks(step, inner, outer);
        return;
    }
    if constexpr (Facts.decidedNode == NodeOf::Outer)
        step.state.CurrentExecutingNode = outer->node;
    if constexpr (Facts.decidedNode == NodeOf::Inner)
        step.state.CurrentExecutingNode = inner->node;
    if constexpr (Facts.decidedClearsMark)
        step.stack.isExpressionStatic = false;
}

// A test of a number in a dict or a set. Settled, a test that decides the instructions after it into an if
// (Then::AndIntoIf, or Then::ChargeAnd where it decidesIntoIf) has found them disarmed (Settle).
template <Then Next, Operands Where, Membership Facts, bool IsSettled = false>
QELD_HANDLER_CONVENTION void Contains(QELD_HANDLER_PARAMETERS);

// The handler of the loop over a range that counts up whose body such a test opens (Membership::opensWalk),
// which the test hands the loop once it has failed and found the instructions that it decides disarmed: the
// rounds, each the loop's step and the test, as the handlers of the two would take them, for as long as the
// test fails. Such a round stays in this handler, which reads the walk's end and the table once. A round
// whose test holds goes on into the body as the test's handler would. The end of the walk or any other, the
// last round of a turn and a stop after the step are left to the step's own handler, and a key that is no
// small whole number, another container and charges that might end the turn to the test's.
template <Then Next, Operands Where, Membership Facts>
QELD_HANDLER_CONVENTION void WalkPastFailedTests(QELD_HANDLER_PARAMETERS) {
    Instruction* const loop = ip;
    Instruction* const test = loop + loop->c;
    Instruction* const inner = test + 1;
    Instruction* const outer = inner + inner->c;
#define QELD_STEP_ALONE() QELD_TAIL_CALL(loop->node ? ForNextUp<true> : ForNextUp<false>, loop)
    // Nothing that runs here writes the table's register.
    const KeyTable* table = AsKeyTable(OperandC<Where>(test, registers));
    if (!table) [[unlikely]]
        QELD_STEP_ALONE();
    RangeWalk walk(step, *loop, registers);
    bool hasFailed = false;
#define QELD_LEAVE_WALK(isInsideRound)                                                                       \
    if (hasFailed) {                                                                                         \
        step.NoteNode(*loop);                                                                                \
        if constexpr (Next == Then::AndIntoIf) {                                                             \
            step.released.StoreBool(registers[test->a], false);                                              \
            LeaveDecided<Facts>(step, inner, outer);                                                         \
        }                                                                                                    \
    }                                                                                                        \
    walk.Leave(step, *loop, registers);                                                                      \
    if (isInsideRound)                                                                                       \
    step.NoteNode(*loop)
    for (;;) {
        if (!walk.TakesStep(step, *loop, opCount)) [[unlikely]] {
            QELD_LEAVE_WALK(false);
            QELD_STEP_ALONE();
        }
        const std::optional<bool> isHeld = table->HoldsSmallNumber(walk.position);
        if (!isHeld) [[unlikely]] {
            QELD_LEAVE_WALK(true);
            QELD_GO_TO(test);
        }
        const bool holds = *isHeld == Facts.isIn;
        double charged = opCount + step.operationOps;
        if (holds) {
            QELD_LEAVE_WALK(true);
            ip = test;
            opCount = charged;
            QELD_THEN_LEAVING(Next, holds, LeaveCharge<Facts.leavesKnownCharge>);
        }
        // What the if charges, and for two `and`s what DecidedIntoIf charges, stores and leaves.
        charged += step.operationOps;
        if constexpr (Next == Then::AndIntoIf) {
            charged += step.operationOps;
            charged += step.operationOps;
        }
        if (charged > step.targetOpCount) [[unlikely]] {
            QELD_LEAVE_WALK(true);
            QELD_GO_TO(test);
        }
        hasFailed = true;
        opCount = charged;
    }
#undef QELD_LEAVE_WALK
#undef QELD_STEP_ALONE
}

// The rest of ContainsKeyMet, for a key that takes a call to be told from another of its hash.
template <Then Next, Operands Where>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void ContainsAnyKey(QELD_HANDLER_PARAMETERS) {
    const Value& item = OperandB<Where>(ip, registers);
    const KeyTable& table = *AsKeyTable(OperandC<Where>(ip, registers));
    const std::optional<QuickKey> key = AsQuickKey(item);
    QELD_REQUIRE(key);
    const bool isFound = table.Find(item, key->hash) != KeyTable::NO_PLACE;
    const bool holds = isFound == (ip->oper == Operator::In);
    opCount += key->weight * step.operationOps;
    QELD_THEN(Next, holds);
}

// For a membership test that has met a dict or a set and a key that is no number: it looks there first,
// and takes the general way with anything else.
template <Then Next, Operands Where, Membership Facts>
QELD_HANDLER_CONVENTION void ContainsKeyMet(QELD_HANDLER_PARAMETERS) {
    const Value& item = OperandB<Where>(ip, registers);
    const KeyTable* table = AsKeyTable(OperandC<Where>(ip, registers));
    if (!table || item.IsDouble()) [[unlikely]]
        QELD_TAIL_CALL((Contains<Next, Where, Facts>), ip);
    const auto [place, weight, hash] = table->FindQuickKey(item);
    // An unhashable or weightless key takes the general way there.
    if (place == KeyTable::NOT_SURE || weight == 0) [[unlikely]]
        QELD_TAIL_CALL((ContainsAnyKey<Next, Where>), ip);
    const bool holds = (place != KeyTable::NO_PLACE) == Facts.isIn;
    opCount += weight * step.operationOps;
    QELD_THEN_LEAVING(Next, holds, LeaveCharge<Facts.leavesKnownCharge>);
}

// A key in a dict or a set that is no small whole number: another number is found by a walk of its bucket,
// and anything else takes ContainsKeyMet from now on, until the instruction is armed again.
template <Then Next, Operands Where, Membership Facts>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void ContainsOtherKey(QELD_HANDLER_PARAMETERS) {
    const Value& item = OperandB<Where>(ip, registers);
    if (!item.IsDouble()) {
        ip->handlers[lane] = ContainsKeyMet<Next, Where, Facts>;
        QELD_TAIL_CALL((ContainsKeyMet<Next, Where, Facts>), ip);
    }
    const KeyTable& table = *AsKeyTable(OperandC<Where>(ip, registers));
    const bool holds = (table.FindNumber(item.AsDouble()) != KeyTable::NO_PLACE) == Facts.isIn;
    opCount += step.operationOps;
    QELD_THEN_LEAVING(Next, holds, LeaveCharge<Facts.leavesKnownCharge>);
}

// A number in a short list: each element that it is compared with is a step.
template <Then Next, Operands Where>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void ContainsNumber(QELD_HANDLER_PARAMETERS) {
    constexpr std::size_t SHORT_LIST = 1000; // a longer search may pass the limit on comparison steps
    const Value& item = OperandB<Where>(ip, registers);
    const auto* list = OperandC<Where>(ip, registers).template As<PyList>();
    QELD_REQUIRE(list && item.IsNumber() && list->list.size() <= SHORT_LIST);
    const double number = item.AsNumber();
    const auto found = std::ranges::find_if(list->list, [number](const Value& element) {
        return element.IsNumber() && element.AsNumber() == number;
    });
    const bool isFound = found != list->list.end();
    const bool holds = isFound == (ip->oper == Operator::In);
    opCount += static_cast<double>(found - list->list.begin() + isFound) * step.operationOps;
    QELD_THEN(Next, holds);
}

// Where a failed test decides the instruction after it, `first`, and `second`, which lands on the if that
// tests their value: the charges of the two and of the if, the value stored, what `leave` does for the two,
// and the way that the if takes. Null, with nothing done, where any of them is armed or the charges might
// end the turn in between, which leaves them to their handlers one by one.
// Once it has found them disarmed, the handler `unsettled` of `owner` settles on `settled` (Settle).
template <bool IsSettled, typename Leave>
[[gnu::always_inline]] inline Instruction*
DecidedIntoIf(Step& step, Instruction* ip, Value* registers, Lane lane, double& opCount, Instruction* first,
              Instruction* second, Leave leave, Instruction* owner, Handler unsettled, Handler settled) {
    double charged = opCount + step.operationOps;
    charged += step.operationOps;
    charged += step.operationOps;
    if constexpr (!IsSettled) {
        const Instruction* test = second + second->c;
        const bool isArmed = first->handlers[lane] == TraceAndRun || second->handlers[lane] == TraceAndRun ||
                             test->handlers[lane] == TraceAndRun;
        if (isArmed)
            return nullptr;
        Settle(owner, lane, unsettled, settled);
    }
    if (charged > step.targetOpCount) [[unlikely]]
        return nullptr;
    step.released.StoreBool(registers[ip->a], false);
    leave(step);
    opCount = charged;
    Instruction* test = second + second->c;
    return test + test->c;
}

// Goes on at the loop whose body a test that has failed opens (Membership::opensWalk): with the walk, which
// the loop keeps until it is armed again, as the tracer arms the instructions of its block together; or with
// the loop's own handler, for a walk that is no range counting up.
#define QELD_WALK_ON(next)                                                                                   \
    {                                                                                                        \
        constexpr Handler WALK = WalkPastFailedTests<Next, Where, Facts>;                                    \
        Instruction* const walked = (next);                                                                  \
        Handler& loop = walked->handlers[lane];                                                              \
        if (loop == ForNextUp<true> || loop == ForNextUp<false>)                                             \
            loop = WALK;                                                                                     \
        QELD_GO_TO(walked);                                                                                  \
    }

// What a test whose answer `holds` is known does next, for the handler of a test at `ip` with the template
// parameters of Contains: it charges the test and goes the way that the instructions after it would take.
// The handler `unsettled` of `owner` settles on `settled` once it has found those instructions disarmed.
#define QELD_CONTAINS_THEN(holds, IsSettled, owner, unsettled, settled)                                      \
    opCount += step.operationOps;                                                                            \
    if constexpr (Next == Then::AndIntoIf) {                                                                 \
        /* What QELD_DECIDE_INTO_IF_SETTLING does, with what the two leave known. */                         \
        if (!(holds)) {                                                                                      \
            Instruction* inner = ip + 1;                                                                     \
            Instruction* outer = inner + inner->c;                                                           \
            const auto leave = [inner, outer](Step& step) { LeaveDecided<Facts>(step, inner, outer); };      \
            if (Instruction* target = DecidedIntoIf<IsSettled>(step, ip, registers, lane, opCount, inner,    \
                                                               outer, leave, owner, unsettled, settled))     \
                [[likely]] {                                                                                 \
                if constexpr (Facts.opensWalk)                                                               \
                    QELD_WALK_ON(target);                                                                    \
                QELD_GO_TO(target);                                                                          \
            }                                                                                                \
        }                                                                                                    \
    }                                                                                                        \
    if constexpr (Next == Then::If && Facts.opensWalk) {                                                     \
        /* What QELD_THEN_LEAVING does where the test fails in time, with the loop's step after it. */       \
        const double charged = opCount + step.operationOps;                                                  \
        if (!(holds) && charged <= step.targetOpCount) {                                                     \
            opCount = charged;                                                                               \
            Instruction* branch = ip + 1;                                                                    \
            QELD_WALK_ON(branch + branch->c);                                                                \
        }                                                                                                    \
    }                                                                                                        \
    if constexpr (Next == Then::ChargeAnd && Facts.decidesIntoIf) {                                          \
        /* Where it fails, the charge, the `and` that it decides and the if that this lands on, as their     \
           handlers would run them one by one. */                                                            \
        if (!(holds)) {                                                                                      \
            Instruction* charge = ip + 1;                                                                    \
            const auto leave = [charge](Step& step) {                                                        \
                LeaveCharge<Facts.leavesKnownCharge>(step, charge);                                          \
                LeaveNodeAndMark(step, charge + 1);                                                          \
            };                                                                                               \
            if (Instruction* target =                                                                        \
                    DecidedIntoIf<IsSettled>(step, ip, registers, lane, opCount, charge, charge + 1, leave,  \
                                             owner, unsettled, settled)) [[likely]]                          \
                QELD_GO_TO(target);                                                                          \
        }                                                                                                    \
    }                                                                                                        \
    QELD_THEN_LEAVING(Next, holds, LeaveCharge<Facts.leavesKnownCharge>)

template <Then Next, Operands Where, Membership Facts, bool IsSettled>
QELD_HANDLER_CONVENTION void Contains(QELD_HANDLER_PARAMETERS) {
    const Value& item = OperandB<Where>(ip, registers);
    const KeyTable* table = AsKeyTable(OperandC<Where>(ip, registers));
    if (!table)
        QELD_TAIL_CALL((ContainsNumber<Next, Where>), ip);
    // A value that is no number reads as NaN, which is no small whole number either.
    const std::optional<bool> isHeld = table->HoldsSmallNumber(item.AsDouble());
    if (!isHeld) [[unlikely]]
        QELD_TAIL_CALL((ContainsOtherKey<Next, Where, Facts>), ip);
    const bool holds = *isHeld == Facts.isIn;
    QELD_CONTAINS_THEN(holds, IsSettled, ip, (Contains<Next, Where, Facts, false>),
                       (Contains<Next, Where, Facts, true>));
}

// The calculation of a key runs with its own handler, this time, where the test after it is armed or the
// drone may stop between the two; a key that is no small whole number, and a container that is no dict or
// set, leave it to that handler until the instruction is armed again.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CalculateKeyAlone(QELD_HANDLER_PARAMETERS) {
    QELD_TAIL_CALL(ArithmeticHandlerFor(*step.frame->code, *ip), ip);
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void CalculateKeyAloneFromNowOn(QELD_HANDLER_PARAMETERS) {
    const Handler alone = ArithmeticHandlerFor(*step.frame->code, *ip);
    ip->handlers[lane] = alone;
    QELD_TAIL_CALL(alone, ip);
}

// `row + column not in rising` and the like: a sum or difference of numbers in registers, the key that the
// test of membership after it reads, and that test, in one step, for a small whole number in a dict or a set,
// while the test is disarmed: it enters its node, which the tracer must see while it is armed. The key is
// stored and charged as its own handler would, and the test then runs as Contains runs it.
template <Operator Oper, Then Next, Membership Facts, bool IsSettled = false>
QELD_HANDLER_CONVENTION void ContainsCalculated(QELD_HANDLER_PARAMETERS) {
    constexpr Operands Where = Operands::Registers;
    constexpr Handler UNSETTLED = ContainsCalculated<Oper, Next, Facts, false>;
    constexpr Handler SETTLED = ContainsCalculated<Oper, Next, Facts, true>;
    // Where the test decides the instructions after it, they too are found disarmed before it settles.
    constexpr bool DECIDES_ON = Next == Then::AndIntoIf || (Next == Then::ChargeAnd && Facts.decidesIntoIf);
    Instruction* const calculation = ip;
    Instruction* const test = ip + 1;
    // Every value but a number reads as NaN, and so does what is calculated from it.
    const double key = Calculate(Oper, registers[ip->b].AsDouble(), registers[ip->c].AsDouble());
    const KeyTable* table = AsKeyTable(registers[test->c]);
    const std::optional<bool> isHeld = table ? table->HoldsSmallNumber(key) : std::nullopt;
    if (!isHeld) [[unlikely]]
        QELD_TAIL_CALL(CalculateKeyAloneFromNowOn, ip);
    const double charged = opCount + step.operationOps;
    if constexpr (!IsSettled) {
        if (test->handlers[lane] == TraceAndRun) [[unlikely]]
            QELD_TAIL_CALL(CalculateKeyAlone, ip);
        if constexpr (!DECIDES_ON)
            Settle(ip, lane, UNSETTLED, SETTLED);
    }
    if (ip->pauses && charged > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL(CalculateKeyAlone, ip);
    step.released.StoreNumber(registers[ip->a], key);
    opCount = charged;
    ip = test;
    const bool holds = *isHeld == Facts.isIn;
    QELD_CONTAINS_THEN(holds, IsSettled, calculation, UNSETTLED, SETTLED);
}

#undef QELD_CONTAINS_THEN
#undef QELD_WALK_ON

// What `d[k] op= n` compiles to after the container and the key: a check of the container, a look at the
// entry, the arithmetic and the store back into the same entry.
struct AugmentedEntry {
    Instruction* peek;
    Instruction* augment;
    Instruction* store;
};

AugmentedEntry PartsOf(Instruction* check) {
    return {check + 1, check + 2, check + 3};
}

// The check runs with the handler that it would have on its own, this time.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void CheckAlone(QELD_HANDLER_PARAMETERS) {
    const Handler alone = QuickContainerHandler(*step.frame->code, *ip);
    QELD_TAIL_CALL(alone, ip);
}

// The same from now on, until the instruction is armed again: the container is no dict.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void LeaveToCheck(QELD_HANDLER_PARAMETERS) {
    ip->handlers[lane] = QuickContainerHandler(*step.frame->code, *ip);
    QELD_GO_TO(ip);
}

// `d[k] += n` of a dict whose entry for k holds a number: one look for the entry, and the charges of the
// look, the arithmetic and the store. Anything else, or any of the instructions armed, takes the way of
// the instructions one by one.
template <Operator Oper>
QELD_HANDLER_CONVENTION void AugmentEntry(QELD_HANDLER_PARAMETERS) {
    const AugmentedEntry parts = PartsOf(ip);
    auto* dict = OperandOf(parts.peek, registers, parts.peek->b).As<PyDict>();
    const bool areArmed = parts.peek->handlers[lane] == TraceAndRun ||
                          parts.augment->handlers[lane] == TraceAndRun ||
                          parts.store->handlers[lane] == TraceAndRun;
    if (!dict) [[unlikely]]
        QELD_TAIL_CALL(LeaveToCheck, ip);
    if (areArmed || opCount > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL(CheckAlone, ip);
    const Value& index = OperandOf(parts.peek, registers, parts.peek->c);
    const auto [place, weight, hash] = dict->FindQuickKey(index);
    if (place < 0 || weight == 0) [[unlikely]]
        QELD_TAIL_CALL(CheckAlone, ip);
    Value& entry = dict->ValueAt(place);
    const Value& operand = OperandOf(parts.augment, registers, parts.augment->c);
    const double result = Calculate(Oper, entry.AsDouble(), operand.AsDouble());
    if (std::isnan(result)) [[unlikely]] // so is any value that is no number
        QELD_TAIL_CALL(CheckAlone, ip);
    ReleaseQueue::OverwriteNumber(entry, result);
    step.released.StoreNumber(registers[parts.peek->a], result);
    opCount += (1 + weight) * step.operationOps;
    ip = parts.store;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

bool IsAugmentedEntry(const CodeBlock& code, const Instruction& check) {
    if (std::distance(&check, std::to_address(code.instructions.end())) < 4)
        return false;
    const auto& [peek, augment, store] = PartsOf(const_cast<Instruction*>(&check));
    const bool isPeek = peek->op == Op::PeekIndex && peek->b == check.b && peek->a >= 0;
    const bool isAugment = augment->op == Op::Augment && augment->a == peek->a && augment->b == peek->a &&
                           augment->c != peek->a && !augment->pauses;
    const bool isStore =
        store->op == Op::SetIndex && store->a == peek->a && store->b == peek->b && store->c == peek->c;
    return isPeek && isAugment && isStore;
}

// The handler of a membership test at `in` that `pickFacts.operator()<Next, Facts>()` gives for what is
// told of the test.
template <typename PickFacts>
Handler MembershipHandler(const CodeBlock& code, const Instruction& in, PickFacts pickFacts) {
    const auto pick = [&in, &pickFacts]<Then Next>() -> Handler {
        const Membership facts = MembershipOf(in, Next);
        const auto withNode = [&]<NodeOf Node>() -> Handler {
            const auto withFlags = [&]<bool ClearsMark, bool LeavesKnownCharge>() -> Handler {
                const auto withInto = [&]<bool DecidesIntoIf, bool OpensWalk = false>() -> Handler {
                    constexpr Membership IN{true,          Node,     ClearsMark, LeavesKnownCharge,
                                            DecidesIntoIf, OpensWalk};
                    constexpr Membership NOT_IN{false,         Node,     ClearsMark, LeavesKnownCharge,
                                                DecidesIntoIf, OpensWalk};
                    return facts.isIn ? pickFacts.template operator()<Next, IN>()
                                      : pickFacts.template operator()<Next, NOT_IN>();
                };
                if constexpr (Next == Then::ChargeAnd) {
                    if (facts.decidesIntoIf)
                        return withInto.template operator()<true>();
                }
                if constexpr (Next == Then::AndIntoIf || Next == Then::If) {
                    if (facts.opensWalk)
                        return withInto.template operator()<false, true>();
                }
                return withInto.template operator()<false>();
            };
            if (facts.decidedClearsMark)
                return withFlags.template operator()<true, false>();
            return facts.leavesKnownCharge ? withFlags.template operator()<false, true>()
                                           : withFlags.template operator()<false, false>();
        };
        if constexpr (Next != Then::AndIntoIf)
            return withNode.template operator()<NodeOf::Unknown>();
        switch (facts.decidedNode) {
        case NodeOf::Outer: return withNode.template operator()<NodeOf::Outer>();
        case NodeOf::Inner: return withNode.template operator()<NodeOf::Inner>();
        default: return withNode.template operator()<NodeOf::Neither>();
        }
    };
    // As in `column not in columns and row + column not in rising and ...` under an if.
    if (WhatFollows(code, in) == Then::And && LandsOnAndIntoIf(*(&in + 1)))
        return pick.template operator()<Then::AndIntoIf>();
    return ForWhatFollows(code, in, pick);
}

} // namespace

Handler CalculatedKeyTestFor(const CodeBlock& code, const Instruction& in) {
    const Instruction* test = &in + 1;
    if ((in.oper != Operator::Add && in.oper != Operator::Subtract) || in.b < 0 || in.c < 0 ||
        test == std::to_address(code.instructions.end()) || test->op != Op::Compare ||
        test->oper < Operator::In || test->b != in.a || test->c < 0 || test->c == in.a)
        return nullptr;
    return ForOperator<Operator::Add, Operator::Subtract>(in, [&]<Operator Oper>() {
        return MembershipHandler(code, *test, []<Then Next, Membership Facts>() -> Handler {
            return ContainsCalculated<Oper, Next, Facts>;
        });
    });
}

Handler QuickTableHandler(const CodeBlock& code, const Instruction& in) {
    if (in.op == Op::Compare && in.oper >= Operator::In) {
        // Both operands in registers, the usual case, are read without a look at the constants.
        const bool areInRegisters = in.b >= 0 && in.c >= 0;
        return MembershipHandler(code, in, [areInRegisters]<Then Next, Membership Facts>() -> Handler {
            return areInRegisters ? Contains<Next, Operands::Registers, Facts>
                                  : Contains<Next, Operands::Anywhere, Facts>;
        });
    }
    if (in.op != Op::CheckIndexable || !IsAugmentedEntry(code, in))
        return nullptr;
    switch ((&in)[2].oper) {
    case Operator::Add: return AugmentEntry<Operator::Add>;
    case Operator::Subtract: return AugmentEntry<Operator::Subtract>;
    case Operator::Multiply: return AugmentEntry<Operator::Multiply>;
    default: return nullptr;
    }
}

} // namespace qeld
