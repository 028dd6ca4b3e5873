/*
 * Checks the way from raw string files to localized texts, pages and pictures, and the date and
 * number forms of each language. The Languages fixture writes a small tree of language folders and
 * points Assets at it, after which the tests drive the static Localizer and compare its results
 * and its log. Assets, OptionHolder and Localizer are shared by the whole process, so the fixture
 * puts the asset root back when it ends. The test of the shipped texts has no such fixture and
 * reads the real assets.
 */
#include "core/localization/device_language.h"
#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "core/localization/localizer_texts.h"
#include "core/localization/string_table.h"
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "engine/base/files/assets.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <thread>

namespace qeld {
namespace {

using engine::Assets;
using testing::ElementsAre;

TEST(StringTables, FollowTheGrammar) {
    // Two line breaks before the next key only separate entries, so "3\n\n\n" keeps one of its
    // three; the break at the end of the text belongs to the value. A line that doesn't start with
    // @ continues the value, even if it holds " = ". Carriage returns are dropped.
    const std::pair<const char*, StringTable> cases[] = {
        {"@a = x\n\n@b = y\n", {{"a", u"x"}, {"b", u"y\n"}}},
        {"@a = x\r\n\r\n@b = y\r\n@c = z", {{"a", u"x"}, {"b", u"y"}, {"c", u"z"}}},
        {"@a = 1\n2 = 3\n\n\n@@news = n\n@a b = c", {{"a", u"1\n2 = 3\n"}, {"@news", u"n"}, {"a b", u"c"}}},
        {"@a = old\n@broken\n@a = new", {{"a", u"new"}}},
        {"", {}},
    };
    LogCapture log;
    for (const auto& [text, expected] : cases) {
        StringTable table;
        ReadStringEntries(text, table);
        EXPECT_EQ(table, expected) << text;
    }
    // "@broken" has no " = ", so it gives an error and no entry. The log covers the whole loop, so
    // this also proves that no other case logs an error.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("couldn't localize broken"));
}

TEST(DeviceLanguages, MapLocaleTags) {
    // The script outranks the region: zh-Hant-CN is TW in spite of CN, and zh-Hans-HK is ZH.
    // Capitals don't matter, an underscore separates like a hyphen, and an unsupported or empty
    // tag gives EN.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-Hant-CN", "TW"}, {"zh-TW", "TW"}, {"zh-Hans-HK", "ZH"}, {"zh", "ZH"},
        {"nl-NL", "EN"},      {"pt_BR", "PT"}, {"UK-ua", "UA"},      {"", "EN"}};
    for (const auto& [tag, code] : cases)
        EXPECT_EQ(DeviceLanguage::FromLocaleTag(tag), code) << tag;
}

TEST(ShippedTexts, NameEveryOptionAndDefineNoKeyTwice) {
    StringTable all;
    for (const std::string& file : Assets::ListFiles("Languages/EN/Strings")) {
        StringTable table;
        ReadStringEntries(Assets::ReadText("Languages/EN/Strings/" + file), table);
        // Each file is read into a table of its own, so an insert that fails means an earlier file
        // already holds the key.
        for (const auto& entry : table)
            EXPECT_TRUE(all.insert(entry).second) << entry.first << " is defined again in " << file;
    }
    for (const OptionSO& option : LoadOptionCatalogue()) {
        // An option may leave any of these three empty; a key that is set must exist in the
        // English texts.
        for (const std::string& key : {option.displayName, option.tooltip, option.category})
            EXPECT_TRUE(key.empty() || all.contains(key)) << key;
    }
}

// EN is complete, while DE lacks "bye", "run_mobile" and the page and is disabled by its metadata.
// The .git folder is there to show that it isn't offered as a language.
class Languages : public testing::Test {
protected:
    Languages() {
        assets.Write("Languages/EN/Strings/a.txt",
                     "@hi = Hello\n@bye = Bye\n@run = Click\n@run_mobile = Tap");
        assets.Write("Languages/EN/docs/home.md", "Home");
        assets.Write("Languages/DE/Strings/a.txt", "@hi = Hallo\n@run = Klick");
        assets.Write("Languages/DE/metadata.json", R"({"disabled": true})");
        assets.Write("Languages/.git/config", "");
        Assets::SetRoot(assets.path);
    }
    ~Languages() override { Assets::SetRoot(shipped); }

