/*
 * Feeds short literal inputs to the editor's free-standing rules for indentation, word lookup,
 * completion, taps and box placement, and compares whole results. No game or window is started, so
 * a failure points at the rule itself. Text positions count UTF-16 units, and a span is a start
 * and a length. Text edits answer nullopt when nothing changes, which the cases keep apart from an
 * edit that gives back equal text. Screen rectangles have y running upwards.
 */
#include "editor/completion/completion_placement.h"
#include "editor/completion/completion_ranking.h"
#include "editor/field/text_clicks.h"
#include "editor/find/search_box_placement.h"
#include "editor/window/code_words.h"
#include "editor/window/indentation.h"
#include "engine/base/text/unicode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Rect;

TEST(Indentation, ConversionsKeepTheCaretOnItsCharacter) {
    // A tab becomes four spaces. One tab lies before the caret at 3, which moves it by three to 6;
    // the tab behind it does not count.
    EXPECT_EQ(TabsToSpaces(u"a\tb\t", 3), (EditedText{u"a    b    ", 6, 6}));
    // Six leading spaces give one tab and two spaces left over, so the caret after the a goes from
    // 7 to 4. The four spaces between a and b are not indentation and stay.
    EXPECT_EQ(SpacesToTabs(u"      a    b\n        c", 7), (EditedText{u"\t  a    b\n\t\tc", 4, 4}));
    EXPECT_EQ(SpacesToTabs(u"a    b", 0), std::nullopt);
    // Spaces indent after a tab too, and only a line's first run of spaces does, however far on it lies.
    EXPECT_EQ(SpacesToTabs(u"a  \t     b", 0), (EditedText{u"a  \t\t b", 0, 0}));
    // Lines are judged one by one: the run inside the first stays, the single space of the second
    // is too short, and the five of the third become a tab and a space.
    EXPECT_EQ(SpacesToTabs(u"a     b\n x\n     c", 0), (EditedText{u"a     b\n x\n\t c", 0, 0}));
    EXPECT_EQ(SpacesToTabs(u"a   \n   b  ", 0), std::nullopt);
}

// A settled text has nothing to convert, so only the lines that differ from it are looked at; what they
// bring converts the whole text.
TEST(Indentation, AfterASettledTextOnlyTheChangedLinesAreRead) {
    // The third argument is the settled text. It equals the new one here, so even a text with
    // spaces in it is left alone.
    EXPECT_EQ(SpacesToTabs(u"x\n  y  z", 0, u"x\n  y  z"), std::nullopt);
    // Taking a letter out joins two runs of spaces into one that leads its line.
    EXPECT_EQ(SpacesToTabs(u"x\n    z", 0, u"x\n  y  z"), (EditedText{u"x\n\tz", 0, 0}));
    // The changed line has only two spaces after its tab, fewer than the four that make another
    // one; the case below has exactly four.
    EXPECT_EQ(SpacesToTabs(u"a\t  b\nc", 0, u"a\t  \nc"), std::nullopt);
    EXPECT_EQ(SpacesToTabs(u"a\t    b\nc", 0, u"a\t  b\nc"), (EditedText{u"a\t\tb\nc", 0, 0}));
    EXPECT_EQ(TabsToSpaces(u"a\nb\t", 0, u"a\nb"), (EditedText{u"a\nb    ", 0, 0}));
    EXPECT_EQ(TabsToSpaces(u"a\nbc", 0, u"a\nb"), std::nullopt);
}

TEST(Indentation, ANewLineFollowsTheLineItEnds) {
    // A colon adds one level in the style its line already uses: two spaces grow to six, while a
    // line without indentation gets a tab. Only the line just ended counts, so the tab before b is
    // not carried past c, and a colon alone on its line opens nothing.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {{u"if a:\n", u"\t"},
                                                                         {u"x\n  if a:\n", u"      "},
                                                                         {u"\t\tb\n", u"\t\t"},
                                                                         {u"\tb\nc\n", u""},
                                                                         {u":\n", u""}};
    for (const auto& [text, indentation] : cases)
        EXPECT_EQ(NewLineIndentation(text, static_cast<int>(text.size())), indentation);
}

