/*
 * Exports slots to zip files and imports picked zips or folders, checking what is refused,
 * cleaned, renamed or left behind. StageAndCommit is the usual path: Stage prepares the import in
 * the staging folder and reports a refusal, a free name and the changes made, and Commit turns an
 * accepted stage into a slot. Picked inputs and slots share one temporary data folder, so a test
 * can look at both ends. The last two tests call the naming and nesting checks directly, without
 * files.
 */
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/transfer/save_transfer.h"
#include "saves/transfer/zip_archive.h"
#include "support/command_output.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace qeld {
namespace {

using namespace SaveTransfer;
using engine::FileSystem;
using engine::Path;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// Holds a known unlock and an accepted version, so importing it reports no change; a record of
// version 4 is refused as Newer.
constexpr std::string_view RECORD = R"({"unlocks":["loops"],"version":3})";

// Entry names go in as given, so a test can also build an archive with a name such as ../x.py.
std::string Zip(const Files& files) {
    std::vector<ZipArchive::File> entries;
    for (const auto& [name, bytes] : files)
        entries.push_back({name, bytes, 1700000000});
    return ZipArchive::Write(entries);
}

// Sets the uncompressed size that every header of the archive declares.
std::string Declaring(std::string zip, std::uint32_t size) {
    const auto patch = [&](std::string_view signature, size_t offset) {
        for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1)) {
            // Zip headers store numbers with the lowest byte first: 1024 becomes the bytes 00 04
            // 00 00.
            for (size_t k = 0; k < 4; ++k)
                zip[at + offset + k] = static_cast<char>(size >> (8 * k));
        }
    };
    // The uncompressed size lies 22 bytes into a local header but 24 into a central directory
    // entry, which has one more two-byte field before it. Both are changed so that the two agree.
    patch(std::string_view("PK\x03\x04", 4), 22);
    patch(std::string_view("PK\x01\x02", 4), 24);
    return zip;
}

class Transfer : public testing::Test {
protected:
    // Returns the path of the file; a test that picks the folder around it takes parent_path().
    Path Picked(const std::string& name, std::string_view bytes) {
        return data.Write("Picked/" + name, bytes);
    }

    // `names` are the slots already taken, and Save1 is the name to fall back on. A refusal is
    // returned, not reported as a failure, so callers that expect success must check it. Accepted
    // or refused, the staging folder must be gone afterwards.
    Staged StageAndCommit(const Path& picked, const Texts& names = {"Save0"}) {
        const Staged staged = Stage(picked, names, "Save1");
        if (staged.Refusal == ERefusal::None)
            EXPECT_TRUE(Commit(staged));
        EXPECT_FALSE(FileSystem::FolderExists(StagingFolder()));
        return staged;
    }

    LogCapture log;
    TempDataFolder data;
};

TEST_F(Transfer, AnExportOpensWithAStandardToolAndComesBackWhole) {
    data.Write("Saves/Save0/save.json", RECORD);
    data.Write("Saves/Save0/main.py", "harvest()\n");
    data.Write("Saves/Save0/über.py", "move(North)\n");
    data.Write("Saves/Save0/__builtins__.py", "builtins");
    data.Write("Saves/Save0/notes.txt", "mine");
    data.Write("Saves/Save0/.cloudslot", "x");
    const Path zip = data.path / "Exports/Save0.zip";
    Export(GetPathOfSaveDirectory("Save0"), zip);

    const std::string listed = CommandOutput("unzip -l " + zip.string());
    for (const char* name : {"save.json", "main.py", "über.py"})
        EXPECT_THAT(listed, testing::HasSubstr(name));
    for (const char* name : {"__builtins__", "notes.txt", ".cloudslot"})
        EXPECT_THAT(listed, testing::Not(testing::HasSubstr(name)));
    // The total catches an extra entry that neither list above names.
    EXPECT_THAT(listed, testing::HasSubstr("3 files"));

    const Staged staged = StageAndCommit(zip);
    // The zip's own name, Save0, is among the default taken names, so the import gets number 2.
    EXPECT_EQ(staged.Name, "Save0 (2)");
    EXPECT_EQ(staged.Changes, SaveCleaner::None);
    EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("Save0 (2)")), CodeIn(GetPathOfSaveDirectory("Save0")));
    EXPECT_EQ(FileSystem::ReadBytes(GetPathOfSaveDirectory("Save0 (2)") / "save.json"),
              SaveGame::Read(RECORD).ToJson());
}

