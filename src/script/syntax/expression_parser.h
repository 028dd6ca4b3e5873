#pragma once

#include "script/syntax/nodes.h"
#include "script/syntax/token_stream.h"

namespace qeld {

// Reads expressions and type annotations by recursive descent, with a loop for each chain of operators.
class ExpressionParser {
public:
    // Where an expression stands.
    struct Context {
        bool mayBreakLines = false;              // Inside brackets of any kind.
        TokenType endKind = TokenType::NO_TOKEN; // IN also keeps `in` from being read as an operator.
        bool isLeftmost = false;                 // It starts a statement, so a name may have an annotation.
    };

    // Counts one level of recursion while it lives.
    class Nesting {
    public:
        explicit Nesting(ExpressionParser& parser);
        ~Nesting() { --depth; }

    private:
        int& depth;
    };

    ExpressionParser(TokenStream& stream, const Program& program) : stream(stream), program(program) {}

    NodePtr Expression(Context context) { return Expression(Level::Or, context); }

    // One expression, or a tuple of several. The first may have been read already.
    NodePtr TupleOrExpression(Context context, NodePtr first = nullptr);

    // Annotations are checked and dropped.
    void OptionalGenericTypeAnnotation();
    void OptionalVariableTypeAnnotation();
    void OptionalReturnTypeAnnotation();

    void LineBreaks();

    template <typename T>
    std::unique_ptr<T> Make(SourceSpan span = {0, 0}) const {
        return std::make_unique<T>(program, span);
    }

    // Fails when the tree grows too high; a long chain does that without any recursion.
    void Attach(Node& parent, NodePtr child) const;

    // At the current token, or at a span.
    [[noreturn]] void Fail(const char* key) const { Fail(key, stream.CurrentSpan()); }
    [[noreturn]] static void Fail(const char* key, SourceSpan span);

private:
    // From the loosest binding to the tightest.
    enum class Level { Or, And, Not, Comparison, Sum, Product, Sign, Power, Postfix };

    static Level Above(Level level) { return static_cast<Level>(static_cast<int>(level) + 1); }
    std::optional<Level> CurrentBinaryLevel(Context context) const;

    NodePtr Expression(Level level, Context context);
    NodePtr BinaryExpression(NodePtr left, Level level, Context context);
    NodePtr Comparison(NodePtr first, Context context);
    NodePtr UnaryExpression(Level level, Context context);
    NodePtr IndexDotOrCallExpression(NodePtr expression);
    NodePtr Index(NodePtr container);
    NodePtr SliceIndex(bool isLast);
    NodePtr Attribute(NodePtr object);
    NodePtr Call(NodePtr callee);
    NodePtr AtomicExpression(bool isLeftmost);
    NodePtr BracketExpression();
    NodePtr ListDisplay();
    NodePtr BraceDisplay();
    NodePtr NumberLiteral();
    NodePtr StringLiteral();
    NodePtr Name(bool isLeftmost);
    NodePtr Literal(Value value, SourceSpan span) const;

    // Adds elements up to the end token. Returns whether all were key-value pairs.
    bool Sequence(Node& elements, Context context, bool allowsPairs = false);

    void TypeExpression(bool isIdentifierOptional);
    void TypeExpressionList();

    TokenStream& stream;
    const Program& program;
    int depth = 0;
};

} // namespace qeld