// Return on a line of nothing but indentation leaves that line empty, so that blank lines in the saved file
// hold no tabs, and the new line is indented as the one before.
TEST(Indentation, ABreakLeavesNoIndentationOnTheLineItEmptied) {
    struct Case {
        std::u16string_view text;
        int caret;
        std::optional<EditedText> broken;
    };
    // The caret stands just behind the line break already typed. In the first case the tab before
    // the break is taken out and one is put in after it, so the caret stays at 15. In the last,
    // the new tab goes in front of the one x already has, and the caret stops between them.
    const Case cases[] = {
        {u"\tmove(North)\n\t\n", 15, EditedText{u"\tmove(North)\n\n\t", 15, 15}},
        {u"if a:\n\t\t\n", 9, EditedText{u"if a:\n\n\t\t", 9, 9}},
        {u"\tb\n", 3, EditedText{u"\tb\n\t", 4, 4}},
        {u"    x\n    \n", 11, EditedText{u"    x\n\n    ", 11, 11}},
        {u"b\n\nc", 3, std::nullopt},
        {u"\t\n\tx", 2, EditedText{u"\n\t\tx", 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakLine(c.text, c.caret), c.broken) << engine::ToUtf8(c.text);
}

TEST(Indentation, BlocksMoveWholeAndStaySelected) {
    // The span covers b, the break and c, so both lines move whole and the third stays. The
    // selection's end at 4 has two indents of four before it and lands on 12.
    EXPECT_EQ(IndentBlock(u"ab\ncd\nef", {1, 3}, u"    "), (EditedText{u"    ab\n    cd\nef", 12, 2}));
    // A selection inside one line is no block, and the answer leaves the caller to treat it
    // otherwise.
    EXPECT_EQ(IndentBlock(u"abc", {0, 2}, u"\t"), std::nullopt);
    // One level is a tab or four spaces, and the two spaces before c are less than that and stay.
    // The end at 14 loses one and four characters and lands on 9.
    EXPECT_EQ(UnindentBlock(u"x\n\ta\n    b\n  c", {2, 12}), (EditedText{u"x\na\nb\n  c", 9, 2}));
    EXPECT_EQ(UnindentBlock(u"x\n\ta", {2, 0}), (EditedText{u"x\na", 2, 2}));
}

TEST(CodeWords, ModulesBelongAfterFromAndAfterALoneImport) {
    // The caret is at the end of each text. After an import that follows from, names are expected
    // and not modules, and my_import only ends in the keyword.
    const std::pair<std::u16string_view, bool> cases[] = {
        {u"import ", true},        {u"from ", true},       {u"from my_mod import ", false},
        {u"x = 1\nimport ", true}, {u"my_import ", false}, {u"", false}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsImportStatement(text, static_cast<int>(text.size())), expected);
}

TEST(CodeWords, ASelectionIsDocumentedByTheOneWordItTouches) {
    constexpr std::u16string_view CODE = u"f(Items.Hay)+x y.";
    EXPECT_EQ(DocsWordRange(CODE, {4, 5}), (TextSpan{2, 9}));
    EXPECT_EQ(DocsWordRange(CODE, {1, 11}), (TextSpan{2, 9}));
    EXPECT_EQ(DocsWordRange(CODE, {15, 2}), (TextSpan{15, 1}));
    // In turn these are a dot alone, a stretch with parts of two words, x with the space after it,
    // and a span starting beyond the 17 characters, which must be refused without reading there.
    for (const TextSpan selection : {TextSpan{7, 1}, {8, 6}, {13, 2}, {40, 2}})
        EXPECT_EQ(DocsWordRange(CODE, selection), std::nullopt);
}

TEST(CompletionRanking, PrefixesComeBeforeInnerAndScatteredMatches) {
    const std::vector<std::u16string> words{u"chair",   u"can_harvest", u"move",
                                            u"Harvest", u"harvest",     u"har"};
    // With equal letters the prefix in the typed case goes first. The word chair stays because h,
    // a and r occur in it in order, and move drops out.
    EXPECT_THAT(RankCompletions(words, u"har"),
                testing::ElementsAre(u"har", u"harvest", u"Harvest", u"can_harvest", u"chair"));
    EXPECT_THAT(RankCompletions(words, u""), testing::ElementsAreArray(words));
    // Exact scores catch a change of weights that would leave the order above as it was.
    EXPECT_EQ(CompletionScore(u"Harvest", u"har"), 52.5f);
    EXPECT_EQ(CompletionScore(std::u16string(32, u'_') + u"a", u"a"), 26);
}

TEST(CompletionPlacement, TakesTheSideWithRoomAndStaysOnTheScreen) {
    const Rect room{{0, 100}, {500, 500}};
    const auto place = [&](float x, float y, float height) {
        return PlaceCompletionList(Rect::FromSize({x, y}, {10, 20}), {200, height}, 30, room);
    };
    // Above the caret's rectangle are 80 units, too few for 90, so the list hangs below from 400
    // to 310.
    EXPECT_EQ(place(50, 400, 90), (Rect{{50, 310}, {250, 400}}));
    // Only 50 units are left below, so the list stands on the caret's top at 170. Its right edge
    // would reach 650 and is pushed back to 500.
    EXPECT_EQ(place(450, 150, 90), (Rect{{300, 170}, {500, 260}}));
    // Neither side holds 900. Below has 220 units against 160 above, so the list goes there and is
    // cut to 220.
    EXPECT_EQ(place(0, 320, 900), (Rect{{0, 100}, {200, 320}}));
}

TEST(TextClicks, TapsFormASeriesOnlyWhenCloseInTimeAndPlace) {
    const auto count = [](int last, double delay, float distance) {
        return TextClicks::Count(last, 0, {0, 0}, delay, {distance, 0}, 0.4, TextClicks::TouchMaxDistance(0),
                                 4);
    };
    // The distance limit is inclusive, as 48 still counts and 48.1 does not, while a delay equal
    // to the time limit already starts a new series.
    EXPECT_EQ(count(1, 0.39, 48), 2);
    EXPECT_EQ(count(1, 0.4, 0), 1);
    EXPECT_EQ(count(1, 0.1, 48.1f), 1);
    // A series that has reached the maximum of 4 stays there and does not start over.
    EXPECT_EQ(count(4, 0.1, 0), 4);
}

TEST(SearchBoxPlacement, FollowsTheButtonsAndKeepsClearOfTheKeyboard) {
    // The same surroundings are changed step by step below, so each expectation also depends on
    // the values set before it.
    SearchBoxSurroundings around{.screenSize = {1000, 2000},
                                 .safeArea = {{0, 0}, {1000, 2000}},
                                 .buttons = {{300, 1900}, {980, 1960}},
                                 .buttonGap = 10};
    EXPECT_EQ(PlaceSearchBox(around).rect.max, engine::Vec2(980, 1890));
    around.portraitStackTop = 200;
    EXPECT_EQ(PlaceSearchBox(around).rect.min, engine::Vec2(160, 200));
    // The keyboard now reaches above the stack's top at 200, so the box rises until its bottom is
    // 20 clear of it.
    around.keyboardHeight = 600;
    EXPECT_EQ(PlaceSearchBox(around).rect.min, engine::Vec2(160, 620));
    EXPECT_FALSE(PlaceSearchBox(around).standsOnKeyboard);
    around.phoneScale = 2;
    EXPECT_TRUE(PlaceSearchBox(around).standsOnKeyboard);
}

} // namespace
} // namespace qeld
