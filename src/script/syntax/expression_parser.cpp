/*
 * Turns tokens into an expression tree by precedence climbing: Expression reads an operand with
 * its suffixes, and BinaryExpression then takes in operators down to the level asked for. The
 * context handed down says whether line breaks are skipped, which token ends the surrounding
 * construct and whether a name may carry an annotation. Nesting limits the recursion of the parser
 * and Attach the height of the tree, which loops can raise without recursion. Constants become
 * literals here, while type annotations are checked and leave no nodes.
 */
#include "script/syntax/expression_parser.h"

#include "engine/base/text/unicode.h"
#include "script/runtime/constants.h"
#include "script/syntax/parser.h"
#include "script/values/py_const_bag.h"

#include <charconv>
#include <limits>

namespace qeld {

using enum TokenType;

ExpressionParser::Nesting::Nesting(ExpressionParser& parser) : depth(parser.depth) {
    // The check comes before the increment: a throwing constructor runs no destructor, so a depth
    // raised first would stay raised.
    if (depth >= Parser::MAX_NESTING)
        parser.Fail("error_max_stack_size_reached");
    ++depth;
}

void ExpressionParser::Fail(const char* key, SourceSpan span) {
    throw ParseException(key, {}, span);
}

void ExpressionParser::Attach(Node& parent, NodePtr child) const {
    // Chains such as a.b.c or 1 + 2 + 3 grow in loops at one parser depth, where Nesting does not
    // see them, but their links pass through here.
    if (child->height >= Parser::MAX_NESTING)
        Fail("error_max_stack_size_reached");
    parent.Add(std::move(child));
}

void ExpressionParser::LineBreaks() {
    while (stream.Accept(NEW_LINE)) {
    }
}

std::optional<ExpressionParser::Level> ExpressionParser::CurrentBinaryLevel(Context context) const {
    switch (stream.Current() ? stream.Current()->type : NO_TOKEN) {
    case OR: return Level::Or;
    case AND: return Level::And;
    case COMPARE:
    // A caller that waits for "in" must find it still in the stream, so no comparison is taken
    // there.
    case IN: return context.endKind == IN ? std::nullopt : std::optional(Level::Comparison);
    case ADD: return Level::Sum;
    case MULT: return Level::Product;
    case EXP: return Level::Power;
    default: return std::nullopt;
    }
}

NodePtr ExpressionParser::Expression(Level level, Context context) {
    const Nesting nesting(*this);
    if (context.mayBreakLines)
        LineBreaks();

    NodePtr left;
    // A prefix operator is taken only if the level asked for is not above its own. Otherwise it
    // reaches AtomicExpression and is refused.
    if (level <= Level::Not && stream.CurrentIs(NOT)) {
        left = UnaryExpression(Level::Not, context);
    } else if (level <= Level::Sign && stream.CurrentIs(ADD)) {
        left = UnaryExpression(Level::Sign, context);
    } else {
        left = AtomicExpression(context.isLeftmost);
        if (context.mayBreakLines)
            LineBreaks();
        left = IndexDotOrCallExpression(std::move(left));
    }
    // The right operands get this context too, and an annotation belongs to the first name alone.
    context.isLeftmost = false;
    return BinaryExpression(std::move(left), level, context);
}

// Every level groups from the left, `**` too.
NodePtr ExpressionParser::BinaryExpression(NodePtr left, Level level, Context context) {
    while (true) {
        if (context.mayBreakLines)
            LineBreaks();
        const std::optional<Level> found = CurrentBinaryLevel(context);
        // A weaker operator is left for an outer call: in 2 * 3 + 4 the right operand 3 stops at
        // the plus, and the loop that built the product goes on with it.
        if (!found || *found < level)
            return left;
        if (*found == Level::Comparison) {
            left = Comparison(std::move(left), context);
            continue;
        }
        const Token& token = stream.Consume();
        auto node = Make<BinaryExprNode>(token.Span());
        node->op = OperatorOf(token.value);
        Attach(*node, std::move(left));
        // Asking for a higher level keeps an equal operator out of the right operand, so 1 - 2 - 3
        // becomes (1 - 2) - 3.
        Attach(*node, Expression(Above(*found), context));
        left = std::move(node);
    }
}

// A chain is one node: a < b < c holds three operands and two operators. The operands are read at
// the level of sums, so the next comparison comes back to this loop.
NodePtr ExpressionParser::Comparison(NodePtr first, Context context) {
    auto node = Make<ComparisonNode>(first->Span());
    Attach(*node, std::move(first));
    while (stream.CurrentIs(COMPARE) || stream.CurrentIs(IN)) {
        node->ops.push_back(OperatorOf(stream.Consume().value));
        Attach(*node, Expression(Level::Sum, context));
    }
    node->boxedParams.wordEnd = stream.CurrentSpan().end;
    return node;
}

NodePtr ExpressionParser::UnaryExpression(Level level, Context context) {
    const Token& token = stream.Consume();
    auto node = Make<UnaryExprNode>(token.Span());
    node->op = OperatorOf(token.value);
    Attach(*node, Expression(level, {.mayBreakLines = context.mayBreakLines}));
    return node;
}

NodePtr ExpressionParser::IndexDotOrCallExpression(NodePtr expression) {
    while (true) {
        if (stream.CurrentIs(SQUARE_BRACKET_OPEN))
            expression = Index(std::move(expression));
        else if (stream.CurrentIs(DOT))
            expression = Attribute(std::move(expression));
        else if (stream.CurrentIs(BRACKET_OPEN))
            expression = Call(std::move(expression));
        else
            return expression;
    }
}

// The number of parts tells the forms apart: a[i] has one, a[i:j] two, and a[::2] three, namely
// None, None and 2. An omitted step adds no part, so a[i:j:] has two as well.
NodePtr ExpressionParser::Index(NodePtr container) {
    auto node = Make<BinaryExprNode>(stream.Consume().Span());
    node->op = Operator::Index;
    auto parts = Make<SequenceNode>();
    Attach(*parts, SliceIndex(false));
    if (stream.Accept(COLON)) {
        Attach(*parts, SliceIndex(true));
        if (stream.Accept(COLON)) {
            LineBreaks();
            if (!stream.CurrentIs(SQUARE_BRACKET_CLOSE))
                Attach(*parts, Expression({.mayBreakLines = true}));
        }
    }
    LineBreaks();
    stream.Consume(SQUARE_BRACKET_CLOSE);
    Attach(*node, std::move(container));
    Attach(*node, std::move(parts));
    return node;
}

NodePtr ExpressionParser::SliceIndex(bool isLast) {
    LineBreaks();
    // An omitted bound becomes None with an empty span. In a[] nothing may be missing, so the
    // bracket goes on to Expression and is refused.
    if (stream.CurrentIs(COLON) || (isLast && stream.CurrentIs(SQUARE_BRACKET_CLOSE))) {
        const int position = stream.CurrentSpan().start;
        return Literal(Value::None(), {position, position});
    }
    const Context context{.mayBreakLines = true, .endKind = SQUARE_BRACKET_CLOSE};
    return TupleOrExpression(context, Expression(context));
}

NodePtr ExpressionParser::Attribute(NodePtr object) {
    const SourceSpan dot = stream.Consume().Span();
    const Token& name = stream.Consume(IDENTIFIER);

    // A member of a constant bag is worked out now, and one literal replaces the whole access.
    // Evaluate reports failures as run-time errors, which turn into parse errors here.
    const auto* literal = object->As<LiteralNode>();
    if (const PyConstBag* bag = literal ? literal->value.As<PyConstBag>() : nullptr) {
        try {
            return Literal(bag->Evaluate(name.value, object->Span()),
                           {object->Span().start, name.EndIndex()});
        } catch (const ExecuteException& error) {
            throw ParseException(error);
        }
    }

    auto member = Make<ValueNode>(name.Span());
    member->value = name.value;
    auto node = Make<BinaryExprNode>(dot);
    node->op = Operator::Attribute;
    Attach(*node, std::move(object));
    Attach(*node, std::move(member));
    return node;
}

NodePtr ExpressionParser::Call(NodePtr callee) {
    auto node = Make<CallNode>(stream.Consume().Span());
    auto arguments = Make<SequenceNode>();
    Sequence(*arguments, {.mayBreakLines = true, .endKind = BRACKET_CLOSE});
    stream.Consume(BRACKET_CLOSE);
    Attach(*node, std::move(callee));
    Attach(*node, std::move(arguments));
    return node;
}

NodePtr ExpressionParser::AtomicExpression(bool isLeftmost) {
    switch (stream.Current() ? stream.Current()->type : NO_TOKEN) {
    case BRACKET_OPEN: return BracketExpression();
    case SQUARE_BRACKET_OPEN: return ListDisplay();
    case CURL_BRACE_OPEN: return BraceDisplay();
    case NUM: return NumberLiteral();
    case STRING: return StringLiteral();
    case IDENTIFIER: return Name(isLeftmost);
    default: Fail("error_invalid_expression");
    }
}

NodePtr ExpressionParser::BracketExpression() {
    stream.Consume();
    NodePtr inner = TupleOrExpression({.mayBreakLines = true, .endKind = BRACKET_CLOSE});
    LineBreaks();
    stream.Consume(BRACKET_CLOSE);
    auto node = Make<BracketNode>(inner->Span());
    Attach(*node, std::move(inner));
    return node;
}

NodePtr ExpressionParser::ListDisplay() {
    auto node = Make<ListNode>(stream.Consume().Span());
    auto elements = Make<SequenceNode>();
    Sequence(*elements, {.mayBreakLines = true, .endKind = SQUARE_BRACKET_CLOSE});
    stream.Consume(SQUARE_BRACKET_CLOSE);
    Attach(*node, std::move(elements));
    return node;
}

NodePtr ExpressionParser::BraceDisplay() {
    const SourceSpan span = stream.Consume().Span();
    auto elements = Make<SequenceNode>();
    // Empty braces count as all pairs, so {} is a dict and {1} a set.
    const bool isDict = Sequence(*elements, {.mayBreakLines = true, .endKind = CURL_BRACE_CLOSE}, true);
    stream.Consume(CURL_BRACE_CLOSE);
    NodePtr node = isDict ? NodePtr(Make<DictNode>(span)) : Make<SetNode>(span);
    Attach(*node, std::move(elements));
    return node;
}

NodePtr ExpressionParser::NumberLiteral() {
    const Token& token = stream.Consume();
    const std::string text = engine::ToUtf8(token.value);
    double number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (end != text.data() + text.size())
        Fail("error_invalid_number_format", token.Span());
    // from_chars reports a number too large and one too small alike, and number is still 0. A
    // digit other than 0 before the point means too large: 1 with 400 zeros becomes infinity,
    // while 0. with 400 zeros and a 1 stays 0.
    if (failure == std::errc::result_out_of_range && text.find_first_not_of('0') < text.find('.'))
        number = std::numeric_limits<double>::infinity();
    return Literal(Value::Number(number), token.Span());
}

NodePtr ExpressionParser::StringLiteral() {
    const Token& token = stream.Consume();
    return Literal(Value::String(token.value.substr(1, token.value.size() - 2)), token.Span());
}

NodePtr ExpressionParser::Name(bool isLeftmost) {
    const Token& token = stream.Consume();
    // Elsewhere a colon after a name must stay for Sequence, which reads a dict pair, or for
    // Index, which reads a slice.
    if (isLeftmost)
        OptionalVariableTypeAnnotation();
    if (std::optional<Value> constant = EvaluateConstant(token.value))
        return Literal(*std::move(constant), token.Span());
    auto node = Make<ValueNode>(token.Span());
    node->value = token.value;
    return node;
}

NodePtr ExpressionParser::Literal(Value value, SourceSpan span) const {
    auto node = Make<LiteralNode>(span);
    node->value = std::move(value);
    return node;
}

NodePtr ExpressionParser::TupleOrExpression(Context context, NodePtr first) {
    if (!first && !stream.CurrentIs(context.endKind))
        first = Expression(context);
    // Without a comma this is a plain expression: (x) gives x, (x,) a tuple of one, and () an
    // empty tuple.
    if (first && !stream.Accept(COMMA))
        return first;

    auto elements = Make<SequenceNode>();
    if (first) {
        context.isLeftmost = false;
        // Sequence needs an empty list to know its first element; with one already there it would
        // refuse the next for not being a pair. So 1, 2, 3 is collected as 2, 3, then 1, and
        // rotated into order.
        Sequence(*elements, context);
        Attach(*elements, std::move(first));
        std::ranges::rotate(elements->slots, elements->slots.end() - 1);
    }
    const int position = stream.CurrentSpan().start;
    auto node = Make<TupleNode>({position, position});
    Attach(*node, std::move(elements));
    return node;
}

bool ExpressionParser::Sequence(Node& elements, Context context, bool allowsPairs) {
    const Nesting nesting(*this);
    const auto isAtEnd = [&] {
        if (context.mayBreakLines)
            LineBreaks();
        // Outside brackets the end of the line or of the input closes the list too.
        return stream.CurrentIs(context.endKind) ||
               (!context.mayBreakLines && (!stream.Current() || stream.CurrentIs(NEW_LINE)));
    };

    bool areAllPairs = true;
    bool isSeparated = true;
    while (!isAtEnd()) {
        if (!isSeparated)
            Fail(context.mayBreakLines ? "error_expected_close_token" : "error_invalid_expression");
        const bool isFirst = elements.slots.empty();
        Attach(elements, Expression(context));
        const bool isPair = stream.CurrentIs(COLON);
        // The first element decides: {1: 2, 3} and {1, 2: 3} both fail at the second. Where pairs
        // are not allowed, a colon fails at once.
        if (isPair ? !allowsPairs || !areAllPairs : areAllPairs && !isFirst)
            Fail("error_invalid_expression");
        areAllPairs = isPair;
        // Key and value take two slots in a row.
        if (stream.Accept(COLON))
            Attach(elements, Expression(context));
        isSeparated = stream.Accept(COMMA);
    }
    return areAllPairs;
}

void ExpressionParser::OptionalGenericTypeAnnotation() {
    if (stream.CurrentIs(SQUARE_BRACKET_OPEN))
        TypeExpressionList();
}

void ExpressionParser::OptionalVariableTypeAnnotation() {
    // The colon is taken only if a type can follow, so one that ends a line stays for the caller.
    if ((stream.LookAheadIs(STRING) || stream.LookAheadIs(IDENTIFIER)) && stream.Accept(COLON))
        TypeExpression(false);
}

void ExpressionParser::OptionalReturnTypeAnnotation() {
    if (stream.Accept(ARROW))
        TypeExpression(false);
}

void ExpressionParser::TypeExpression(bool isIdentifierOptional) {
    do {
        // A quoted type ends the annotation, so no union can follow it.
        if (stream.Accept(STRING))
            return;
        // If the caller allows it, the first name may be missing, for a bare list inside a list
        // such as [[int], str]; after a union sign a name is required.
        if (!std::exchange(isIdentifierOptional, false) || stream.CurrentIs(IDENTIFIER))
            stream.Consume(IDENTIFIER);
        OptionalGenericTypeAnnotation();
    } while (stream.Accept(UNION));
}

void ExpressionParser::TypeExpressionList() {
    const Nesting nesting(*this);
    stream.Consume(SQUARE_BRACKET_OPEN);
    if (stream.Accept(BRACKET_OPEN)) {
        stream.Consume(BRACKET_CLOSE);
    } else {
        do
            TypeExpression(true);
        while (stream.Accept(COMMA) && !stream.CurrentIs(SQUARE_BRACKET_CLOSE));
    }
    stream.Consume(SQUARE_BRACKET_CLOSE);
}

} // namespace qeld
