/*
 * Checks that a farm survives whatever ends or disturbs the game: kills, restarts, damaged or
 * missing files, full or read-only disks, edits from outside and repeated reloads. Each test
 * prepares a slot on the disk, launches the game on a tablet, phone or desktop profile, acts as a
 * player would and compares the live windows or the stored files. Saves go through a writer that
 * may finish later, so files are read only after waiting for it. Disk failures come from
 * FileFaults objects, which act for as long as they are in scope.
 */
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/base/text/unicode.h"
#include "menus/autosave.h"
#include "menus/menu.h"
#include "saves/files/backups.h"
#include "saves/saver.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/window_layout.h"
#include "sim/runners/main_sim.h"
#include "ui/widgets/icons.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::FileFaults;
using engine::FileOperation;
using engine::FileSystem;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// The profile is a function given as template argument, so one fixture serves all three devices
// and each test names the device it needs.
template <DeviceProfile (*Profile)()>
class SavedGame : public GameTest {
protected:
    // Written in the constructor, so a test body can still replace or remove the files before it
    // launches. The code ends in \r\n on purpose: a window shows it as \n, so a file that still
    // has \r\n was not rewritten.
    SavedGame() : GameTest(Profile()) {
        data.Write("Saves/Save0/save.json", R"({"version":3})");
        data.Write("Saves/Save0/main.py", "harvest()\r\n");
    }

    Menu* GameMenu() { return Scene().template GetInChildren<Menu>(); }
    Workspace& Windows() { return *Scene().template GetInChildren<Workspace>(); }
    // Looks the window up on each call, because a restart or reload replaces it. A window named
    // main must be open.
    CodeWindow& Main() { return *Windows().GetOpenWindow("main")->template Content<CodeWindow>(); }
    // After the writer, as every reader of the slot's files in the game.
    std::string Stored(const char* file) {
        WaitForSaves();
        return FileSystem::ReadText(data.path / "Saves/Save0" / file);
    }

    // The saves with the writer are on the disk, and what they tell the player shows.
    void LetSavesLand() {
        Saver::Inst()->WaitForWrites();
        Step();
    }

    // Changes everything that a save holds.
    void PlayAWhile() {
        // The view that Play frames has settled, as the view that a player leaves has.
        WaitForWindowsAtRest();
        MainSim::Inst()->SetupSim({"loops", "speed_2"}, ItemBlock(StringIds::GetItemId("hay"), 12), false);
        // The first line holds characters of two and of four bytes in UTF-8, which tests the
        // encoding on the way to the disk and back. The 200 line breaks make the text tall enough
        // to scroll.
        Main().ApplyExternalCode(u"# é😀" + std::u16string(200, u'\n'));
        Windows().GetOpenWindow("main")->playerSetSize = {600, 400};
        Windows().GetOpenWindow("main")->UpdateSize();
        Window& docked = *Windows().OpenCodeWindow("docked", u"pass", {});
        // Docking gives the record a parent entry; the next window gives it a minimised one.
        docked.DockOnto(Windows().GetOpenWindow("main"));
        Windows().OpenCodeWindow("small", u"", {-700, 300})->SetMinimized(true);
        // Narrow enough for the screen after the restart, which would shrink it to fit.
        Window& docs = Windows().AddNewDocsWindow("docs/home.md");
        docs.playerSetSize = {600, 700};
        docs.UpdateSize();
        Step(3);
        // Set after the frames in which the windows take their sizes, as ExpectToSurvive looks for
        // exactly this offset.
        Main().View().SetScrollOffset(150);
        // As a player leaves them: in view, and clear of the title bars and the drone. One left off the
        // screen, or over another's title bar, comes back into the clear after a restart.
        KeepWindowsInView(Windows());
        KeepSightsClear(Windows(), Crowded::BesideTheView);
        Step(3);
    }