    // Read while the members are built, before the constructor's body changes the root. The
    // destructor's body runs before the members go, so the root has left the temporary folder by
    // the time that is destroyed.
    const engine::Path shipped = Assets::Root();
    TempFolder assets;
    LogCapture log;
    const OptionStore options;
    const LocalizerTexts texts;
};

TEST_F(Languages, AKeyFallsBackToEnglishAndThenToItself) {
    // Changing the option is enough to switch the language; no LoadLang is needed.
    OptionHolder::SetOptionForTheRun("language", "DE");
    Localizer::SetCodeStyler([](std::u16string_view text) { return u"<" + std::u16string(text) + u">"; });
    EXPECT_EQ(Localizer::Localize("hi"), u"<Hallo>");
    EXPECT_EQ(Localizer::Localize("run"), u"<Klick>");
    EXPECT_EQ(Localizer::Localize("bye"), u"<Bye>");
    // A key without a text comes back as it is, without the styler's brackets.
    EXPECT_EQ(Localizer::Localize("nothing"), u"nothing");
    // Disabling DE only takes it off this list: the lookups above still use it.
    EXPECT_THAT(Localizer::GetAvailableLanguages(), ElementsAre("EN"));
}

TEST_F(Languages, OnAPhoneTheMobileVariantWinsAndNoLanguageIsDisabled) {
    const LocalizerTexts onAPhone(true);
    Localizer::LoadLang("DE");
    // The search for "run_mobile" goes through both languages before plain "run" is tried, so the
    // English "Tap" beats the German "Klick".
    EXPECT_EQ(Localizer::Localize("run"), u"Tap");
    EXPECT_THAT(Localizer::GetAvailableLanguages(), ElementsAre("DE", "EN"));
}

TEST_F(Languages, AMissingPageShowsInEnglishToldOnceAndPagesStayInsideTheAssets) {
    EXPECT_EQ(Localizer::LoadDoc("docs/home.md"), u"Home");
    // A folder is no page and gives an empty text.
    EXPECT_EQ(Localizer::LoadDoc("docs"), u"");
    Localizer::LoadLang("DE");
    EXPECT_EQ(Localizer::LoadDoc("docs/home.md"), u"Home");
    EXPECT_EQ(Localizer::LoadDoc("docs/home.md"), u"Home");
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre("The page docs/home.md is missing in DE, so it shows in English"));
    EXPECT_EQ(Localizer::LoadDoc("docs/none.md"), u"");
    // Seen from the DE folder this path leads to an existing page, so the empty text comes from
    // refusing to climb out.
    EXPECT_EQ(Localizer::LoadDoc("../EN/docs/home.md"), u"");
}

TEST_F(Languages, APictureThatALanguageLacksIsEnglishs) {
    assets.Write("Languages/EN/docs/pictures/farm.png", "");
    assets.Write("Languages/DE/docs/pictures/own.png", "");
    assets.Write("news/EN/drone.png", "");
    // The language is the second part of the path. It is swapped for EN only if the file is
    // missing and its English twin exists; otherwise the path comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Languages/DE/docs/pictures/farm.png", "Languages/EN/docs/pictures/farm.png"},
        {"Languages/DE/docs/pictures/own.png", "Languages/DE/docs/pictures/own.png"},
        {"Languages/DE/docs/pictures/none.png", "Languages/DE/docs/pictures/none.png"},
        {"news/PL/drone.png", "news/EN/drone.png"},
        {"Sprites/farm.png", "Sprites/farm.png"},
        {"Languages", "Languages"},
    };
    for (const auto& [path, found] : cases)
        EXPECT_EQ(Localizer::FindShipped(path), found) << path;
}

