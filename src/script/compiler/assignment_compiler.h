#pragma once

#include "script/compiler/expression_compiler.h"

namespace qeld {

// Lowers assignments, and the binding of a `for` loop's target.
class AssignmentCompiler {
public:
    AssignmentCompiler(Emitter& emitter, Variables& variables, ExpressionCompiler& expressions)
        : emitter(emitter), variables(variables), expressions(expressions) {}

    void Statement(const AssignmentNode& node, int depth);

    // Stores an operand into any target; with an operator, the target's old value combined with it.
    void Assign(const Node& target, int value, std::optional<Operator> op, int depth);

    // The register of a target that is one plain local.
    std::optional<int> RegisterOf(const Node& target) const;

    // For such a target, when the last instruction has put the value straight into its register.
    void NoteAssigned(const Node& target);

private:
    void AssignName(const ValueNode& target, int value, std::optional<Operator> op);
    void AssignMember(const Node& target, int value, std::optional<Operator> op, int depth);
    void AssignElement(const Node& target, int value, std::optional<Operator> op, int depth);
    void AssignEach(const Node& targets, int firstValue, std::optional<Operator> op, int depth);

    // The drone does not stop between this and the store that follows.
    int Augment(const Node& target, int dest, int before, Operator op, int value);

    Emitter& emitter;
    Variables& variables;
    ExpressionCompiler& expressions;
};

} // namespace qeld
