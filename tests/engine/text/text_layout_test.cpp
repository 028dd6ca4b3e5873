/*
 * Lays out short tagged strings and checks the characters, line breaks, quads and hit-test answers
 * that come back. LaidOut builds a layout, Shown turns it into a string that can be compared, and
 * QuadsOf gives what would be drawn. Expected places are worked out from CodeAdvance and from a
 * line height of 13 at size 10. The last two tests edit a living layout, one to count the shaping
 * work and one to compare it with a layout built afresh.
 */
#include "engine/base/text/unicode.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/typeface.h"

#include <gtest/gtest.h>

#include <random>

namespace qeld::engine {
namespace {

// Private use, so the icon font draws it.
constexpr char16_t PLAY_ICON = u'\uE037';

constexpr TextFormat CODE{.font = Font::Code, .size = 10};

TextLayout LaidOut(std::u16string_view text, const TextFormat& format = CODE, float width = 1000) {
    TextLayout layout;
    layout.SetFormat(format);
    // The top edge is 0 and y grows upwards, so the first line of 13 units spans 0 to -13 and the
    // second -13 to -26. The hit tests probe -5 and -20 for that reason.
    layout.SetBox({{0, -1000}, {width, 0}}, TextAlignment::TopLeft, true);
    layout.SetText(text);
    return layout;
}

// Serves as the unit for columns: letters of the code face share one width, so a box of five
// advances holds five of them.
float CodeAdvance() {
    return LaidOut(u"x").PreferredWidth();
}

// The characters as laid out, with a bar between lines.
std::string Shown(const TextLayout& layout) {
    std::u16string shown;
    for (int i = 0; i < layout.CharacterCount(); ++i) {
        // A newline belongs to the line it ends, so the bar follows it: "<b\n>" shows as "<b\n|>".
        if (i > 0 && layout.Character(i).lineNumber != layout.Character(i - 1).lineNumber)
            shown += u'|';
        AppendCodePoint(shown, layout.Character(i).character);
    }
    return ToUtf8(shown);
}

std::vector<GlyphQuad> QuadsOf(const TextLayout& layout, std::optional<Rect> visible = {}) {
    std::vector<GlyphQuad> quads;
    layout.AppendQuads(quads, Color::WHITE, visible);
    return quads;
}

TEST(TextLayout, TagsMakeNoCharactersAndAnythingElseShowsAsItStands) {
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"a<b>c</b>d", "acd"},
        {u"<color=#FF0000><mark=#11223344 from_search>x</mark></color>", "x"},
        {u"<noparse><b>x</b></noparse><b>y", "<b>x</b>y"},
        {u"press <Enter Key>", "press <Enter Key>"},
        {u"a < b > c<", "a < b > c<"},
        {u"<color=red><size=big><font=\"none\"><>", "<color=red><size=big><font=\"none\"><>"},
        {u"</b></color>x", "x"},
        {u"<b\n>", "<b\n|>"},
        {u"<size=0px>a</size><size=-8px>b", "ab"},
        {u"a\xD800z", "a\uFFFDz"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Shown(LaidOut(text)), shown);
        // The quads are thrown away: at size zero it only matters that drawing gets through.
        QuadsOf(LaidOut(text, {.size = 0}));
    }
    EXPECT_EQ(Shown(LaidOut(u"<b>", {.richText = false})), "<b>");
}

TEST(TextLayout, CharactersKnowTheirPlaceInTheSource) {
    // In source units, a is 0, the opening tag 1 to 3, the emoji's surrogate pair 4 and 5, the
    // closing tag 6 to 9, the newline 10 and d 11. A source place inside a tag or a pair gives the
    // next character, and the end of the text gives the character count, 4.
    const TextLayout layout = LaidOut(u"a<b>😀</b>\nd");
    EXPECT_EQ(layout.Character(1).index, 4);
    EXPECT_EQ(layout.Character(1).stringLength, 2);
    EXPECT_EQ(layout.Character(3).index, 11);
    EXPECT_EQ(layout.CharacterFromSource(2), 1);
    EXPECT_EQ(layout.CharacterFromSource(5), 2);
    EXPECT_EQ(layout.CharacterFromSource(12), 4);
}

