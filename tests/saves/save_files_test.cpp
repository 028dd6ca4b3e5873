/*
 * Exercises the life of a slot on real files in a temporary data folder: saving, snapshots,
 * recovery, migration, export and import. Most tests build a farm with SaveAs, then damage, remove
 * or add files by hand and look at what the slot and backup folders hold afterwards. The
 * FailureSweep tests instead run a piece of work in a child process again and again, breaking one
 * later file operation each round, and the parent then opens the same folders as the next start
 * would.
 */
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "engine/base/files/json.h"
#include "saves/files/backups.h"
#include "saves/files/old_save_game.h"
#include "saves/files/open_slot.h"
#include "saves/transfer/save_transfer.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <atomic>

namespace qeld {
namespace {

using engine::FileFaults;
using engine::FileSystem;
using testing::AnyOf;
using testing::ElementsAre;

// Going from the old texts to the new ones edits main, adds tools and drops util. The text of util
// moves to tools unchanged, so a save broken halfway must still leave it under one of the two
// names.
const CodeTexts OLD_CODE{{"main", "old main"}, {"util", "old util"}};
const CodeTexts NEW_CODE{{"main", "new main"}, {"tools", "old util"}};

// Loads the slot and saves it, as the game does.
void SaveAs(const std::string& research, const CodeTexts& code) {
    OpenSlot slot("Save0");
    // Every loaded file counts as having had a window. Without this, a file missing from the new
    // code, such as util, would stay on disk.
    for (const auto& [name, text] : slot.code)
        slot.Adopt(name);
    // Taken before anything is written, so a snapshot holds the save before this one. The first
    // save of a new slot finds no farm and makes none: two saves leave one backup, ten leave nine.
    TryCreateBackupSnapshot(GameSaves(), "Save0");
    slot.WriteSaveGame({.unlocks = {research}, .version = 3}, code, engine::UtcTime::Now());
    slot.WriteCodeFiles(code, "builtins");
}

std::vector<std::string> FoldersIn(const engine::Path& folder) {
    std::vector<std::string> names;
    // Bare names in the order in which ListFolders gives them, on which the ElementsAre checks
    // rely.
    for (const engine::Path& path : FileSystem::ListFolders(folder))
        names.push_back(path.filename());
    return names;
}

// Names beginning with a dot in the slot's folder and in the backups' folder.
std::vector<std::string> HiddenNames() {
    std::vector<std::string> names;
    for (const engine::Path& folder : {GetPathOfSaveDirectory("Save0"), BackupRoot()}) {
        // The backup folder does not exist until something has been put into it.
        if (!FileSystem::FolderExists(folder))
            continue;
        for (const auto& list : {FileSystem::ListFiles(folder), FileSystem::ListFolders(folder)}) {
            for (const engine::Path& path : list) {
                if (path.filename().native().starts_with('.'))
                    names.push_back(path.filename());
            }
        }
    }
    // The names come from up to four separate listings, so they are put into one order for
    // comparing.
    std::ranges::sort(names);
    return names;
}

class SaveFiles : public testing::Test {
protected:
    LogCapture log;
    TempDataFolder data;
};

TEST(SaveGame, HasAFixedFormAndReadsBack) {
    const SaveGame save{.items = {{"hay", 1.5}},
                        .dockedFiles = {{"a", "b"}},
                        .openFilePositions = {{"a", {0.1f, -2}}},
                        .unlocks = {"speed_2"},
                        .tutorial = "main=-1;done=",
                        .version = 3};
    // The text is compared whole, so the order of the fields is fixed too. Whole numbers keep a
    // decimal, as in -2.0, a float is written as 0.1 without trailing digits, and empty lists are
    // still written.
    EXPECT_EQ(
        save.ToJson(),
        R"({"items":{"serializeList":[{"name":"hay","nr":1.5}]},"dockedFiles":[{"key":"a","value":"b"}],)"
        R"("minimizedFiles":[],"openFilePositions":[{"key":"a","value":{"x":0.1,"y":-2.0}}],)"
        R"("openFileScrollPositions":[],"openFileSizes":[],"openDocPages":[],"unlocks":["speed_2"],)"
        R"("tutorial":"main=-1;done=","lastPlayed":"","version":3})");
    EXPECT_EQ(SaveGame::Parse(save.ToJson()), save);
}

// A game that kept no view, folded no window, raised no least height, scrolled no code sideways and left no
// window where the player put it writes none of them, and one that did reads its own back.
TEST(SaveGame, KeepsTheViewTheFoldedWidthsAndTheLeastHeightsAfterTheFieldsThatEveryGameReads) {
    SaveGame save{.version = 3,
                  .view = SavedView{.zoom = 1.25f,
                                    .farmOffset = {-3, 4.5f},
                                    .screenSize = {1280, 800},
                                    .canvasScale = 1.5f},
                  .minimizedWidths = {{"a", 320}},
                  .minimumHeights = {{"main", 250}},
                  .foldedForRoom = {"f2"},
                  .unfoldsAnew = {"docs1"},
                  .foldedByPlayer = {"f3"},
                  .openFileSideScrollPositions = {{"main", -120}},
                  .placedByPlayer = {"main"}};
    const std::string json = save.ToJson();
    // Only the end is compared: these fields must come after the version, in this order.
    EXPECT_TRUE(json.ends_with(
        R"("version":3,"view":{"zoom":1.25,"farmOffset":{"x":-3.0,"y":4.5},)"
        R"("screenSize":{"x":1280.0,"y":800.0},"canvasScale":1.5},"minimizedWidths":[{"key":"a","value":320.0}],)"
        R"("minimumHeights":[{"key":"main","value":250.0}],"foldedForRoom":["f2"],"unfoldsAnew":["docs1"],)"
        R"("foldedByPlayer":["f3"],)"
        R"("openFileSideScrollPositions":[{"key":"main","value":-120.0}],"placedByPlayer":["main"]})"))
        << json;
    EXPECT_EQ(SaveGame::Parse(json), save);
    save.view.reset();
    save.minimizedWidths.clear();
    save.minimumHeights.clear();
    save.foldedForRoom.clear();
    save.unfoldsAnew.clear();
    save.foldedByPlayer.clear();
    save.openFileSideScrollPositions.clear();
    save.placedByPlayer.clear();
    EXPECT_TRUE(save.ToJson().ends_with(R"("version":3})"));
    // A wrong type inside an optional field makes the whole record damaged; the field is not just
    // dropped.
    EXPECT_THROW(SaveGame::Parse(R"({"version":3,"view":{"zoom":"near"}})"), engine::JsonError);
}

// A game left on a turned phone keeps the last turn, each window by its name, and reads it back; one that did
// not turn writes none.
TEST(SaveGame, KeepsTheLastTurnOfTheScreen) {
    SaveGame save{.version = 3};
    EXPECT_EQ(save.ToJson().find("\"turn\""), std::string::npos);
    save.turn =
        SavedTurn{.screenSize = {936, 432},
                  .farmOffset = {12.5f, -3},
                  .pixelsPerUnitPerSide = 0.75f,
                  .turned = SavedTurnView{.zoom = 1.5f, .farmOffset = {12.5f, -3}},
                  .turnedFrom = {432, 936},
                  .windows = {{.name = "docs0",
                               .before = {.fromFarm = {0, -420}, .headerWidth = 1011, .dockedUnder = "main"},
                               .after = {.fromFarm = {-508, 20}, .minimized = true, .headerWidth = 670},
                               .drawnBefore = 2,
                               .afterByATurn = true}}};
    // Only the round trip is checked here, so the text of a turn is not fixed by this test.
    EXPECT_EQ(SaveGame::Parse(save.ToJson()), save);
}

// Parse has three outcomes. Empty text or an object with no field of a save gives no value, a
// single known field is enough for a farm, and anything else throws. The difference matters to
// recovery: the empty string means no farm, but a lone space is damage.
TEST(SaveGame, TellsNoFarmFromDamage) {
    for (const char* empty : {"", "{}", R"({"other":1})"})
        EXPECT_FALSE(SaveGame::Parse(empty)) << empty;
    for (const char* farm : {R"({"version":3})", R"({"unlocks":[]})", R"({"minimizedFiles":["a"]})"})
        EXPECT_TRUE(SaveGame::Parse(farm)) << farm;
    for (const char* damaged :
         {"{\"version\":3", "[]", "null", " ", R"({"unlocks":"x"})", R"({"items":[1]})"})
        EXPECT_THROW(SaveGame::Parse(damaged), engine::JsonError) << damaged;
}

TEST_F(SaveFiles, BackupsThinOutWithAge) {
    data.Write("Saves/S/save.json", R"({"version":3})");
    // Neither name ends in a number that the backups use. Both folders must survive the thinning,
    // and neither may shift the numbering, which still starts at 0.
    data.Write("Backup/S_backup-4/x", "");
    data.Write("Backup/S_backup99999999999/x", "");
    for (int i = 0; i < 101; ++i)
        CreateBackupSnapshot(GameSaves(), "S");
    std::vector<std::string> expected{"S_backup-4", "S_backup99999999999"};
    // Of the numbers 0 to 100 ten remain, and the gaps widen with age: 1 and 1 behind the newest,
    // then 2, 4, 4, 8, 16, 32 and 32.
    for (const int number : {0, 32, 64, 80, 88, 92, 96, 98, 99, 100})
        expected.push_back(fmt::format("S_backup{}", number));
    // Compared in any order, since by name 100 sorts before 32.
    EXPECT_THAT(FoldersIn(BackupRoot()), testing::UnorderedElementsAreArray(expected));
}

// The copy taken before the cloud replaced the slot may hold the only version of a farm: a hundred saves
// later it is still there.
TEST_F(SaveFiles, ASetAsideCopyOutlivesThinning) {
    SaveAs("a", OLD_CODE);
    SaveAs("b", OLD_CODE);
    // The second save has already made backup 0 from the first, so the set-aside copy gets number
    // 1 and holds what the second save wrote.
    SetAsideSnapshot(GameSaves(), "Save0");
    const engine::Path setAside = BackupRoot() / "Save0_backup1";
    ASSERT_TRUE(IsSetAside(setAside));
    for (int i = 0; i < 100; ++i)
        SaveAs(fmt::format("c{}", i), NEW_CODE);
    EXPECT_EQ(CodeIn(setAside), OLD_CODE);
    // The one set-aside copy and eleven ordinary ones.
    EXPECT_EQ(FoldersIn(BackupRoot()).size(), 12u);
    EXPECT_EQ(std::ranges::count_if(FileSystem::ListFolders(BackupRoot()), IsSetAside), 1);
}

// What comes back from a set-aside copy, or is copied again from what came back, is an ordinary farm.
TEST_F(SaveFiles, ASetAsideCopysMarkStaysInIt) {
    SaveAs("a", OLD_CODE);
    SetAsideSnapshot(GameSaves(), "Save0");
    data.Write("Saves/Save0/save.json", "damaged");
    // With no code left in the slot, recovery has to bring the code back from the set-aside copy
    // as well as the record.
    for (const auto& [name, text] : OLD_CODE)
        FileSystem::Remove(GetPathOfSaveDirectory("Save0") / (name + ".py"));
    EXPECT_EQ(RecoverUnreadableSave(GameSaves(), "Save0").Outcome, ERecoveryOutcome::Restored);
    EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("Save0")), OLD_CODE);
    // Neither the restored slot nor a snapshot taken of it may carry the mark. Otherwise ordinary
    // backups would be kept out of the thinning, and the count below would be 2.
    EXPECT_FALSE(IsSetAside(GetPathOfSaveDirectory("Save0")));
    CreateBackupSnapshot(GameSaves(), "Save0");
    EXPECT_EQ(std::ranges::count_if(FileSystem::ListFolders(BackupRoot()), IsSetAside), 1);
}

