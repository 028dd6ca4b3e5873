/*
 * Compiles a file's top level or a function body into a block, statement by statement. Expressions
 * and assignments go to their own compilers, which share this one's emitter and variables; a
 * nested function gets a new compiler and block. Branches and loops are emitted as jumps whose
 * targets are filled in once the label is known. Alongside, the set of surely assigned variables
 * is saved, restored and merged, so that it holds for whichever way the drone takes.
 */
#include "script/compiler/statement_compiler.h"

#include "script/compiler/assignment_compiler.h"
#include "script/compiler/loaded_program.h"

#include <algorithm>

namespace qeld {
namespace {

using Position = Emitter::Position;

// Looks through any number of brackets, so `((True))` counts as a literal. Null means that the
// condition has to be evaluated.
const LiteralNode* ConstantCondition(const Node& condition) {
    return condition.As<BracketNode>() ? ConstantCondition(condition.Slot(0)) : condition.As<LiteralNode>();
}

Staticness StaticIf(bool isStatic) {
    return isStatic ? Staticness::Yes : Staticness::No;
}

class StatementCompiler {
public:
    StatementCompiler(CodeBlock& block, const Variables* enclosing)
        : block(block),
          emitter(block),
          variables(emitter, enclosing),
          expressions(emitter, variables),
          assignments(emitter, variables, expressions) {}

    void TopLevel(const Node& tree) {
        std::optional<int> lastValue;
        for (const NodePtr& statement : tree.slots) {
            const Emitter::Temporaries temporaries(emitter);
            lastValue = Statement(*statement, 1);
        }
        // The last statement's register has been freed by now, but nothing was emitted since that
        // could overwrite it. An empty file, or one that ends in a statement without a value,
        // gives Unassigned.
        emitter.Emit(Op::EndModule, tree, 0, lastValue ? *lastValue : emitter.Constant(Value::Unassigned()));
        emitter.Finish(std::array{0});
    }

    void Function(const FunctionNode& function) {
        const bool hasDefaults = function.slots.size() > 1;
        emitter.Enter(function, 0);
        // The label puts the Enter event on a Nop at position 0, so binding starts at 1. Calls
        // that run default values have an Enter of their own and join here, after that Nop.
        const Position bindParameters = hasDefaults ? emitter.Label() : 0;
        // Arguments arrive in registers. A function that keeps its variables in a Scope copies
        // them there first, parameter i to slot i.
        for (int i = 0; block.usesScope && i < block.parameterCount; ++i)
            emitter.Emit(Op::StoreScoped, function, i, i);
        emitter.Blink(function);
        Block(function.Slot(0), 1);
        emitter.ClearMark();
        emitter.Emit(Op::Return, function, 0, emitter.Constant(Value::None()));
        // The default values lie behind the Return, where a call with all its arguments never
        // gets. They are emitted before Finish runs, because they are its argument.
        emitter.Finish(DefaultValues(function, bindParameters));
    }

private:
    // The jumps out of the loop being compiled.
    struct Loop {
        std::vector<Position> breaks;
        std::vector<Position> continues;
    };

    // Returns the function's entries. One that lacks n arguments runs the last n default values.
    std::vector<Position> DefaultValues(const FunctionNode& function, Position bindParameters) {
        const int count = static_cast<int>(function.slots.size()) - 1;
        // Entry 0 stays at position 0, for calls that pass all arguments.
        std::vector<Position> entries(count + 1);
        if (count == 0)
            return entries;

        variables.areParametersHidden = true;
        std::vector<Position> values(count + 1);
        // For `f(a, b=1, c=2)` the code for b comes first, into register 1, then c into register
        // 2. A call that lacks two arguments starts at b and falls through to c; one that lacks
        // only the last starts at c.
        for (int missing = count; missing > 0; --missing) {
            values[missing] = emitter.Label();
            expressions.Into(block.parameterCount - missing, function.Slot(count - missing + 1), 1);
        }
        emitter.SetTarget(Jump(function), bindParameters);
        // Each entry enters the function and then jumps to its value. With the Enter placed at the
        // values instead, a call that lacks two arguments would pass it twice.
        for (int missing = count; missing > 0; --missing) {
            entries[missing] = emitter.Label();
            emitter.Enter(function, 0);
            emitter.SetTarget(Jump(function), values[missing]);
        }
        return entries;
    }

    void Block(const Node& statements, int depth) {
        for (const NodePtr& statement : statements.slots) {
            const Emitter::Temporaries temporaries(emitter);
            Statement(*statement, depth + 1);
        }
    }

