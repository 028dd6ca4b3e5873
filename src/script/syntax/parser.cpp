/*
 * Turns source text into a Program: the text is tokenized, read by recursive descent into a syntax
 * tree, and checked for code that makes no sense. StatementParser handles blocks and statements
 * and leaves expressions and annotations to an ExpressionParser that reads from the same
 * TokenStream. Block measures indentation and calls Statement, and compound statements call Block
 * again for their bodies. A Place travels down with these calls and says which sets a statement's
 * names go into.
 */
#include "script/syntax/parser.h"

#include "script/builtins/builtin_functions.h"
#include "script/syntax/expression_parser.h"
#include "script/syntax/tokenizer.h"

namespace qeld {
namespace {

using enum TokenType;

constexpr int TAB_WIDTH = 4;

// A function's header with the comment lines right above it.
std::u16string GetSignature(std::u16string_view source, SourceSpan header) {
    int start = GetLineStart(source, header.start);
    // `start - 1` is the line break that ends the line above, so GetLineStart finds where that
    // line begins. Only a `#` in its first column counts; an empty or indented line ends the
    // search.
    while (start > 0 && source[GetLineStart(source, start - 1)] == u'#')
        start = GetLineStart(source, start - 1);
    // Runs to the end of the line that holds the colon. If no line break follows, find gives npos
    // and substr stops at the end of the text.
    return std::u16string(source.substr(start, source.find(u'\n', header.end) - start));
}

// Reads blocks and statements, and notes the names that they bind.
class StatementParser {
public:
    StatementParser(TokenStream& stream, Program& program, ParsedFunctions* functions)
        : stream(stream), program(program), functions(functions), expressions(stream, program) {}

    NodePtr TopLevel() {
        if (!stream.Current())
            return expressions.Make<SequenceNode>();
        // Indentation -1 lets a first line at column 0 pass as deeper than its opener. Both sets
        // are the same one here, since what the file binds is global.
        NodePtr tree = Block({-1, program.globalVars, program.globalVars, true, true});
        // Block also stops at a token that it cannot use and at a line indented less than the
        // first one, so leftovers must be refused here.
        if (stream.Current())
            expressions.Fail("error_code_after_block");
        return tree;
    }

private:
    // Where a statement stands.
    struct Place {
        int indentation;
        NameSet& names; // Of the enclosing function, or of the file.
        NameSet& globalNames;
        bool isTopLevel;
        bool isStatic; // Outside any branch or loop.

        Place InsideBranch() const { return {indentation, names, globalNames, false, false}; }
    };

    // A header's or an assignment's value.
    NodePtr Values() { return expressions.TupleOrExpression({.endKind = BRACKET_CLOSE}); }

    static SourceSpan WithoutLineBreak(SourceSpan newLine) { return {newLine.start + 1, newLine.end}; }

    // The place is that of the line which opens the block.
    NodePtr Block(Place place) {
        const ExpressionParser::Nesting nesting(expressions);
        if (!stream.CurrentIs(NEW_LINE))
            expressions.Fail("error_no_statements");
        const SourceSpan firstLine = stream.CurrentSpan();
        int next = GetIndentation();
        // Compares with the opener's indentation and stores the block's own in one step; place is
        // a copy, so the caller keeps its value. After a header at 4, a body at 8 passes and one
        // at 4 fails.
        if (next <= std::exchange(place.indentation, next))
            ExpressionParser::Fail("error_not_enough_indentation", WithoutLineBreak(firstLine));

        auto block = expressions.Make<SequenceNode>();
        while (next == place.indentation) {
            stream.Consume(NEW_LINE);
            expressions.Attach(*block, Statement(place));
            if (!stream.CurrentIs(NEW_LINE))
                return block;
            next = GetIndentation();
        }
        // A smaller indentation returns to the outer block, which measures the same line again.
        // With blocks at 0 and 8, a line at 4 ends the inner block and fails here in the outer
        // one.
        if (next > place.indentation)
            ExpressionParser::Fail("error_too_much_indentation", WithoutLineBreak(stream.CurrentSpan()));
        return block;
    }