TEST_F(SaveFiles, NothingIsWrittenOrBackedUpBeforeThereIsAFarm) {
    data.Write("Backup/Save0_backup0/save.json", "");
    data.Write("Backup/Save0_backup1/save.json", R"({"version":3})");
    // Opening a slot without a farm gives no record and must not write one, or an empty slot would
    // look like a saved game.
    EXPECT_FALSE(OpenSlot("Save0").record);
    EXPECT_FALSE(FileSystem::FileExists(GetPathOfSaveDirectory("Save0") / SAVE_FILE));
    CreateBackupSnapshot(GameSaves(), "Save0");
    EXPECT_THAT(FoldersIn(BackupRoot()), ElementsAre("Save0_backup0", "Save0_backup1"));

    SaveAs("a", OLD_CODE);
    SaveAs("b", OLD_CODE);
    // The first save had no farm to copy, so only the second made a snapshot, numbered one past
    // the highest present. The empty backup 0 has gone, while backup 1, which holds a farm, stays.
    EXPECT_THAT(FoldersIn(BackupRoot()), ElementsAre("Save0_backup1", "Save0_backup2"));
}

TEST_F(SaveFiles, RecoveryTakesTheNewestBackupThatHoldsAFarm) {
    data.Write("Backup/Save0_backup7/save.json", R"({"version":3,"lastPlayed":"2026-01-02T03:04:05Z"})");
    data.Write("Backup/Save0_backup7/main.py", "seven");
    // Backups 9 and 10 are newer but hold an empty and a broken record, and 11 belongs to another
    // slot, since names differ by case. That leaves 7.
    data.Write("Backup/Save0_backup9/save.json", "");
    data.Write("Backup/Save0_backup10/save.json", "{");
    data.Write("Backup/save0_backup11/save.json", R"({"version":3})");
    data.Write("Saves/Save0/save.json", "damaged");

    const Recovery recovery = RecoverUnreadableSave(GameSaves(), "Save0");
    EXPECT_EQ(recovery.BackupPlayedUtc, engine::UtcTime::ParseIso8601("2026-01-02T03:04:05Z"));
    EXPECT_EQ(OpenSlot("Save0").code.at("main"), "seven");
    // The damaged record is moved out of the way and not overwritten, so its bytes can still be
    // read.
    EXPECT_EQ(FileSystem::ReadBytes(recovery.KeptAside.value() / "save.json"), "damaged");
    // The slot reads again after the first recovery, so a second call has nothing to do.
    EXPECT_EQ(RecoverUnreadableSave(GameSaves(), "Save0").Outcome, ERecoveryOutcome::NotNeeded);
}