TEST_F(Transfer, ANeverPlayedSlotExportsAsANewFarm) {
    CreateNewSaveGame("Fresh");
    const Path zip = data.path / "Exports/Fresh.zip";
    Export(GetPathOfSaveDirectory("Fresh"), zip);
    EXPECT_THAT(CommandOutput("unzip -Z1 " + zip.string()), testing::HasSubstr("main.py"));

    const Staged staged = StageAndCommit(zip, {"Fresh"});
    ASSERT_EQ(staged.Refusal, ERefusal::None);
    const std::optional<SaveGame> imported =
        SaveGame::Parse(FileSystem::ReadText(GetPathOfSaveDirectory(*staged.Name) / "save.json"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->version, SaveGame::CURRENT_VERSION);
    // main.py must survive the round trip even though it is empty.
    EXPECT_THAT(CodeIn(GetPathOfSaveDirectory(*staged.Name)), ElementsAre(testing::Pair("main", "")));
}

TEST_F(Transfer, RefusesWhatIsNoSaveOfThisFormOrTooMuch) {
    // Starts with one bracket and adds MAX_NESTING more, which is one past the limit.
    std::string many = "(";
    for (int i = 0; i < MAX_NESTING; ++i)
        many += "(";
    const std::string huge(100 << 20, 'a');
    Files tooMany{{"save.json", std::string(RECORD)}};
    // The bound is inclusive, which makes MAX_FILES + 1 code files: too many whether or not
    // save.json counts.
    for (int i = 0; i <= static_cast<int>(MAX_FILES); ++i)
        tooMany.emplace_back(fmt::format("f{}.py", i), "");
    const std::string oldForm = R"({"items":{},"functionNames":["main"],"functionCode":["x"],"unlocks":[]})";

    const std::string hugeZip = Zip({{"save.json", ""}, {"big.py", huge}});
    // lying.zip declares 1024 bytes for each entry but big.py unpacks to 100 MiB, so the limit has
    // to hold for the bytes that really come out, not just for the declared size.
    const std::pair<Path, ERefusal> cases[] = {
        {Picked("newer.zip", Zip({{"save.json", R"({"version":4})"}})), ERefusal::Newer},
        {Picked("old.zip", Zip({{"Save0.json", oldForm}})), ERefusal::Older},
        {Picked("old/Save0.json", oldForm).parent_path(), ERefusal::Older},
        {Picked("text.zip", "just some words"), ERefusal::NoSave},
        {Picked("huge.zip", hugeZip), ERefusal::TooLarge},
        {Picked("lying.zip", Declaring(hugeZip, 1024)), ERefusal::TooLarge},
        {Picked("many.zip", Zip(tooMany)), ERefusal::TooLarge},
        {Picked("deep.zip", Zip({{"save.json", ""}, {"deep.py", many}})), ERefusal::NoSave},
        {Picked("two/a/save.json", RECORD).parent_path().parent_path(), ERefusal::NoSave},
        {Picked("empty/notes.txt", "").parent_path(), ERefusal::NoSave},
    };
    // Gives the picked folder "two" a second save, so that there is no single one to take. It must
    // exist before the loop stages that case.
    Picked("two/b/save.json", RECORD);
    FileSystem::CreateFolders(SavesRoot());
    for (const auto& [picked, refusal] : cases) {
        EXPECT_EQ(StageAndCommit(picked).Refusal, refusal) << picked;
        EXPECT_THAT(FileSystem::ListFolders(SavesRoot()), IsEmpty()) << picked;
    }
}

TEST_F(Transfer, CleansWhatTheGameDoesNotKnowAndSaysSo) {
    const std::string record =
        R"({"items":{"serializeList":[{"name":"hay","nr":3.0},{"name":"unobtainium","nr":2.0}]},)"
        R"("openFilePositions":[{"key":"main","value":{"x":1e9,"y":0.0}},{"key":"a","value":{"x":5.0,"y":5.0}}],)"
        R"("unlocks":["loops_99","frobnicate"],"version":3})";
    const Staged staged = StageAndCommit(Picked("Farm/save.json", record).parent_path());
    EXPECT_EQ(staged.Name, "Farm");
    // The kinds of change are combined in one value, so the comparison also fails if any further
    // kind is reported.
    EXPECT_EQ(staged.Changes, SaveCleaner::UnlocksLeftOut | SaveCleaner::LevelsLowered |
                                  SaveCleaner::ItemsLeftOut | SaveCleaner::WindowsLeftOut);
    const SaveGame read = SaveGame::Read(FileSystem::ReadBytes(GetPathOfSaveDirectory("Farm") / "save.json"));
    // loops_99 is lowered to plain loops, and the unknown frobnicate is dropped.
    EXPECT_THAT(read.unlocks, ElementsAre("loops"));
    EXPECT_EQ(read.items, (std::vector<SerializableItem>{{"hay", 3}}));
    EXPECT_EQ(read.openFilePositions.size(), 1u);
}

// What this game writes comes back from an import as it was, and the player is told of no change.
TEST_F(Transfer, EveryFieldThatTheGameWritesImportsUnchanged) {
    // A field left at its default would pass even if the import lost it, so a field added to
    // SaveGame needs a distinct value here. Designated initialisers must follow the order of
    // declaration.
    const SaveGame save{.minimizedFiles = {"main"},
                        .openFileScrollPositions = {{"main", 40}},
                        .unlocks = {"loops"},
                        .version = 3,
                        .view = SavedView{.zoom = 1.5f, .screenSize = {432, 936}, .canvasScale = 1},
                        .minimizedWidths = {{"main", 320}},
                        .minimumHeights = {{"main", 250}},
                        .foldedForRoom = {"main"},
                        .openFileSideScrollPositions = {{"main", -120}},
                        .placedByPlayer = {"main"},
                        .turn = SavedTurn{.screenSize = {432, 936},
                                          .pixelsPerUnitPerSide = 1,
                                          .windows = {{.name = "main", .after = {.minimized = true}}}}};
    data.Write("Picked/Mine/main.py", "harvest()");
    const Staged staged = StageAndCommit(Picked("Mine/save.json", save.ToJson()).parent_path());
    EXPECT_EQ(staged.Changes, SaveCleaner::None);
    EXPECT_EQ(SaveGame::Read(FileSystem::ReadBytes(GetPathOfSaveDirectory("Mine") / "save.json")), save);
}

TEST_F(Transfer, AViewOutsideWhatTheScreenShowsGoesAndTheFarmComesIntoViewAsNew) {
    // Gives the five views folders of their own, View0 to View4, because StageAndCommit passes
    // only Save0 as taken and would not number a repeated name.
    int imports = 0;
    const auto viewAfterImport = [&](std::string_view view) {
        const std::string record = fmt::format(R"({{"version":3,"view":{}}})", view);
        const Staged staged =
            StageAndCommit(Picked(fmt::format("View{}/save.json", imports++), record).parent_path());
        EXPECT_EQ(staged.Refusal, ERefusal::None) << view;
        return SaveGame::Read(FileSystem::ReadBytes(GetPathOfSaveDirectory(*staged.Name) / "save.json")).view;
    };
    // A sound view must survive, or the cases below would also pass for an import that drops every
    // view.
    EXPECT_TRUE(
        viewAfterImport(R"({"zoom":1.5,"farmOffset":{"x":20,"y":-30},"screenSize":{"x":432,"y":936}})"));
    // Each text spoils one value: a huge zoom, a zoom of zero, an offset of 1e39, which is past
    // the largest float of about 3.4e38, and a negative screen width. The save is still accepted
    // without its view.
    for (const std::string_view view :
         {R"({"zoom":1e30,"farmOffset":{"x":0,"y":0},"screenSize":{"x":432,"y":936}})",
          R"({"zoom":0,"farmOffset":{"x":0,"y":0},"screenSize":{"x":432,"y":936}})",
          R"({"zoom":1,"farmOffset":{"x":1e39,"y":0},"screenSize":{"x":432,"y":936}})",
          R"({"zoom":1,"farmOffset":{"x":0,"y":0},"screenSize":{"x":-1e30,"y":936}})"})
        EXPECT_EQ(viewAfterImport(view), std::nullopt) << view;
}

TEST_F(Transfer, WritesNothingButTheSlotsOwnFiles) {
    const Path outside = data.path / "x.py";
    const Path link = data.path / "Picked/Linked/a.py";
    // Byte order marks and blanks alone count as an empty record, which is accepted and stored as
    // an empty file. This write also makes the folder that the link below needs.
    Picked("Linked/save.json", "\xEF\xBB\xBF\xEF\xBB\xBF  \n ");
    symlink(Picked("elsewhere.py", "secret").c_str(), link.c_str());
    EXPECT_EQ(StageAndCommit(link.parent_path()).Name, "Linked");
    EXPECT_FALSE(FileSystem::FileExists(GetPathOfSaveDirectory("Linked") / "a.py"));
    EXPECT_EQ(FileSystem::ReadBytes(GetPathOfSaveDirectory("Linked") / "save.json"), "");

    const Staged staged =
        StageAndCommit(Picked("escape.zip", Zip({{"save.json", ""}, {"../x.py", "x"}, {"ok.py", "y"}})));
    EXPECT_EQ(staged.Name, "escape");
    // ../x.py would land here if it were resolved from the saves root, and in the saves root
    // itself if resolved from a folder inside it. The entry is skipped, and ok.py still arrives.
    EXPECT_FALSE(FileSystem::FileExists(outside));
    EXPECT_FALSE(FileSystem::FileExists(SavesRoot() / "x.py"));
    EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("escape")), (CodeTexts{{"ok", "y"}}));

    // A slot that is a link to a folder elsewhere exports nothing of it.
    symlink(Picked("farm elsewhere/main.py", "secret").parent_path().c_str(),
            GetPathOfSaveDirectory("LinkSlot").c_str());
    EXPECT_THROW(Export(GetPathOfSaveDirectory("LinkSlot"), data.path / "link.zip"), std::runtime_error);
    EXPECT_FALSE(FileSystem::FileExists(data.path / "link.zip"));
}

