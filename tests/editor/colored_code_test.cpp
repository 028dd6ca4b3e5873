#include "editor/markup/colored_code.h"
#include "engine/base/text/unicode.h"

#include <gtest/gtest.h>

#include <random>

namespace qeld {
namespace {

using engine::ToUtf16;

const SyntaxPalette PALETTE{
    {u"#000001FF", u"#000002FF", u"#000003FF", u"#000004FF", u"#000005FF", u"#000006FF"},
    u"#000007FF",
    u"#000008FF"};

constexpr std::string_view PROGRAM = "def f(n):\n\tx = 1  # one\n\treturn x * 2.5\nprint(f(3))\n";

// Each text follows from the one before as an edit would leave it, and a recolouring of only the changed
// lines must show what colouring the whole program shows.
TEST(ColoredCode, RecolouringTheChangedLinesEqualsColouringEverything) {
    const std::string_view texts[] = {
        PROGRAM,
        // A quote opens a string, and the comment sign behind it goes into the string.
        "def f(n):\n\tx = \"1  # one\n\treturn x * 2.5\nprint(f(3))\n",
        "def f(n):\n\tx = \"1\"  # one\n\treturn x * 2.5\nprint(f(3))\n",
        // A triple quote, closed three lines on.
        "def f(n):\n\tx = \"\"\"1  # one\n\treturn x * 2.5\nprint(f(3))\n",
        "def f(n):\n\tx = \"\"\"1  # one\n\treturn x * 2.5\nprint(f(3))\"\"\"\n",
        // A comment sign before a whole line, and one taken out again.
        "#def f(n):\n\tx = \"\"\"1  # one\n\treturn x * 2.5\nprint(f(3))\"\"\"\n",
        "def f(n):\n\tx = \"\"\"1  # one\n\treturn x * 2.5\nprint(f(3))\"\"\"\n",
        // A string across a line feed, typed between its quotes.
        "def f(n):\n\tx = \"\"\"1  # one\n\treturn x * 2.5\nprint(\"a\nb\")\"\"\"\n",
        // Many lines pasted in the middle of a word, and a doubled letter that loses one of its pair.
        "def f(n):\n\tx = \"\"\"1  # one\n\tret'a'\nif True:\n\tpass # p\n\nwhile x:\n\tmove(North)\nurn x * "
        "2.5\n",
        "def f(n):\n\tx = \"\"\"1  # one\n\tret'a'\nif True:\n\tpas # p\n\nwhile x:\n\tmove(North)\nurn x * "
        "2.5\n",
        // What would end the literal run, typed as code.
        "def f(n):\n\tx = \"\"\"1  # one\n\tret'a'\nif True:</noparse>\n\tpas # p\n",
        // Undone back to the start, then everything deleted, then typed at the very start and end.
        PROGRAM,
        "",
        "x",
        "x\n",
        "\nx\n1",
        "#\nx\n1.",
        PROGRAM,
    };
    ColoredCode colored;
    for (const std::string_view text : texts)
        ASSERT_EQ(colored.Update(ToUtf16(text), PALETTE), SyntaxColor2(ToUtf16(text), PALETTE)) << text;
}

TEST(ColoredCode, RandomEditsKeepTheWholeColouring) {
    constexpr std::u16string_view LETTERS = u"\"'#\n\t a1.(_if)";
    std::mt19937 random(7);
    std::u16string text = ToUtf16(PROGRAM);
    ColoredCode colored;
    for (int edit = 0; edit < 2000; ++edit) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        const auto removed = std::uniform_int_distribution<std::size_t>(0, 3)(random);
        std::u16string inserted(std::uniform_int_distribution<std::size_t>(0, 4)(random), u' ');
        for (char16_t& c : inserted)
            c = LETTERS[std::uniform_int_distribution<std::size_t>(0, LETTERS.size() - 1)(random)];
        text.replace(at, removed, inserted);
        ASSERT_EQ(colored.Update(text, PALETTE), SyntaxColor2(text, PALETTE)) << engine::ToUtf8(text);
    }
}

TEST(ColoredCode, ANewPaletteColoursEverythingAgain) {
    SyntaxPalette other = PALETTE;
    other.roles[0] = u"#00000AFF";
    ColoredCode colored;
    colored.Update(ToUtf16(PROGRAM), PALETTE);
    EXPECT_EQ(colored.Update(ToUtf16(PROGRAM), other), SyntaxColor2(ToUtf16(PROGRAM), other));
}

} // namespace
} // namespace qeld