TEST_F(SaveFiles, ASlotWithCodeAndNoRecordIsBackedUpWithoutFollowingLinks) {
    // The record is empty, but the typed code is worth a copy, so this slot is backed up although
    // it has no farm yet.
    data.Write("Saves/Save0/save.json", "");
    data.Write("Saves/Save0/main.py", "typed before the first save");
    // The link points at its own folder, so a copy that followed it would go down into itself
    // without end.
    std::filesystem::create_directory_symlink(".", GetPathOfSaveDirectory("Save0") / "loop");
    std::filesystem::create_symlink("main.py", GetPathOfSaveDirectory("Save0") / "link.py");
    CreateBackupSnapshot(GameSaves(), "Save0");
    const engine::Path backup = BackupRoot() / "Save0_backup0";
    EXPECT_EQ(FileSystem::ReadBytes(backup / "main.py"), "typed before the first save");
    EXPECT_THAT(FileSystem::ListFolders(backup), testing::IsEmpty());
    EXPECT_FALSE(FileSystem::FileExists(backup / "link.py"));
}

TEST_F(SaveFiles, AnEmptyRecordBesideCodeIsRecoveredWithTheBackupsCode) {
    // Saved twice because the first save leaves no backup, and recovery needs one that holds a
    // farm.
    SaveAs("old", OLD_CODE);
    SaveAs("old", OLD_CODE);
    data.Write("Saves/Save0/save.json", "");
    // An empty code file gives way to the backup's text, as the comparison with the old code below
    // shows.
    data.Write("Saves/Save0/main.py", "");
    // An empty record is unreadable only when the slot has code and a backup holds a farm. The two
    // slots at the end each lack one of these: first the code, then the backup.
    EXPECT_TRUE(IsSaveDataUnreadable(GameSaves(), "Save0"));
    EXPECT_THROW(OpenSlot("Save0"), engine::JsonError);

    EXPECT_EQ(RecoverUnreadableSave(GameSaves(), "Save0").Outcome, ERecoveryOutcome::Restored);
    const OpenSlot slot("Save0");
    EXPECT_THAT(slot.record.value().unlocks, ElementsAre("old"));
    EXPECT_EQ(slot.code, OLD_CODE);

    // A new slot has an empty record too, and no code yet; one made by hand has no backup.
    CreateNewSaveGame("Save1");
    EXPECT_FALSE(IsSaveDataUnreadable(GameSaves(), "Save1"));
    data.Write("Saves/Save1/main.py", "by hand");
    EXPECT_FALSE(IsSaveDataUnreadable(GameSaves(), "Save1"));
}

