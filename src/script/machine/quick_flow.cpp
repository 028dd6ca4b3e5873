// Quick handlers of the flow of control, which QuickFlowHandler picks: jumps, the short circuits of `and` and
// `or`, ifs and whiles, with the charge before a test run in the same step, the rounds of loops, and the walk
// of a loop past the false elements of a list.
#include "script/machine/fused_tests.h"
#include "script/machine/handler_parts.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

namespace qeld {
namespace {

// LeaveNodeAndMark, with the instruction's mark known.
template <bool ClearsMark>
void LeaveNodeAnd(Step& step, const Instruction* ip) {
    step.NoteNode(*ip);
    if constexpr (ClearsMark)
        step.stack.isExpressionStatic = false;
}

template <bool Pauses>
QELD_HANDLER_CONVENTION void Jump(QELD_HANDLER_PARAMETERS) {
    QELD_GO_ON_TO(Pauses, ip + ip->c);
}

// The conditions of these are usually booleans, which they tell first; they hand other values to a handler
// of the same name for any value whose truth needs no call.
template <bool DecidingTruth, bool ClearsMark>
[[gnu::noinline]] QELD_HANDLER_CONVENTION void ShortCircuitOnAny(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(HasPlainTruth(registers[ip->a]));
    if (PlainTruth(registers[ip->a]) != DecidingTruth)
        QELD_GO_TO(ip + 1);
    LeaveNodeAnd<ClearsMark>(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

template <bool DecidingTruth, bool ClearsMark>
QELD_HANDLER_CONVENTION void ShortCircuit(QELD_HANDLER_PARAMETERS) {
    const Value& value = registers[ip->a];
    if (!value.IsBool()) [[unlikely]]
        QELD_TAIL_CALL((ShortCircuitOnAny<DecidingTruth, ClearsMark>), ip);
    if (value.IsSame(Value::Bool(true)) != DecidingTruth)
        QELD_GO_TO(ip + 1);
    LeaveNodeAnd<ClearsMark>(step, ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

// An `and` or `or` whose value the if at its target tests, as the first of `a and b and c` under an if has
// it: where it decides, it runs that test too, which can only take the way of the value that decided. Any
// other value, an armed test, or charges that might end the turn in between, are left to the handlers one by
// one.
template <bool DecidingTruth, bool ClearsMark>
QELD_HANDLER_CONVENTION void ShortCircuitIntoIf(QELD_HANDLER_PARAMETERS) {
    if (!registers[ip->a].IsSame(Value::Bool(DecidingTruth)))
        QELD_TAIL_CALL((ShortCircuit<DecidingTruth, ClearsMark>), ip);
    Instruction* test = ip + ip->c;
    double charged = opCount + step.operationOps;
    charged += step.operationOps;
    if (test->handlers[lane] == TraceAndRun || charged > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL((ShortCircuit<DecidingTruth, ClearsMark>), ip);
    LeaveNodeAnd<ClearsMark>(step, ip);
    opCount = charged;
    QELD_GO_TO(DecidingTruth ? test + 1 : test + test->c);
}

// The first `and` or `or` of `a and b and c` or `a or b or c` that an if tests, as LandsOnItsKindIntoIf has
// it: where it decides, it decides the other too, which lands on the if, and so it runs both and that test,
// which take the way of the value that decided. Any other value, an armed instruction among those, or charges
// that might end the turn in between, are left to the handlers one by one.
template <bool DecidingTruth, bool ClearsMark>
QELD_HANDLER_CONVENTION void ShortCircuitThroughIntoIf(QELD_HANDLER_PARAMETERS) {
    if (!registers[ip->a].IsSame(Value::Bool(DecidingTruth)))
        QELD_TAIL_CALL((ShortCircuit<DecidingTruth, ClearsMark>), ip);
    Instruction* outer = ip + ip->c;
    Instruction* test = outer + outer->c;
    double charged = opCount + step.operationOps;
    charged += step.operationOps;
    charged += step.operationOps;
    if (outer->handlers[lane] == TraceAndRun || test->handlers[lane] == TraceAndRun ||
        charged > step.targetOpCount) [[unlikely]]
        QELD_TAIL_CALL((ShortCircuit<DecidingTruth, ClearsMark>), ip);
    LeaveNodesAndMarks(step, ip, outer);
    opCount = charged;
    QELD_GO_TO(DecidingTruth ? test + 1 : test + test->c);
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void IfOnAny(QELD_HANDLER_PARAMETERS) {
    const Value& condition = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(HasPlainTruth(condition));
    opCount += step.operationOps;
    if (PlainTruth(condition)) {
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

// A condition is a constant only in a loop such as `while True:`.
template <bool IsConstant>
QELD_HANDLER_CONVENTION void If(QELD_HANDLER_PARAMETERS) {
    const Value& condition = (IsConstant ? ip->constants : registers)[ip->b];
    if (!condition.IsBool()) [[unlikely]]
        QELD_TAIL_CALL(IfOnAny, ip);
    opCount += step.operationOps;
    if (condition.IsSame(Value::Bool(true))) {
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

// The charge of the last operand of an `and` or `or` that an if or a while tests, and that test, in one step.
// A test that is armed, or that meets a condition of another kind, is left to its own handler.
template <bool ClearsMark, bool HasNode, Op Test>
QELD_HANDLER_CONVENTION void ChargeAndTest(QELD_HANDLER_PARAMETERS) {
    LeaveKnownNodeAnd<ClearsMark, HasNode>(step, ip);
    opCount += step.operationOps;
    Instruction* test = ip + 1;
    const Value& condition = registers[test->b];
    const bool holds = condition.IsSame(Value::Bool(true));
    const bool isDecided = holds || condition.IsSame(Value::Bool(false));
    // An if costs one more operation. When that too leaves the drone inside its turn, neither may stop it.
    const double tested = Test == Op::If ? opCount + step.operationOps : opCount;
    if (tested > step.targetOpCount || !isDecided || test->handlers[lane] == TraceAndRun) [[unlikely]] {
        QELD_PAUSE_OR_GO_TO(test);
    }
    ip = test;
    if constexpr (Test == Op::If) {
        opCount = tested;
        if (holds)
            QELD_GO_TO(ip + 1);
        QELD_GO_TO(ip + ip->c);
    } else {
        if (holds)
            QELD_GO_TO(ip + ip->c);
        QELD_GO_TO(ip + 1);
    }
}

QELD_HANDLER_CONVENTION void Repeat(QELD_HANDLER_PARAMETERS) {
    QELD_COUNT_ROUND();
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void WhileOnAny(QELD_HANDLER_PARAMETERS) {
    const Value& condition = OperandOf(ip, registers, ip->b);
    QELD_REQUIRE(HasPlainTruth(condition));
    if (PlainTruth(condition))
        QELD_GO_TO(ip + ip->c);
    QELD_GO_TO(ip + 1);
}

template <bool IsConstant>
QELD_HANDLER_CONVENTION void While(QELD_HANDLER_PARAMETERS) {
    const Value& condition = (IsConstant ? ip->constants : registers)[ip->b];
    if (!condition.IsBool()) [[unlikely]]
        QELD_TAIL_CALL(WhileOnAny, ip);
    if (condition.IsSame(Value::Bool(true)))
        QELD_GO_TO(ip + ip->c);
    QELD_GO_TO(ip + 1);
}

// The element of a list, a tuple or an ASCII string; null at the end and for anything else.
const Value* ElementAt(const Step& step, const Value& iterable, std::size_t index) {
    if (HasArray(iterable))
        return index < ArrayOf(iterable).size() ? &ArrayOf(iterable)[index] : nullptr;
    const auto* string = iterable.As<PyString>();
    return string && index < string->str.size() ? step.machine.Letter(string->str[index]) : nullptr;
}

// Puts the key after the loop's cursor into its variable, or gives false at the end.
[[gnu::always_inline]] inline bool TakeNextKey(Step& step, const Instruction* ip, Value* registers,
                                               const KeyTable& table) {
    Value* slots = registers + ip->b;
    const int place = table.NextPlace(static_cast<int>(slots[CURSOR_POSITION].AsDouble()));
    if (place == KeyTable::NO_PLACE)
        return false;
    step.released.Store(registers[ip->a], table.KeyAt(place));
    ReleaseQueue::OverwriteNumber(slots[CURSOR_POSITION], place);
    step.NoteNode(*ip);
    return true;
}

[[gnu::noinline]] QELD_HANDLER_CONVENTION void ForNextKey(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    const KeyTable* table = AsKeyTable(slots[ITERABLE]);
    QELD_REQUIRE(table && table->Version() == slots[CURSOR_VERSION].AsDouble());
    if (!TakeNextKey(step, ip, registers, *table))
        QELD_GO_TO(ip + 1);
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

QELD_HANDLER_CONVENTION void ForNext(QELD_HANDLER_PARAMETERS);

// For a loop that has gone over a dict or a set before; anything else, and a table that has changed, takes
// the general way.
QELD_HANDLER_CONVENTION void ForNextKeyIn(QELD_HANDLER_PARAMETERS) {
    const Value* slots = registers + ip->b;
    const KeyTable* table = AsKeyTable(slots[ITERABLE]);
    if (!table || step.roundsLeft <= 1 || table->Version() != slots[CURSOR_VERSION].AsDouble()) [[unlikely]]
        QELD_TAIL_CALL(ForNext, ip);
    --step.roundsLeft;
    if (!TakeNextKey(step, ip, registers, *table))
        QELD_GO_TO(ip + 1);
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

// Whether a list, a tuple or a string has no element at the index.
bool IsPastTheEnd(const Value& iterable, std::size_t index) {
    if (HasArray(iterable))
        return true;
    const auto* string = iterable.As<PyString>();
    return string && index >= string->str.size();
}

// For a loop that has gone over a range, a list or a string before; anything else takes the general way.
template <typename Iterable, bool NotesNode>
QELD_HANDLER_CONVENTION void ForNextIn(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    if (!slots[ITERABLE].Is<Iterable>()) [[unlikely]]
        QELD_TAIL_CALL(ForNext, ip);
    const Iterable& iterable = slots[ITERABLE].Get<Iterable>();
    QELD_COUNT_ROUND();
    double position = slots[CURSOR_POSITION].AsDouble();
    if constexpr (std::is_same_v<Iterable, PyRange>) {
        position += iterable.step;
        // Most ranges count up, so that test comes first.
        const bool isBeforeEnd = iterable.step >= 0 ? position < iterable.end : position > iterable.end;
        if (!isBeforeEnd)
            QELD_GO_TO(ip + 1);
        step.released.StoreNumber(registers[ip->a], position);
    } else if constexpr (std::is_same_v<Iterable, PyString>) {
        // The position is never negative here, and a signed conversion is the shorter one.
        const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(++position));
        if (index >= iterable.str.size())
            QELD_GO_TO(ip + 1);
        // A letter beyond ASCII has no shared string: the general way makes one, and counts the round.
        const Value* letter = step.machine.Letter(iterable.str[index]);
        if (!letter) [[unlikely]] {
            ++step.roundsLeft;
            QELD_TAIL_CALL(ForNext, ip);
        }
        step.released.StoreObjectOverObject(registers[ip->a], *letter);
    } else {
        const Value* element = iterable.list.data() + static_cast<std::int64_t>(++position);
        if (element >= std::to_address(iterable.list.end()))
            QELD_GO_TO(ip + 1);
        step.released.Store(registers[ip->a], *element);
    }
    step.released.OverwriteNumber(slots[CURSOR_POSITION], position);
    if constexpr (NotesNode)
        step.state.CurrentExecutingNode = ip->node;
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

// The handler of a loop over what it has met, by whether it has a node to note.
template <typename Iterable>
Handler ForNextInHandler(const Instruction& in) {
    return in.node ? ForNextIn<Iterable, true> : ForNextIn<Iterable, false>;
}

// Where a loop that ForNextUp runs finds the end of what it walks: the end of its range, or any other walk,
// which takes the general way.
[[gnu::noinline]] QELD_HANDLER_CONVENTION void ForNextUpEnds(QELD_HANDLER_PARAMETERS) {
    if (!(registers[ip->b + CURSOR_VERSION].AsDouble() < 0)) [[unlikely]]
        QELD_TAIL_CALL(ForNext, ip);
    QELD_COUNT_ROUND();
    QELD_GO_TO(ip + 1);
}

QELD_HANDLER_CONVENTION void ForNext(QELD_HANDLER_PARAMETERS) {
    QELD_REQUIRE(--step.roundsLeft > 0);
    Value* slots = registers + ip->b;
    double position = slots[CURSOR_POSITION].AsDouble();
    // The loop goes on with the handler for what it walks, until it is armed again.
    if (ip->handlers[lane] == ForNext) {
        if (slots[ITERABLE].Is<PyRange>() && slots[CURSOR_VERSION].AsDouble() < 0)
            ip->handlers[lane] = ip->node ? ForNextUp<true> : ForNextUp<false>;
        else if (slots[ITERABLE].Is<PyRange>())
            ip->handlers[lane] = ForNextInHandler<PyRange>(*ip);
        else if (slots[ITERABLE].Is<PyList>())
            ip->handlers[lane] = ForNextInHandler<PyList>(*ip);
        else if (slots[ITERABLE].Is<PyString>())
            ip->handlers[lane] = ForNextInHandler<PyString>(*ip);
        else if (AsKeyTable(slots[ITERABLE]))
            ip->handlers[lane] = ForNextKeyIn;
    }
    if (slots[ITERABLE].Is<PyRange>()) {
        const PyRange& range = slots[ITERABLE].Get<PyRange>();
        position += range.step;
        if (!range.IsBeforeEnd(position))
            QELD_GO_TO(ip + 1);
        step.released.StoreNumber(registers[ip->a], position);
    } else {
        const Value* element = ElementAt(step, slots[ITERABLE], static_cast<std::int64_t>(++position));
        if (!element && IsPastTheEnd(slots[ITERABLE], static_cast<std::size_t>(position)))
            QELD_GO_TO(ip + 1);
        if (!element)
            QELD_TAIL_CALL(ForNextKey, ip);
        step.released.Store(registers[ip->a], *element);
    }
    step.released.StoreNumber(slots[CURSOR_POSITION], position);
    step.NoteNode(*ip);
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

QELD_HANDLER_CONVENTION void ForPrepare(QELD_HANDLER_PARAMETERS) {
    const Value& iterable = OperandOf(ip, registers, ip->b);
    const auto* range = iterable.As<PyRange>();
    QELD_REQUIRE(range || HasArray(iterable) || iterable.Is<PyString>());
    Value* slots = registers + ip->a;
    step.released.Store(slots[ITERABLE], iterable);
    step.released.StoreNumber(slots[CURSOR_POSITION], range ? range->start - range->step : -1);
    step.released.StoreNumber(slots[CURSOR_VERSION], range ? range->WalkMark() : 0);
    step.released.StoreNumber(slots[WALK_END], range ? range->WalkEnd() : PyRange::NO_WALK_END);
    step.NoteNode(*ip);
    opCount += step.operationOps;
    QELD_PAUSE_OR_GO_TO(ip + 1);
}

Handler ShortCircuitHandler(const Instruction& in) {
    if (LandsOnItsKindIntoIf(in)) {
        if (in.oper == Operator::Or)
            return in.clearsMark ? ShortCircuitThroughIntoIf<true, true>
                                 : ShortCircuitThroughIntoIf<true, false>;
        return in.clearsMark ? ShortCircuitThroughIntoIf<false, true>
                             : ShortCircuitThroughIntoIf<false, false>;
    }
    if (LandsOnItsIf(in)) {
        if (in.oper == Operator::Or)
            return in.clearsMark ? ShortCircuitIntoIf<true, true> : ShortCircuitIntoIf<true, false>;
        return in.clearsMark ? ShortCircuitIntoIf<false, true> : ShortCircuitIntoIf<false, false>;
    }
    if (in.oper == Operator::Or)
        return in.clearsMark ? ShortCircuit<true, true> : ShortCircuit<true, false>;
    return in.clearsMark ? ShortCircuit<false, true> : ShortCircuit<false, false>;
}

// The handler of a loop over a range that counts up whose body opens with `if flags[i]:`, an if of the
// element of a list at the loop's number, which the if hands the loop once its element has been false
// (IfOpensWalk): the rounds, each the loop's step, the indexing and the if, as their handlers would take
// them, for as long as the element is false. The variable, the cursor, the count of rounds, the executing
// node and the element's register are written once, as the last round leaves them. A round whose element is
// true, or no truth, or lies outside the list goes on at the indexing, as the loop's step would; the end of
// the walk, the last round of a turn, a stop after the step and charges that might end the turn are left to
// the step's own handler or to the indexing's.
template <bool NotesNode>
QELD_HANDLER_CONVENTION void WalkPastFalseElements(QELD_HANDLER_PARAMETERS) {
    Instruction* const loop = ip;
    Instruction* const index = loop + loop->c;
    const auto* list = registers[index->b].As<PyList>();
    if (!list) [[unlikely]] {
        loop->handlers[lane] = ForNextUp<NotesNode>;
        QELD_TAIL_CALL(ForNextUp<NotesNode>, loop);
    }
    // Nothing that runs here changes the list or writes its register.
    const std::span<const Value> elements = list->list;
    RangeWalk walk(step, *loop, registers);
    bool hasFailed = false;
#define QELD_LEAVE_WALK()                                                                                    \
    walk.Leave(step, *loop, registers);                                                                      \
    if (hasFailed)                                                                                           \
        step.released.StoreBool(registers[index->a], false);                                                 \
    if (NotesNode && walk.hasStepped)                                                                        \
    step.state.CurrentExecutingNode = loop->node
    for (;;) {
        if (!walk.TakesStep(step, *loop, opCount)) [[unlikely]] {
            QELD_LEAVE_WALK();
            QELD_TAIL_CALL(ForNextUp<NotesNode>, loop);
        }
        const std::size_t place = PositionOf(walk.position, elements.size());
        // The charges of the indexing and of the if, in turn.
        double charged = opCount + step.operationOps;
        charged += step.operationOps;
        if (place >= elements.size() || !elements[place].IsSame(Value::Bool(false)) ||
            charged > step.targetOpCount) {
            QELD_LEAVE_WALK();
            QELD_GO_TO(index);
        }
        hasFailed = true;
        opCount = charged;
    }
#undef QELD_LEAVE_WALK
}

// An if that opens the body of a loop over a range with a test of the element of a list at the loop's number
// (OpensWalkOfElements): as If has it, and where the element is false and the loop counts up, it hands the
// loop WalkPastFalseElements, which the loop keeps until it is armed again, as the tracer arms the
// instructions of its block together.
QELD_HANDLER_CONVENTION void IfOpensWalk(QELD_HANDLER_PARAMETERS) {
    const Value& condition = registers[ip->b];
    if (!condition.IsBool()) [[unlikely]]
        QELD_TAIL_CALL(IfOnAny, ip);
    opCount += step.operationOps;
    if (condition.IsSame(Value::Bool(true))) {
        QELD_PAUSE_OR_GO_TO(ip + 1);
    }
    Instruction* const loop = ip + ip->c;
    const Instruction* const index = ip - 1;
    Handler& walk = loop->handlers[lane];
    if (index->handlers[lane] != TraceAndRun && registers[index->b].Is<PyList>()) {
        if (walk == ForNextUp<true>)
            walk = WalkPastFalseElements<true>;
        else if (walk == ForNextUp<false>)
            walk = WalkPastFalseElements<false>;
    }
    QELD_PAUSE_OR_GO_TO(loop);
}

// Whether the if tests the element that the indexing just before it reads from a list at the number of the
// loop on which the if's other way lands, that loop's body opening with the indexing, as in
// `for i in range(n): if flags[i]:`. Neither the loop's stores nor the indexing's may reach the registers
// that the indexing reads.
bool OpensWalkOfElements(const CodeBlock& code, const Instruction& in) {
    if (&in == code.instructions.data() || in.b < 0)
        return false;
    const Instruction& index = *(&in - 1);
    const Instruction& loop = *(&in + in.c);
    const auto isApart = [&loop](int reg) { return reg < loop.b || reg >= loop.b + LOOP_SLOT_COUNT; };
    return index.op == Op::Index && index.a == in.b && index.b >= 0 && index.c >= 0 &&
           loop.op == Op::ForNext && &loop + loop.c == &index && index.c == loop.a && index.b != loop.a &&
           index.b != index.a && index.a != loop.a && isApart(index.a) && isApart(index.b);
}

} // namespace

Handler QuickFlowHandler(const CodeBlock& code, const Instruction& in) {
    switch (in.op) {
    case Op::Jump: return in.pauses ? Jump<true> : Jump<false>;
    case Op::ShortCircuit: return ShortCircuitHandler(in);
    case Op::If:
        if (OpensWalkOfElements(code, in))
            return IfOpensWalk;
        return in.b < 0 ? If<true> : If<false>;
    case Op::Repeat: {
        const Handler tested = RepeatHandlerFor(code, in);
        return tested ? tested : Repeat;
    }
    case Op::While: return in.b < 0 ? While<true> : While<false>;
    case Op::ForPrepare: return ForPrepare;
    case Op::ForNext: return ForNext;
    default: return nullptr;
    }
}

Handler ChargeAndTestFor(const CodeBlock& code, const Instruction& charge) {
    const Instruction* test = &charge + 1;
    const bool isTestNext = test != std::to_address(code.instructions.end()) &&
                            (test->op == Op::If || test->op == Op::While) && test->b >= 0 &&
                            CanFuse(code, *test);
    if (!isTestNext)
        return nullptr;
    return ForMarkAndNode(charge, [&]<bool ClearsMark, bool HasNode>() -> Handler {
        return test->op == Op::If ? ChargeAndTest<ClearsMark, HasNode, Op::If>
                                  : ChargeAndTest<ClearsMark, HasNode, Op::While>;
    });
}

// For a loop over a range that counts up, which its version tells (PyRange::WalkMark): the step is that
// version negated, and the end lies in a slot of its own, so the range itself is not read. Any other walk
// has an end below every value (PyRange::WalkEnd), so the test of the end stands for the test of the walk.
// The test that opens the loop's body may hand the loop a handler that takes this step with it
// (WalkPastFailedTests).
template <bool NotesNode>
QELD_HANDLER_CONVENTION void ForNextUp(QELD_HANDLER_PARAMETERS) {
    Value* slots = registers + ip->b;
    const double position = slots[CURSOR_POSITION].AsDouble() - slots[CURSOR_VERSION].AsDouble();
    if (!(position < slots[WALK_END].AsDouble())) [[unlikely]]
        QELD_TAIL_CALL(ForNextUpEnds, ip);
    QELD_COUNT_ROUND();
    step.released.StoreNumber(registers[ip->a], position);
    ReleaseQueue::OverwriteNumber(slots[CURSOR_POSITION], position);
    if constexpr (NotesNode)
        step.state.CurrentExecutingNode = ip->node;
    QELD_PAUSE_OR_GO_TO(ip + ip->c);
}

template QELD_HANDLER_CONVENTION void ForNextUp<true>(QELD_HANDLER_PARAMETERS);
template QELD_HANDLER_CONVENTION void ForNextUp<false>(QELD_HANDLER_PARAMETERS);

QELD_HANDLER_CONVENTION void ForNextGenerally(QELD_HANDLER_PARAMETERS) {
    ip->handlers[lane] = ForNext;
    QELD_TAIL_CALL(ForNext, ip);
}

} // namespace qeld
