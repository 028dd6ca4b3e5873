// The classes of the syntax tree. Each comment gives the node's slots.
#pragma once

#include "script/syntax/operators.h"
#include "script/syntax/program.h"
#include "script/values/value.h"

namespace qeld {

template <NodeKind Kind>
class NodeOf : public Node {
public:
    static constexpr NodeKind KIND = Kind;

    NodeOf(const Program& program, SourceSpan span) : Node(Kind, program, span) {}
};

// Statements, elements, arguments or the parts of an index.
using SequenceNode = NodeOf<NodeKind::Sequence>;

// The enclosed expression.
using BracketNode = NodeOf<NodeKind::Bracket>;

// A SequenceNode of the elements; in a dict, keys and values in turn.
using ListNode = NodeOf<NodeKind::List>;
using TupleNode = NodeOf<NodeKind::Tuple>;
using DictNode = NodeOf<NodeKind::Dict>;
using SetNode = NodeOf<NodeKind::Set>;

// The callee, and a SequenceNode of the arguments.
using CallNode = NodeOf<NodeKind::Call>;

// The value, if there is one.
using ReturnNode = NodeOf<NodeKind::Return>;

using BreakNode = NodeOf<NodeKind::Break>;
using ContinueNode = NodeOf<NodeKind::Continue>;
using PassNode = NodeOf<NodeKind::Pass>;
using GlobalNode = NodeOf<NodeKind::Global>;

struct LiteralNode : NodeOf<NodeKind::Literal> {
    using NodeOf::NodeOf;

    // Threads share the tree, so a run makes its own object instead of copying this reference.
    Value value;
};

// A name.
struct ValueNode : NodeOf<NodeKind::Value> {
    using NodeOf::NodeOf;

    std::u16string value;
};

// The operand.
struct UnaryExprNode : NodeOf<NodeKind::Unary> {
    using NodeOf::NodeOf;

    Operator op = Operator::Not;
};

// Left and right. The right is a SequenceNode for an index, and a ValueNode for an attribute.
struct BinaryExprNode : NodeOf<NodeKind::Binary> {
    using NodeOf::NodeOf;

    Operator op = Operator::Add;
};

// The operands, one more than operators.
struct ComparisonNode : NodeOf<NodeKind::Comparison> {
    using NodeOf::NodeOf;

    std::vector<Operator> ops;
};

// The target and the value.
struct AssignmentNode : NodeOf<NodeKind::Assignment> {
    using NodeOf::NodeOf;

    std::optional<Operator> op; // Add for `+=`; none for `=`.
};

// The condition, the body, and perhaps the `else` block or the BranchNode of an `elif`.
struct BranchNode : NodeOf<NodeKind::Branch> {
    using NodeOf::NodeOf;

    std::string_view NodeName() const override { return looping ? "while" : "if"; }

    bool looping = false;
};

// The iterable and the body.
struct ForNode : NodeOf<NodeKind::For> {
    using NodeOf::NodeOf;

    NodePtr pattern;
};

// The body, then the default values of the last parameters.
struct FunctionNode : NodeOf<NodeKind::Function> {
    using NodeOf::NodeOf;

    std::u16string funcName;
    std::vector<std::u16string> paramNames;
    NameSet vars; // Parameters and names bound in the body, but not those declared `global`.
};

// The FunctionNode.
struct DefNode : NodeOf<NodeKind::Def> {
    using NodeOf::NodeOf;

    std::u16string funcName;
    bool isStatic = false; // It stands outside any branch or loop.
};

struct ImportNode : NodeOf<NodeKind::Import> {
    using NodeOf::NodeOf;

    std::vector<std::u16string> moduleNames;
    bool unpack = false;
    bool unpackAll = false;
    std::vector<std::u16string> varsToUnpack;
    bool isStatic = false;
};

// The research that running the node needs; empty when it needs none.
std::string_view RequiredFeature(const Node& node);

// Throws a ParseException for code that is valid but cannot be what the player meant.
void CheckForNonsensicalCode(const Node& node);

} // namespace qeld
