/*
 * Checks the path from script text to tokens, syntax tree and function table. The tokenizer tests
 * compare the kinds or positions of tokens left in a TokenStream, the parser tests compare the
 * tree's shape and the names a text binds, and the last test takes one CodeFile through a failed
 * parse and then a good one.
 */
#include "engine/base/text/unicode.h"
#include "script/code_file.h"
#include "script/syntax/parser.h"
#include "script/syntax/tokenizer.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using testing::ElementsAre;

std::string KindsOf(std::u16string_view code) {
    TokenStream stream;
    Tokenizer::Tokenize(code, stream);
    // The tokenizer puts a NEW_LINE in front of the text's own tokens; stepping past it keeps it
    // out of the expected lists.
    stream.Accept(TokenType::NEW_LINE);
    std::string kinds;
    for (const Token& token : stream.Tokens())
        kinds += (kinds.empty() ? "" : " ") + std::string(NameOf(token.type));
    return kinds;
}

TEST(Tokenizer, SplitsAnyText) {
    // "1.5.2" splits into 1.5 and .2, but "1.5a" into 1, the dot and the unknown "5a".
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"\n # only a comment\n", ""},
        {u"iffy if_x if(input)", "IDENTIFIER IDENTIFIER IF BRACKET_OPEN IDENTIFIER BRACKET_CLOSE"},
        {u"x//=2**-1", "IDENTIFIER ASSIGN NUM EXP ADD NUM"},
        {u"not  in not inside not_x", "IN NOT IDENTIFIER IDENTIFIER"},
        {u"1.5.2 5. x.5 1.5a", "NUM NUM NUM DOT IDENTIFIER NUM NUM DOT UNKNOWN"},
        {u"5abc 1_000 éa aé", "UNKNOWN UNKNOWN UNKNOWN IDENTIFIER"},
        {u"'a\\' \"it's\" 'open\n'", "STRING STRING UNKNOWN NEW_LINE UNKNOWN"},
        {u"a\r\n\tb\vc", "IDENTIFIER NEW_LINE IDENTIFIER NEW_LINE IDENTIFIER"},
    };
    for (const auto& [code, kinds] : cases)
        EXPECT_EQ(KindsOf(code), kinds) << engine::ToUtf8(code);
}

TEST(Tokenizer, FindsTokensByPosition) {
    TokenStream stream;
    EXPECT_FALSE(Tokenizer::Tokenize(u"if a:\n\tb = 1", stream));
    // Position 2 is the space before `a`, so a gap counts towards the token after it. Position 12
    // is one past the end.
    EXPECT_EQ(stream.GetTokenAtPos(2)->value, u"a");
    EXPECT_EQ(stream.GetLastNewLine(9)->value, u"\n\t");
    EXPECT_EQ(stream.GetTokenAtPos(12), nullptr);

    // The stream is reused, and the expected string holds nothing of the earlier text.
    EXPECT_TRUE(Tokenizer::Tokenize(u"a;", stream));
    EXPECT_EQ(stream.ToString(), " \\n NEW_LINE | a IDENTIFIER | ; UNKNOWN |");
}

TEST(Parser, GroupsByPrecedenceAcrossLines) {
    EXPECT_EQ(
        Parser::Parse(u"not a < f(-1 +\n b) < c")->syntaxTree->Slot(0).ToString(),
        "unary (comparison (value, call (value, seq (binary (unary (literal, ), value, ), ), ), value, ), )");
}

TEST(Parser, CollectsTheNamesThatATextBinds) {
    // `c` is only read, so no list has it; `p` and `q` are local to `f`.
    const auto program =
        Parser::Parse(u"from m import *\nimport n\nfor a, b in c:\n\td = 1\ndef f(p):\n\tq = 1");
    EXPECT_THAT(program->globalVars, ElementsAre(u"a", u"b", u"d", u"f", u"n"));
    EXPECT_THAT(program->allVars, ElementsAre(u"a", u"b", u"d", u"f", u"n", u"p", u"q"));
    EXPECT_THAT(program->importedModules, ElementsAre(u"m"));
}

TEST(Parser, ReadsOnlyAsciiDigitsAsNumbers) {
    EXPECT_THAT([] { Parser::Parse(u"x = 1٣"); },
                testing::ThrowsMessage<ParseException>(testing::StrEq("error_invalid_number_format")));
}

TEST(CodeFile, KeepsTheTopLevelFunctionsBeforeAMistake) {
    // The stray bracket at the end fails the parse, yet `add` is kept. `inner` is nested and isn't
    // counted.
    const auto file =
        std::make_shared<CodeFile>("main", u"x = 1\n# Adds.\ndef add(a,\n\tb):\n\tdef inner():\n\t\tpass\n)");
    EXPECT_EQ(file->Parse(), nullptr);

    const ParsedFunctions functions = *file->LastParse().parsedFunctions;
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(functions.at(u"add").signature, u"# Adds.\ndef add(a,\n\tb):");

    file->SetText(u"pass");
    EXPECT_NE(file->Parse(), nullptr);
    EXPECT_FALSE(file->LastParse().error);
    EXPECT_EQ(file->LastParse().serial, 2);
}

} // namespace
} // namespace qeld
