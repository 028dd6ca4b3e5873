/*
 * Turns an expression tree into instructions by recursion. Compile picks the lowering by node kind
 * and answers with the operand where the value lies: the wanted register, or one that holds it
 * already, such as a constant. Operand accepts either answer, Into insists on the given register,
 * and Elements fills a row of new ones. Trace events are queued between the instructions in the
 * order of a walk over the tree, so moving an emitter call changes what the running program shows.
 */
#include "script/compiler/expression_compiler.h"

namespace qeld {

int ExpressionCompiler::Operand(const Node& node, int depth) {
    // The register is taken before compiling, so the temporaries of the node lie above it and can
    // be freed without it.
    return Compile(emitter.TakeRegisters(), node, depth);
}

void ExpressionCompiler::Into(int dest, const Node& node, int depth) {
    const Emitter::Temporaries temporaries(emitter);
    const Emitter::Position before = emitter.LastPosition();
    const int operand = Compile(dest, node, depth);
    // Even when the value already lies in `dest`, a Move is emitted if no instruction was. Callers
    // such as AssignmentCompiler::Statement treat the last instruction as the one that wrote the
    // register.
    const bool isLoaded = operand == dest && emitter.LastPosition() != before;
    if (!isLoaded)
        emitter.Emit(Op::Move, node, dest, operand);
}

int ExpressionCompiler::Elements(const Node& sequence, int depth) {
    const int first = emitter.TakeRegisters(0);
    // Into frees its temporaries before the next register is taken, which keeps the row unbroken:
    // three elements from register 5 lie in 5, 6 and 7. They stay taken until the caller frees
    // them.
    for (const NodePtr& element : sequence.slots)
        Into(emitter.TakeRegisters(), *element, depth + 1);
    return first;
}

int ExpressionCompiler::Compile(int dest, const Node& node, int depth) {
    // Brackets add a level of depth but no events of their own.
    if (node.As<BracketNode>())
        return Compile(dest, node.Slot(0), depth + 1);

    const Emitter::Temporaries temporaries(emitter);
    emitter.Enter(node, depth);
    switch (node.kind) {
    case NodeKind::Literal:
        emitter.Blink(node);
        emitter.ClearMark();
        return emitter.Constant(node.As<LiteralNode>()->value);
    case NodeKind::Value: emitter.Blink(node); return variables.Load(*node.As<ValueNode>(), dest);
    case NodeKind::List: Display(Op::MakeList, dest, node, depth); break;
    case NodeKind::Tuple: Display(Op::MakeTuple, dest, node, depth); break;
    case NodeKind::Dict: Display(Op::MakeDict, dest, node, depth); break;
    case NodeKind::Set: Display(Op::MakeSet, dest, node, depth); break;
    case NodeKind::Unary: Unary(dest, *node.As<UnaryExprNode>(), depth); break;
    case NodeKind::Binary: Binary(dest, *node.As<BinaryExprNode>(), depth); break;
    case NodeKind::Comparison: Comparison(dest, *node.As<ComparisonNode>(), depth); break;
    default: Call(dest, node, depth); break;
    }
    return dest;
}

Instruction& ExpressionCompiler::Act(Op op, const Node& node, int a, int b, int c) {
    emitter.Blink(node);
    emitter.MakeCurrent(node);
    return emitter.Emit(op, node, a, b, c);
}

void ExpressionCompiler::Display(Op op, int dest, const Node& node, int depth) {
    const int first = Elements(node.Slot(0), depth + 1);
    if (op != Op::MakeTuple)
        emitter.Blink(node);
    emitter.Emit(op, node, dest, first, static_cast<int>(node.Slot(0).slots.size()));
    emitter.ClearMark();
}

void ExpressionCompiler::Unary(int dest, const UnaryExprNode& node, int depth) {
    // Operand is an argument of Act, so its code comes out before the node is highlighted and its
    // own instruction is added. Other methods here rely on the same order.
    Act(Op::Unary, node, dest, Operand(node.Slot(0), depth + 1), 0).oper = node.op;
}

void ExpressionCompiler::Binary(int dest, const BinaryExprNode& node, int depth) {
    if (node.op == Operator::Index)
        return Subscript(dest, node, depth);
    if (node.op != Operator::And && node.op != Operator::Or && node.op != Operator::Attribute)
        return Arithmetic(dest, node, depth);

    // These branch, so they must not write a variable on the way.
    const int result = dest < emitter.block.localCount ? emitter.TakeRegisters() : dest;
    if (node.op == Operator::Attribute)
        Attribute(result, node, depth);
    else
        Logical(result, node, depth);
    // With three locals, a `dest` of 1 is a variable and gets its value by this Move, while 4 has
    // been written directly. Both ways through the branch meet before the Move.
    if (result != dest)
        emitter.Emit(Op::Move, node, dest, result);
}

void ExpressionCompiler::Arithmetic(int dest, const BinaryExprNode& node, int depth) {
    const int left = Operand(node.Slot(0), depth + 1);
    const int right = Operand(node.Slot(1), depth + 1);
    Act(Op::Binary, node, dest, left, right).oper = node.op;
}

void ExpressionCompiler::Logical(int dest, const BinaryExprNode& node, int depth) {
    Into(dest, node.Slot(0), depth + 1);
    emitter.Blink(node);
    // If the left value decides, this instruction charges and jumps past the Charge below.
    // Otherwise the right value replaces the left one in `dest` and the Charge is paid, so either
    // way costs one operation.
    emitter.Emit(Op::ShortCircuit, node, dest).oper = node.op;
    const Emitter::Position shortCircuit = emitter.LastPosition();
    Into(dest, node.Slot(1), depth + 1);
    Act(Op::Charge, node, 0, 0, 0);
    // Targets are relative: from position 11 to a label at 14, c becomes 3.
    emitter.SetTarget(shortCircuit, emitter.Label());
}

void ExpressionCompiler::Subscript(int dest, const BinaryExprNode& node, int depth) {
    const Node& parts = node.Slot(1);
    if (parts.slots.size() == 1) {
        const int container = Operand(node.Slot(0), depth + 1);
        Act(Op::Index, node, dest, container, Operand(parts.Slot(0), depth + 2));
        return;
    }
    // Slice finds its parts in the registers just after the container. The container therefore
    // needs a register even if it is a constant or a local: in register 5, its two parts lie in 6
    // and 7.
    const int container = emitter.TakeRegisters();
    Into(container, node.Slot(0), depth + 1);
    Elements(parts, depth + 1);
    Act(Op::Slice, node, dest, container, static_cast<int>(parts.slots.size()));
}

void ExpressionCompiler::Attribute(int dest, const BinaryExprNode& node, int depth) {
    const int object = Operand(node.Slot(0), depth + 1);
    emitter.Blink(node);
    // For a module or a bag this jumps past the Bind, so the right side is evaluated as a function
    // only for other objects.
    emitter.Emit(Op::Member, node, dest, object);
    const Emitter::Position member = emitter.LastPosition();
    Act(Op::Bind, node, dest, object, Operand(node.Slot(1), depth + 1));
    emitter.SetTarget(member, emitter.Label());
}

void ExpressionCompiler::Comparison(int dest, const ComparisonNode& node, int depth) {
    if (node.ops.size() > 1) {
        // An instruction holds one operator, so a chain leaves its operators in the node. `a < b <
        // c` passes three registers. Elements adds the level of depth itself.
        Act(Op::CompareChain, node, dest, Elements(node, depth), static_cast<int>(node.slots.size()));
        return;
    }
    const int left = Operand(node.Slot(0), depth + 1);
    const int right = Operand(node.Slot(1), depth + 1);
    Act(Op::Compare, node, dest, left, right).oper = node.ops.front();
}

void ExpressionCompiler::Call(int dest, const Node& node, int depth) {
    const int slots = emitter.TakeRegisters(FIRST_ARGUMENT);
    // PrepareCall comes before the arguments because evaluating them would replace the static mark
    // that the callee left. With the slots at register 5, the arguments start at 8.
    emitter.Emit(Op::PrepareCall, node, slots, Compile(slots + CALLEE, node.Slot(0), depth + 1));
    Elements(node.Slot(1), depth + 1);
    Act(Op::Call, node, dest, slots, static_cast<int>(node.Slot(1).slots.size()));
    emitter.ForgetCurrent();
}

} // namespace qeld