    // Everything that a save holds, as sorted lines.
    std::set<std::string> State() {
        // Reads the live windows and simulation, not the file, so a comparison covers writing and
        // reading together. As a set of lines it doesn't depend on the order in which windows were
        // opened.
        const WindowLists save = RecordWindows(Windows());
        const MainSim::Progress progress = MainSim::Inst()->GetProgress();
        std::set<std::string> lines(progress.unlocks.begin(), progress.unlocks.end());
        lines.insert(progress.items.ToString());
        // Turns each pair into one line, such as "scroll of main: 150". The caller passes how to
        // print the value; texts go through unchanged.
        const auto add = [&](const char* what, const auto& pairs, auto describe) {
            for (const auto& [name, value] : pairs)
                lines.insert(fmt::format("{} of {}: {}", what, name, describe(value)));
        };
        // Whole units only, so that a tiny shift in layout after a restart is no difference: 600.2
        // by 399.8 reads "600 400".
        const auto rounded = [](Vec2 v) { return fmt::format("{} {}", std::lround(v.x), std::lround(v.y)); };
        add("code", CodeOf(Windows()), std::identity());
        add("parent", save.dockedFiles, std::identity());
        add("page", save.openDocPages, std::identity());
        add("scroll", save.openFileScrollPositions, engine::RoundToInt);
        add("size", save.openFileSizes, rounded);
        add("position", save.openFilePositions, rounded);
        for (const std::string& name : save.minimizedFiles)
            lines.insert("minimised " + name);
        return lines;
    }

    // The action passed in is the only thing between playing and restarting, so it alone must
    // bring about the save.
    void ExpectToSurvive(const std::function<void()>& leave) {
        LaunchAndPlay();
        PlayAWhile();
        const std::set<std::string> before = State();
        // Guards the comparison: if the scroll had never taken hold, two states without it would
        // still be equal.
        EXPECT_THAT(before, Contains("scroll of main: 150"));
        leave();
        LaunchAndPlay();
        Step(3);
        EXPECT_THAT(State(), testing::ContainerEq(before));
    }
};

using TabletSave = SavedGame<DeviceProfile::Tablet>;
using PhoneSave = SavedGame<DeviceProfile::Phone>;
using DesktopSave = SavedGame<DeviceProfile::Desktop>;

TEST_F(TabletSave, SurvivesAKillInTheMenu) {
    ExpectToSurvive([&] { Tap("Menu"); });
}

TEST_F(PhoneSave, SurvivesAKillInTheBackground) {
    ExpectToSurvive([&] { GoToBackground(); });
}

TEST_F(PhoneSave, AWindowWiderThanTheScreenFitsItAfterARestart) {
    LaunchAndPlay();
    Window& docs = Windows().AddNewDocsWindow("docs/home.md");
    // Far wider than a phone's screen, so the window can only come back in view if the restart
    // shrinks it.
    docs.playerSetSize = {3000, 400};
    docs.UpdateSize();
    Step(3);
    GoToBackground();
    LaunchAndPlay();
    Step(3);
    // The name is given by the game: the first docs window is docs0.
    const Window& fitted = *Windows().GetOpenWindow("docs0");
    const engine::Rect screen{Vec2(0), ScreenSize()};
    // Both corners of the title bar must lie on the screen, so the bar can be grasped over its
    // full width. The next check sees that the fitting stopped at the minimum width.
    EXPECT_TRUE(screen.Contains(fitted.HeaderWorldRect().min) &&
                screen.Contains(fitted.HeaderWorldRect().max));
    EXPECT_GE(fitted.GetRect().Size().x, fitted.minSize.x);
}

TEST_F(PhoneSave, SurvivesAKillAfterAnAutosave) {
    // One full period without any other action, so only the autosave can have stored the farm.
    ExpectToSurvive([&] { Wait(Autosave::PERIOD_SECONDS); });
}

TEST_F(DesktopSave, SurvivesClosingTheWindow) {
    ExpectToSurvive([&] { Quit(); });
}

