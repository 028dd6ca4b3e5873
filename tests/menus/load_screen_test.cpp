/*
 * Drives the slot screen through the whole game on simulated phones and tablets: taps, keys and
 * turns go in, and the listed names, the chosen slot, the active save and the folders on the disk
 * are read back. The Slots fixture writes three farms before the launch, and its helpers open the
 * screen or a farm's actions. Popups, tasks and scene changes take frames, so a test steps or
 * waits after an action before it looks. Tests of the layout rules, the desktop's picker, an old
 * save and a new farm's windows stand beside them.
 */
#include "core/options/option_holder.h"
#include "driver/game_test.h"
#include "editor/field/focus_retaining_input_field.h"
#include "engine/canvas/canvas_group.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/widget/keyboard.h"
#include "keyboard/widget/keyboard_key.h"
#include "menus/document_picker/document_picker.h"
#include "menus/load_screen/load_screen.h"
#include "menus/load_screen/load_screen_rules.h"
#include "menus/load_screen/rename_save_popup.h"
#include "menus/main_menu.h"
#include "menus/menu.h"
#include "platform/native_files.h"
#include "saves/files/save_folders.h"
#include "sim/runners/main_sim.h"
#include "support/command_output.h"
#include "ui/widgets/simple_button.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <map>

namespace qeld {
namespace {

using engine::DeviceProfile;
using engine::FileSystem;
using engine::KeyCode;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

TEST(LoadScreenRules, PlacesTheMenuAndPadsTheBar) {
    // 54 is 10 + 20 + 24, so 24.5 must round down and 23.5 up: halves go to the even number.
    EXPECT_FLOAT_EQ(LoadScreenRules::SheetBottomPadding(10, 20, 24.5f), 54);
    EXPECT_FLOAT_EQ(LoadScreenRules::SheetBottomPadding(10, 20, 23.5f), 54);
    // The landscape width is no plain share of the screen: 520 of 1000 would make 260 of 500, yet
    // 360 is expected there.
    EXPECT_FLOAT_EQ(LoadScreenRules::CentredMenuWidth(EShape::Landscape, 1000), 520);
    EXPECT_FLOAT_EQ(LoadScreenRules::CentredMenuWidth(EShape::Landscape, 500), 360);
    EXPECT_FLOAT_EQ(LoadScreenRules::CentredMenuWidth(EShape::Portrait, 500), 464);
    // 41 gives its half without the fraction, while 5 and 500 meet the bounds of 12 and 30.
    EXPECT_FLOAT_EQ(LoadScreenRules::NewGamePadding(41), 20);
    EXPECT_FLOAT_EQ(LoadScreenRules::NewGamePadding(5), 12);
    EXPECT_FLOAT_EQ(LoadScreenRules::NewGamePadding(500), 30);
    // The index and the count are those before a deletion: the first of three passes play to the
    // second, the last to the one before it, and a sole slot has no neighbour.
    EXPECT_EQ(LoadScreenRules::NeighbourOf(0, 3), 1u);
    EXPECT_EQ(LoadScreenRules::NeighbourOf(2, 3), 1u);
    EXPECT_EQ(LoadScreenRules::NeighbourOf(0, 1), std::nullopt);
    EXPECT_EQ(LoadScreenRules::CardNumber(7, "#A0B0C0"),
              u"<color=#A0B0C0><size=107%><b>7</b></size></color>");
}

// Three slots, played on Save0, seen by touch.
class Slots : public GameTest {
protected:
    // The farms are written before any test launches the game, so that its start finds them. Save0
    // alone has speed_2, by which later tests tell whose progress is loaded.
    explicit Slots(DeviceProfile profile = DeviceProfile::Phone()) : GameTest(profile) {
        data.Write("Saves/Save0/save.json", R"({"unlocks":["loops","speed_2"],"version":3})");
        data.Write("Saves/Save0/main.py", "harvest()\n");
        data.Write("Saves/Save10/save.json", R"({"version":3})");
        data.Write("Saves/Save2/save.json",
                   R"({"unlocks":["loops"],"version":3,"lastPlayed":"2026-03-01T13:30:00Z"})");
        data.Write("Saves/Save2/a.py", "");
    }

