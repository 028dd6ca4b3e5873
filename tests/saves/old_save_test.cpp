/*
 * Opens a slot whose only save is the older single JSON file and checks what comes of it: the
 * record, the code texts, the untouched old file and its backup. The fixture's tests go through
 * real files in a temporary data folder, where opening the slot starts the move. The last test
 * calls the parser and the converter directly on text and needs no folder.
 */
#include "engine/base/files/json.h"
#include "saves/files/backups.h"
#include "saves/files/old_save_game.h"
#include "saves/files/open_slot.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using engine::FileSystem;
using testing::ElementsAre;
using testing::IsEmpty;

// As the older game wrote it: the farm, the code and one docs window in one record.
constexpr std::string_view OLD_SAVE =
    R"~({"items":{"serializeList":[{"name":"hay","nr":12.0},{"name":"wood","nr":3.0}]},)~"
    R"~("functionNames":["main","docs0","bad/name","extra"],)~"
    R"~("functionCode":["while True:\n    harvest()\n","def docs0():\n    pass\n","lost()"],)~"
    R"~("functionDocked":["","main",""],"minimized":["docs0"],)~"
    R"~("openFunctionPositions":[{"x":-300.0,"y":120.5},{"x":40.0,"y":-60.0}],)~"
    R"~("docsPos":{"x":500.0,"y":200.0},"openDocsPage":"docs/home",)~"
    R"~("unlocks":["speed","loops_2"],"grounds":[{"pos":{"x":0,"y":0},"data":"soil"}],"entities":[]})~";

class OldSaves : public testing::Test {
protected:
    // Declared before the data folder and so destroyed after it, which keeps the log captured
    // while the folder is taken down.
    LogCapture log;
    TempDataFolder data;
};

TEST_F(OldSaves, AreMovedIntoTheSlotFolderOnceAndKept) {
    const engine::Path legacy = data.Write("Saves/Save0.json", OLD_SAVE);
    {
        const OpenSlot slot("Save0");
        const SaveGame& record = slot.record.value();
        EXPECT_EQ(record.version, SaveGame::CURRENT_VERSION);
        EXPECT_EQ(record.items, (std::vector<SerializableItem>{{"hay", 12}, {"wood", 3}}));
        EXPECT_THAT(record.unlocks, ElementsAre("speed", "loops_2"));
        EXPECT_THAT(record.minimizedFiles, ElementsAre("docs0"));
        EXPECT_EQ(record.openDocPages, (std::vector<Pair<std::string>>{{"docs1", "docs/home"}}));
        // Positions are matched to names by index: main has index 0 and gets the first, docs0 has
        // index 1 and gets the second. The docs window takes the name docs1, because docs0 already
        // names a code file.
        EXPECT_EQ(record.openFilePositions,
                  (std::vector<Pair<engine::Vec2>>{
                      {"docs1", {500, 200}}, {"main", {-300, 120.5f}}, {"docs0", {40, -60}}}));
        // An empty string in functionDocked means not docked, so of three entries only docs0
        // leaves a pair.
        EXPECT_EQ(record.dockedFiles, (std::vector<Pair<std::string>>{{"docs0", "main"}}));
        EXPECT_EQ(slot.code, (CodeTexts{{"docs0", "def docs0():\n    pass\n"},
                                        {"main", "while True:\n    harvest()\n"}}));
    }
    EXPECT_EQ(FileSystem::ReadBytes(legacy), OLD_SAVE);
    EXPECT_EQ(FileSystem::ReadBytes(BackupRoot() / "Save0_backup0" / "save.json"), OLD_SAVE);
    EXPECT_FALSE(FileSystem::FileExists(data.path / "Saves/Save0/bad"));

    // From now on the folder is the save, whatever the old file says.
    data.Write("Saves/Save0.json", R"({"functionNames":["other"],"functionCode":["x"]})");
    const OpenSlot again("Save0");
    EXPECT_THAT(again.record.value().unlocks, ElementsAre("speed", "loops_2"));
    EXPECT_FALSE(again.code.contains("other"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// With neither functions nor a docs page there is nothing to convert: the version stays 0 and
// opening writes no record into the folder.
TEST_F(OldSaves, WithoutFunctionsOrPagesAreReadAsTheyStand) {
    data.Write("Saves/Save0.json", R"({"items":{"serializeList":[]},"unlocks":["speed"]})");
    const OpenSlot slot("Save0");
    EXPECT_EQ(slot.record.value().version, 0);
    EXPECT_THAT(slot.record.value().unlocks, ElementsAre("speed"));
    EXPECT_FALSE(FileSystem::FileExists(data.path / "Saves/Save0/save.json"));
}

TEST(OldSaveGame, ConvertsOnlyWhatItHolds) {
    // The name b has no code at its index and is dropped, while a has no position and gets the
    // origin.
    const OldSaveGame old = OldSaveGame::Parse(R"({"functionNames":["a","b"],"functionCode":["1"]})");
    EXPECT_TRUE(IsOldSaveGame(old));
    const MigratedSave migrated = ConvertOldSaveGame(old);
    EXPECT_EQ(migrated.code, (CodeTexts{{"a", "1"}}));
    EXPECT_EQ(migrated.record.openFilePositions, (std::vector<Pair<engine::Vec2>>{{"a", {0, 0}}}));
    EXPECT_THAT(migrated.record.openDocPages, IsEmpty());
    // An empty page name counts as no page, and unlocks alone do not mark the old form.
    EXPECT_FALSE(IsOldSaveGame(OldSaveGame::Parse(R"({"unlocks":["a"],"openDocsPage":""})")));
    EXPECT_THROW(OldSaveGame::Parse(R"({"functionNames":"main"})"), engine::JsonError);
}

} // namespace
} // namespace qeld