TEST(TextLayout, BreaksLinesWhereTheScriptAllows) {
    const float five = 5 * CodeAdvance();
    // The first line holds six characters in a width of five, because a space at the end of a line
    // may hang over the edge.
    EXPECT_EQ(Shown(LaidOut(u"ab cd ef", CODE, five)), "ab cd |ef");
    EXPECT_EQ(Shown(LaidOut(u"abcdefg h", CODE, five)), "abcde|fg h");
    EXPECT_EQ(Shown(LaidOut(u"да нет", CODE, five)), "да |нет");
    // す with only its full stop would count as a lone last letter, so 耕 comes down with it.
    EXPECT_EQ(Shown(LaidOut(u"畑を耕す。", CODE, 41)), "畑を|耕す。");
    EXPECT_EQ(Shown(LaidOut(u"밝혀요 차례로", CODE, 55)), "밝혀요 |차례로");
    EXPECT_EQ(Shown(LaidOut(u"ab", CODE, 0)), "a|b");

    const TextLayout layout = LaidOut(u"ab cd ef", CODE, five);
    // The preferred width is that of the text unbroken, so it needs one line of 13, while the box
    // of five advances makes it two.
    EXPECT_FLOAT_EQ(layout.PreferredHeight(layout.PreferredWidth()), 13);
    EXPECT_FLOAT_EQ(layout.RenderedSize().y, 26);
}

// The line before a lonely last letter gives up its last piece, where the rest still fits on one line.
TEST(TextLayout, ALastLineIsNeverASingleLetterThatTheLineBeforeCanKeepCompany) {
    // In "ab cd e" the last line would be e alone, so "cd " moves down and "cd e" takes four of
    // the five columns. "abc de" stays as it is, since two letters are company enough.
    const float five = 5 * CodeAdvance();
    const float cjk = LaidOut(u"中").PreferredWidth();
    const std::tuple<std::u16string_view, float, std::string_view> cases[] = {
        {u"ab cd e", five, "ab |cd e"},
        {u"中文测试好的", 5 * cjk + 1, "中文测试|好的"},
        // A mark is no letter: the line of one letter and its full stop gets company too.
        {u"中文测试好的。", 5 * cjk + 1, "中文测试|好的。"},
        // The line before cannot give up a piece without a break in it, nor leave itself a single letter.
        {u"abcde f", five, "abcde |f"},
        {u"a bcd e", five, "a bcd |e"},
        {u"abc de", five, "abc |de"},
    };
    for (const auto& [text, width, shown] : cases)
        EXPECT_EQ(Shown(LaidOut(text, CODE, width)), shown) << ToUtf8(std::u16string(text));
}

// Korean in the code face is drawn by the fallback face, and so are the spaces between its words.
TEST(TextLayout, ASpaceBetweenWordsOfAFallbackFaceTakesThatFacesWidth) {
    constexpr TextFormat INTERFACE{.font = Font::Interface, .size = 10};
    const auto spaceWidth = [](const TextLayout& layout, int at) {
        // xAdvance is the position of the right edge, not a width, so the origin has to be taken
        // off.
        return layout.Character(at).xAdvance - layout.Character(at).origin;
    };
    EXPECT_FLOAT_EQ(spaceWidth(LaidOut(u"프로그램이 실행"), 5),
                    spaceWidth(LaidOut(u"프로그램이 실행", INTERFACE), 5));
    EXPECT_FLOAT_EQ(spaceWidth(LaidOut(u"a b"), 1), CodeAdvance());
    EXPECT_FLOAT_EQ(spaceWidth(LaidOut(u"이 b"), 1), CodeAdvance());
}

TEST(TextLayout, TagsAndTabsPlaceCharacters) {
    EXPECT_FLOAT_EQ(LaidOut(u"a\tb").Character(2).origin, 4 * CodeAdvance());
    EXPECT_FLOAT_EQ(LaidOut(u"-<indent=2em>a").Character(1).origin, 20);
    EXPECT_FLOAT_EQ(LaidOut(u"<align=right>a").Character(0).xAdvance, 1000);
    EXPECT_FLOAT_EQ(LaidOut(u"<size=200%>a").RenderedSize().y, 26);
    // Three lines, one of them at half height: 2.5 times 13 is 32.5.
    EXPECT_FLOAT_EQ(LaidOut(u"a<line-height=50%>\n</line-height>\nb").RenderedSize().y, 2.5f * 13);
}

TEST(TextLayout, KernsAndColourMovesNothing) {
    const auto width = [](std::u16string_view text) { return LaidOut(text, {}).PreferredWidth(); };
    EXPECT_LT(width(u"AV"), width(u"A") + width(u"V"));
    // Exact equality holds only if A and V are still shaped together across the tag; a run split
    // there would lose the kerning.
    EXPECT_EQ(width(u"A<color=#FF0000>V</color>"), width(u"AV"));
}

TEST(TextLayout, HitTestsFindBoundariesAndLinks) {
    const TextLayout layout = LaidOut(u"ab\n<link=\"docs/home.md\">cd</link>e");
    const float advance = CodeAdvance();
    // b spans 1 to 2 advances, so 1.6 lies past its middle and the cursor goes to its right.
    EXPECT_TRUE(layout.NearestCursor({1.6f * advance, -5}).rightSide);
    // A point above the text and far to the right falls to the end of the first line. That is the
    // left side of the newline, character 2, since its right side would already be on the next
    // line.
    EXPECT_EQ(layout.NearestCursor({500, 50}).character, 2);
    EXPECT_FALSE(layout.NearestCursor({500, 50}).rightSide);
    EXPECT_EQ(layout.CharacterAt({500, -5}, false), std::nullopt);
    EXPECT_EQ(layout.LinkAt({advance, -20}).value().id, u"docs/home.md");
    EXPECT_EQ(layout.LinkAt({advance, -20}).value().idIndex, 10);
    EXPECT_FALSE(layout.LinkAt({2.5f * advance, -20}));
}