    LoadScreen& Screen() { return *Scene().GetInChildren<LoadScreen>(); }
    RenameSavePopup& NamePopup() { return *Scene().GetInChildren<RenameSavePopup>(); }
    FocusRetainingInputField& NameField() {
        return *NamePopup().Owner().GetInChildren<FocusRetainingInputField>();
    }
    // Finds the bar's button by its object's name, because its label changes between Play and Load
    // with the chosen slot. It answers a reference, so a missing button has to throw.
    SimpleButton& GoButton() {
        for (SimpleButton* button : Screen().Owner().GetAllInChildren<SimpleButton>()) {
            if (button->Owner().name == "Go")
                return *button;
        }
        throw std::runtime_error("no go button");
    }
    bool Exists(const char* slot) { return FileSystem::FolderExists(data.path / "Saves" / slot); }
    bool PickerIsOpen() { return Scene().GetInChildren<DocumentPicker>()->IsOpen(); }
    // Looks for the screen before Screen() dereferences it, since OpenSlots polls this while the
    // screen may not be in the scene yet.
    bool IsOpen() { return Scene().GetInChildren<LoadScreen>() && Screen().IsOpen(); }

    void OpenSlots() {
        Launch();
        Tap("Load");
        WaitUntil([&] { return IsOpen(); });
        Step(2);
    }

    // The card is tapped before its dots, so that the slot is the chosen one when the menu opens.
    void OpenActionsOf(const char* slot) {
        Tap(slot);
        Step(2);
        Tap("Dots");
        Step(2);
    }

    // On the game's own keyboard, which must be up.
    void TapKey(EKeyboardKey wanted) {
        Keyboard* keyboard = CodeKeyboardHost::VisibleKeyboard();
        // A failed ASSERT_TRUE leaves this helper and not the test that called it, so the test
        // goes on with the failure recorded.
        ASSERT_TRUE(keyboard);
        for (KeyboardKey* key : keyboard->ActiveKeys()) {
            if (key->Key() == wanted) {
                Tap(key->Background());
                Step(2);
                return;
            }
        }
        FAIL() << "no such key";
    }

    // The length is read once, before the first press, so "Save1" takes five presses however the
    // field answers them.
    void ClearName() {
        for (size_t i = NameField().Text().size(); i > 0; --i)
            Press(KeyCode::Backspace);
    }

