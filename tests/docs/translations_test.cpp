// Every translation that ships carries all of English, with its code, placeholders and markup unchanged.

#include "core/localization/string_table.h"
#include "docs/translation_check.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/file_system.h"
#include "support/temp_folder.h"
#include "ui/theme/color_theme.h"

#include <gmock/gmock.h>

#include <set>

namespace qeld {
namespace {

using engine::Assets;
using testing::ElementsAre;
using testing::IsEmpty;
using translation::Compare;

// Each pair must give an empty list of problems. The pairs change what the check leaves free: the
// order of {0} and {1}, a spoiler's caption, a page's title, the label of a link or picture, and
// comments in code. In the fenced block one comment line becomes two, so the number of whole-line
// comments may differ too, while the # inside the printed string belongs to the code and has to
// stay.
TEST(TranslationCheck, AcceptsNewWordsAroundWhatTheGameReads) {
    const std::pair<const char*, const char*> cases[] = {
        {"Press `run` to start {0}.", "Drücke `run`, um {0} zu starten."},
        {"<spoiler=Hint>\nUse a loop.\n</spoiler>", "<spoiler=Tipp>\nNimm eine Schleife.\n</spoiler>"},
        {"<meta title=\"Hello there\" windowWidth=600>\n# Hi",
         "<meta title=\"Hallo du\" windowWidth=600>\n# Hallo"},
        {"![A maze|520x325](../pictures/maze.png)", "![Ein Labyrinth|520x325](../pictures/maze.png)"},
        {"See [loops](docs/loops.md).", "Siehe [Schleifen](docs/loops.md)."},
        {"```\n# go north\nmove(North) # now\nprint(\"# not a comment\")\n```",
         "```\n# nach Norden\n# in zwei Zeilen\nmove(North) # jetzt\nprint(\"# not a comment\")\n```"},
        {"{{codeexample {\"x\": 1}\n#CODE\n# ripe?\nharvest()\n}}",
         "{{codeexample {\"x\": 1}\n#CODE\n# reif?\nharvest()\n}}"},
        {"{0} of {1}", "{1} / {0}"},
        {"OK", "OK"},
    };
    // The pairs share the label "page", so the translated text is streamed to tell which pair
    // failed.
    for (const auto& [english, translated] : cases)
        EXPECT_THAT(Compare("page", english, translated), IsEmpty()) << translated;
}

TEST(TranslationCheck, FindsWhatWasLostOrLeftInEnglish) {
    // The third text holds the expected problems in order, joined by "|". A changed item counts as
    // two problems: {0:F1} turned into {0} is reported once as lacking and once as extra, because
    // the format is part of the placeholder. The same holds for a picture's size, which is part of
    // its target. In the last case only "ripe now" is reported, since #harvest() is code that was
    // commented out and has no words to translate.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Press `run` now.", "Drücke `starten` jetzt.",
         "page: lacks the code spans \"run\"|page: has the code spans \"starten\" that English lacks"},
        {"Takes {0:F1} s.", "Dauert {0} s.",
         "page: lacks the placeholders \"{0:F1}\"|page: has the placeholders \"{0}\" that English lacks"},
        {"<right>Next</right>", "Weiter</right>", "page: lacks the markup tags \"right\""},
        {"<meta windowWidth=600>", "<meta windowWidth=400>",
         "page: lacks the markup tags \"meta windowWidth=600\"|page: has the markup tags \"meta "
         "windowWidth=400\" that "
         "English lacks"},
        {"![A maze|520x325](maze.png)", "![Labyrinth](maze.png)",
         "page: lacks the picture and link targets \"picture maze.png|520x325\"|page: has the picture and "
         "link "
         "targets \"picture maze.png\" that English lacks"},
        {"```\nprint(\"hi\")\n```", "```\nprint(\"hallo\")\n```",
         "page: code block 1 differs from English's beyond its comments:\nprint(\"hallo\")\n"},
        {"```\nharvest()\n```", "harvest()", "page: has 0 code blocks where English has 1"},
        {"# Loops\n\nA loop repeats its lines.", "# Schleifen\n\nA loop repeats its lines.",
         "page: still in English: \"A loop repeats its lines.\""},
        {"Try it:\n```\nharvest()  # ripe now\n#harvest()\n```",
         "Probier es:\n```\nharvest()  # ripe now\n#harvest()\n```",
         "page: a code comment still in English: \"ripe now\""},
    };
    for (const auto& [english, translated, expected] : cases) {
        const std::vector<std::string> problems = Compare("page", english, translated);
        // One joined string checks the number, order and wording of the problems together. The
        // separator also occurs inside "maze.png|520x325", which does no harm because the text is
        // compared whole and never split again.
        EXPECT_EQ(fmt::format("{}", fmt::join(problems, "|")), expected) << translated;
    }
}