// A line too long for the screen scrolls the window's code sideways as it is typed; a restart gives that
// scroll back, with the rest of the window. A record without it opens the code at its left edge.
TEST_F(DesktopSave, CodeScrolledSidewaysComesBackSo) {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    Tap(Main().CodeInput());
    // Moves the caret to the end of the line, so the long comment is appended to the code and the
    // view has to follow it.
    Press(KeyCode::End);
    Type("  # " + std::string(150, 'x'));
    Tap(FarmDrawnRect().Center());
    WaitForWindowsAtRest();
    const float scrolled = Main().View().SideScrollOffset();
    // Scrolling to the right gives a negative offset. Without a clear scroll here, the comparison
    // after the restart would prove nothing.
    ASSERT_LT(scrolled, -100) << "the line fits on the screen";
    const engine::Rect window = Windows().GetOpenWindow("main")->GetRect().WorldRect();
    SaveScreenshot("scrolled_sideways");
    Quit();
    LaunchAndPlay();
    WaitForWindowsAtRest();
    SaveScreenshot("scrolled_sideways_restarted");
    EXPECT_NEAR(Main().View().SideScrollOffset(), scrolled, 1);
    EXPECT_NEAR(glm::distance(Windows().GetOpenWindow("main")->GetRect().WorldRect().min, window.min), 0, 2);

    // Only the record is replaced. The long line is still in main.py, so an offset of zero comes
    // from the missing entry and not from a shorter text.
    data.Write("Saves/Save0/save.json", R"({"version":3})");
    LaunchAndPlay();
    WaitForWindowsAtRest();
    EXPECT_EQ(Main().View().SideScrollOffset(), 0);
}

// A save converts only the texts that changed since the last; a new window under an old name is new text.
TEST_F(TabletSave, EachSaveWritesTheCodeAsItStandsThen) {
    LaunchAndPlay();
    // The second round would find "first" in the file if a save reused the text it had converted
    // before.
    for (const char16_t* code : {u"first", u"second"}) {
        Main().ApplyExternalCode(code);
        Saver::Inst()->SaveCode();
        EXPECT_EQ(Stored("main.py"), engine::ToUtf8(code));
    }
    Windows().GetOpenWindow("main")->Close();
    Step();
    // As many changes as the closed window had, to a text of its own.
    Windows().OpenCodeWindow("main", u"harvest()", {});
    // Two changes, like the two in the loop above. A save that compared only the window's name and
    // its number of changes would take this text for one already written.
    Main().ApplyExternalCode(u"third");
    Main().ApplyExternalCode(u"fourth");
    Saver::Inst()->SaveCode();
    // The writer may not have finished yet. The file must hold the text as it was at the call, not
    // as it is when the write happens.
    Main().ApplyExternalCode(u"typed after the save");
    EXPECT_EQ(Stored("main.py"), "fourth");
}

TEST_F(TabletSave, CodeOpensAlsoWithoutARecord) {
    // A record without entries, an empty file and one without even a version: in each case the
    // window comes from main.py alone.
    for (const char* record : {R"({"version":3})", "", "{}"}) {
        data.Write("Saves/Save0/save.json", record);
        Launch();
        EXPECT_EQ(Main().Text(), u"harvest()\n") << record;
    }
}

TEST_F(TabletSave, NonsenseInTheRecordIsSkipped) {
    // Differs from main.py only in case, so this needs a file system that tells the two apart. One
    // window opens, and neither file may be written over by the other.
    data.Write("Saves/Save0/Main.py", "other");
    // One bad entry of each kind: a count that is no number, an infinite position, a minimised
    // window that doesn't exist, a window docked onto itself and a page path that climbs out of
    // its folder.
    data.Write("Saves/Save0/save.json", R"({"version":3, "items":{"serializeList":[{"name":"hay","nr":NaN}]},
        "openFilePositions":[{"key":"Main","value":{"x":Infinity}}], "minimizedFiles":["gone"],
        "dockedFiles":[{"key":"Main","value":"Main"}], "openDocPages":[{"key":"d","value":"../../options.txt"}]})");
    LaunchAndPlay();
    // Neither the absent window nor the outside page opened. The hay is zero, so the bad count was
    // dropped and not converted.
    EXPECT_EQ(Windows().OpenWindowCount(), 1);
    EXPECT_EQ(MainSim::Inst()->GetNumItem(StringIds::GetItemId("hay")), 0);
    Tap("Menu");
    EXPECT_EQ(Stored("main.py") + Stored("Main.py"), "harvest()\r\nother");
    // Takes the errors that the nonsense was bound to log.
    log.TakeErrors();
}

