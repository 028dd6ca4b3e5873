#pragma once

#include "script/compiler/variables.h"

namespace qeld {

// Lowers expressions. `depth` is how deep the node lies in its block's tree.
class ExpressionCompiler {
public:
    ExpressionCompiler(Emitter& emitter, Variables& variables) : emitter(emitter), variables(variables) {}

    // The operand that will hold the value. It may take a register, which the caller frees.
    int Operand(const Node& node, int depth);

    // When `dest` is a variable, only the last instruction writes it.
    void Into(int dest, const Node& node, int depth);

    // Evaluates a SequenceNode into new registers in a row, and returns the first.
    int Elements(const Node& sequence, int depth);

private:
    // Returns `dest`, or the operand that holds the value already.
    int Compile(int dest, const Node& node, int depth);

    void Display(Op op, int dest, const Node& node, int depth);
    void Unary(int dest, const UnaryExprNode& node, int depth);
    void Binary(int dest, const BinaryExprNode& node, int depth);
    void Arithmetic(int dest, const BinaryExprNode& node, int depth);
    void Logical(int dest, const BinaryExprNode& node, int depth);
    void Subscript(int dest, const BinaryExprNode& node, int depth);
    void Attribute(int dest, const BinaryExprNode& node, int depth);
    void Comparison(int dest, const ComparisonNode& node, int depth);
    void Call(int dest, const Node& node, int depth);

    // Highlights the node, makes it the executing one, and does its work.
    Instruction& Act(Op op, const Node& node, int a, int b, int c);

    Emitter& emitter;
    Variables& variables;
};

} // namespace qeld