TEST_F(Languages, MissingFoldersAreLoggedAndSurvived) {
    Localizer::LoadLang("XX");
    EXPECT_EQ(Localizer::Lang(), "EN");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Missing language directory for XX", "Attempting to load EN instead"));

    // LoadLang has settled on EN but hasn't read its strings yet, so removing the folder now still
    // makes the first lookup fail and fall back to the key.
    engine::FileSystem::Remove(assets.path / "Languages/EN");
    EXPECT_EQ(Localizer::Localize("hi"), u"hi");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Missing language directory for EN"));
}

TEST(GameCulture, EveryLanguageWritesDatesAndDecimalsByItsOwnTable) {
    const auto at = [](int year, int month, int day, int hour, int minute) {
        // std::tm counts months from 0 and years from 1900: December 2026 is month 11 of year 126.
        return std::tm{
            .tm_min = minute, .tm_hour = hour, .tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900};
    };
    const std::tm evening = at(2026, 12, 28, 22, 15);
    const std::tm morning = at(2026, 3, 1, 9, 5);
    // The evening tells a 12-hour clock from a 24-hour one, and the morning shows the padding of
    // day, month and hour: ES pads the date but not the hour, TW the hour but not the date.
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"EN", "12/28/2026 10:15 PM", "3/1/2026 9:05 AM"},
        {"XX", "12/28/2026 10:15 PM", "3/1/2026 9:05 AM"},
        {"DE", "28.12.2026 22:15", "01.03.2026 09:05"},
        {"FR", "28/12/2026 22:15", "01/03/2026 09:05"},
        {"ES", "28/12/2026 22:15", "01/03/2026 9:05"},
        {"RU", "28.12.2026 22:15", "01.03.2026 9:05"},
        {"ZH", "2026/12/28 22:15", "2026/3/1 9:05"},
        {"TW", "2026/12/28 下午 10:15", "2026/3/1 上午 09:05"},
        {"JA", "2026/12/28 22:15", "2026/03/01 9:05"},
        {"KO", "2026-12-28 오후 10:15", "2026-03-01 오전 9:05"},
    };
    for (const auto& [language, late, early] : cases) {
        EXPECT_EQ(FormatDateTime(evening, language), late) << language;
        EXPECT_EQ(FormatDateTime(morning, language), early) << language;
    }
    // A 12-hour clock has no hour 0, so half past midnight is 12:30 AM and noon is 12:00 PM.
    EXPECT_EQ(FormatDateTime(at(2026, 12, 24, 0, 30), "EN"), "12/24/2026 12:30 AM");
    EXPECT_EQ(FormatDateTime(at(2026, 12, 24, 12, 0), "EN"), "12/24/2026 12:00 PM");

    EXPECT_EQ(FormatOneDecimal(2.5, GameCulture::Of("EN")), "2.5");
    EXPECT_EQ(FormatOneDecimal(2.5, GameCulture::Of("DE")), "2,5");
    EXPECT_EQ(FormatOneDecimal(0.04, GameCulture::Of("JA")), "0.0");
    EXPECT_EQ(GameCulture::Of("UA").name, "uk-UA");
}

using LanguagesAcrossThreads = Languages;

TEST_F(LanguagesAcrossThreads, LookupsGoOnWhileTheLanguageChanges) {
    // The jthread's destructor asks for the stop and joins, so the reader is done before the
    // fixture is torn down. A lookup in the middle of a switch must give one of the two texts,
    // never the bare key.
    std::jthread reader([](std::stop_token stop) {
        while (!stop.stop_requested())
            ASSERT_THAT(Localizer::Localize("hi"), testing::AnyOf(u"Hello", u"Hallo"));
    });
    for (int i = 0; i < 50; ++i)
        Localizer::LoadLang(i % 2 ? "DE" : "EN");
}

} // namespace
} // namespace qeld