TEST_F(SaveFiles, TheNewestSnapshotThatReadsOutlivesAnyNumberOfDamagedOnes) {
    for (int version = 0; version < 10; ++version)
        SaveAs(fmt::format("v{}", version), OLD_CODE);
    data.Write("Saves/Save0/save.json", "garbled");
    // These snapshots all copy the garbled record. Thinning by age alone could drop the last good
    // one among them and leave recovery nothing to restore.
    for (int i = 0; i < 100; ++i)
        CreateBackupSnapshot(GameSaves(), "Save0");
    ASSERT_EQ(RecoverUnreadableSave(GameSaves(), "Save0").Outcome, ERecoveryOutcome::Restored);
    // The tenth save wrote v9 into the slot itself, where it was then garbled. The newest snapshot
    // that reads was taken just before that save and holds v8.
    EXPECT_THAT(OpenSlot("Save0").record.value().unlocks, ElementsAre("v8"));
}

TEST_F(SaveFiles, BackupsFollowARenameAndADeletedSlotLeavesNoneToANewOneOfItsName) {
    SaveAs("old", OLD_CODE);
    SaveAs("old", OLD_CODE);
    ASSERT_TRUE(RenameSave("Save0", "Farm"));
    // The backup takes the new name along with the slot, or recovery under the new name would not
    // find it.
    EXPECT_THAT(FoldersIn(BackupRoot()), ElementsAre("Farm_backup0"));
    data.Write("Saves/Farm/save.json", "damaged");
    EXPECT_EQ(RecoverUnreadableSave(GameSaves(), "Farm").Outcome, ERecoveryOutcome::Restored);

    ASSERT_TRUE(DeleteSave("Farm"));
    CreateNewSaveGame("Farm");
    data.Write("Saves/Farm/save.json", "damaged");
    EXPECT_EQ(RecoverUnreadableSave(GameSaves(), "Farm").Outcome, ERecoveryOutcome::StartedAnew);
    // Deleting keeps the backups but moves them one folder deeper, where a search for the new
    // slot's backups does not find them. So the new Farm starts anew and does not get the deleted
    // farm back.
    EXPECT_TRUE(FileSystem::FolderExists(BackupRoot() / "Farm_deleted0" / "Farm_backup0"));
}

