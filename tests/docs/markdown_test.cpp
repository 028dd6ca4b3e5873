/*
 * Checks the markdown parser and the small readers beside it as plain functions, without a game or
 * a screen. The parser tests give ExpectParses pairs of source and expected text; it parses each
 * source, skips blank sections and joins what Describe and Shortened make of the rest into one
 * line to compare. The remaining tests call the readers of metadata, picture sizes, video paths
 * and example blocks directly.
 */
#include "docs/markdown/blocks.h"
#include "docs/markdown/sections.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using engine::ToUtf16;
using engine::ToUtf8;

struct Case {
    std::string_view source;
    std::string_view expected;
};

// Only loops counts as done research and only the target hidden is a hidden link. A localised key
// comes back as its own name between bold markers, so a key that shows up in bold proves that
// localised text is itself read as markdown.
MarkdownContext PhoneWithLoops() {
    return {.linkColor = u"#111111FF",
            .localize = [](std::string_view key) { return u"**" + ToUtf16(key) + u"**"; },
            .isLinkHidden = [](std::string_view target) { return target == "hidden"; },
            .isUnlocked = [](std::string_view key) { return key == "loops"; }};
}

// With the long tags of code and links cut down to "<code>" and "<a target>".
std::string Shortened(std::u16string_view markup) {
    // The long form of a link ends right after the equals sign, so the quoted target stays in the
    // result. It also contains the link colour of PhoneWithLoops, so a context with another colour
    // would leave links at full length.
    constexpr Case SHORT_FORMS[] = {{"<font=\"FiraCode-Regular SDF\"><color=#111111FF><u><link=", "<a "},
                                    {"</link></u></color></font>", "</a>"},
                                    {"<font=\"FiraCode-Regular SDF\"><noparse>", "<code>"},
                                    {"</noparse></font>", "</code>"},
                                    {"<line-height=50%>\n</line-height>", "<gap>"}};
    std::string text = ToUtf8(markup);
    for (const auto& [longForm, shortForm] : SHORT_FORMS)
        text = engine::ReplaceAll(text, longForm, shortForm);
    return text;
}

// Sections other than plain text are wrapped in a name with their fields, so a section of the
// wrong type fails the comparison even if its text is right.
std::string Describe(const TextSection& section) {
    const std::string text = Shortened(section.text);
    switch (section.type) {
    case SectionType::Image: return fmt::format("image({},{},{})", text, section.path, section.link);
    case SectionType::HorizontalRule:
        return fmt::format("rule({},{})", section.blankLinesBefore, section.blankLinesAfter);
    case SectionType::Custom: return "block(" + text + ")";
    case SectionType::LeftRight: return "row(" + text + "," + ToUtf8(section.rightText) + ")";
    case SectionType::Columns:
        return std::accumulate(
            section.columnItems.begin(), section.columnItems.end(), std::string("columns"),
            [](const std::string& all, const auto& item) { return all + " " + ToUtf8(item); });
    default: return text;
    }
}

// The sections that show something, with "|" between them.
void ExpectParses(std::initializer_list<Case> cases, const MarkdownContext& context = PhoneWithLoops()) {
    for (const auto& [source, expected] : cases) {
        std::string shown;
        for (const TextSection& section : ParseMarkdown(ToUtf16(source), context)) {
            if (section.IsBlank())
                continue;
            shown += shown.empty() ? "" : "|";
            // A spoiler section starts with a question mark, its hint and a colon: text b under
            // the hint Hint reads ?Hint:b.
            shown += (section.isSpoiler ? "?" + ToUtf8(section.spoilerText) + ":" : "") + Describe(section);
        }
        EXPECT_EQ(shown, expected) << source;
    }
}

TEST(Markdown, ShowsOnlyTheBlocksOfThisPlatformAndOfDoneResearch) {
    // A hidden block that fills its lines takes a line break with it, so a and d end up on
    // neighbouring lines. One that shares its line with other text leaves the break and the space
    // before it.
    ExpectParses({{"a\r\n<desktop>b\nc</desktop>\r\nd", "a\nd"},
                  {"a <desktop>b</desktop>\nd", "a \nd"},
                  {"<mobile>a</mobile>\n<dlc>b\nc</dlc>", "a\nb\nc"},
                  {"a<unlock=loops>b</unlock><unlock=lists>c</unlock>d", "abd"},
                  {"a</unlock>b", "ab"}});
    ExpectParses({{"<mobile>a</mobile>\n<desktop>b</desktop>\nc", "b\nc"}}, {.isMobile = false});
}

TEST(Markdown, WritesBoldCodeAndHeadings) {
    // Markers count only in their place: bold needs text right after its opening asterisks and its
    // end on the same line, a heading needs its hash at the very start of the line and a space
    // after it, and asterisks inside code stay as they are.
    ExpectParses({{"**two words** and **b**", "<b>two words</b> and <b>b</b>"},
                  {"** a** and \\**b", "** a** and \\**b"},
                  {"**a\nb**", "**a\nb**"},
                  {"`2**3**4`", "<code>2**3**4</code>"},
                  {"a\n```\nb\n```\nc", "a<code>\nb</code>\nc"},
                  {"{{@key}} a", "<b>key</b> a"},
                  {"# A\nb\n### C", "<size=190%>A</size><gap>\nb\n<size=114%>C</size><gap>"},
                  {"# A\n```\nb\n```", "<size=190%>A</size><gap><code>\nb</code>"},
                  {"###### A", "<size=0%>A</size><gap>"},
                  {"#A\n # B", "#A\n # B"}});
}

