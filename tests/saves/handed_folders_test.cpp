#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/downloaded_bundle.h"
#include "saves/files/open_slot.h"
#include "saves/files/save_writer.h"
#include "saves/files/saves_at_start.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

// Several devices' saves in one process, as the cloud's simulation keeps them: every step of the saves works
// on the folders that it is handed, and the process's data folder, which is another device's, stays as it
// was.
namespace qeld {
namespace {

using engine::FileSystem;

std::string CodeOf(std::string_view farm) {
    return fmt::format("# {}\nharvest()\n", farm);
}

// Through the game's writer, as the autosave hands it the farm with its one code window.
void Save(const SaveFolders& folders, std::string_view farm) {
    OpenSlot slot(folders, "Save0");
    const SaveJob job{
        .name = "Save0",
        .record =
            SaveGame{.openFileScrollPositions = {{"main", 0}}, .unlocks = {std::string(farm)}, .version = 3},
        .code = {{"main", std::make_shared<const std::string>(CodeOf(farm))}},
        .writesCode = true,
        .handedOver = engine::UtcTime::Now(),
    };
    ASSERT_TRUE(WriteSave(slot, job).Succeeded());
}

TEST(HandedFolders, TheStartTheApplyAndTheWriterWorkOnTheDeviceThatTheyAreHanded) {
    const TempDataFolder process;
    const TempFolder device;
    const TempFolder other;
    const SaveFolders saves{device.path};
    Save(saves, "first");
    // The copy that this save takes holds the first farm.
    Save(saves, "second");
    // While the game was closed, the disk tore the record and garbled the code.
    device.Write("Saves/Save0/save.json", "{\"unlocks\": [");
    device.Write("Saves/Save0/main.py", "\xff\xfe garbled");

    const SavesAtStart start = OpenSavesAtStart(saves, EUnreadableRecords::Recover);
    ASSERT_EQ(start.mended.size(), 1u);
    EXPECT_EQ(start.mended.front().recovery.Outcome, ERecoveryOutcome::Restored);
    EXPECT_EQ(FileSystem::ReadBytes(saves.Slot("Save0") / "main.py"), CodeOf("first"));

    // Another device's farm comes down from the cloud, and this device's farm is set aside first.
    Save(SaveFolders{other.path}, "elsewhere");
    const DirectoryBundle::PackResult pack = DirectoryBundle::Pack(other.path / "Saves", false);
    ApplyDownloadedBundle(saves, pack.Compressed, "Save0");
    EXPECT_EQ(FileSystem::ReadBytes(saves.Slot("Save0") / "main.py"), CodeOf("elsewhere"));
    const std::vector<engine::Path> copies = BackupsNewestFirst(saves, "Save0");
    EXPECT_TRUE(std::ranges::any_of(copies, IsSetAside));

    EXPECT_TRUE(FileSystem::ListFolders(process.path).empty());
    EXPECT_TRUE(FileSystem::ListFiles(process.path).empty());
}

} // namespace
} // namespace qeld