    // Skips empty lines, and leaves the line break before the next statement in the stream.
    int GetIndentation() {
        if (!stream.CurrentIs(NEW_LINE))
            expressions.Fail("error_new_line_expected");
        // Of several line breaks in a row, only the last holds the indentation of a statement.
        while (stream.LookAheadIs(NEW_LINE))
            stream.Consume();
        const auto spaces = std::ranges::count(stream.Current()->value, u' ');
        const auto tabs = std::ranges::count(stream.Current()->value, u'\t');
        if (spaces > 0 && tabs > 0)
            ExpressionParser::Fail("error_mixed_indentation", WithoutLineBreak(stream.CurrentSpan()));
        // Mixing is refused within one line only, so a line with one tab and a line with four
        // spaces can stand in the same block.
        return static_cast<int>(spaces + TAB_WIDTH * tabs);
    }

    NodePtr Statement(const Place& place) {
        switch (stream.Current()->type) {
        case DEF: return Function(place);
        case PASS: return Keyword<PassNode>();
        case BREAK: return Keyword<BreakNode>();
        case CONTINUE: return Keyword<ContinueNode>();
        case RETURN: return Return();
        case GLOBAL: return Global(place);
        case IMPORT: return Import(place);
        case FROM: return FromImport(place);
        case FOR: return For(place);
        case WHILE:
        case IF: return Branch(place);
        default: return ExpressionOrAssignment(place);
        }
    }

    template <typename T>
    std::unique_ptr<T> Keyword() {
        return expressions.Make<T>(stream.Consume().Span());
    }

    void Bind(const std::u16string& name, const Place& place) {
        // A name declared `global` stays out of the function's variables but still counts in
        // allVars.
        if (!place.globalNames.contains(name))
            place.names.insert(name);
        program.allVars.insert(name);
    }

    NodePtr Return() {
        auto node = Keyword<ReturnNode>();
        if (stream.Current() && !stream.CurrentIs(NEW_LINE))
            expressions.Attach(*node, Values());
        return node;
    }

    NodePtr Global(const Place& place) {
        stream.Consume();
        const Token& name = stream.Consume(IDENTIFIER);
        expressions.OptionalVariableTypeAnnotation();
        // Bind has already made the name local by then, and a later declaration does not undo
        // that. Parameters are in this set too, so declaring one `global` fails.
        if (place.names.contains(name.value))
            throw ParseException("error_assign_before_global", {name.value}, name.Span());
        // The node stores no name; the declaration works through this set, which Bind consults
        // from here on.
        place.globalNames.insert(name.value);
        return expressions.Make<GlobalNode>(name.Span());
    }

    NodePtr Import(const Place& place) {
        auto node = Keyword<ImportNode>();
        node->moduleNames = SequenceOfIdentifiers("error_invalid_import");
        node->isStatic = place.isStatic;
        node->boxedParams.wordEnd = stream.CurrentSpan().start - 1;
        for (const std::u16string& name : node->moduleNames)
            Bind(name, place);
        return node;
    }

    NodePtr FromImport(const Place& place) {
        auto node = Keyword<ImportNode>();
        node->moduleNames = {stream.Consume(IDENTIFIER, "error_invalid_import").value};
        stream.Consume(IMPORT, "error_invalid_import");
        node->unpack = true;
        node->unpackAll = stream.Current() && stream.Current()->value == u"*";
        if (node->unpackAll) {
            // InsideBranch clears isTopLevel, so a wildcard inside an `if` or a loop is refused as
            // well.
            if (!place.isTopLevel)
                expressions.Fail("error_wildcard_imports_not_allowed_in_function");
            stream.Consume();
            program.importedModules.insert(node->moduleNames.front());
        } else {
            node->varsToUnpack = SequenceOfIdentifiers(nullptr);
            for (const std::u16string& name : node->varsToUnpack)
                Bind(name, place);
        }
        node->isStatic = place.isStatic;
        node->boxedParams.wordEnd = stream.CurrentSpan().start;
        return node;
    }

    // Reads `a, b` or `(a, b)`. Only the form in brackets may span lines or end with a comma, and
    // neither may be empty. With an error key, other text after the plain form fails here; without
    // one it is left to the caller.
    std::vector<std::u16string> SequenceOfIdentifiers(const char* errorKey) {
        const std::string_view key = errorKey ? errorKey : "";
        std::vector<std::u16string> names;
        if (!stream.Accept(BRACKET_OPEN)) {
            do
                names.push_back(stream.Consume(IDENTIFIER, key).value);
            while (stream.Accept(COMMA));
            if (errorKey && stream.Current() && !stream.CurrentIs(NEW_LINE))
                expressions.Fail(errorKey);
            return names;
        }
        do {
            expressions.LineBreaks();
            if (!names.empty() && stream.CurrentIs(BRACKET_CLOSE))
                break;
            names.push_back(stream.Consume(IDENTIFIER, key).value);
            expressions.LineBreaks();
        } while (stream.Accept(COMMA));
        stream.Consume(BRACKET_CLOSE, key);
        return names;
    }