TEST_F(SaveFiles, ASlotNameTooLongForItsBackupsIsRefused) {
    // 217 letters is the longest name accepted. One more throws on creating and returns false on
    // renaming, and at the limit a snapshot must still work.
    const std::string longest(217, 'a');
    EXPECT_THROW(CreateNewSaveGame(longest + "a"), std::invalid_argument);
    CreateNewSaveGame(longest);
    data.Write(engine::Path("Saves") / longest / "main.py", "code");
    EXPECT_NO_THROW(CreateBackupSnapshot(GameSaves(), longest));
    EXPECT_FALSE(RenameSave(longest, longest + "a"));
}

TEST_F(SaveFiles, ARestoreKeepsTheSlotsCodeThatReadsAndSetsAsideOnlyTheDamage) {
    for (int i = 0; i < 2; ++i)
        SaveAs("old", {{"main", "old main"}, {"util", "old util"}, {"closed", "in the backup only"}});
    data.Write("Saves/Save0/main.py", "newer main");
    // These bytes are not valid UTF-8, so the file cannot be read as text and its code has to come
    // from the backup.
    data.Write("Saves/Save0/util.py", "\xff\xfe broken");
    data.Write("Saves/Save0/fresh.py", "since the backup");
    // A file that the slot no longer has is not brought back while other code there still reads,
    // so closed is missing from the result.
    FileSystem::Remove(GetPathOfSaveDirectory("Save0") / "closed.py");
    data.Write("Saves/Save0/save.json", "damaged");

    const Recovery recovery = RecoverUnreadableSave(GameSaves(), "Save0");
    ASSERT_EQ(recovery.Outcome, ERecoveryOutcome::Restored);
    const OpenSlot slot("Save0");
    EXPECT_THAT(slot.record.value().unlocks, ElementsAre("old"));
    // fresh and main come from the slot, although the backup holds an older main; only util is
    // taken from the backup.
    EXPECT_EQ(slot.code,
              (CodeTexts{{"fresh", "since the backup"}, {"main", "newer main"}, {"util", "old util"}}));
    std::vector<std::string> kept;
    for (const engine::Path& file : FileSystem::ListFiles(recovery.KeptAside.value()))
        kept.push_back(file.filename());
    // Files that read stay where they are, so main.py and fresh.py are not among those set aside.
    EXPECT_THAT(kept, ElementsAre("save.json", "util.py"));
}