TEST_F(Transfer, AStageNeverCommitsWhatAnEarlierOneLeft) {
    data.Write("Saves/.import/other.py", "from another import");
    const Path picked = Picked("Mine/save.json", RECORD).parent_path();
    {
        // While this object lives, removing the staging folder fails, so Stage cannot clear the
        // leftover other.py and must give up. The block ends the fault before the second attempt.
        const engine::FileFaults faults([](engine::FileOperation operation, const Path& path) {
            return operation == engine::FileOperation::Remove && path.filename() == STAGING;
        });
        EXPECT_EQ(Stage(picked, {}, "Save1").Refusal, ERefusal::Failed);
    }
    EXPECT_FALSE(FileSystem::FileExists(StagingFolder() / "save.json"));
    EXPECT_EQ(StageAndCommit(picked).Name, "Mine");
    // Mine has no code of its own, so any file here would have come from the leftover stage.
    EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("Mine")), CodeTexts());
}

TEST(SaveTransfer, NamesAnImportFreely) {
    const Texts names{"Farm", "Farm (2)", "12345678901234567890"};
    // Case is ignored when names are compared, and number 2 is taken as well; the spelling asked
    // for is kept.
    EXPECT_EQ(NameFor("farm", names, "Save1"), "farm (3)");
    // The suffix takes 4 of 20 places, so the name is cut to 16 digits before it is added.
    EXPECT_EQ(NameFor("12345678901234567890", names, "Save1"), "1234567890123456 (2)");
    EXPECT_EQ(NameFor("//", names, "Save1"), "Save1");
    // Sixteen digits and two emoji of two UTF-16 units each fill the 20 places; making room for
    // the suffix removes both emoji.
    EXPECT_EQ(NameFor("1234567890123456😀😀", Texts{"1234567890123456😀😀"}, "Save1"),
              "1234567890123456 (2)");
}

