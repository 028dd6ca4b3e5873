/*
 * Builds and queries the nodes of a syntax tree. Parents own their children through the slots,
 * while each node points back at its Program without owning it and reaches the source text and the
 * file that way. Heights are kept as children are added, and breakpoints are handed out by one
 * walk down the tree.
 */
#include "script/syntax/node.h"

#include "script/syntax/nodes.h"

#include <algorithm>

namespace qeld {

Node::Node(NodeKind kind, const Program& program, SourceSpan span)
    : kind(kind), boxedParams{.wordStart = span.start, .wordEnd = span.end, .program = &program} {}

std::shared_ptr<CodeFile> Node::File() const {
    return boxedParams.program->file.lock();
}

// The result shares the program's reference count but points at this node. A shared_ptr must
// already own the program, or shared_from_this throws.
NodeRef Node::Share() const {
    return {boxedParams.program->shared_from_this(), this};
}

void Node::Add(NodePtr child) {
    // The child's height is read once, here, so a child must have all its own children before it
    // is added.
    height = std::max(height, child->height + 1);
    slots.push_back(std::move(child));
}

bool Node::IsOnSameLine(const Node* other) const {
    const Program* program = boxedParams.program;
    return other && other->boxedParams.program == program && !program->file.expired() &&
           GetLineStart(program->source, boxedParams.wordStart) ==
               GetLineStart(program->source, other->boxedParams.wordStart);
}

void Node::InsertBreakpointsRec(std::set<int>& positions) const {
    // With positions {0, 12}, a node that starts at 5 takes 0 and leaves 12 for later nodes.
    // Blocks and brackets take nothing.
    const auto taken =
        HandlesErrorsAndBreakpoints() ? positions.upper_bound(boxedParams.wordStart) : positions.begin();
    // Must be set before the erase, which changes begin().
    boxedParams.isBreakpoint = taken != positions.begin();
    positions.erase(positions.begin(), taken);
    for (const NodePtr& child : slots)
        child->InsertBreakpointsRec(positions);
}

std::string_view Node::NodeName() const {
    static constexpr std::string_view NAMES[] = {
        "seq",      "literal", "value",      "bracket", "list",   "tuple", "dict",  "set",
        "unary",    "binary",  "comparison", "call",    "assign", "if",    "for",   "break",
        "continue", "pass",    "global",     "return",  "def",    "func",  "import"};
    static_assert(std::size(NAMES) == static_cast<std::size_t>(NodeKind::Import) + 1);
    return NAMES[static_cast<std::size_t>(kind)];
}

std::string Node::ToString() const {
    std::string text(NodeName());
    if (slots.empty())
        return text;
    text += " (";
    for (const NodePtr& child : slots)
        text += child->ToString() + ", ";
    return text + ')';
}

int GetLineStart(std::u16string_view text, int position) {
    // Only text before the position is searched, so a line break belongs to the line it ends: in
    // "ab\ncd" position 2 gives 0 and position 4 gives 3.
    const std::size_t lineBreak = text.substr(0, std::max(position, 0)).rfind(u'\n');
    return lineBreak == std::u16string_view::npos ? 0 : static_cast<int>(lineBreak) + 1;
}

std::string_view RequiredFeature(const Node& node) {
    switch (node.kind) {
    case NodeKind::Assignment: return "variables";
    // An index counts as an operator, an attribute does not.
    case NodeKind::Binary: return node.As<BinaryExprNode>()->op == Operator::Attribute ? "" : "operators";
    case NodeKind::Comparison:
    case NodeKind::Unary: return "operators";
    case NodeKind::Branch:
    case NodeKind::For: return node.NodeName();
    case NodeKind::Def: return "functions";
    case NodeKind::Dict: return "dicts";
    case NodeKind::List: return "lists";
    case NodeKind::Set: return "sets";
    case NodeKind::Import: {
        const std::vector<std::u16string>& modules = node.As<ImportNode>()->moduleNames;
        return modules.size() == 1 && modules.front() == u"__builtins__" ? "" : "import";
    }
    default: return "";
    }
}

} // namespace qeld
