/*
 * Checks the save chooser, from the rules that list slots and cut names to the screen on which a
 * player creates, renames, deletes and loads saves. The rules run on a temporary folder without a
 * game. The screen tests share a fixture that prepares slots, launches the desktop game and goes
 * through its Save and Load buttons to the chooser. They then compare the rows shown with the
 * folders on the disk, since an action has to change both.
 */
#include "driver/game_test.h"
#include "editor/field/code_input_field.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/draw/label.h"
#include "menus/save_chooser/save_chooser.h"
#include "menus/save_chooser/save_chooser_rules.h"
#include "menus/save_chooser/save_option.h"
#include "saves/files/save_folders.h"
#include "sim/runners/main_sim.h"
#include "support/temp_folder.h"
#include "ui/panels/warning_popup.h"

namespace qeld {
namespace {

using engine::FileSystem;
using engine::KeyCode;
using engine::Object;
using testing::UnorderedElementsAre;

TEST(SaveChooserRules, ListOnlySlotsAndCutNamesBetweenCharacters) {
    const TempFolder saves;
    // A missing root gives an empty list, not an error, so a first start needs no folder.
    EXPECT_TRUE(SaveChooserRules::ListSaves(saves.path / "missing").empty());
    saves.Write("Save0/save.json", "{}");
    // A slot is any folder whose name has no leading dot, with or without a record in it; files
    // beside the slots don't count.
    saves.Write("Empty/.keep", "");
    saves.Write(".Save0.staging/save.json", "{}");
    saves.Write("loose.json", "{}");
    EXPECT_THAT(SaveChooserRules::ListSaves(saves.path), UnorderedElementsAre("Save0", "Empty"));

    struct Case {
        std::u16string typed, kept;
    };
    // The limit is 20 UTF-16 units, and the carrot takes two. After 19 units it would fill units
    // 20 and 21, so it goes entirely; after 18 it ends exactly at 20 and stays.
    const Case cases[] = {
        {u"short", u"short"},
        {u"A farm with a long name!", u"A farm with a long n"},
        // The twentieth unit would be the first half of the pair.
        {u"Nineteen characters\U0001F955 farm", u"Nineteen characters"},
        {u"Nineteen character\U0001F955 farm", u"Nineteen character\U0001F955"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveChooserRules::CutName(c.typed), c.kept) << engine::ToUtf8(c.typed);
}

// The PC's save chooser, over a data folder with three slots and the staging folder of a save that was cut
// off.
class DesktopSaves : public GameTest {
protected:
    DesktopSaves() : GameTest(engine::DeviceProfile::Desktop()) {}

    // The slots must be on the disk before the launch. Save0 isn't written here, but the tests
    // find it in the list once the game has launched and Save was tapped.
    void SetUp() override {
        data.Write("Saves/Save1/save.json", "{}");
        data.Write("Saves/Save2/notes.txt", "a folder without a save");
        data.Write("Saves/.Save1.staging/save.json", "{}");
        Launch();
        Tap("Save");
        Wait(1.2f);
        Tap("Load");
        Step(3);
    }

    SaveChooser& Chooser() {
        return *runtime->world.Root().FindDescendant("SaveChooser")->Get<SaveChooser>();
    }
    // Gives null for a name without a row, so tests can check that a row is gone.
    Object* Row(std::string_view name) {
        SaveOption* row = Chooser().Row(name);
        return row ? &row->Owner() : nullptr;
    }
    // Unlike Row itself, this and NameField need the row to exist, as they dereference it.
    void TapIn(std::string_view row, std::string_view button) { Tap(*Row(row)->FindDescendant(button)); }
    CodeInputField& NameField(std::string_view row) {
        return *Row(row)->FindDescendant("Field")->Get<CodeInputField>();
    }
    std::vector<std::string> Rows() { return Chooser().Names(); }
    // The simulation is part of the condition because the poll also runs while the scene is being
    // replaced. The second wait is for the code window, which may become reachable later than the
    // scene.
    void WaitForPlay(std::string_view slot) {
        WaitUntil([&] { return Scene().name == "MainScene" && ActiveSave() == slot && MainSim::Inst(); });
        WaitUntil([&] { return FindReachable("main") != nullptr; });
    }
};

TEST_F(DesktopSaves, ListNewRenameAndDelete) {
    EXPECT_THAT(Rows(), UnorderedElementsAre("Save0", "Save1", "Save2"));
    SaveScreenshot("save_chooser_desktop");
    // A turn reads the folders again.
    data.Write("Saves/Save5/save.json", "{}");
    Rotate();
    Step(3);
    EXPECT_THAT(Rows(), UnorderedElementsAre("Save0", "Save1", "Save2", "Save5"));
    SaveScreenshot("save_chooser_desktop_upright");
    // Without this and the turn that reads the folders again, Save5 would upset the row count
    // below.
    FileSystem::Remove(data.path / "Saves/Save5");
    Rotate();
    Step(3);

    // Save2 has a row but no save: the new save takes it and opens its name.
    Tap("New save");
    Step(2);
    // Still three rows: the empty slot was reused, and no fourth one added.
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_TRUE(NameField("Save2").IsFocused());
    // Typing replaces the old name, since the field then holds only the typed text, cut at 20
    // units.
    Type("A farm with a long name!");
    EXPECT_EQ(NameField("Save2").Text(), u"A farm with a long n");
    Press(KeyCode::Return);
    Step(2);
    EXPECT_TRUE(FileSystem::FolderExists(GetPathOfSaveDirectory("A farm with a long n")));
    EXPECT_TRUE(Row("A farm with a long n"));

    Tap("New save");
    Step(2);
    // The rename freed the name Save2, so the next new save gets it again.
    EXPECT_THAT(Rows(), UnorderedElementsAre("Save0", "Save1", "A farm with a long n", "Save2"));
    TapIn("Save2", "RenameSave");
    Step(2);
    Press(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(Chooser().IsOpen()) << "Escape ends the rename first";
    EXPECT_FALSE(Chooser().Row("Save2")->IsEditing());

    TapIn("Save0", "DeleteSave");
    Step(2);
    EXPECT_TRUE(ShowsText("Delete the save Save0?"));
    Wait(0.4f);
    SaveScreenshot("save_chooser_desktop_delete");
    Tap("Delete");
    Step(2);
    EXPECT_FALSE(Row("Save0"));
    EXPECT_FALSE(FileSystem::FolderExists(GetPathOfSaveDirectory("Save0")));
    // The farm in memory was the deleted save's: it is not saved back.
    Press(KeyCode::Escape);
    Step(2);
    // Save is the button through which the setup reached the menu, so this gives the game its
    // chance to write the deleted slot again.
    Tap("Save");
    Wait(1.2f);
    EXPECT_FALSE(FileSystem::FolderExists(GetPathOfSaveDirectory("Save0")));
}

// Open folder hands the save folder to the system's opener; where there is none, the player is told where the
// folder lies.
TEST_F(DesktopSaves, OpenFolderOpensTheDataFolderOrSaysWhereItIs) {
    const std::string folder = engine::FileSystem::DataFolder().string();
    Tap("Open folder");
    Step(2);
    EXPECT_EQ(runtime->device.services.opened.back(), folder);
    EXPECT_FALSE(WarningPopup::Inst()->IsOpen());

    runtime->device.services.hasOpener = false;
    Tap("Open folder");
    Step(3);
    ASSERT_TRUE(WarningPopup::Inst()->IsOpen());
    // The tree also holds labels of hidden panels, so only those active in the hierarchy count.
    // The folder may stand anywhere in the text.
    const auto labels = runtime->world.Root().GetAllInChildren<engine::Label>();
    EXPECT_TRUE(std::ranges::any_of(labels,
                                    [&](engine::Label* label) {
                                        return label->Owner().IsActiveInHierarchy() &&
                                               engine::ToUtf8(label->Text()).find(folder) !=
                                                   std::string::npos;
                                    }))
        << "the notice names " << folder;
    SaveScreenshot("save_chooser_folder_not_opened");
    Wait(0.5f);
    Tap("OK");
    Wait(0.5f);
    EXPECT_FALSE(WarningPopup::Inst()->IsOpen());
}

TEST_F(DesktopSaves, LoadingAnotherSaveAsksAboutUnsavedChanges) {
    // Marks the farm as changed without an edit, which is enough to bring up the question.
    MainSim::Inst()->SetDirty();
    TapIn("Save1", "LoadSave");
    Step(2);
    EXPECT_TRUE(ShowsText("Save them before you load another save?"));
    Wait(0.4f);
    SaveScreenshot("save_chooser_desktop_unsaved");
    Tap("Don't save");
    WaitForPlay("Save1");
    EXPECT_TRUE(ShowsText("Loading") || Scene().name == "MainScene");
}

} // namespace
} // namespace qeld