TEST(TranslationCheck, TheGlossaryNamesWordsThatStayAsInEnglish) {
    const translation::SameWords same =
        translation::ReadSameWords("# German\n\nSame as English: `Start`, Tablet, **Code**.\n");
    // The backticks, asterisks and final full stop are gone and the words are in lower case. They
    // come in alphabetical order because SameWords is a sorted set.
    EXPECT_THAT(same, ElementsAre("code", "start", "tablet"));
    EXPECT_FALSE(translation::HasProse("Start", same));
    // One word outside the list is enough: "now" makes this prose although "Start" matches the
    // listed "start" whatever its case.
    EXPECT_TRUE(translation::HasProse("Start now", same));
    EXPECT_FALSE(translation::HasProse("`harvest()` {0} <b> QWERTY"));
    // Labels that are only function calls have nothing to translate, even without backticks around
    // them.
    EXPECT_FALSE(translation::HasProse("[get_pos_x()](functions/get_pos_x)\n[harvest()](functions/harvest)"));
}

// A name that the glossary writes in the language must not be left in English, even in a text of it alone.
TEST(TranslationCheck, FindsANameLeftInEnglishThatTheGlossaryTranslates) {
    // Only one row qualifies. The header row is not taken for a name, "cloud" has no capital, and
    // "Python" is the same in both columns. "Game Cloud (the service)" loses its note.
    const translation::Names names = translation::ReadNames(
        "| English | Spanish |\n|---|---|\n| cloud | nube |\n| Game Cloud (the service) | Nube de juegos |\n"
        "| Python | Python |\n");
    // An ASSERT, because the next lines would read past the end of an empty vector.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].english, "Game Cloud");
    EXPECT_EQ(names[0].translated, "Nube de juegos");
    EXPECT_THAT(
        Compare("page", "Saved to Game Cloud.", "Guardado en Game Cloud.", {}, names),
        ElementsAre("page: keeps the name \"Game Cloud\" where the glossary writes \"Nube de juegos\""));
    EXPECT_THAT(Compare("page", "Saved to Game Cloud.", "Guardado en Nube de juegos.", {}, names), IsEmpty());
    // Inside a code span the name is code and has to stay as English writes it.
    EXPECT_THAT(Compare("page", "Use `Game Cloud`.", "Usa `Game Cloud`.", {}, names), IsEmpty());
}

// Builds a small asset tree in which DE differs from EN in known ways, and makes it the root of
// Assets while a test runs. The root is shared by the whole process, so the destructor puts the
// former one back for the tests that read the real assets.
class LanguageFolder : public testing::Test {
protected:
    LanguageFolder() {
        assets.Write("Languages/EN/Strings/a.txt",
                     "@play = Play\n@run = Run it now\n@EN = English\n@gone = Gone\n@store = Game Cloud");
        assets.Write("Languages/EN/Strings/b.txt", "@quit = Quit");
        assets.Write("Languages/EN/docs/home.md", "# Home\nWelcome to the farm.");
        // DE has no such picture, and the test below expects no line about it: pictures are not
        // among the things a language must carry.
        assets.Write("Languages/EN/docs/pictures/farm.png", "");
        assets.Write("Languages/EN/docs/more/loops.md", "# Loops");
        assets.Write("news/EN/2026-01-01.md", "# News\nA new crop.");
        assets.Write(
            "Languages/DE/Strings/a.txt",
            "@play = Play\n@run = Run it now\n@EN = English\n@broken\n@new = Neu\n@store = Game Cloud");
        assets.Write("Languages/DE/docs/home.md", "# Start\nWillkommen auf dem Hof.");
        Assets::SetRoot(assets.path);
    }
    ~LanguageFolder() override { Assets::SetRoot(shipped); }