TEST(SaveTransfer, TellsCodeThatNestsTooDeep) {
    const auto repeated = [](std::u16string_view piece, int times) {
        std::u16string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // Tries each form exactly at the limit, which is allowed, and one past it.
    for (const int extra : {0, 1}) {
        const int n = MAX_NESTING + extra;
        SCOPED_TRACE(n);
        const bool tooDeep = extra == 1;
        EXPECT_EQ(NestsTooDeep(repeated(u"(", n)), tooDeep);
        EXPECT_EQ(NestsTooDeep(u"x = 1\n" + repeated(u"\t", n) + u"x"), tooDeep);
        // Each elif counts as one level inside the one before, although the text is not indented
        // further.
        EXPECT_EQ(NestsTooDeep(u"if a:\n    pass\n" + repeated(u"elif a:\n    pass\n", n)), tooDeep);
        // When n is MAX_NESTING + 1, this chain has exactly MAX_NESTING operators and still
        // passes, so the bracket around it adds nothing. The next line has one operator more and
        // is refused.
        EXPECT_EQ(NestsTooDeep(u"x = (1" + repeated(u"+1", n - 1) + u")"), false);
        EXPECT_EQ(NestsTooDeep(u"x = (1" + repeated(u"+1", n) + u")"), tooDeep);
    }
    // Brackets inside strings and comments open nothing, so they must not be counted; the line
    // below checks the same for a string over several lines.
    EXPECT_FALSE(NestsTooDeep(u"s = \"" + std::u16string(200, u'(') + u"\"\n# " + std::u16string(200, u'[')));
    EXPECT_FALSE(NestsTooDeep(u"s = '''\n" + std::u16string(200, u'(') + u"\n'''"));
}

} // namespace
} // namespace qeld