    NodePtr Function(const Place& place) {
        auto def = Keyword<DefNode>();
        auto function = expressions.Make<FunctionNode>(def->Span());
        def->funcName = function->funcName = stream.Consume(IDENTIFIER).value;
        def->isStatic = place.isStatic;
        expressions.OptionalGenericTypeAnnotation();
        std::vector<NodePtr> defaults = Parameters(*function);
        expressions.OptionalReturnTypeAnnotation();
        function->boxedParams.wordEnd = ConsumeColon().EndIndex();
        // Published before the body is read, so the entry remains when the body fails to parse. A
        // later function of the same name replaces it.
        if (place.isTopLevel && functions)
            Publish(*function);

        // The body gets its own name sets and counts as static again, even when the `def` stands
        // in a branch.
        NameSet globalNames;
        expressions.Attach(*function, Block({place.indentation, function->vars, globalNames, false, true}));
        // Defaults follow the body in the slots: `def f(a, b=1)` gives the body, then 1.
        for (NodePtr& value : defaults)
            expressions.Attach(*function, std::move(value));
        expressions.Attach(*def, std::move(function));
        Bind(def->funcName, place);
        return def;
    }

    void Publish(const FunctionNode& function) {
        (*functions)[function.funcName] = {function.paramNames, GetSignature(program.source, function.Span()),
                                           function.Span()};
    }

    // Returns the default values.
    std::vector<NodePtr> Parameters(FunctionNode& function) {
        std::vector<NodePtr> defaults;
        stream.Consume(BRACKET_OPEN);
        do {
            expressions.LineBreaks();
            // Accepts `()` and a comma after the last parameter.
            if (stream.CurrentIs(BRACKET_CLOSE))
                break;
            const std::u16string& name = stream.Consume(IDENTIFIER).value;
            function.paramNames.push_back(name);
            function.vars.insert(name);
            program.allVars.insert(name);
            expressions.OptionalVariableTypeAnnotation();
            expressions.LineBreaks();
            // Defaults belong to the last parameters, so once one is given each later parameter
            // needs one: `(a=1, b)` fails at b.
            if (stream.Accept(ASSIGN))
                defaults.push_back(expressions.Expression({.mayBreakLines = true}));
            else if (!defaults.empty())
                ExpressionParser::Fail("error_missing_default_parameter",
                                       {function.Span().start, stream.CurrentSpan().end});
        } while (stream.Accept(COMMA));
        stream.Consume(BRACKET_CLOSE);
        return defaults;
    }

    const Token& ConsumeColon() {
        return stream.CurrentIs(NEW_LINE) ? stream.Consume(COLON, "error_missing_colon", true)
                                          : stream.Consume(COLON);
    }

    NodePtr For(const Place& place) {
        auto node = Keyword<ForNode>();
        node->pattern = expressions.TupleOrExpression({.endKind = IN});
        // The pattern is not a slot, so Attach does not count it. Its height is added by hand to
        // keep it under the same limit; a single name makes the height 2.
        node->height += node->pattern->height;
        CheckAssignmentLhsRec(*node->pattern, place);
        stream.Consume(IN, "error_invalid_for_syntax");
        ConditionAndBody(*node, place);
        return node;
    }

    // At `while`, `if` or `elif`.
    NodePtr Branch(const Place& place) {
        // An `elif` calls Branch again without a Block in between, so a long chain has to count
        // its own recursion.
        const ExpressionParser::Nesting nesting(expressions);
        const bool looping = stream.CurrentIs(WHILE);
        auto node = Keyword<BranchNode>();
        node->looping = looping;
        ConditionAndBody(*node, place);

        const bool continues = !looping && (stream.LookAheadIs(ELSE) || stream.LookAheadIs(ELIF));
        // An `else` that is indented less belongs to an outer `if`, and its line break stays in
        // the stream for that one: after an inner `if` at 4, an `else` at 0 is left alone.
        if (!continues || GetIndentation() != place.indentation)
            return node;
        stream.Consume(NEW_LINE);
        if (stream.Accept(ELSE)) {
            ConsumeColon();
            expressions.Attach(*node, Block(place.InsideBranch()));
        } else {
            // The `elif` becomes a branch of its own in slot 2. It gets the same place, so it also
            // takes the `else` that follows at this indentation.
            expressions.Attach(*node, Branch(place));
        }
        return node;
    }