TEST_F(TabletSave, AnOldVersionOpensThePatchNotes) {
    // The other records here have version 3, so 2 counts as old.
    data.Write("Saves/Save0/save.json", R"({"version":2,"unlocks":["speed_3"]})");
    Launch();
    EXPECT_TRUE(ShowsText("older version"));
    EXPECT_THAT(State(), Contains("page of docs0: docs/patchnotes.md"));
}

TEST_F(PhoneSave, TimeStandsStillInTheMenu) {
    Launch();
    Wait(1);
    EXPECT_EQ(MainSim::Inst()->GetCurrentTime(), Duration());
    Tap("Play");
    WaitUntil([] { return MainSim::Inst()->GetCurrentTime() > Duration(); });
}

TEST_F(PhoneSave, ADamagedRecordComesBackFromItsBackupWithADatedNotice) {
    // The day in the notice comes from lastPlayed in the backup. Noon in UTC falls on the same day
    // in nearly every time zone, so the expected text holds wherever the test runs.
    data.Write("Backup/Save0_backup3/save.json", R"({"version":3,"lastPlayed":"2026-03-15T12:00:00Z"})");
    data.Write("Backup/Save0_backup3/main.py", "pass");
    data.Write("Saves/Save0/save.json", "{ damaged");
    Launch();
    EXPECT_TRUE(ShowsText("3/15/2026"));
    SaveScreenshot("save_restored");
    // The slot's own code is newer than the backup's, and it read.
    EXPECT_EQ(Main().Text(), u"harvest()\n");
    // The damaged record isn't discarded: its content is kept in a numbered folder among the
    // backups.
    EXPECT_EQ(FileSystem::ReadText(BackupRoot() / "Save0_unreadable0/save.json"), "{ damaged");
}

TEST_F(PhoneSave, ADamagedCodeFileIsKeptAsideAndComesBackFromItsNewestBackupThatReads) {
    // A readable first line, then bytes that can't occur in UTF-8 and a sequence cut off after its
    // first byte.
    const std::string damaged = "harvest()\n\xff\xfe\x80 move(\xc3";
    data.Write("Backup/Save0_backup1/save.json", R"({"version":3})");
    data.Write("Backup/Save0_backup1/main.py", "older()");
    data.Write("Backup/Save0_backup2/save.json", R"({"version":3})");
    data.Write("Backup/Save0_backup2/main.py", "newest()");
    data.Write("Backup/Save0_backup3/save.json", R"({"version":3})");
    // The latest backup is damaged in the same way, so it has to be passed over. Of the two that
    // read, the second must win over the first.
    data.Write("Backup/Save0_backup3/main.py", damaged);
    data.Write("Saves/Save0/main.py", damaged);
    Launch();
    EXPECT_TRUE(ShowsText("main.py"));
    EXPECT_TRUE(ShowsText("restored from its newest backup"));
    SaveScreenshot("code_restored");
    EXPECT_EQ(Main().Text(), u"newest()");
    // Compared as bytes, because reading it as text could alter the very bytes that matter here.
    EXPECT_EQ(FileSystem::ReadBytes(BackupRoot() / "Save0_unreadable0/main.py"), damaged);

    // With no backup that reads, what could be read opens, and the file stays aside as it was.
    data.Write("Saves/Save0/main.py", damaged);
    // Leaves only the backup that is itself damaged.
    FileSystem::Remove(BackupRoot() / "Save0_backup2");
    FileSystem::Remove(BackupRoot() / "Save0_backup1");
    Launch();
    EXPECT_TRUE(ShowsText("no backup holds a readable copy"));
    // These ten characters are the intact first line with its line break. What stands for the
    // broken bytes after it is left open.
    EXPECT_EQ(Main().Text().substr(0, 10), u"harvest()\n");
    // The second damaged file gets the next number, so the copy kept aside earlier isn't
    // overwritten.
    EXPECT_EQ(FileSystem::ReadBytes(BackupRoot() / "Save0_unreadable1/main.py"), damaged);
    log.TakeWarnings();
}