TEST_F(SaveFiles, OnlyFilesThatHadAWindowAreDeleted) {
    for (const char* file : {"closed.py", "x__builtins__.py", "skipped.py", "._main.py", "notes.txt"})
        data.Write(engine::Path("Saves/Save0") / file, "text");
    // Opening reads the code files but gives none of them a window; only the two adopted below may
    // be deleted by the save.
    OpenSlot slot("Save0");
    EXPECT_FALSE(slot.code.contains("._main"));
    slot.Adopt("closed");
    slot.Adopt("x__builtins__");
    // Written after the slot was opened, like a file that another program adds during play. The
    // save does not know it and must leave it.
    data.Write("Saves/Save0/outside.py", "");
    slot.WriteCodeFiles({{"main", ""}}, "");

    std::vector<std::string> left;
    for (const engine::Path& file : FileSystem::ListFiles(GetPathOfSaveDirectory("Save0")))
        left.push_back(file.filename());
    // Of the code files, closed and x__builtins__ were adopted and are not in the new code, so
    // they are gone. skipped.py was loaded but never adopted, so it stays.
    EXPECT_THAT(left, ElementsAre("._main.py", "__builtins__.py", "main.py", "notes.txt", "outside.py",
                                  "skipped.py"));
}

TEST_F(SaveFiles, OpeningASlotRemovesOnlyWhatAnInterruptedSaveLeft) {
    const std::string guid = "0123456789abcdef0123456789abcdef";
    SaveAs("a", OLD_CODE);
    // What an interrupted write leaves is named with a dot, the target's name, 32 hex digits and
    // .tmp. Such names are removed on opening.
    for (const std::string& left : {".save.json." + guid + ".tmp", ".main.py." + guid + ".tmp"})
        data.Write(engine::Path("Saves/Save0") / left, "half");
    data.Write("Backup/.Save0." + guid + ".tmp/main.py", "half");
    // Near misses that must stay: another slot's name, an identifier of the wrong form, another
    // ending, a hidden file with code's ending and a plain .tmp name.
    const std::vector<std::string> kept{".Other." + guid + ".tmp", ".Save0.ABCDEF.tmp", ".Save0.replacement",
                                        "._main.py", ".notes.tmp"};
    // Each name becomes a folder holding a file x, so a clean-up that matched too much would
    // remove whole folders.
    for (const std::string& name : kept)
        data.Write(engine::Path(name.starts_with("._") ? "Saves/Save0" : "Backup") / name / "x", "");
    data.Write("Saves/Save0/.notes.tmp", "mine");

    EXPECT_EQ(OpenSlot("Save0").code, OLD_CODE);
    std::vector<std::string> expected = kept;
    // The name is expected twice: as a folder among the backups and as a file in the slot.
    expected.push_back(".notes.tmp");
    std::ranges::sort(expected);
    EXPECT_EQ(HiddenNames(), expected);
}

TEST_F(SaveFiles, TheStampMovesOnlyWithAChange) {
    const auto stampAfter = [](const char* research, const CodeTexts& code) {
        SaveAs(research, code);
        // Read back from disk through a fresh slot, so this is the stamp that was really written.
        return OpenSlot("Save0").record->lastPlayed;
    };
    const std::string first = stampAfter("a", OLD_CODE);
    EXPECT_EQ(stampAfter("a", OLD_CODE), first);
    const std::string edited = stampAfter("a", NEW_CODE);
    // Stamps are compared as text, so their form must sort by time, and two changes in quick
    // succession must still get different stamps.
    EXPECT_GT(edited, first);
    EXPECT_GT(stampAfter("b", NEW_CODE), edited);
}

TEST_F(SaveFiles, NoNameLeadsOutOfTheSavesFolder) {
    CreateNewSaveGame("Save0");
    const OptionStore options;
    for (const char* name : {"", ".", "..", "../Saves", "a\\b"}) {
        // A bad name is refused as the slot to delete, as the slot to rename and as the new name.
        EXPECT_FALSE(DeleteSave(name) || RenameSave(name, "x") || RenameSave("Save0", name)) << name;
        OptionHolder::SetOptionForTheRun(ACTIVE_SAVE_OPTION, std::string(name));
        // A bad name in the option is not used as a path; the slot that exists is taken instead.
        EXPECT_EQ(ActiveSave(), "Save0");
    }
}

// Breaks the first, then the second, then each later file operation of a piece of work.
enum class Breakage { OneOperationFails, TheProcessDies };