TEST(TextLayout, EveryScriptAndIconGetsAGlyphOfItsOwn) {
    const std::u16string text = std::u16string(u"aж畑한→\U0010FFFF") + PLAY_ICON;
    const std::vector<GlyphQuad> quads = QuadsOf(LaidOut(text, {}));
    ASSERT_EQ(quads.size(), 7u);
    for (const GlyphQuad& quad : quads) {
        EXPECT_FALSE(quad.rect.IsEmpty());
        // Characters drawn with the same missing-glyph box would share one uv and be counted more
        // than once.
        EXPECT_EQ(std::ranges::count(quads, quad.uv, &GlyphQuad::uv), 1);
    }
}

TEST(TextLayout, AnUnderlineRunsBelowDescendersAndUnderscores) {
    for (const Font font : {Font::Code, Font::Interface}) {
        const TextFormat format{.font = font, .size = 20};
        const std::vector<GlyphQuad> quads = QuadsOf(LaidOut(u"<u>pet_the_piggy()</u>\nH", format));
        // The stroke belongs to no character, so its quad carries -1.
        const auto stroke = std::ranges::find(quads, -1, &GlyphQuad::character);
        ASSERT_NE(stroke, quads.end());
        // Glyph quads are wider than their ink by the spread on each side. This turns it from
        // bitmap pixels into layout units, so that ink is compared with the stroke and not
        // padding.
        const float spread =
            static_cast<float>(GlyphBitmap::SPREAD) / GlyphBitmap::PIXELS_PER_EM * format.size;
        float lowestInk = 0;
        float nextLineTop = 0;
        for (const GlyphQuad& quad : quads) {
            // The underlined text is characters 0 to 14, the newline is 15 and H is 16.
            if (quad.character >= 0 && quad.character < 15)
                lowestInk = std::min(lowestInk, quad.rect.min.y + spread);
            if (quad.character > 15)
                nextLineTop = quad.rect.max.y - spread;
        }
        EXPECT_LE(stroke->rect.max.y, lowestInk);
        EXPECT_GT(stroke->rect.min.y, nextLineTop);
    }
}

TEST(TextLayout, AnEditShapesOneParagraphAndOnlyVisibleLinesAreDrawn) {
    std::u16string text;
    for (int line = 0; line < 2000; ++line)
        text += u"<color=#FF0000>ab</color>\n";
    TextLayout layout = LaidOut(text);
    EXPECT_EQ(QuadsOf(layout, Rect{{0, -135}, {100, -110}}).size(), 6u);

    layout.SetText(text.insert(text.size() / 2, u"x"));
    EXPECT_EQ(layout.LineCount(), 2000);
    // The count runs on over the layout's life: 2000 for the first text and one for the paragraph
    // that took the x.
    EXPECT_EQ(layout.ShapedParagraphCount(), 2001);
}

TEST(TextLayout, EditedTextIsLaidOutLikeFreshText) {
    constexpr std::u16string_view PIECES[] = {u"\n", u"ab ",       u"<b>",        u"</b>",        u"<",
                                              u"\n", u"<noparse>", u"</noparse>", u"<size=20px>", u"</size>"};
    // The fixed seed makes a failure come again at the same step.
    std::mt19937 random(1);
    std::u16string text;
    TextLayout edited = LaidOut(text, CODE, 50);
    for (int step = 0; step < 500; ++step) {
        // Up to eight units are replaced at any place, the end included, so edits also cut tags in
        // half and join paragraphs.
        text.replace(random() % (text.size() + 1), random() % 9, PIECES[random() % std::size(PIECES)]);
        edited.SetText(text);
        const TextLayout fresh = LaidOut(text, CODE, 50);
        ASSERT_EQ(Shown(edited), Shown(fresh));
        ASSERT_EQ(edited.RenderedSize(), fresh.RenderedSize());
        ASSERT_EQ(edited.PreferredWidth(), fresh.PreferredWidth());
        // The last baseline adds up the heights above it, so a paragraph left at a stale place
        // shows here.
        const int last = edited.LineCount() - 1;
        ASSERT_EQ(edited.Line(last).baseline, fresh.Line(last).baseline);
        // Measured at another width between edits, it is laid out again at its own at the next question.
        if (step % 7 == 0)
            edited.PreferredHeight(20);
    }
}

} // namespace
} // namespace qeld::engine