    // Returns the operand with the statement's value, for one that has a value.
    std::optional<int> Statement(const Node& node, int depth) {
        // This relies on the order of NodeKind: the kinds of expressions come before Assignment.
        if (node.kind < NodeKind::Assignment)
            return expressions.Operand(node, depth);

        emitter.Enter(node, depth);
        switch (node.kind) {
        case NodeKind::Assignment: assignments.Statement(*node.As<AssignmentNode>(), depth); break;
        case NodeKind::Branch: node.As<BranchNode>()->looping ? While(node, depth) : If(node, depth); break;
        case NodeKind::Def: Def(*node.As<DefNode>()); break;
        case NodeKind::For: For(*node.As<ForNode>(), depth); return std::nullopt;
        case NodeKind::Import: Import(*node.As<ImportNode>(), depth); return std::nullopt;
        case NodeKind::Return: Return(node, depth); return std::nullopt;
        case NodeKind::Global: Pause(node); return std::nullopt;
        case NodeKind::Pass: Pass(node); return std::nullopt;
        default: BreakOrContinue(node); return std::nullopt;
        }
        return emitter.Constant(Value::None());
    }

    Position Jump(const Node& owner) {
        emitter.Emit(Op::Jump, owner);
        return emitter.LastPosition();
    }

    void JumpHere(std::span<const Position> jumps) {
        const Position here = emitter.Label();
        for (const Position jump : jumps)
            emitter.SetTarget(jump, here);
    }

    void Pause(const Node& owner) { emitter.Emit(Op::Nop, owner).pauses = true; }

    void Raise(const Node& owner, const std::u16string& key) {
        emitter.Emit(Op::Raise, owner, 0, emitter.Name(key));
    }

    void Pass(const Node& node) {
        emitter.Blink(node);
        emitter.Emit(Op::Charge, node);
    }

    // Returns the position of the conditional jump.
    Position Test(Op op, const Node& branch, int depth) {
        const Emitter::Temporaries temporaries(emitter);
        // A literal condition is not evaluated as an expression: it raises its own event and
        // becomes a constant operand.
        const LiteralNode* constant = ConstantCondition(branch.Slot(0));
        if (constant)
            emitter.NoteConstantCondition(branch);
        const int condition =
            constant ? emitter.Constant(constant->value) : expressions.Operand(branch.Slot(0), depth + 1);
        emitter.Blink(branch);
        emitter.Emit(op, branch, 0, condition);
        return emitter.LastPosition();
    }

    void If(const Node& node, int depth) {
        Position pastBody = Test(Op::If, node, depth);
        // The state on the way that skips the body, for merging at the end.
        Variables::Assigned otherWay = variables.assigned;
        Block(node.Slot(1), depth + 1);

        if (node.slots.size() > 2) {
            // Jump is emitted first, as an argument, and closes the body. The label then falls
            // behind it, so a false test lands on the other branch, while `pastBody` now names the
            // jump that leaves the body.
            JumpHere(std::array{std::exchange(pastBody, Jump(node))});
            // The other branch starts from the state before the body, and the body's own result is
            // set aside.
            std::swap(otherWay, variables.assigned);
            if (node.Slot(2).As<BranchNode>())
                Statement(node.Slot(2), depth + 1);
            else
                Block(node.Slot(2), depth + 1);
        }
        JumpHere(std::array{pastBody});
        // A variable counts as assigned only when both ways assign it. After `if c: x = 1` with no
        // other branch, x may still have no value unless it had one before.
        for (std::size_t i = 0; i < otherWay.size(); ++i)
            variables.assigned[i] = variables.assigned[i] && otherWay[i];
    }

    // Compiles the body and the start of the next round. Returns the jumps of its `break`s.
    std::vector<Position> LoopBody(const Node& node, int depth, const Variables::Assigned& assignedBefore) {
        Loop loop;
        // An inner loop takes over `break` and `continue` for the length of its body, and the
        // outer one is put back afterwards.
        Loop* outer = std::exchange(innermostLoop, &loop);
        Block(node.Slot(1), depth + 1);
        innermostLoop = outer;
        // The body may be left early by `break` or `continue`, so what it assigned is not counted
        // on afterwards.
        variables.assigned = assignedBefore;
        // Without a `continue` nobody jumps here, and a needless label would forget the executing
        // node.
        if (!loop.continues.empty())
            JumpHere(loop.continues);
        emitter.Enter(node, depth);
        return std::move(loop.breaks);
    }

    // The condition is compiled twice, because only its first test is charged.
    void While(const Node& node, int depth) {
        const Position firstTest = Test(Op::If, node, depth);
        const Position body = emitter.Label();
        // The state is passed as a copy because LoopBody restores from it after the body has
        // changed `variables.assigned`; a reference to the member itself would restore nothing.
        std::vector<Position> exits = LoopBody(node, depth, Variables::Assigned(variables.assigned));
        emitter.Emit(Op::Repeat, node);
        // The second test jumps back to the body while it holds, and otherwise falls through to
        // the exit.
        emitter.SetTarget(Test(Op::While, node, depth), body);
        exits.push_back(firstTest);
        JumpHere(exits);
    }

