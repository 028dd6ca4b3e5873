/*
 * Checks the markup that colours code and marks search matches by laying it out and reading back
 * what a player would see. Shown returns the visible characters, and Roles one letter per
 * character for its colour or the mark behind it. Comparing these instead of raw markup leaves the
 * exact tags free to change, except where removing marks must restore the very same string.
 */
#include "editor/field/text_clicks.h"
#include "editor/markup/code_markup.h"
#include "engine/base/text/unicode.h"
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::ToUtf16;
using engine::ToUtf8;

// The blue byte numbers the colours from 1 to 8, and Roles uses it as an index into its letters.
const SyntaxPalette PALETTE{
    {u"#000001FF", u"#000002FF", u"#000003FF", u"#000004FF", u"#000005FF", u"#000006FF"},
    u"#000007FF",
    u"#000008FF"};

engine::TextLayout LaidOut(std::u16string_view markup) {
    engine::TextLayout layout;
    layout.SetText(markup);
    return layout;
}

std::string Shown(std::u16string_view markup) {
    const engine::TextLayout layout = LaidOut(markup);
    std::u16string shown;
    for (int i = 0; i < layout.CharacterCount(); ++i)
        engine::AppendCodePoint(shown, layout.Character(i).character);
    return ToUtf8(shown);
}

// A letter for what colours each character: comment, string, keyword, function, builtin, number, match and
// current match. With `marks`, for what lies behind it.
std::string Roles(std::u16string_view markup, bool marks = false) {
    const engine::TextLayout layout = LaidOut(markup);
    std::vector<engine::GlyphQuad> quads;
    // Black has a blue byte of 0, so uncoloured glyphs become a blank. Markup passed to Roles may
    // use no colours but black and those of PALETTE, or the index would leave the letters.
    layout.AppendQuads(quads, engine::Color::BLACK);
    std::string roles(layout.CharacterCount(), ' ');
    for (int i = 0; i < layout.CharacterCount(); ++i) {
        for (const engine::GlyphQuad& quad : quads) {
            // Marks are quads with a negative character index, so they are matched by position;
            // glyphs are matched by their index.
            if (marks ? quad.character < 0 && quad.rect.Contains(layout.Character(i).Cell().Center())
                      : quad.character == i)
                roles[i] = " cskfbnmM"[quad.color.ToColor32().b];
        }
    }
    return roles;
}

TEST(CodeMarkup, ColoursEachKindOfToken) {
    // "go" is a function directly before a bracket, but not with a space between. A quote left
    // open on its line colours no string, so 12 and 3.5 count as numbers. Digits that touch
    // letters, as in x1, 2x and ключ1, do not.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"if(x) go(1) go (x1)", "kk    ff n         "}, {"'#a' # it's", "ssss c cccc"},
        {"\"open 12\n3.5\"", "      nn nnn "},          {"Items.Hay a.b.c() a.", "bbbbb bbb   b f     "},
        {"iffy _f() 2x ключ1", "                  "},
    };
    for (const auto& [code, roles] : cases)
        EXPECT_EQ(Roles(SyntaxColor2(ToUtf16(code), PALETTE)), roles) << code;
}

TEST(CodeMarkup, ProgramTextAlwaysShowsAsTyped) {
    for (const std::string_view code :
         {"print(\"</noparse><b>\")", "a </noparse></noparse><u>", "</noparse", "x <color=#FF0000> 😀"}) {
        EXPECT_EQ(Shown(SyntaxColor2(ToUtf16(code), PALETTE)), code);
        // The search word matches inside "noparse", so marks also fall within text that looks like
        // a closing tag.
        EXPECT_EQ(Shown(SyntaxColor2(ToUtf16(code), PALETTE, {u"NOP"}, {1, 4})), code);
    }
}

TEST(CodeMarkup, MarksASearchWordInCodeAndTakesTheMarksOutAgain) {
    // 7 is where the second "hay" starts, which makes it the current match; the first is found
    // despite its capital.
    const std::u16string marked = SyntaxColor2(u"xHay # hay", PALETTE, {u"hay", 7});
    EXPECT_EQ(Roles(marked, true), " mmm   MMM");
    EXPECT_EQ(Roles(marked), "     c ccc");
    EXPECT_EQ(RemoveMarks(marked), SyntaxColor2(u"xHay # hay", PALETTE));
}

TEST(CodeMarkup, StylesSpansAndFencesButNeverAStyledSpanAgain) {
    // A backtick without a partner opens a span up to the end of the text.
    EXPECT_EQ(Roles(ApplyCodeTags(u"if `if` if `1", PALETTE)), "   kk    n");
    EXPECT_EQ(Shown(ApplyCodeTags(u"a\n```\nb\r\n```\nc", PALETTE)), "a\nb\nc");
    // The styled span holds a backtick of its own, which must not pair with the one before "c".
    EXPECT_EQ(Shown(ApplyCodeTags(CodeSpan(u"a`<b>", PALETTE) + u" `c`", PALETTE)), "a`<b> c");
}

TEST(CodeMarkup, MarksProseAndItsCodeSpansButNoTags) {
    const std::u16string page = ApplyCodeTags(u"<b>Color</b> `color(<color=1>)`", PALETTE);
    // The count carries on from earlier text: the three matches here get numbers 2, 3 and 4, so
    // number 3, the current one, is the second, and the count ends at 5.
    int count = 2;
    const std::u16string marked = MarkSearch(page, u"color", 3, count, PALETTE);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Shown(marked), Shown(page));
    EXPECT_EQ(Roles(marked, true), "mmmmm MMMMM  mmmmm    ");
    EXPECT_EQ(RemoveMarks(marked), page);
}

TEST(CodeMarkup, KnowsWhereStringsAndCommentsAre) {
    EXPECT_TRUE(IsInStringOrComment(u"a = \"it's", 9));
    EXPECT_TRUE(IsInStringOrComment(u"a # b", 4));
    EXPECT_FALSE(IsInStringOrComment(u"'#' b", 5));
    // A position past the end is allowed, and the line feed has ended the comment by then.
    EXPECT_FALSE(IsInStringOrComment(u"# a\nb", 99));
}

TEST(TextClicks, AFourthClickFindsTheFencedBlockButNoInlineCode) {
    const std::u16string page = ApplyCodeTags(u"`a` b\n```\nx\ny\n```", PALETTE);
    // The positions are indices into the markup, not into the visible characters.
    EXPECT_EQ(TextClicks::FencedCodeAt(page, static_cast<int>(page.find(u"x\n"))).value().Of(page), u"x\ny");
    EXPECT_FALSE(TextClicks::FencedCodeAt(page, static_cast<int>(page.find(u">a<"))));
}

} // namespace
} // namespace qeld