// Runs each test once per kind of breakage. The fault is set in a child process, so the parent
// prepares and checks with file operations that work, and only what reached the disk passes
// between them.
class FailureSweep : public testing::TestWithParam<Breakage> {
protected:
    // The rounds end with the first one in which the work runs whole. Work of 12 operations breaks
    // in rounds 1 to 12 and ends in round 13. The least number guards against work that stopped
    // early or did almost nothing, which would otherwise pass without testing much.
    void Sweep(const std::function<void(const TempFolder&)>& prepare, const std::function<void()>& work,
               const std::function<void()>& checkNextStart, int leastOperations = 10) {
        int operation = 0;
        for (bool broke = true; broke && !HasFailure();) {
            SCOPED_TRACE(++operation);
            // Each round gets a new folder, so that leftovers of one breakage cannot help or hide
            // the next.
            const TempDataFolder data;
            prepare(data);
            broke = BreakAt(operation, work);
            checkNextStart();
        }
        EXPECT_GT(operation, leastOperations);
    }

    // In a child, so that dying runs no clean-up. False when the work has fewer operations than that.
    static bool BreakAt(int remaining, const std::function<void()>& work) {
        constexpr int BROKE = 10, RAN_WHOLE = 11;
        if (fork() == 0) {
            // Counted across threads, since some work writes side by side.
            std::atomic<int> left = remaining;
            const FileFaults faults([&](engine::FileOperation, const engine::Path&) {
                // Decrement and read are one step, so with several threads exactly one operation
                // sees zero. Later ones see negative numbers and go through, which lets the work's
                // own handling of the failure run.
                const int now = --left;
                if (now == 0 && GetParam() == Breakage::TheProcessDies)
                    _exit(BROKE);
                return now == 0;
            });
            engine::CallLogged(work);
            // Below zero counts as broken too: 5 allowed and 12 made leaves -7. With 13 allowed, 1
            // is left and the work ran whole.
            _exit(left <= 0 ? BROKE : RAN_WHOLE);
        }
        int status = 0;
        wait(&status);
        EXPECT_THAT(WEXITSTATUS(status), AnyOf(BROKE, RAN_WHOLE));
        return WEXITSTATUS(status) == BROKE;
    }

    LogCapture log;
};

TEST_P(FailureSweep, ASaveLeavesEveryFileAndEveryBackupWhole) {
    const auto prepare = [](const TempFolder&) {
        // Enough for the next backup to thin one out.
        for (int i = 0; i < 4; ++i)
            SaveAs("old", OLD_CODE);
    };
    Sweep(
        prepare, [] { SaveAs("new", NEW_CODE); },
        [] {
            // Opened before the hidden names are looked at, because opening is what clears the
            // leftovers of the broken save.
            OpenSlot slot("Save0");
            EXPECT_THAT(HiddenNames(), testing::IsEmpty());
            // Record and code may come from different saves after a breakage, but each file must
            // be wholly old or wholly new.
            EXPECT_THAT(slot.record.value().unlocks, ElementsAre(AnyOf("old", "new")));
            EXPECT_THAT(slot.code["main"], AnyOf("old main", "new main"));
            EXPECT_EQ(slot.code[slot.code.contains("util") ? "util" : "tools"], "old util");
            for (const std::string& backup : FoldersIn(BackupRoot())) {
                if (!backup.starts_with('.') && backup != "Save0_backup0")
                    EXPECT_EQ(CodeIn(BackupRoot() / backup), OLD_CODE) << backup;
            }
        });
}

TEST_P(FailureSweep, ARecoveryEndsRestoredAndNeverLosesTheDamagedFiles) {
    const auto prepare = [](const TempFolder& data) {
        // The slot ends with the new code and both backups hold the old one. Expecting the new
        // code below therefore shows that recovery kept the slot's own files.
        for (const CodeTexts& code : {OLD_CODE, OLD_CODE, NEW_CODE})
            SaveAs("old", code);
        data.Write("Saves/Save0/save.json", "damaged");
    };
    Sweep(
        prepare, [] { RecoverUnreadableSave(GameSaves(), "Save0"); },
        [] {
            // Runs again as at the next start. It finishes what the breakage stopped, or finds
            // nothing to do if the first run got through.
            RecoverUnreadableSave(GameSaves(), "Save0");
            const OpenSlot slot("Save0");
            EXPECT_TRUE(slot.record);
            EXPECT_EQ(slot.code, NEW_CODE);
            // The damaged record must be under the first number, whether recovery ran once or had
            // to be repeated.
            EXPECT_EQ(FileSystem::ReadBytes(BackupRoot() / "Save0_unreadable0/save.json"), "damaged");
        });
}