    void For(const ForNode& node, int depth) {
        // Saved before the target is bound, since a walk over nothing leaves the target as it was.
        const Variables::Assigned assignedBefore = variables.assigned;
        const int slots = emitter.TakeRegisters(LOOP_SLOT_COUNT);
        emitter.Emit(Op::ForPrepare, node, slots, expressions.Operand(node.Slot(0), depth + 1));

        const std::optional<int> local = assignments.RegisterOf(*node.pattern);
        const int element = local ? *local : emitter.TakeRegisters();
        const auto next = [&] {
            emitter.Emit(Op::ForNext, node, element, slots);
            // The target's highlight joins the ForNext itself, so no instruction is added and the
            // position returned below is still that of the ForNext.
            if (local)
                assignments.NoteAssigned(*node.pattern);
            return emitter.LastPosition();
        };
        const Position firstRound = next();
        // The first ForNext falls through when there is no element, and this jump then skips the
        // body. The second one stands behind the body and falls straight out of the loop.
        const Position whenEmpty = Jump(node);

        const Position body = emitter.Label();
        // Both ForNext instructions lead here, so a member, an element or a pattern is assigned by
        // one piece of code.
        if (!local)
            assignments.Assign(*node.pattern, element, std::nullopt, depth);
        emitter.Blink(node);
        std::vector<Position> exits = LoopBody(node, depth, assignedBefore);
        emitter.SetTarget(firstRound, body);
        emitter.SetTarget(next(), body);
        // The second ForNext has marked a local target as assigned again, so the state is restored
        // once more.
        variables.assigned = assignedBefore;
        exits.push_back(whenEmpty);
        JumpHere(exits);
    }

    void BreakOrContinue(const Node& node) {
        const bool isBreak = node.As<BreakNode>() != nullptr;
        emitter.Blink(node);
        // A misplaced `break` or `continue` compiles, and fails only if the drone reaches it.
        if (!innermostLoop) {
            Pause(node);
            return Raise(node, isBreak ? u"error_no_loop_to_break" : u"error_no_loop_to_continue");
        }
        // The jump has no target yet; LoopBody or the loop's end fills it in.
        emitter.Emit(Op::Jump, node).pauses = true;
        (isBreak ? innermostLoop->breaks : innermostLoop->continues).push_back(emitter.LastPosition());
    }

    void Return(const Node& node, int depth) {
        const int value = node.slots.empty() ? emitter.Constant(Value::None())
                                             : expressions.Operand(node.Slot(0), depth + 1);
        emitter.Blink(node);
        emitter.MakeCurrent(node);
        // Only a top level has no function. The value has been evaluated by then, so an error in
        // it comes first.
        if (!block.function) {
            Pause(node);
            return Raise(node, u"error_no_function_to_return_from");
        }
        emitter.Emit(Op::Return, node, 0, value);
    }

    void Def(const DefNode& node) {
        CodeBlock& code = block.program->AddBlock();
        code.function = node.Slot(0).As<FunctionNode>();
        // The inner function is compiled completely before the code that defines it continues
        // here. It can look up this block's variables, and the Def instruction refers to it by
        // block number alone.
        std::make_unique<StatementCompiler>(code, &variables)->Function(*code.function);

        const int function = emitter.TakeRegisters();
        emitter.Blink(node);
        emitter.Emit(Op::Def, node, function, static_cast<int>(code.number));
        variables.Store(node, node.funcName, function, StaticIf(node.isStatic));
        // The charge follows the store, so the function is already bound when the drone can stop.
        emitter.Emit(Op::Charge, node);
    }

    void Import(const ImportNode& node, int depth) {
        emitter.Blink(node);
        Pause(node);
        const int module = emitter.TakeRegisters();
        const int member = emitter.TakeRegisters();
        for (const std::u16string& name : node.moduleNames) {
            // The builtins already lie in each drone's globals, so there is no module to run.
            if (name == u"__builtins__" || name == u"builtins")
                continue;
            emitter.Emit(Op::Import, node, module, emitter.Name(name), depth);
            // Running a new module may have moved the executing node, so the import becomes
            // current again before it binds anything.
            emitter.MakeCurrent(node);
            if (node.unpackAll)
                emitter.Emit(Op::ImportAll, node, 0, module);
            else if (!node.unpack)
                variables.Import(node, name, module, StaticIf(node.isStatic));
            for (const std::u16string& variable : node.varsToUnpack) {
                emitter.Emit(Op::ImportMember, node, member, module, emitter.Name(variable));
                // ImportMember settles the mark, so the variable takes over the staticness of the
                // member, not that of the statement.
                variables.Import(node, variable, member, Staticness::AsMarked);
            }
        }
    }

    CodeBlock& block;
    // Each of these is built from references to the ones above it, so they must stay in this
    // order.
    Emitter emitter;
    Variables variables;
    ExpressionCompiler expressions;
    AssignmentCompiler assignments;
    Loop* innermostLoop = nullptr;
};

} // namespace

void CompileTopLevel(const Node& syntaxTree, CodeBlock& block) {
    StatementCompiler(block, nullptr).TopLevel(syntaxTree);
}

} // namespace qeld