TEST_F(PhoneSave, AMissingCodeFileThatTheRecordListsComesBackFromABackup) {
    // The scroll entry is what tells the game that a window main existed; without a mention in the
    // record, a missing file would go unnoticed.
    data.Write("Saves/Save0/save.json",
               R"({"version":3,"openFileScrollPositions":[{"key":"main","value":0}]})");
    FileSystem::Remove(data.path / "Saves/Save0/main.py");
    data.Write("Backup/Save0_backup0/save.json", R"({"version":3})");
    data.Write("Backup/Save0_backup0/main.py", "harvest()");
    // A later backup without main.py, so the search has to go on to the one before it.
    data.Write("Backup/Save0_backup1/save.json", R"({"version":3})");
    Launch();
    EXPECT_TRUE(ShowsText("was missing"));
    EXPECT_EQ(Main().Text(), u"harvest()");
    // The restored code is also written back to the slot, not just shown in the window.
    EXPECT_EQ(Stored("main.py"), "harvest()");
    log.TakeWarnings();
}

TEST_F(DesktopSave, ADamagedRecordIsNeverSavedOver) {
    data.Write("Saves/Save0/save.json", "{ damaged");
    Launch();
    Wait(0.5f);
    Tap("OK");
    EXPECT_FALSE(GameMenu()->IsOpen());
    EXPECT_THAT(State(), Contains("page of docs0: docs/backup.md"));
    // Save refuses at once by returning false. Quitting is the second way to a save, and it too
    // must leave both files as they were.
    EXPECT_FALSE(Saver::Inst()->Save());
    Quit();
    EXPECT_EQ(Stored("save.json") + Stored("main.py"), "{ damagedharvest()\r\n");
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

TEST_F(PhoneSave, PlayTriesAgainAfterAFailedRead) {
    {
        // A predicate that returns true makes the operation fail. The fault covers just this
        // launch, so the tap on Play reads the file from a working disk.
        const FileFaults faults(
            [](FileOperation, const engine::Path& path) { return path.filename() == "main.py"; });
        Launch();
    }
    EXPECT_TRUE(ShowsText("could not be opened"));
    Wait(0.5f);
    Tap("OK");
    Tap("Play");
    WaitUntil([&] { return GameMenu() && !GameMenu()->IsOpen(); });
    EXPECT_EQ(Main().Text(), u"harvest()\n");
    // One error for the first read; the second attempt must add none.
    EXPECT_EQ(log.TakeErrors().size(), 1);
}

TEST_F(PhoneSave, AFailedSaveTellsThePlayerAndKeepsTheOldFiles) {
    LaunchAndPlay();
    Main().ApplyExternalCode(u"pass");
    // Stays in force to the end of the test. Pictures are let through so that the screenshot can
    // still be written.
    const FileFaults fullDisk([](FileOperation operation, const engine::Path& path) {
        return operation == FileOperation::Write && path.extension() != ".png";
    });
    GoToBackground();
    ComeBack();
    EXPECT_TRUE(ShowsText("Save0 could not be saved"));
    // The game saves only on the device.
    const engine::Object& notice = *Scene().FindDescendant("CloudNotice");
    EXPECT_EQ(notice.FindDescendant("Icon")->Get<engine::Image>()->GetSprite(), SpriteOf(Icon::Warning));
    SaveScreenshot("save_failed");
    // Both files still hold their first content: a failed save must not leave half of a new one
    // behind.
    EXPECT_EQ(Stored("save.json") + Stored("main.py"), "{\"version\":3}harvest()\r\n");
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

TEST_F(PhoneSave, ASaveThatFailedOnTheWayToTheTitleIsRetriedThere) {
    LaunchAndPlay();
    Main().ApplyExternalCode(u"pass");
    {
        const FileFaults fullDisk(
            [](FileOperation operation, const engine::Path&) { return operation == FileOperation::Write; });
        GameMenu()->Open();
        // The wait belongs inside the scope. If the writer got to the files after the fault was
        // lifted, the save would succeed.
        Saver::Inst()->WaitForWrites();
    }
    EXPECT_TRUE(ShowsText("Save0 could not be saved"));
    // One second more than the period, so the autosave comes due with the disk working again.
    Wait(Autosave::PERIOD_SECONDS + 1);
    // The menu is still open, so the retry was made from the title and not by returning to the
    // farm.
    EXPECT_TRUE(GameMenu()->IsOpen());
    EXPECT_EQ(Stored("main.py"), "pass");
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

TEST_F(PhoneSave, ASaveOwedOnTheTitleIsMadeOnGoingAwayAndNoOtherFarmOpensOverIt) {
    data.Write("Saves/Other/save.json", R"({"version":3})");
    LaunchAndPlay();
    // Returns the faults as a fresh value, so each caller holds them in its own scope and decides
    // when the disk has room again.
    const auto fullDisk = [] {
        return FileFaults(
            [](FileOperation operation, const engine::Path&) { return operation == FileOperation::Write; },
            ENOSPC);
    };
    const auto dismissNotices = [&] {
        Wait(0.5f);
        // One failure may bring up another notice after the first, so this taps until none is
        // left; an open one would be in the way of the next taps.
        while (ShowsText("could not be saved")) {
            Tap("OK");
            Wait(0.5f);
        }
    };
    // A first failure in the farm, paid by a later autosave.
    Main().ApplyExternalCode(u"first");
    {
        const FileFaults full = fullDisk();
        Wait(Autosave::PERIOD_SECONDS + 1);
        LetSavesLand();
    }
    dismissNotices();
    Wait(Autosave::PERIOD_SECONDS + 1);
    // An assertion that ends the test, because the second part needs a farm whose debt is paid.
    ASSERT_EQ(Stored("main.py"), "first");

    Main().ApplyExternalCode(u"first\nsecond");
    {
        const FileFaults full = fullDisk();
        GameMenu()->Open();
        LetSavesLand();
        dismissNotices();
        // Chooses the other farm while this one still has an unsaved change and the disk is full.
        // No loading may start, and the window must keep both lines, as they exist nowhere else.
        GameMenu()->PlayNext("Other");
        Tap("Play");
        Step(3);
        ASSERT_FALSE(ShowsText("Loading"));
        EXPECT_EQ(Main().Text(), u"first\nsecond");
        // Back to the title, so that going to the background below is tried from there.
        GameMenu()->Open();
        LetSavesLand();
        dismissNotices();
    }
    // A phone that puts the game away, or ends it, saves what is owed, also from the title.
    GoToBackground();
    EXPECT_EQ(Stored("main.py"), "first\nsecond");
    EXPECT_FALSE(Saver::Inst()->IsSaveOwed());
    log.TakeErrors();
}

TEST_F(PhoneSave, ARefusedWriteIsToldAsSuchAndAReadOnlyFolderStillStarts) {
    LaunchAndPlay();
    Main().ApplyExternalCode(u"pass");
    {
        const FileFaults readOnly(
            [](FileOperation operation, const engine::Path& path) {
                return operation == FileOperation::Write && path.extension() != ".png";
            },
            EACCES);
        // EACCES has to lead to another text than a full disk does, as freeing space wouldn't help
        // here.
        GoToBackground();
        ComeBack();
        EXPECT_TRUE(ShowsText("does not let the game write to its folder"));
        SaveScreenshot("save_refused");
        // Restarts while the folder still refuses writes, so the launch itself has to cope with it
        // and give its own warning.
        Quit();
        Launch();
    }
    EXPECT_TRUE(ShowsText("nothing that you do can be saved"));
    SaveScreenshot("nothing_can_be_saved");
    EXPECT_EQ(Stored("main.py"), "harvest()\r\n");
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

// The choice of a farm lives in the options file: a farm played over a choice that the disk refused would
// give way to the old one at the next start, while the notices told the player that it was saved.
TEST_F(PhoneSave, AFarmWhoseChoiceTheDiskRefusesIsNotSwitchedTo) {
    data.Write("Saves/Other/save.json", R"({"version":3})");
    data.Write("Saves/Other/main.py", "move(East)");
    LaunchAndPlay();
    GameMenu()->Open();
    // Gets the save made on opening the menu out of the way before writes start to fail, so the
    // refusal below concerns only the choice of the farm.
    LetSavesLand();
    const auto load = [&] {
        Tap("Other");
        Step(2);
        Tap("Load");
        Wait(1);
    };
    // This tap opens the chooser; the one inside the lambda loads the row chosen there.
    Tap("Load");
    WaitUntil([&] { return FindReachable("Other"); });
    {
        const FileFaults readOnly(
            [](FileOperation operation, const engine::Path& path) {
                return operation == FileOperation::Write && path.extension() != ".png";
            },
            EACCES);
        load();
        EXPECT_TRUE(ShowsText("Other could not be saved, because the device does not let the game write"));
        EXPECT_FALSE(ShowsText("was saved"));
        SaveScreenshot("switch_refused");
        // Neither the active slot nor the code on the screen may change when the choice couldn't
        // be stored.
        EXPECT_EQ(ActiveSave(), "Save0");
        EXPECT_EQ(Main().Text(), u"harvest()\n");
        Tap("OK");
        Step(2);
    }
    // Once the disk takes the choice, the screen that stayed makes the switch.
    load();
    WaitUntil([&] { return Scene().name == "MainScene" && ActiveSave() == "Other" && MainSim::Inst(); });
    Step(3);
    EXPECT_EQ(Main().Text(), u"move(East)");
    // The choice must be in the options file, since the next start reads it from there.
    EXPECT_THAT(FileSystem::ReadText(data.path / "options.txt"), testing::HasSubstr("activeSave = Other"));
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
    log.TakeWarnings();
}

TEST_F(PhoneSave, ASaveWithoutItsBackupIsToldOnceAndTheFarmIsSaved) {
    LaunchAndPlay();
    int told = 0;
    // Counts the event itself, as the text on the screen can't show how often it was raised. The
    // handle is kept for the whole test.
    const auto counting = Saver::Inst()->backupFailed.Subscribe([&](std::string_view) { ++told; });
    {
        // Fails every operation on a path below Backup and leaves the slot's own files alone, so
        // the save works and just its copy fails.
        const FileFaults backupFails([](FileOperation, const engine::Path& path) {
            return path.string().find("/Backup/") != std::string::npos;
        });
        // Two failed copies but one event. The notice is still there in the second round because
        // nothing here taps it away.
        for (const char16_t* code : {u"first", u"second"}) {
            Main().ApplyExternalCode(code);
            Wait(Autosave::PERIOD_SECONDS + 1);
            LetSavesLand();
            EXPECT_TRUE(ShowsText("its backup copy could not be made"));
        }
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Stored("main.py"), "second");
    Main().ApplyExternalCode(u"third");
    Wait(Autosave::PERIOD_SECONDS + 1);
    EXPECT_EQ(told, 1);
    log.TakeWarnings();
}

TEST_F(DesktopSave, OutsideEditsAppearButOurOwnWritesDoNotComeBack) {
    LaunchAndPlay();
    OptionHolder::SetOptionForTheRun("file watcher", std::string("enabled"));
    // With the autosave off, only the explicit calls below write the farm, so the test knows what
    // is on the disk.
    EXPECT_FALSE(OptionHolder::IsEnabled("autosave"));
    Main().ApplyExternalCode(u"saved");
    Saver::Inst()->Save();
    // The disk now holds "saved" and the window something newer. If the watcher took the game's
    // own write for an edit from outside, it would put the older text back within the second that
    // follows.
    Main().ApplyExternalCode(u"typed since");
    Wait(1);
    EXPECT_EQ(Main().Text(), u"typed since");

    // The folder moves while it is being watched, so the watcher has to follow the slot to its new
    // name.
    LoadScreenSaves::Rename("Save0", "Farm", {});
    data.Write("Saves/Farm/main.py", "from outside");
    WaitUntil([&] { return Main().Text() == u"from outside"; });
    EXPECT_TRUE(Saver::Inst()->Save());
}

TEST_F(DesktopSave, QuitAsksOnlyAboutUnsavedChanges) {
    Launch();
    MainSim::Inst()->SetDirty();
    Tap("Quit");
    // The quit waits for the answer. Choosing Save then has to do both: store the change, which
    // clears the mark, and let the game end.
    EXPECT_FALSE(runtime->device.IsQuitRequested());
    Wait(0.5f);
    Tap("Save");
    EXPECT_TRUE(runtime->device.IsQuitRequested());
    EXPECT_FALSE(MainSim::Inst()->IsDirty());
}

TEST_F(DesktopSave, AChangeDuringASaveOrBeforeAFailedOneIsSavedNextTime) {
    LaunchAndPlay();
    MainSim& sim = *MainSim::Inst();
    Main().ApplyExternalCode(u"pass");
    {
        // As the farm's thread may do at any moment of the write.
        const FileFaults changeMeanwhile([&](FileOperation, const engine::Path&) {
            // Returning false lets each operation succeed; the hook is used only to make a change
            // in the middle of the save.
            sim.SetDirty();
            return false;
        });
        EXPECT_TRUE(Saver::Inst()->Save() && Saver::Inst()->WaitForWrites());
    }
    // The save went well, yet the mark must stay: clearing it would lose the change that came
    // after the farm was recorded. The next save, undisturbed, clears it.
    EXPECT_TRUE(sim.IsDirty());
    EXPECT_TRUE(Saver::Inst()->Save() && Saver::Inst()->WaitForWrites());
    EXPECT_FALSE(sim.IsDirty());

    Main().ApplyExternalCode(u"harvest()");
    EXPECT_TRUE(sim.IsDirty());
    {
        const FileFaults fullDisk(
            [](FileOperation operation, const engine::Path&) { return operation == FileOperation::Write; });
        // Handed to the writer, whose failure comes back when the game waits for it.
        EXPECT_TRUE(Saver::Inst()->Save());
        EXPECT_FALSE(Saver::Inst()->WaitForWrites());
    }
    // The failed write must leave the farm marked as changed, or nothing would ask for another
    // save.
    EXPECT_TRUE(sim.IsDirty());
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

using ReloadThreads = TabletSave;

TEST_F(ReloadThreads, TenReloadsInARowLeaveNothingBehind) {
    // An endless loop, so the program is still running when the reload takes its world away. The
    // record has to unlock loops for it to run.
    data.Write("Saves/Save0/main.py", "while True:\n\tharvest()");
    data.Write("Saves/Save0/save.json", R"({"version":3,"unlocks":["loops"]})");
    LaunchAndPlay();
    // Equal counts fall together in a set, so ten clean reloads leave one entry. A single
    // component left behind in each round would give ten.
    std::set<size_t> componentCounts;
    for (int reload = 0; reload < 10; ++reload) {
        Main().StartExecution(false);
        Step(5);
        GameMenu()->ReloadSave("Save0");
        Step();
        EXPECT_TRUE(ShowsText("Loading"));
        // There may be no menu while the scene is replaced, so it is tested for null before it is
        // asked. The count is taken only once play has resumed, at the same point in each round.
        WaitUntil([&] { return GameMenu() && !GameMenu()->IsOpen(); });
        componentCounts.insert(runtime->world.Root().GetAllInChildren<engine::Component>().size());
    }
    EXPECT_EQ(componentCounts.size(), 1);
}

} // namespace
} // namespace qeld
