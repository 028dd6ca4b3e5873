/*
 * Lowers one assignment statement, choosing between three shapes: a value computed straight into a
 * local's register, a tuple matched element by element with its targets, and the general case of
 * one operand passed to Assign. Assign recurses through brackets and unpacking patterns until it
 * reaches a name, a member or an element. With an operator, each of those first reads the old
 * value and combines it through Augment, then stores. Values travel as operand numbers, and
 * registers come from the emitter shared with the expression compiler.
 */
#include "script/compiler/assignment_compiler.h"

#include <algorithm>
#include <array>

namespace qeld {
namespace {

// The value of these is charged before it is bound; the drone may stop in between.
bool ChargesBeforeBinding(Op op) {
    using enum Op;
    constexpr std::array OPS{Binary,   Compare, CompareChain, MakeList, MakeTuple,
                             MakeDict, MakeSet, Index,        Slice,    Call};
    return std::ranges::count(OPS, op) > 0;
}

bool Unpacks(const Node& target) {
    return target.As<TupleNode>() || target.As<ListNode>();
}

// In `a, b = b, a` the tuple is charged but never seen, so it need not be built.
bool IsParallelAssignment(const Node& target, const Node& value) {
    // `a, b = 1, 2, 3` fails the size test, so its tuple is built and reaches Unpack with c = 2.
    return Unpacks(target) && value.As<TupleNode>() &&
           target.Slot(0).slots.size() == value.Slot(0).slots.size();
}

} // namespace

void AssignmentCompiler::Statement(const AssignmentNode& node, int depth) {
    const Node& target = node.Slot(0);
    const Node& value = node.Slot(1);
    // Compiling the value has moved the executing node into the value's tree. This moves it back,
    // so that an error in the store is shown at the assignment.
    const auto becomeCurrent = [&] {
        emitter.Blink(node);
        emitter.MakeCurrent(node);
    };

    // `x += 1` never goes this way, because the old value is still needed; Assign handles it.
    if (const std::optional<int> local = node.op ? std::nullopt : RegisterOf(target)) {
        expressions.Into(*local, value, depth + 1);
        Instruction& computed = emitter.block.instructions.back();
        // `x = y + z` with x in register 2 ends in a Binary whose a is 2, so the flag is set. A
        // value that ends in a Move was charged by earlier instructions and leaves it unset. The
        // reference must be used before anything else is emitted.
        computed.bindsAfterCharge = computed.a == *local && ChargesBeforeBinding(computed.op);
        becomeCurrent();
        NoteAssigned(target);
    } else if (IsParallelAssignment(target, value)) {
        emitter.Enter(value, depth + 1);
        // All values reach registers of their own before the first store, so `a, b = b, a` reads
        // both old values.
        const int first = expressions.Elements(value.Slot(0), depth + 2);
        emitter.ClearMark();
        emitter.Emit(Op::Charge, value);
        becomeCurrent();
        AssignEach(target.Slot(0), first, node.op, depth);
    } else {
        const int operand = expressions.Operand(value, depth + 1);
        becomeCurrent();
        Assign(target, operand, node.op, depth);
    }
}

std::optional<int> AssignmentCompiler::RegisterOf(const Node& target) const {
    const auto* name = target.As<ValueNode>();
    return name ? variables.RegisterOf(name->value) : std::nullopt;
}

void AssignmentCompiler::NoteAssigned(const Node& target) {
    variables.assigned[*RegisterOf(target)] = true;
    emitter.Blink(target);
    emitter.EndOnLastInstruction();
}

void AssignmentCompiler::Assign(const Node& target, int value, std::optional<Operator> op, int depth) {
    // For `(a, b), c = v` the outer Unpack holds two registers while the inner one takes two more
    // above them; those are freed before c is assigned.
    const Emitter::Temporaries temporaries(emitter);
    if (const auto* name = target.As<ValueNode>()) {
        AssignName(*name, value, op);
    } else if (target.As<BracketNode>()) {
        Assign(target.Slot(0), value, op, depth);
    } else if (Unpacks(target)) {
        const int count = static_cast<int>(target.Slot(0).slots.size());
        const int first = emitter.TakeRegisters(count);
        emitter.Emit(Op::Unpack, target, first, value, count);
        AssignEach(target.Slot(0), first, op, depth);
    } else if (target.As<BinaryExprNode>()->op == Operator::Attribute) {
        AssignMember(target, value, op, depth);
    } else {
        AssignElement(target, value, op, depth);
    }
}

void AssignmentCompiler::AssignEach(const Node& targets, int firstValue, std::optional<Operator> op,
                                    int depth) {
    for (const NodePtr& target : targets.slots)
        Assign(*target, firstValue++, op, depth);
}

int AssignmentCompiler::Augment(const Node& target, int dest, int before, Operator op, int value) {
    Instruction& augment = emitter.Emit(Op::Augment, target, dest, before, value);
    augment.oper = op;
    // Emit lets the drone stop after an Augment by default. Here the pause is left to the store,
    // so no other drone sees the work half done.
    augment.pauses = false;
    return dest;
}

void AssignmentCompiler::AssignName(const ValueNode& target, int value, std::optional<Operator> op) {
    if (op) {
        const int before = variables.Load(target, emitter.TakeRegisters());
        value = Augment(target, before, before, *op, value);
        // For a local, Augment has already written the variable's own register, so no store
        // follows.
        if (RegisterOf(target))
            return NoteAssigned(target);
    }
    emitter.Blink(target);
    variables.Store(target, target.value, value).pauses = true;
}

void AssignmentCompiler::AssignMember(const Node& target, int value, std::optional<Operator> op, int depth) {
    const int module = expressions.Operand(target.Slot(0), depth + 1);
    if (op) {
        const int before = emitter.TakeRegisters();
        emitter.Emit(Op::PeekMember, target, before, module);
        value = Augment(target, before, before, *op, value);
    }
    emitter.Emit(Op::SetMember, target, value, module);
}

void AssignmentCompiler::AssignElement(const Node& target, int value, std::optional<Operator> op, int depth) {
    const int container = expressions.Operand(target.Slot(0), depth + 1);
    // The check precedes the index expression, so a container that cannot be indexed fails before
    // the index is evaluated.
    emitter.Emit(Op::CheckIndexable, target, 0, container);
    const int index = expressions.Operand(target.Slot(1).Slot(0), depth + 2);
    if (op) {
        const int before = emitter.TakeRegisters();
        emitter.Emit(Op::PeekIndex, target, before, container, index);
        value = Augment(target, before, before, *op, value);
    }
    emitter.Emit(Op::SetIndex, target, value, container, index);
}

} // namespace qeld