TEST_P(FailureSweep, AMigrationEndsWholeOrRunsAgainWholeFromTheOldFileThatStays) {
    constexpr std::string_view OLD =
        R"({"items":{"serializeList":[{"name":"hay","nr":2.0}]},)"
        R"("functionNames":["main","util"],"functionCode":["new main","old util"],)"
        R"("functionDocked":["","main"],"unlocks":["speed"]})";
    Sweep([&](const TempFolder& data) { data.Write("Saves/Save0.json", OLD); },
          [] { OpenSlot slot("Save0"); },
          [&] {
              // Checked before the slot is opened again, so it covers the broken run alone.
              EXPECT_EQ(FileSystem::ReadBytes(GetLegacySaveFilePath("Save0")), OLD);
              const OpenSlot slot("Save0");
              // Whether the folder was complete or the move had to run again, the record must
              // equal a direct conversion in memory.
              EXPECT_EQ(slot.record, ConvertOldSaveGame(OldSaveGame::Parse(OLD)).record);
              EXPECT_EQ(slot.code, (CodeTexts{{"main", "new main"}, {"util", "old util"}}));
          });
}

TEST_P(FailureSweep, AnExportLeavesTheSlotAsItWasAndItsArchiveWholeOrAbsent) {
    const engine::Path archive = "Exports/Save0.zip";
    // An export makes fewer file operations than a save, so this sweep asks for more than 6
    // rounds, not more than 10.
    Sweep([](const TempFolder&) { SaveAs("old", OLD_CODE); },
          [&] { SaveTransfer::Export(GetPathOfSaveDirectory("Save0"), FileSystem::DataFolder() / archive); },
          [&] {
              EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("Save0")), OLD_CODE);
              const engine::Path zip = FileSystem::DataFolder() / archive;
              // No archive is a fair result of a broken export, but one that exists must import
              // whole.
              if (!FileSystem::FileExists(zip))
                  return;
              FileSystem::CreateFolders(SavesRoot());
              // Save0 is passed as a name already taken, so the import has to go into a slot of
              // its own, whose name is read from the staged result.
              const SaveTransfer::Staged staged =
                  SaveTransfer::Stage(zip, std::vector<std::string>{"Save0"}, "Save1");
              ASSERT_TRUE(SaveTransfer::Commit(staged));
              EXPECT_EQ(CodeIn(GetPathOfSaveDirectory(*staged.Name)), OLD_CODE);
          },
          6);
}

TEST_P(FailureSweep, AnImportAddsTheWholeSlotOrNoneAndNeverAnEarlierImportsFiles) {
    const auto prepare = [](const TempFolder& data) {
        SaveAs("old", OLD_CODE);
        SaveTransfer::Export(GetPathOfSaveDirectory("Save0"), data.path / "Picked.zip");
        // Lies in the folder where imports are staged. If staging did not clear it first, stray
        // would turn up in the imported slot and the comparisons with the old code would fail.
        data.Write("Saves/.import/stray.py", "from an earlier import");
    };
    const auto import = [](const std::vector<std::string>& names) {
        SaveTransfer::Commit(SaveTransfer::Stage(FileSystem::DataFolder() / "Picked.zip", names, "Save1"));
    };
    Sweep(
        prepare, [&] { import({"Save0"}); },
        [&] {
            EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("Save0")), OLD_CODE);
            std::vector<std::string> slots = FoldersIn(SavesRoot());
            // A broken import may leave the staging folder behind; it is not a slot and does not
            // count.
            std::erase(slots, ".import");
            EXPECT_THAT(slots, AnyOf(ElementsAre("Save0"), ElementsAre("Picked", "Save0")));
            if (slots.size() == 2)
                EXPECT_EQ(CodeIn(GetPathOfSaveDirectory("Picked")), OLD_CODE);
            import(slots);
            // A second import must work after any breakage. The slot is named after the archive,
            // so it becomes Picked, or Picked (2) when the broken run had already added the first.
            EXPECT_EQ(CodeIn(GetPathOfSaveDirectory(slots.size() == 2 ? "Picked (2)" : "Picked")), OLD_CODE);
        });
}

INSTANTIATE_TEST_SUITE_P(, FailureSweep,
                         testing::Values(Breakage::OneOperationFails, Breakage::TheProcessDies));

} // namespace
} // namespace qeld