    // Initialized before the constructor's body calls SetRoot, so it still holds the former root.
    const engine::Path shipped = Assets::Root();
    TempFolder assets;
};

TEST_F(LanguageFolder, ListsPreciselyWhatALanguageLacks) {
    // ElementsAre also fixes the order: broken entries, then English's keys sorted (gone, run,
    // store), then extra keys, missing tables, pages and news. "Play" passes because "play" is
    // given as a same word. "Game Cloud" consists of same words too, so it is not called "still in
    // English", and only the name from the glossary catches it.
    EXPECT_THAT(
        translation::CheckLanguage("DE", {"play", "game", "cloud"}, {{"Game Cloud", "Spiele-Cloud"}}),
        ElementsAre("DE Strings/a.txt: an entry without \" = \": broken", "DE Strings/a.txt @gone: missing",
                    "DE Strings/a.txt @run: still in English",
                    "DE Strings/a.txt @store: keeps the name \"Game Cloud\" where the glossary writes "
                    "\"Spiele-Cloud\"",
                    "DE Strings/a.txt @new: English has no such key", "DE Strings/b.txt: missing",
                    "DE Languages/DE/docs/more/loops.md: missing", "DE news/DE/2026-01-01.md: missing"));
}

// Only languages that ship a folder, of texts or of news, are checked.
std::set<std::string> ShippedLanguages() {
    // A set, so that a language with both texts and news is checked once.
    std::set<std::string> codes;
    for (const char* root : {"Languages", "news"}) {
        for (const std::string& code : Assets::ListFolders(root)) {
            // English is the reference and is not compared with itself. Folders whose names begin
            // with a dot are no languages.
            if (code != "EN" && !code.starts_with('.'))
                codes.insert(code);
        }
    }
    return codes;
}

TEST(Translations, CarryAllOfEnglish) {
    for (const std::string& code : ShippedLanguages()) {
        const engine::Path glossary = TestSourcePath("../tools/glossaries/" + code + ".md");
        // A language may come without a glossary, and the check then runs on an empty text instead
        // of reading a file that does not exist.
        const std::string text =
            engine::FileSystem::FileExists(glossary) ? engine::FileSystem::ReadText(glossary) : std::string();
        const std::vector<std::string> problems =
            translation::CheckLanguage(code, translation::ReadSameWords(text), translation::ReadNames(text));
        // An EXPECT, so that one run lists the problems of every language and does not stop at the
        // first.
        EXPECT_TRUE(problems.empty()) << code << " has " << problems.size() << " problems:\n"
                                      << fmt::format("{}", fmt::join(problems, "\n"));
    }
}

// The settings show a shipped theme by its name in the table, "color theme: NAME", in every language.
TEST(Translations, NameEveryShippedTheme) {
    std::set<std::string> codes = ShippedLanguages();
    // ShippedLanguages leaves English out, but its table must name the themes as well.
    codes.insert("EN");
    for (const std::string& code : codes) {
        // A fresh table for each language, so that a name found in one cannot hide its absence in
        // another. All files of the folder are merged into it, so the name may stand in any of
        // them.
        StringTable table;
        const std::string strings = "Languages/" + code + "/Strings";
        for (const std::string& file : Assets::ListFiles(strings))
            ReadStringEntries(Assets::ReadText(strings + "/" + file), table);
        for (const std::string& file : Assets::ListFiles("Themes")) {
            const std::string path = "Themes/" + file;
            // The key is built from the name inside the theme's JSON, not from its file name.
            const std::string name = ColorTheme::FromJson(Assets::ReadText(path), path).themeName;
            EXPECT_TRUE(table.contains("color theme: " + name)) << code << " lacks the name of " << name;
        }
    }
}

} // namespace
} // namespace qeld
