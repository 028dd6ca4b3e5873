/*
 * Checks the slot list, the naming, renaming and deleting of slots, the cleaning of unlock keys
 * and the text form of tutorial progress. Slot tests work on real folders and hold a
 * TempDataFolder throughout, since calls such as Delete name no folder. SmallCatalog supplies the
 * unlocks for both the list and the key tests.
 */
#include "content/catalogue/unlock_so.h"
#include "core/options/option_holder.h"
#include "core/options/option_store.h"
#include "saves/files/save_folders.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/tutorial_progress.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using namespace LoadScreenSaves;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

UnlockCatalog SmallCatalog() {
    UnlockSO alpha, beta;
    alpha.unlockName = "alpha";
    alpha.maxUnlockLevel = 3;
    alpha.unlocks = {"2cap", "4crown", "move"};
    beta.unlockName = "beta";
    return {std::array<const UnlockSO*, 2>{&alpha, &beta}, Texts{"cap", "crown"}, Texts{"beta"}};
}

TEST(Slots, AreListedCurrentFirstAndThenNaturally) {
    const TempDataFolder data;
    // Save1 and save1 can only stand side by side on a file system that tells case apart.
    for (const char* name : {"Save10", "Save2", "save1", "Save1", "Save01", "Save9", ".import"})
        data.Write(engine::Path("Saves") / name / "save.json", "{ damaged");
    data.Write("Saves/Save9/save.json",
               R"({"unlocks":["Alpha_9","beta"],"lastPlayed":"2001-01-01T00:00:00Z"})");
    data.Write("Saves/Save9/main.py", "");
    data.Write("Saves/Save9/__builtins__.py", "");

    const std::vector<Save> saves = Read(SavesRoot(), "Save9", SmallCatalog());
    Texts names;
    std::ranges::transform(saves, std::back_inserter(names), &Save::Name);
    ASSERT_THAT(names, ElementsAre("Save9", "Save01", "Save1", "save1", "Save2", "Save10"));
    // Alpha_9 counts as 3, alpha's maximum; that reaches 2cap but not 4crown, hence one hat.
    // __builtins__.py does not count as code.
    EXPECT_EQ(std::tuple(saves[0].Unlocks, saves[0].Hats, saves[0].CodeFiles), std::tuple(3, 1, 1));
    EXPECT_EQ(saves[0].SavedUtc, engine::UtcTime::ParseIso8601("2001-01-01T00:00:00Z"));
    EXPECT_GT(saves[1].SavedUtc, saves[0].SavedUtc);
}

TEST(Slots, NamesAreRefusedWithAReason) {
    using enum ERenameRefusal;
    const TempDataFolder data;
    // Blanks at the ends are ignored, so " .x" begins with a dot and "FARM " meets farm, whatever
    // the case.
    const std::pair<const char*, ERenameRefusal> cases[] = {
        {"  ", Empty},   {"a:b", Characters}, {" .x", Dot}, {"FARM ", Taken},
        {"con", Failed}, {"x.", Failed},      {"a.b", None}};
    for (const auto& [name, refusal] : cases)
        EXPECT_EQ(Create(name, Texts{"farm"}).refusal, refusal) << name;
    // Nineteen digits and the emoji's two UTF-16 units make 21, and the emoji is dropped whole,
    // not split.
    EXPECT_EQ(Cut("1234567890123456789😀"), "1234567890123456789");
    EXPECT_EQ(Filter(u" ..a/b.c"), u" ab.c");
}

TEST(Slots, TheActiveOneIsFollowedThroughRenamingAndDeleting) {
    const TempDataFolder data;
    const OptionStore options;
    CreateNewSaveGame("Save0");
    CreateNewSaveGame("Other");
    EXPECT_EQ(Rename("Save0", "Other", {}).refusal, ERenameRefusal::Taken);
    EXPECT_EQ(Rename("Save0", " Farm ", {}).name, "Farm");
    EXPECT_EQ(ActiveSave(), "Farm");
    EXPECT_TRUE(Delete("Farm", std::nullopt));
    // The fallback is the name Save0, though Other is the slot that still exists.
    EXPECT_EQ(ActiveSave(), "Save0");
}

TEST(UnlockCatalog, CleansKeysAndSaysWhatItChanged) {
    // With true, alpha_7 keeps a level above the maximum and absorbs Alpha, and tomato goes
    // unreported; with false, the level falls to 3 and both changes are flagged.
    const auto quiet = SmallCatalog().Clean(Texts{"Alpha", "alpha_7", "tomato", "move_2"}, true);
    EXPECT_THAT(quiet.keys, ElementsAre("alpha_7", "move"));
    EXPECT_FALSE(quiet.leftOut || quiet.lowered);
    const auto changed = SmallCatalog().Clean(Texts{"alpha_7", "strange"}, false);
    EXPECT_THAT(changed.keys, ElementsAre("alpha_3"));
    EXPECT_TRUE(changed.leftOut && changed.lowered);
}

TEST(TutorialProgress, ReadsAnythingAndWritesOneForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "main=-1;done="},
        {"x;main=1;main=4", "main=4;done="},
        {"main=abc;done=windows,,caret", "main=-1;done=caret,windows"}};
    // One state serves every case, so Load must reset it: main=4 from the second would otherwise
    // show in the third.
    TutorialState tutorial;
    TutorialProgress::Use(&tutorial);
    for (const auto& [stored, written] : cases) {
        TutorialProgress::Load(stored);
        EXPECT_EQ(TutorialProgress::Serialize(), written);
    }
    TutorialProgress::Release(&tutorial);
}

} // namespace
} // namespace qeld
