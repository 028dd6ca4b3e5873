#pragma once

#include "script/values/source_span.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qeld {

class CodeFile;
class Node;
class Program;

using NodePtr = std::unique_ptr<Node>;

// Keeps the node's whole program alive.
using NodeRef = std::shared_ptr<const Node>;

// Those before Assignment are expressions.
enum class NodeKind {
    Sequence,
    Literal,
    Value,
    Bracket,
    List,
    Tuple,
    Dict,
    Set,
    Unary,
    Binary,
    Comparison,
    Call,
    Assignment,
    Branch,
    For,
    Break,
    Continue,
    Pass,
    Global,
    Return,
    Def,
    Function,
    Import,
};

// Where a node comes from.
struct BoxedNodeParams {
    int wordStart = -1;
    int wordEnd = -1;
    const Program* program = nullptr;

    // The one thing in a tree that changes; the editor sets it while programs run.
    mutable std::atomic<bool> isBreakpoint = false;
};

// The base of the syntax tree. A tree holds nothing about any run, so all drones and threads share it.
class Node {
public:
    Node(NodeKind kind, const Program& program, SourceSpan span);
    virtual ~Node() = default;

    SourceSpan Span() const { return {boxedParams.wordStart, boxedParams.wordEnd}; }

    // A node with an empty span is never highlighted.
    bool CanBlink() const { return boxedParams.wordStart < boxedParams.wordEnd; }

    // Null for code without a file, and once the file is gone.
    std::shared_ptr<CodeFile> File() const;

    NodeRef Share() const;

    // Null for a node of another class.
    template <typename T>
    const T* As() const {
        return kind == T::KIND ? static_cast<const T*>(this) : nullptr;
    }

    void Add(NodePtr child);
    const Node& Slot(std::size_t index) const { return *slots[index]; }

    // Blocks and brackets only group other nodes: a program never stops at one.
    bool HandlesErrorsAndBreakpoints() const {
        return kind != NodeKind::Sequence && kind != NodeKind::Bracket;
    }

    // False for code without a file.
    bool IsOnSameLine(const Node* other) const;

    // Gives each text position to the first node that starts at or after it, parents before children,
    // and takes it out of the set. Every other node loses its breakpoint.
    void InsertBreakpointsRec(std::set<int>& positions) const;

    virtual std::string_view NodeName() const;

    // The shape of the tree, for debugging and tests.
    std::string ToString() const;

    const NodeKind kind;
    BoxedNodeParams boxedParams;
    std::vector<NodePtr> slots;
    int height = 1; // Of the tree below and including this node.
};

// Where the line that holds the position begins.
int GetLineStart(std::u16string_view text, int position);

} // namespace qeld