    void ConditionAndBody(Node& node, const Place& place) {
        expressions.Attach(node, Values());
        if (stream.CurrentIs(ASSIGN))
            expressions.Fail("error_unexpected_assign");
        ConsumeColon();
        expressions.Attach(node, Block(place.InsideBranch()));
    }

    NodePtr ExpressionOrAssignment(const Place& place) {
        NodePtr expression = expressions.TupleOrExpression({.endKind = ASSIGN, .isLeftmost = true});
        if (stream.CurrentIs(ASSIGN))
            return Assignment(std::move(expression), place);
        // A line with just the name of a builtin function would not call it, so the error shows
        // the name with `()`.
        if (const auto* name = expression->As<ValueNode>(); name && BuiltinFunctions::Find(name->value))
            throw ParseException("error_not_a_statement2", {name->value + u"()"}, name->Span());
        return expression;
    }

    NodePtr Assignment(NodePtr target, const Place& place) {
        // Taken before Keyword consumes the sign. Without its last character it is the operator's
        // text: `//=` gives `//`, which is FloorDivide.
        const std::u16string_view sign = stream.Current()->value;
        auto node = Keyword<AssignmentNode>();
        if (sign != u"=")
            node->op = OperatorOf(sign.substr(0, sign.size() - 1));
        // Read before the target is checked, so an error in the value is reported first.
        NodePtr value = Values();
        CheckAssignmentLhsRec(*target, place);
        expressions.Attach(*node, std::move(target));
        expressions.Attach(*node, std::move(value));
        return node;
    }

    // Reserved words arrive as keywords or literals and are refused as such, so any name is fine.
    void CheckAssignmentLhsRec(const Node& target, const Place& place) {
        if (const auto* name = target.As<ValueNode>()) {
            Bind(name->value, place);
        } else if (target.As<TupleNode>() || target.As<ListNode>()) {
            // In `a, (b, c[0]) = v` the walk binds a and b, while c[0] is accepted without binding
            // anything.
            for (const NodePtr& element : target.Slot(0).slots)
                CheckAssignmentLhsRec(*element, place);
        } else if (target.As<BracketNode>()) {
            CheckAssignmentLhsRec(target.Slot(0), place);
        } else if (!IsMemberOrElement(target)) {
            ExpressionParser::Fail("error_invalid_assign_expr", target.Span());
        }
    }

    static bool IsMemberOrElement(const Node& target) {
        const auto* binary = target.As<BinaryExprNode>();
        return binary && (binary->op == Operator::Attribute ||
                          (binary->op == Operator::Index && binary->Slot(1).slots.size() == 1));
    }

    TokenStream& stream;
    Program& program;
    ParsedFunctions* functions;
    ExpressionParser expressions;
};

} // namespace

std::shared_ptr<const Program> Parser::Parse(std::u16string source, std::weak_ptr<CodeFile> file,
                                             ParsedFunctions* functions) {
    auto program = std::make_shared<Program>();
    program->source = std::move(source);
    program->file = std::move(file);

    TokenStream stream;
    Tokenizer::Tokenize(program->source, stream);
    program->syntaxTree = StatementParser(stream, *program, functions).TopLevel();
    // Runs on the complete tree, so a syntax error anywhere is reported before a mistake of this
    // kind.
    CheckForNonsensicalCode(*program->syntaxTree);
    return program;
}

std::span<const std::string_view> Parser::ReservedWords() {
    static constexpr std::string_view WORDS[] = {
        "def",          "while",  "for",    "if",     "else",     "elif",    "and",   "or",
        "not",          "True",   "False",  "None",   "Entities", "Grounds", "Items", "Unlocks",
        "Leaderboards", "Hats",   "North",  "South",  "West",     "East",    "pass",  "break",
        "continue",     "return", "global", "import", "from"};
    // The array is static, so the span stays valid after the return.
    return WORDS;
}

} // namespace qeld