    // The active save alone would not do: after a deletion it already names the neighbour while
    // the slot screen is still open. The scene and its simulation must be there too, as the tests
    // read progress from MainSim next.
    void WaitForFarm(const char* slot) {
        WaitUntil([&] { return Scene().name == "MainScene" && ActiveSave() == slot && MainSim::Inst(); });
        Step(10);
    }
};

TEST_F(Slots, ListTheCurrentFirstAndChooseByTouch) {
    OpenSlots();
    EXPECT_THAT(Screen().Names(), ElementsAre("Save0", "Save2", "Save10"));
    EXPECT_EQ(Screen().Chosen(), "Save0");
    EXPECT_TRUE(FindReachable("Play"));
    SaveScreenshot("slots_phone");

    Tap("Save2");
    Step(2);
    EXPECT_EQ(Screen().Chosen(), "Save2");
    // The bar offers Play for the farm in play and Load for another one.
    EXPECT_TRUE(FindReachable("Load"));
    EXPECT_FALSE(FindReachable("Play"));
    Rotate();
    Step(5);
    // Sideways the first two cards share a row, so their heights differ by a pixel at most.
    const engine::Vec2 first = PointOf("Save0"), second = PointOf("Save2");
    EXPECT_NEAR(first.y, second.y, 1);
    SaveScreenshot("slots_phone_sideways");
}

TEST_F(Slots, NameANewSlotByTypingAlone) {
    UseSystemKeyboard();
    OpenSlots();
    Tap("New farm");
    Step(20);
    // The suggested name takes the lowest free number: 0, 2 and 10 are in use, so 1.
    EXPECT_EQ(NameField().Text(), u"Save1");
    SaveScreenshot("slots_phone_new");
    ClearName();
    // The dot and both slashes are dropped, since the name becomes a folder's name under Saves.
    Type("./a/b");
    EXPECT_EQ(NameField().Text(), u"ab");
    // The 24 letters from c to z would make 26 with the "ab" already there; the field stops at its
    // limit.
    Type("cdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(NameField().Text().size(), LoadScreenSaves::MAX_NAME_LENGTH);

    ClearName();
    // Differs from Save2 by case alone and still counts as taken.
    Type("save2");
    Tap("Create");
    Step(20);
    EXPECT_TRUE(NamePopup().IsOpen());
    EXPECT_TRUE(ShowsText("Another farm already has this name. Try a different one."));
    SaveScreenshot("slots_phone_taken");
    // The press on Create left the field editing: typing goes on.
    EXPECT_TRUE(NameField().IsFocused());
    Type("b");
    EXPECT_EQ(NameField().Text(), u"save2b");
    EXPECT_FALSE(ShowsText("Another farm already has this name. Try a different one."));

    Tap("Create");
    Step(5);
    EXPECT_FALSE(NamePopup().IsOpen());
    // The order goes by number and ignores case: save2b follows Save2 and comes before Save10,
    // which plain text order would put ahead of both.
    EXPECT_THAT(Screen().Names(), ElementsAre("Save0", "Save2", "save2b", "Save10"));
    EXPECT_EQ(Screen().Chosen(), "save2b");
    // Creating a farm chooses it but leaves the active save as it was; the tap on Load below is
    // what changes it.
    EXPECT_EQ(ActiveSave(), "Save0");
    EXPECT_TRUE(Exists("save2b"));

    Tap("Load");
    WaitForFarm("save2b");
    EXPECT_TRUE(FindReachable("main"));
}

// On the game's own keyboard, which is drawn over the slot screen and leaves the popup above it.
TEST_F(Slots, NameANewSlotByTapsOnTheGamesKeys) {
    OpenSlots();
    Tap("New farm");
    Step(20);
    ASSERT_TRUE(CodeKeyboardHost::VisibleKeyboard());
    const auto tapKey = [&](EKeyboardKey wanted) { TapKey(wanted); };
    const auto keyboardTop = [&] { return static_cast<float>(IKeyboardHost::HeightPx()); };
    // Heights count from the bottom of the screen, so a control is clear of the keyboard when its
    // lower edge, min.y, is greater than the keyboard's height.
    const auto bottomOf = [&](const char* name) {
        return engine::RectOf(*FindReachable(name))->WorldRect().min.y;
    };
    EXPECT_GT(keyboardTop(), 0);
    EXPECT_GT(bottomOf("Import a farm"), keyboardTop());

    for (size_t i = NameField().Text().size(); i > 0; --i)
        tapKey(EKeyboardKey::Delete);
    // The game's keys are found by the character they type, the digit 2 as well as the letters.
    for (const char c : std::string_view("save2"))
        tapKey(*KeyboardKeyUtil::TryParseToken(std::string_view(&c, 1)));
    EXPECT_EQ(NameField().Text(), u"save2");
    Tap("Create");
    Step(20);
    EXPECT_TRUE(NamePopup().IsOpen());
    EXPECT_TRUE(ShowsText("Another farm already has this name. Try a different one."));
    // Measured again with the notice showing, as the popup must keep both rows above the keys then
    // too.
    EXPECT_GT(bottomOf("Import a farm"), keyboardTop());
    EXPECT_GT(bottomOf("Create"), keyboardTop());
    SaveScreenshot("slots_phone_taken_on_keys");

    tapKey(EKeyboardKey::B);
    Tap("Create");
    Step(5);
    EXPECT_FALSE(NamePopup().IsOpen());
    EXPECT_TRUE(Exists("save2b"));
}

// A key of the PC's keyboard hides the game's keys; the touch that brings them back leaves the popup where
// the finger found it until the finger lifts.
TEST_F(Slots, ThePopupStaysUnderAFingerThatBringsTheKeyboardBack) {
    OpenSlots();
    Tap("New farm");
    Step(20);
    ASSERT_GT(IKeyboardHost::HeightPx(), 0);
    Press(KeyCode::A);
    Step(20);
    ASSERT_EQ(IKeyboardHost::HeightPx(), 0);
    // Taken while the keys are hidden, as the place that the button must keep for as long as the
    // finger is down.
    const engine::Vec2 hidden = PointOf("Create");

    PointerDown(NameField());
    Step(20);
    EXPECT_GT(IKeyboardHost::HeightPx(), 0);
    // Compared exactly: a popup that moved under the finger would put another control where it
    // lifts.
    EXPECT_EQ(PointOf("Create"), hidden);
    PointerUp();
    Step(20);
    EXPECT_GT(PointOf("Create").y, hidden.y + 10);
    EXPECT_GT(engine::RectOf(*FindReachable("Import a farm"))->WorldRect().min.y,
              static_cast<float>(IKeyboardHost::HeightPx()));
    EXPECT_TRUE(NamePopup().IsOpen());
}

// The keys' Return confirms the name as the confirm button does, so that a second tap at its place, once the
// keys have gone, does not land on the bar's Play.
TEST_F(Slots, TheGamesReturnKeyConfirmsTheName) {
    OpenSlots();
    Tap("New farm");
    Step(20);
    const auto tapKey = [&](EKeyboardKey wanted) { TapKey(wanted); };
    for (size_t i = NameField().Text().size(); i > 0; --i)
        tapKey(EKeyboardKey::Delete);
    for (const EKeyboardKey key : {EKeyboardKey::S, EKeyboardKey::A, EKeyboardKey::V, EKeyboardKey::E})
        tapKey(key);
    tapKey(*KeyboardKeyUtil::TryParseToken("2"));
    tapKey(EKeyboardKey::Return);
    Step(5);
    EXPECT_TRUE(ShowsText("Another farm already has this name. Try a different one."));
    EXPECT_TRUE(NameField().IsFocused());

    tapKey(EKeyboardKey::B);
    tapKey(EKeyboardKey::Return);
    Step(5);
    EXPECT_FALSE(NamePopup().IsOpen());
    EXPECT_TRUE(Exists("save2b"));
    EXPECT_EQ(Screen().Chosen(), "save2b");
}

TEST_F(Slots, ARenamedCurrentSlotStaysCurrentAndIsSavedUnderItsNewName) {
    OpenSlots();
    OpenActionsOf("Save0");
    SaveScreenshot("slots_phone_actions");
    Tap("Rename");
    Step(20);
    ClearName();
    // The line break at the end confirms the name, so no button is tapped.
    Type("Home\n");
    Step(5);
    EXPECT_THAT(Screen().Names(), ElementsAre("Home", "Save2", "Save10"));
    EXPECT_EQ(ActiveSave(), "Home");

    Press(KeyCode::Escape);
    Step(5);
    EXPECT_FALSE(IsOpen());
    Tap("Play");
    Step(30);
    // The farm has been played and its menu opened since the rename, so anything still written
    // under the old name would show as a Save0 folder.
    Scene().GetInChildren<Menu>()->Open();
    Step(5);
    EXPECT_TRUE(FileSystem::FileExists(data.path / "Saves/Home/main.py"));
    EXPECT_FALSE(Exists("Save0"));
}

TEST_F(Slots, DeletingTheCurrentSlotPlaysItsNeighbourAndItNeverComesBack) {
    OpenSlots();
    OpenActionsOf("Save0");
    Tap("Delete");
    Step(5);
    SaveScreenshot("slots_phone_delete");
    // Too soon after it opened: a Back meant for what lay under it.
    Press(KeyCode::Escape);
    Step(1);
    EXPECT_TRUE(ShowsText("Delete Save0?"));
    // As the ignored Escape shows, the question takes no answer at first; the wait lets it become
    // ready before Delete confirms.
    Wait(0.4f);
    Tap("Delete");
    Step(5);
    EXPECT_FALSE(Exists("Save0"));
    EXPECT_THAT(Screen().Names(), ElementsAre("Save2", "Save10"));
    // Save0 was the first of three, so its neighbour is the second, Save2, which becomes both the
    // chosen slot and the active one.
    EXPECT_EQ(Screen().Chosen(), "Save2");
    EXPECT_EQ(ActiveSave(), "Save2");

    Tap("Back");
    Step(5);
    Tap("Play");
    WaitForFarm("Save2");
    // Save2 has loops without speed_2, so this tells progress read from Save2 from progress left
    // over from Save0.
    EXPECT_THAT(MainSim::Inst()->GetProgress().unlocks, AllOf(Contains("loops"), Not(Contains("speed_2"))));
    // Opening the menu and quitting give the game its chances to write before the disk is looked
    // at once more.
    Scene().GetInChildren<Menu>()->Open();
    Step(5);
    Quit();
    EXPECT_FALSE(Exists("Save0"));
}

TEST_F(Slots, DeletingAnotherSlotLeavesPlayOnTheOneMarkedPlaying) {
    OpenSlots();
    OpenActionsOf("Save2");
    Tap("Delete");
    Wait(0.4f);
    Tap("Delete");
    Step(5);
    // Choosing a card is not playing it: Save10 is chosen when the screen closes, yet Play must go
    // on with Save0.
    Tap("Save10");
    Step(2);
    EXPECT_EQ(Screen().Chosen(), "Save10");
    Tap("Back");
    Step(5);
    Tap("Settings");
    Step(5);
    Press(KeyCode::Escape);
    Step(5);
    Tap("Play");
    Step(5);
    // Save0 is already the farm in play, so Play shows no loading.
    EXPECT_FALSE(ShowsText("Loading"));
    EXPECT_EQ(ActiveSave(), "Save0");
    EXPECT_THAT(MainSim::Inst()->GetProgress().unlocks, Contains("speed_2"));
}

TEST_F(Slots, BackClosesTheMenuFirstAndLoadingAnotherSlotLeavesTheScreenInert) {
    OpenSlots();
    OpenActionsOf("Save2");
    Press(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(FindReachable("Rename"));

    Tap("Load");
    Step(1);
    // The scene may have changed within the one step, taking the screen with it. If the screen is
    // still there it must take no input, so that another tap cannot act on it during the load.
    if (Scene().GetInChildren<LoadScreen>()) {
        EXPECT_TRUE(Screen().IsOpen());
        EXPECT_FALSE(Screen().TakesInput());
    }
    WaitForFarm("Save2");
    EXPECT_THAT(MainSim::Inst()->GetProgress().unlocks, AllOf(Contains("loops"), Not(Contains("speed_2"))));
}

TEST_F(Slots, WithNoSlotLeftTheScreenSaysSoAndGreysItsBar) {
    // The fixture has already written these two, so they are removed before the launch reads the
    // folder.
    FileSystem::Remove(data.path / "Saves/Save2");
    FileSystem::Remove(data.path / "Saves/Save10");
    OpenSlots();
    OpenActionsOf("Save0");
    Tap("Delete");
    Wait(0.4f);
    Tap("Delete");
    Step(5);
    EXPECT_THAT(Screen().Names(), IsEmpty());
    EXPECT_EQ(Screen().Chosen(), std::nullopt);
    EXPECT_TRUE(ShowsText("No farms yet"));
    EXPECT_FALSE(GoButton().Interactable());
    EXPECT_FLOAT_EQ(GoButton().Owner().Get<engine::CanvasGroup>()->Alpha(),
                    LoadScreenRules::Tuning().greyedAlpha);
    SaveScreenshot("slots_phone_empty");
}

// Prints the archive's bare names, one to a line and in their stored order, so the string expected
// below fixes the order as well. The quotes keep a path with blanks in one piece.
std::string Listing(const engine::Path& zip) {
    return CommandOutput("unzip -Z1 '" + zip.string() + "'");
}

TEST_F(Slots, ExportASlotAndImportItBackAsANewOne) {
    // One name beyond ASCII must survive the way out and back in; __builtins__.py must stay out of
    // the zip, as the listing shows.
    data.Write("Saves/Save0/über.py", "move(North)\n");
    data.Write("Saves/Save0/__builtins__.py", "");
    const engine::Path documents = services.documentsRoot;
    OpenSlots();
    OpenActionsOf("Save0");
    Tap("Export");
    WaitUntil([&] { return PickerIsOpen(); });
    Step(5);
    SaveScreenshot("picker_phone_save");
    Tap("Save");
    WaitUntil([&] { return FileSystem::FileExists(documents / "Save0.zip"); });
    EXPECT_EQ(Listing(documents / "Save0.zip"), "main.py\nsave.json\nüber.py\n");
    // Kept to show that the second export, which finds Save0.zip there, leaves it as it was and
    // takes the name with (1).
    const std::string first = FileSystem::ReadBytes(documents / "Save0.zip");
    Step(5);
    EXPECT_TRUE(ShowsText("saved as"));
    EXPECT_TRUE(ShowsText("Save0.zip"));
    SaveScreenshot("slots_phone_exported");
    Wait(0.5f);
    Tap("OK");
    Step(5);

    OpenActionsOf("Save0");
    Tap("Export");
    WaitUntil([&] { return PickerIsOpen(); });
    Step(5);
    Tap("Save");
    WaitUntil([&] { return FileSystem::FileExists(documents / "Save0 (1).zip"); });
    EXPECT_EQ(FileSystem::ReadBytes(documents / "Save0.zip"), first);
    Step(5);
    SaveScreenshot("slots_phone_exported_again");
    EXPECT_TRUE(ShowsText("(1).zip"));
    Wait(0.5f);
    Tap("OK");
    Step(5);

    Tap("New farm");
    Step(20);
    Tap("Import a farm");
    WaitUntil([&] { return PickerIsOpen(); });
    Step(5);
    SaveScreenshot("picker_phone_pick");
    Tap("Save0.zip");
    // Save0 is still among the slots, so the imported farm gets a number, and slots count from (2)
    // where exported files count from (1).
    WaitUntil([&] { return Screen().Chosen() == "Save0 (2)"; });
    Step(5);
    SaveScreenshot("slots_phone_imported");
    // The import's working folder must be gone once the farm is listed.
    EXPECT_FALSE(FileSystem::FolderExists(data.path / "Saves/.import"));
    Tap("Load");
    WaitForFarm("Save0 (2)");
    EXPECT_TRUE(FindReachable("main"));
    EXPECT_TRUE(FindReachable("über"));
}

TEST_F(Slots, ThePickerOpensEachFolderAtItsTop) {
    const engine::Path documents = services.documentsRoot;
    FileSystem::CreateFolders(documents / "Older");
    // Thirty files are more than the list shows at once, and both folders have them, so a scroll
    // position carried from one to the other would show.
    for (int i = 0; i < 30; ++i) {
        FileSystem::Write(documents / fmt::format("farm{:02}.zip", i), "zip");
        FileSystem::Write(documents / "Older" / fmt::format("old{:02}.zip", i), "zip");
    }
    OpenSlots();
    Tap("New farm");
    Step(20);
    Tap("Import a farm");
    WaitUntil([&] { return PickerIsOpen(); });
    Step(5);
    EXPECT_TRUE(FindReachable("farm00.zip"));
    Tap("Older");
    Step(5);
    EXPECT_TRUE(FindReachable("old00.zip"));
    // Scrolls the inner folder until its first file is out of reach; the wait lets the list come
    // to rest.
    Drag("old05.zip", {0, 600});
    Wait(1);
    EXPECT_FALSE(FindReachable("old00.zip"));
    Tap("Up");
    Step(5);
    // Folders are listed before files, so Older is in reach when the list stands at its top.
    EXPECT_TRUE(FindReachable("Older"));
    SaveScreenshot("picker_phone_folder");
}

// The game may end while the picker waits, with the export's task still holding the screen's flag.
TEST_F(Slots, TheGameEndsCleanlyWhileAnExportOrAnImportWaitsOnThePicker) {
    OpenSlots();
    OpenActionsOf("Save0");
    Tap("Export");
    WaitUntil([&] { return PickerIsOpen(); });
    Step(3);
    Tap("Cancel");
    Step(3);
    Tap("New farm");
    Step(20);
    Tap("Import a farm");
    // The test ends with the picker open, so the game is torn down while the import still waits
    // for an answer.
    WaitUntil([&] { return PickerIsOpen(); });
    Step(3);
}

TEST_F(Slots, ARefusedImportSaysWhyAndAddsNothing) {
    data.Write("Documents/notes.zip", "only words");
    data.Write("Documents/readme.txt", "");
    OpenSlots();
    Tap("New farm");
    Step(20);
    Tap("Import a farm");
    WaitUntil([&] { return PickerIsOpen(); });
    Step(3);
    // A phone's picker chooses files of the asked kind only.
    Tap("readme.txt");
    Step(3);
    EXPECT_TRUE(PickerIsOpen());
    // The name ends in zip, so the picker lets it through, and the refusal comes from the import
    // that reads its content.
    Tap("notes.zip");
    WaitUntil([&] { return ShowsText("No farm found"); });
    EXPECT_TRUE(ShowsText("Pick a zip that the game exported. Only a zip can be picked here."));
    SaveScreenshot("slots_phone_refused");
    EXPECT_TRUE(FindReachable("OK"));
    EXPECT_THAT(Screen().Names(), ElementsAre("Save0", "Save2", "Save10"));
    // Back closes the notice, not the screen.
    Press(KeyCode::Escape);
    Step(3);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(FindReachable("OK"));
}

class DesktopPicker : public GameTest {
protected:
    DesktopPicker() : GameTest(DeviceProfile::Desktop()) {}
};

TEST_F(DesktopPicker, ChoosesAFolderGoesUpAndNeverAboveItsRoot) {
    data.Write("Documents/Farms/Mine/save.json", "");
    Launch();
    NativeFiles& files = Scene().GetInChildren<MainMenu>()->files;
    EXPECT_TRUE(files.PicksFolders());
    // The outer optional tells whether the picker has answered, the inner one whether it answered
    // with a folder; a cancelled pick sets the outer and leaves the inner empty.
    std::optional<std::optional<engine::Path>> answer;
    files.Pick(FileKind::Zip(), true, [&](std::optional<engine::Path> picked) { answer = picked; });
    Step(3);
    Tap("Farms");
    Step(3);
    Tap("Mine");
    Step(3);
    SaveScreenshot("picker_desktop_folder");
    // Below the root Escape goes up one folder and keeps the picker open: from Mine to Farms,
    // which is what the button then answers.
    Press(KeyCode::Escape);
    Step(3);
    Tap("Use this folder");
    Step(3);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, services.documentsRoot / "Farms");

    // Without this the first answer would still be there, and the check that the picker answered
    // could pass on it.
    answer.reset();
    files.Pick(FileKind::Zip(), true, [&](std::optional<engine::Path> picked) { answer = picked; });
    Step(3);
    Tap("Up");
    Tap("Up");
    Step(3);
    EXPECT_EQ(Scene().GetInChildren<DocumentPicker>()->Folder(), services.documentsRoot);
    // At the root there is no folder to go up to, so Escape closes the picker and the answer is
    // empty.
    Press(KeyCode::Escape);
    Step(3);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
}

TEST_F(Slots, TheNamePopupKeepsAboveTheKeyboardWithItsImportInTheRow) {
    UseSystemKeyboard();
    OpenSlots();
    Tap("New farm");
    Step(5);
    // Sets the height of the simulated system keyboard as a share of the screen and answers the
    // area it covers. The screen's size is read at each call, so after a turn the share is of the
    // new height: 0.6 of 1000 pixels is 600.
    const auto keyboardCovers = [&](float share) {
        runtime->device.softKeyboardHeight = static_cast<int>(ScreenSize().y * share);
        Step(5);
        return engine::Rect{{0, 0}, {ScreenSize().x, ScreenSize().y * share}};
    };
    const auto bottomOf = [&](const char* name) {
        return engine::RectOf(*FindReachable(name))->WorldRect().min.y;
    };

    engine::Rect keyboard = keyboardCovers(0.55f);
    EXPECT_GT(bottomOf("Import a farm"), keyboard.max.y);
    EXPECT_GT(PointOf("Create").y, PointOf("Import a farm").y + 10);
    SaveScreenshot("slots_phone_keyboard");

    Rotate();
    keyboard = keyboardCovers(0.6f);
    SaveScreenshot("slots_phone_keyboard_sideways");
    // Sideways with the keyboard up, Import moves into the row of Create, which saves the height
    // of a row.
    EXPECT_NEAR(PointOf("Create").y, PointOf("Import a farm").y, 1);
    EXPECT_GT(bottomOf("Create"), keyboard.max.y);

    // The phone is still held sideways, so it is the keyboard's going that gives Import its own
    // row below Create again.
    keyboardCovers(0);
    EXPECT_GT(PointOf("Create").y, PointOf("Import a farm").y + 10);
}

// As the older game left it: one file, with a docs window and one function docked onto the other.
TEST(OldSaveOnAPhone, StartsWithItsWindowsAsTheyWere) {
    // A driver of its own, as the Slots fixture would put its farms beside the old file. The
    // function lists run in parallel: the second entry of each belongs to docs0, which is docked
    // onto main. That name is taken by a function, so the docs window is expected as docs1.
    GameDriver game(DeviceProfile::Phone());
    game.data.Write(
        "Saves/Save0.json",
        R"({"items":{"serializeList":[{"name":"hay","nr":5.0}]},"functionNames":["main","docs0"],)"
        R"("functionCode":["harvest()\n","pass\n"],"functionDocked":["","main"],"minimized":["docs0"],)"
        R"("openFunctionPositions":[{"x":-200.0,"y":100.0},{"x":-200.0,"y":-100.0}],)"
        R"("docsPos":{"x":150.0,"y":0.0},"openDocsPage":"docs/home.md","unlocks":[]})");
    game.LaunchAndPlay();
    game.Step(30);
    Workspace& windows = *game.Scene().GetInChildren<Workspace>();
    for (const char* name : {"main", "docs0", "docs1"})
        EXPECT_TRUE(windows.GetOpenWindow(name)) << name;
    EXPECT_FALSE(game.ShowsText("This farm comes from an older version of the game."));
    EXPECT_TRUE(FileSystem::FileExists(game.data.path / "Saves/Save0/docs0.py"));
    // The old file stays on the disk beside the folder made from it.
    EXPECT_TRUE(FileSystem::FileExists(game.data.path / "Saves/Save0.json"));
    game.SaveScreenshot("old_save_phone");
}

class TabletSlots : public Slots {
protected:
    TabletSlots() : Slots(DeviceProfile::Tablet()) {}
};

TEST_F(TabletSlots, GoTwoToARowWithTheMenuCentred) {
    OpenSlots();
    EXPECT_NEAR(PointOf("Save0").y, PointOf("Save2").y, 1);
    OpenActionsOf("Save2");
    SaveScreenshot("slots_tablet_actions");
    Tap("Rename");
    Step(20);
    SaveScreenshot("slots_tablet_rename");
}

// A new farm on a tablet held either way, first played from the title and then made on the slot screen.
class NewFarmOnATablet : public GameTest, public testing::WithParamInterface<bool> {
protected:
    NewFarmOnATablet() : GameTest(Held(GetParam())) {}

    // Static because the constructor calls it to make the base's argument, before any member of
    // the fixture exists.
    static DeviceProfile Held(bool upright) {
        DeviceProfile profile = DeviceProfile::Tablet();
        if (upright)
            std::swap(profile.screenSize.x, profile.screenSize.y);
        return profile;
    }

    // Each open window's place relative to the farm, in the units of the windows' layer.
    std::map<std::string, engine::Vec2> Layout() {
        const Workspace& workspace = *Scene().GetInChildren<Workspace>();
        std::map<std::string, engine::Vec2> places;
        for (const Window* window : workspace.OpenWindows())
            places[window->windowName] =
                window->GetRect().AnchoredPosition() - workspace.farmPosition.AnchoredPosition();
        return places;
    }
};

INSTANTIATE_TEST_SUITE_P(Held, NewFarmOnATablet, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Upright" : "Sideways");
                         });

// Its first page and "main" stand alike relative to the farm whichever way the farm was reached.
TEST_P(NewFarmOnATablet, LaysOutItsFirstWindowsAlikeFromPlayAndFromTheSlotScreen) {
    const std::string held = GetParam() ? "upright" : "sideways";
    Launch();
    Tap("Play");
    WaitForWindowsAtRest();
    const std::map<std::string, engine::Vec2> played = Layout();
    SaveScreenshot("new_farm_played_tablet_" + held);
    // Two windows here and two below, with each name looked up in the second layout, prove that
    // both farms open the same ones.
    ASSERT_EQ(played.size(), 2);

    Tap("Menu");
    WaitUntil([&] { return FindReachable("Load"); });
    Tap("Load");
    WaitUntil([&] { return FindReachable("New farm"); });
    Tap("New farm");
    Step(20);
    // The suggested name is taken as it stands. The farm played first is Save0, so this one is
    // Save1, which the wait below looks for.
    Tap("Create");
    WaitUntil([&] { return !Scene().GetInChildren<RenameSavePopup>()->IsOpen(); });
    Step(2);
    Tap("Load");
    WaitUntil([&] { return Scene().name == "MainScene" && ActiveSave() == "Save1" && MainSim::Inst(); });
    WaitForWindowsAtRest();
    SaveScreenshot("new_farm_made_tablet_" + held);
    const std::map<std::string, engine::Vec2> made = Layout();
    ASSERT_EQ(made.size(), 2);
    for (const auto& [name, place] : played) {
        ASSERT_TRUE(made.contains(name)) << name;
        EXPECT_LT(glm::distance(made.at(name), place), 1)
            << name << " stands at " << made.at(name).x << "," << made.at(name).y << " for " << place.x << ","
            << place.y;
    }
}

} // namespace
} // namespace qeld