TEST(Markdown, TellsLinksFromPicturesAndFromPlainBrackets) {
    // Brackets without a target in parentheses stay text. A hidden link loses its words too, which
    // leaves the spaces from both sides of it. A picture cuts the text around it into separate
    // sections, and a picture inside a link carries that link's target.
    ExpectParses({{"[Home](docs/home.md), [b](c)", "<a \"docs/home.md\">Home</a>, <a \"c\">b</a>"},
                  {"a[0] and [b](c)", "a[0] and <a \"c\">b</a>"},
                  {"a [b](hidden) c", "a  c"},
                  {"a ![Farm|3x2](farm.png) b", "a |image(Farm|3x2,farm.png,)| b"},
                  {"[![](p)](tech_tree)", "image(,p,tech_tree)"}});
}

TEST(Markdown, CutsRulesRowsColumnsBlocksAndSpoilers) {
    // The numbers of a rule are the blank lines before and after it. Two blank lines between two
    // rules are counted once, as those after the first: rule(0,2), then rule(0,0). Neighbouring
    // right-hand texts join into one row, so c and d share the row that has b on its left, and a
    // right-hand text without an end stops at its line's end.
    ExpectParses({{"a\n\n---\nb", "a|rule(1,0)|b"},
                  {" * * *\n\n\n___", "rule(0,2)|rule(0,0)"},
                  {"--\n    ---\n-*-", "--\n    ---\n-*-"},
                  {"```\n---\n```\n---", "<code>\n---</code>|rule(0,0)"},
                  {"a\nb<right>c</right> \n<right>d\ne", "a|row(b,c\nd)|e"},
                  {"<right>a", "row(,a)"},
                  {"a<columns>\n b \n\nc\n</columns>d<columns> </columns>", "a|columns b c|d"},
                  {"a\n{{output}}\nb", "a\n|block(output)|\nb"},
                  {"a\n\n{{codeexample\nb}}\n\nc", "a|block(codeexample\nb)|c"},
                  {"a<spoiler=Hint>b{{output}}</spoiler>c", "a|?Hint:b|?Hint:block(output)|c"},
                  {"a</spoiler>b", "a|?:b"}});
}

TEST(Markdown, LeavesWhatIsMalformedAsText) {
    for (const std::string_view text : {"", "<mobile>a", "[a](b\n)", "![a](b", "{{a", "<columns>a",
                                        "<meta a=\"b>", "<metal>", "<spoiler=a\n>", "a ****"})
        ExpectParses({{text, text}});
}

TEST(Markdown, TakesMetadataOutOfTheText) {
    Metadata metadata;
    EXPECT_EQ(ProcessMetadata(u"<meta a=1 title = \"x > y\">\n\nText<meta a=2/>", &metadata), u"Text");
    EXPECT_EQ(metadata, (Metadata{{"a", u"2"}, {"title", u"x > y"}}));
}

TEST(Markdown, ReadsTheSizeOfAPicture) {
    // Only what follows the bar is read as a size, so the 3x3 in a caption has no effect. Either
    // side may be left out, and a bar with nothing after it asks for the full width.
    EXPECT_EQ(ReadPictureSize(u"A 3x3 box"), PictureSize{});
    EXPECT_EQ(ReadPictureSize(u"Box|300x200"), (PictureSize{.width = 300, .height = 200}));
    EXPECT_EQ(ReadPictureSize(u"|x200"), PictureSize{.height = 200});
    EXPECT_EQ(ReadPictureSize(u"Box|"), PictureSize{.fillsWidth = true});
    EXPECT_EQ(VideoOfPath("Video:a.ogv|b"), "a.ogv|b");
    EXPECT_EQ(VideoOfPath("video"), std::nullopt);
}

TEST(ExampleBlocks, HoldSettingsSetupAndCode) {
    // An image size with a zero side gives the default size, while the seed beside it is still
    // read. The setup keeps its final line break, but the code loses the blank lines at its end.
    const auto example = ReadExampleBlock(uR"(codeexample {"seed": 7, "image_size": {"x": 0, "y": 9} }
#SETUP
till()
#CODE
harvest()

)");
    ASSERT_TRUE(example);
    EXPECT_EQ(example->setupCode, u"till()\n");
    EXPECT_EQ(example->code, u"harvest()");
    EXPECT_EQ(example->settings.seed, 7);
    EXPECT_EQ(example->settings.image_size, CodeExampleSettings().image_size);
}

TEST(ExampleBlocks, SurviveMistakes) {
    LogCapture log;
    EXPECT_FALSE(ReadExampleBlock(u"codeexample {}"));
    // The settings must come before the code marker; braces after it do not make a block.
    EXPECT_FALSE(ReadExampleBlock(u"codeexample #CODE\n{}"));
    EXPECT_EQ(ReadExampleBlock(u"codeexample {}#SETUP#CODE")->code, u"");
    EXPECT_EQ(ReadExampleBlock(u"codeexample {}#CODE\na\n#SETUP")->setupCode, u"");
    // Taking the errors here shows that the cases above log nothing, and leaves only those of the
    // next call for the last check. There the stray comma spoils the settings, so the seed is 0
    // instead of 1, yet a block still comes back.
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());

    EXPECT_EQ(ReadExampleBlock(u"codeexample {\"seed\": 1,}\n#CODE\na", "folder")->settings.seed, 0);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("docs directory 'folder'")));
}

} // namespace
} // namespace qeld
