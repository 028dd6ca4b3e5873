/*
 * Carries out one lowered instruction at a time on a drone's registers. Perform readies the step,
 * sets the following instruction as the next one, has Dispatch choose the work by opcode, and then
 * decides whether the turn ends here. Work that yields a value returns an Outcome, which Finish
 * stores and charges; control flow moves on with JumpBy instead, and errors leave as exceptions. A
 * loop spans several instructions: ForPrepare leaves the state of its walk in registers, from
 * which ForNext picks it up each round.
 */
#include "script/machine/instructions.h"

#include "engine/base/text/unicode.h"
#include "script/machine/calls.h"
#include "script/machine/names.h"
#include "script/machine/operations.h"
#include "script/syntax/nodes.h"
#include "script/values/operations/comparison.h"
#include "script/values/operations/indexing.h"
#include "script/values/operations/iteration.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <algorithm>

namespace qeld {
namespace {

void Finish(Step& step, const Instruction& in, Outcome outcome) {
    step.Register(in.a) = std::move(outcome.value);
    step.Charge(outcome.cost);
}

// The view borrows the registers and copies nothing, so the operands have to lie side by side from
// `first` on.
std::span<const Value> RegisterRange(const Step& step, int first, int count) {
    return {step.Registers() + first, static_cast<std::size_t>(count)};
}

Outcome Compare(Operator op, const Value& left, const Value& right, const IScriptHost& host) {
    int steps = 0;
    const bool holds = TestPair(op, left, right, steps, host);
    return {Value::Bool(holds), static_cast<double>(steps)};
}

// Needs one operand more than operators: a < b < c has two operators and three operands. The
// operands are in registers already, so stopping at the first pair that fails saves only the
// comparisons. The steps of the pairs tested add up to the cost.
Outcome CompareChain(const ComparisonNode& node, std::span<const Value> operands, const IScriptHost& host) {
    int steps = 0;
    bool holds = true;
    for (std::size_t i = 0; holds && i < node.ops.size(); ++i)
        holds = TestPair(node.ops[i], operands[i], operands[i + 1], steps, host);
    return {Value::Bool(holds), static_cast<double>(steps)};
}

const Value& CheckedKey(Step& step, const Value& key) {
    if (IsUnhashable(key))
        step.FailAtOwner(ExecuteException("error_bad_key", {key}));
    return key;
}

// Keys and values alternate, as in k1, v1, k2, v2, so the count must be even or the last key would
// read past the range. The cost comes from the finished dict: three entries cost 4, an empty dict
// 1.
Outcome MakeDict(Step& step, std::span<const Value> keysAndValues) {
    const Value dict = Value::Make<PyDict>();
    for (std::size_t i = 0; i < keysAndValues.size(); i += 2)
        dict.Get<PyDict>().Set(CheckedKey(step, keysAndValues[i]), keysAndValues[i + 1]);
    return {dict, static_cast<double>(dict.Get<PyDict>().Count() + 1)};
}

// Costs the size of the finished set, but at least 1, so an empty set is not free.
Outcome MakeSet(Step& step, std::span<const Value> elements) {
    const Value set = Value::Make<PySet>();
    for (const Value& element : elements)
        set.Get<PySet>().Add(CheckedKey(step, element));
    return {set, std::max(1.0, static_cast<double>(Size(set)))};
}

void Unpack(Step& step, const Instruction& in) {
    const Value& source = step.Operand(in.b);
    const std::optional<IPySequence> sequence = IPySequence::Of(source);
    if (!sequence)
        throw ExecuteException("error_assign_type_mismatch");
    const auto wanted = static_cast<std::size_t>(in.c);
    // Compared before any target is written, so a wrong count leaves the registers as they were.
    // With two targets, three elements are too many and one is not enough.
    if (sequence->Count() != wanted)
        throw ExecuteException(sequence->Count() > wanted ? "error_too_many_values_to_unpack"
                                                          : "error_not_enough_values");

    Cursor cursor = StartWalk(source);
    for (int i = 0; i < in.c; ++i) {
        std::optional<Value> element = Advance(source, cursor);
        // The count matched above, but a walk that ends early must still not be dereferenced.
        if (!element)
            throw ExecuteException("error_not_enough_values");
        step.Register(in.a + i) = *std::move(element);
    }
}

void CheckIndexable(Step& step, const Value& container) {
    if (!IPyIndexable::IsIndexable(container))
        step.FailAtOwner(ExecuteException("error_index_on_non_indexable", {container}));
}

// Here in.a names the value to store, not a target: in.b is the container and in.c the index.
void SetIndex(Step& step, const Instruction& in) {
    int steps = 0;
    IPyIndexable::SetAt(step.Operand(in.b), step.Operand(in.c), step.Operand(in.a), step.machine.heap, steps);
    step.Charge(steps);
}

void ShortCircuit(Step& step, const Instruction& in) {
    // `or` jumps on a true left side and `and` on a false one, past the right side. The register
    // then keeps the left value as the result. Otherwise the right side is evaluated next, and
    // nothing is charged.
    if (IsTrueCondition(step.Register(in.a), step.machine.host) != (in.oper == Operator::Or))
        return;
    step.Charge(1);
    step.JumpBy(in.c);
}

void If(Step& step, const Instruction& in) {
    // The jump skips the branch when the condition is false. Both ways cost 1, but a condition
    // that throws is not charged.
    if (!IsTrueCondition(step.Operand(in.b), step.machine.host))
        step.JumpBy(in.c);
    step.Charge(1);
}

// Spreads the walk over registers that start at in.a, so that it outlives this instruction and any
// end of a turn. The iterable is stored with it, as ForNext reads it from there and not from the
// original operand.
void ForPrepare(Step& step, const Instruction& in) {
    const Value& iterable = step.Operand(in.b);
    if (!IsIterable(iterable))
        step.FailAtOwner(ExecuteException("error_for_requires_iterable", {iterable}));
    const Cursor cursor = StartWalk(iterable);
    step.Register(in.a + ITERABLE) = iterable;
    step.Register(in.a + CURSOR_POSITION) = Value::Number(cursor.position);
    step.Register(in.a + CURSOR_VERSION) = Value::Number(cursor.version);
    step.Register(in.a + WALK_END) = Value::Number(cursor.end);
    step.Charge(1);
}

// Jumps back by in.c while there is an element, and otherwise falls through to the instruction
// after the loop, leaving the loop variable with its last value.
void ForNext(Step& step, const Instruction& in) {
    Value* slots = &step.Register(in.b);
    Cursor cursor{slots[CURSOR_POSITION].AsDouble(), slots[CURSOR_VERSION].AsDouble()};
    // Checked before Advance, so that a collection resized by the loop body ends in an error and
    // not in a walk from a stale position.
    if (HasChangedSize(slots[ITERABLE], cursor))
        throw ExecuteException("error_collection_changed_size_during_iteration", {}, in.owner->Span());
    std::optional<Value> element = Advance(slots[ITERABLE], cursor);
    if (!element)
        return;
    // The cursor is a local copy; without this the next round would yield the same element again.
    slots[CURSOR_POSITION] = Value::Number(cursor.position);
    step.Register(in.a) = *std::move(element);
    step.JumpBy(in.c);
    step.CountRound();
}

void Dispatch(Step& step, const Instruction& in) {
    // These are read on demand because the meaning of in.b and in.c depends on the opcode: in.c is
    // an operand for Binary, a count for MakeList and a distance for Jump.
    const auto b = [&]() -> const Value& { return step.Operand(in.b); };
    const auto c = [&]() -> const Value& { return step.Operand(in.c); };
    const auto range = [&] { return RegisterRange(step, in.b, in.c); };
    const auto finish = [&](Outcome outcome) { Finish(step, in, std::move(outcome)); };

    switch (in.op) {
    case Op::Nop: return;
    case Op::Charge: return step.Charge(1);
    case Op::Move: return finish({b()});
    case Op::CheckAssigned: return CheckAssigned(b(), c().Get<PyString>().str);
    case Op::LoadGlobal:
    case Op::LoadScoped:
    case Op::LoadByName: return LoadVariable(step, in);
    case Op::StoreGlobal:
    case Op::StoreScoped:
    case Op::StoreByName: return StoreVariable(step, in);

    case Op::Unary: return finish({ApplyUnary(in.oper, b(), step.machine.host)});
    case Op::Binary: return finish(ApplyBinary(in.oper, b(), c()));
    case Op::Augment: return finish(GetValueToAssign(b(), c(), in.oper, step.machine.heap));
    case Op::Compare: return finish(Compare(in.oper, b(), c(), step.machine.host));
    case Op::CompareChain:
        return finish(CompareChain(*in.owner->As<ComparisonNode>(), range(), step.machine.host));
    case Op::MakeList:
        // A list costs its length, at least 1, while a tuple costs a flat 1: four elements make 4
        // and 1.
        return finish({PyList::From(range(), step.machine.heap.SmallObjects()),
                       std::max(1.0, static_cast<double>(in.c))});
    case Op::MakeTuple: return finish({PyTuple::From(range(), step.machine.heap.SmallObjects()), 1});
    case Op::MakeDict: return finish(MakeDict(step, range()));
    case Op::MakeSet: return finish(MakeSet(step, range()));
    case Op::Unpack: return Unpack(step, in);

    case Op::Index: return finish(ApplyIndex(b(), {&c(), 1}));
    // The container is at in.b and the in.c parts of the slice follow it directly.
    case Op::Slice: return finish(ApplyIndex(b(), RegisterRange(step, in.b + 1, in.c)));
    case Op::CheckIndexable: return CheckIndexable(step, b());
    // Reads like Index, but drops the cost that the lookup counted.
    case Op::PeekIndex: return finish({ApplyIndex(b(), {&c(), 1}).value});
    case Op::SetIndex: return SetIndex(step, in);
    case Op::Member: return LoadMember(step, in);
    case Op::Bind: return finish({BindMethod(b(), c())});
    case Op::PeekMember: return PeekMember(step, in);
    case Op::SetMember: return SetMember(step, in);

    case Op::Jump: return step.JumpBy(in.c);
    case Op::ShortCircuit: return ShortCircuit(step, in);
    case Op::If: return If(step, in);
    case Op::Repeat: return step.CountRound();
    // Jumps either way: by in.c when the condition holds, else by 1.
    case Op::While: return step.JumpBy(IsTrueCondition(b(), step.machine.host) ? in.c : 1);
    case Op::ForPrepare: return ForPrepare(step, in);
    case Op::ForNext: return ForNext(step, in);
    case Op::Raise: throw ExecuteException(engine::ToUtf8(b().Get<PyString>().str));

    case Op::Def: return finish({DefineFunction(step, in)});
    case Op::PrepareCall: return PrepareCall(step, in);
    case Op::Call: return Call(step, in);
    case Op::Return: return Return(step, in);
    case Op::Import: return Import(step, in);
    case Op::ImportMember: return ImportMember(step, in);
    case Op::ImportAll: return ImportAll(step, b().Get<PyModule>());
    case Op::EndModule: return EndModule(step, in);
    }
}

// These stand for a charge only on the way on which they jump.
bool PausesOnlyWhenTaken(Op op) {
    return op == Op::ShortCircuit || op == Op::Member || op == Op::ForNext;
}

} // namespace

void Perform(Step& step, Instruction& instruction) {
    step.released.Flush();
    step.executing = &instruction;
    // Set before the dispatch, so that jumps and calls can replace it.
    step.stack.next = &instruction + 1;
    // Cleared before the dispatch, as the instruction itself may set the mark anew.
    if (instruction.clearsMark)
        step.stack.isExpressionStatic = false;
    std::optional<Value> unbound;
    const std::size_t frameCount = step.stack.frameCount;
    // The old value has to be copied now, because the dispatch overwrites the register.
    if (instruction.bindsAfterCharge)
        unbound = step.Register(instruction.a);

    Dispatch(step, instruction);
    step.NoteNode(instruction);

    // An `and` with a true left side, for example, goes straight on without a charge, so it is no
    // place to pause.
    const bool isUntaken = PausesOnlyWhenTaken(instruction.op) && step.stack.next == &instruction + 1;
    if (instruction.pauses && !isUntaken)
        step.isOver |= step.MustPause() || step.machine.interruptions.load(std::memory_order_relaxed) > 0;
    // A call that entered a function, waits for a request or stopped before its work has bound nothing.
    const bool hasBound =
        step.stack.frameCount == frameCount && !step.stack.awaitsResult && !step.stack.resumesInside;
    // If the turn ends on this instruction, the new value must not show yet. The old one is handed
    // over with its register, and Resume puts the held value in place when the drone's next turn
    // begins.
    if (unbound && step.isOver && hasBound)
        step.HoldBackBinding(instruction.a, *std::move(unbound));
}

} // namespace qeld
