/*
 * Checks the conversions between text and values: Unicode, format patterns, UTC times, JSON and
 * enumerator names, and also which asset paths are accepted. Malformed input gets as much
 * attention as good input, and the answer differs by helper: replacement characters, text left as
 * written, an empty result, a fallback or an exception.
 */
#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"
#include "engine/base/text/enum_name.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/base/utc_time.h"

#include <boost/describe/enum.hpp>
#include <gmock/gmock.h>

namespace qeld::engine {
namespace {

// The values are neither consecutive nor all positive, so a lookup by position would fail.
enum class Answer { Yes = 1, No = -2 };
BOOST_DESCRIBE_ENUM(Answer, Yes, No)

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Unicode, MalformedTextBecomesReplacementCharacters) {
    EXPECT_EQ(ToUtf8(ToUtf16("aé日😀")), "aé日😀");
    // Each bad byte gets a replacement of its own: 0xFF, then both bytes of the unfinished
    // sequence 0xE6 0x97.
    EXPECT_EQ(ToUtf16("a\xFF\xE6\x97z"), u"a\uFFFD\uFFFD\uFFFDz");
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD83D, u'b', 0xDE00}), "a\uFFFDb\uFFFD");
    // The emoji fills units 1 and 2, so a cut at 2 would split its surrogate pair; the cut falls
    // back to 1.
    EXPECT_EQ(CutAtCodePoint(u"a😀", 2), u"a");
    // The word ends in the final form of sigma, which must match the same capital as the ordinary
    // form.
    EXPECT_TRUE(EqualsIgnoringCase("ΟΔΟΣ", "οδος"));
}

TEST(Unicode, FileNamesThatACaseBlindDiskTakesForOneAreTheSame) {
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"Farm", "fARM"}, {"Ärger", "ärger"}, {"Caf\u00E9", "CAFE\u0301"}, {"Straße", "STRASSE"}})
        EXPECT_TRUE(IsSameFileName(a, b)) << a << " " << b;
    EXPECT_FALSE(IsSameFileName("Save1", "Save2"));
    // Both names would decode to the same replacement character, yet they are different files.
    EXPECT_FALSE(IsSameFileName("a\xFF", "a\xFE"));
    EXPECT_TRUE(IsSameFileName("a\xFF", "a\xFF"));
}

TEST(Format, BadPlaceholdersStayAsWritten) {
    // The arguments are "hay", 2.25 and 7. With one decimal 2.25 is an exact tie and goes to the
    // even digit, 2.2.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"{1} of {0}", "2.25 of hay"}, {u"{1:F1} {2:F2} {2}", "2.2 7.00 7"},
        {u"{{{0}}}", "{hay}"},          {u"{3} {x} {} {-1}", "{3} {x} {} {-1}"},
        {u"{ {0} } {", "{ hay } {"},    {u"{1:F999}", "{1:F999}"}};
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(ToUtf8(Format(pattern, "hay", 2.25, 7)), expected);
}

TEST(UtcTime, ReadsWhatItWritesAndHonoursOffsets) {
    const auto time = UtcTime::ParseIso8601("2024-02-29T23:30:00.125-01:00");
    // 23:30 at an offset of -01:00 is 00:30 UTC on the next day, and the leap day makes that 1
    // March.
    EXPECT_EQ(time.value().ToIso8601(), "2024-03-01T00:30:00.1250000Z");
    // Ticks are 100 nanoseconds, counted from the start of year 1, hence the seven decimals in the
    // text.
    EXPECT_EQ(UtcTime::ParseIso8601("1970-01-01T00:00:00Z").value().ticks, 621'355'968'000'000'000);
    for (const char* bad : {"", "2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:00:00+1"})
        EXPECT_FALSE(UtcTime::ParseIso8601(bad)) << bad;
}

TEST(UtcTime, WritesEveryFieldWithItsZerosFromTheFirstYearToTheLast) {
    EXPECT_EQ(UtcTime{}.ToIso8601(), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(UtcTime{3'155'378'975'999'999'999}.ToIso8601(), "9999-12-31T23:59:59.9999999Z");
    for (const char* text : {"2026-03-01T12:30:05.0000001Z", "0987-10-09T08:07:06.5430000Z"})
        EXPECT_EQ(UtcTime::ParseIso8601(text).value().ToIso8601(), text);
}

TEST(Json, KeepsKeyOrderAndEveryNumber) {
    // Holds what a rewrite could easily lose: z ahead of a, 3.0 with its decimal, and NaN both as
    // a number and inside a string.
    const std::string text = R"({"z":[NaN,-Infinity,0.1,1e+300,3.0,-7],"a":"NaN \"Infinity\"\n","m":{}})";
    EXPECT_EQ(Json::Parse(text).ToText(), text);
    EXPECT_EQ(Json(0.1f).ToText(), "0.1");
}

TEST(Json, RefusesDeepNestingAndNamesTheFieldOfAMistake) {
    // Must end in an exception; recursion without a limit could exhaust the stack.
    EXPECT_THROW(Json::Parse(std::string(100'000, '[') + std::string(100'000, ']')), JsonError);
    const JsonView items = JsonView::Parse(R"([{"cost":{"hay":"many"}}])", "Items.json");
    // The default 0 asks for a whole number and serves for a missing field, not for one of the
    // wrong type.
    EXPECT_THAT([&] { items.Items()[0]["cost"].Get("hay", 0); },
                ThrowsMessage<JsonError>(StrEq("Items.json: [0].cost.hay must be a whole number")));
}

TEST(Assets, NoPathLeadsOutOfTheFolder) {
    // Shows that the file is there, so the first path below is refused for its form and not for a
    // missing file.
    EXPECT_TRUE(Assets::Exists("Sprites/Panel.png"));
    for (const char* path : {"Sprites/../Sprites/Panel.png", "/etc/passwd", "..\\x"})
        EXPECT_THROW(Assets::ReadBytes(path), IoError) << path;
}

TEST(EnumName, SpellsTheEnumeratorOrFallsBack) {
    EXPECT_EQ(EnumName(Answer::Yes, "?"), "Yes");
    EXPECT_EQ(EnumName(Answer::No, "?"), "No");
    EXPECT_EQ(EnumName(static_cast<Answer>(7), "?"), "?");
}

} // namespace
} // namespace qeld::engine
