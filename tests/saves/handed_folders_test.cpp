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

// A device that saved its farm twice, so that the copy that the second save took holds the first farm;
// another device; and the process's data folder, which neither is.
struct FarmSavedTwice {
    FarmSavedTwice() {
        Save(saves, "first");
        Save(saves, "second");
    }

    const TempDataFolder process;
    const TempFolder device;
    const TempFolder other;
    const SaveFolders saves{device.path};
};

TEST(HandedFolders, TheStartTheApplyAndTheWriterWorkOnTheDeviceThatTheyAreHanded) {
    const FarmSavedTwice farm;
    const auto& [process, device, other, saves] = farm;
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

// The bundle of this device's last save holds its farm, and gives the lost code back. One that a sync took
// from another device and the farms never got, whose record is newer, is another farm: its code stays out,
// and the newest backup's comes back, so that the farm that the download replaces still holds its own.
TEST(HandedFolders, LostCodeComesBackFromTheBundleOnlyWhereItHoldsTheFarmOnTheDisk) {
    struct Case {
        std::string_view name;
        bool fromThisDevice;
        std::string code;
    };
    for (const Case& each : {
             Case{"this device's last save", true, CodeOf("second")},
             Case{"a download never applied", false, CodeOf("first")},
         }) {
        SCOPED_TRACE(each.name);
        const FarmSavedTwice farm;
        const auto& [process, device, other, saves] = farm;
        if (!each.fromThisDevice)
            Save(SaveFolders{other.path}, "elsewhere");
        const DirectoryBundle::PackResult bundle =
            DirectoryBundle::Pack((each.fromThisDevice ? device.path : other.path) / "Saves", false);
        FileSystem::Remove(saves.Slot("Save0") / "main.py");

        SavesAtStart start = OpenSavesAtStart(saves, EUnreadableRecords::Recover);
        ASSERT_EQ(start.mended.size(), 1u);
        TakeBackFromTheLastBundle(saves, bundle.Compressed, start);
        EXPECT_EQ(FileSystem::ReadBytes(saves.Slot("Save0") / "main.py"), each.code);
    }
}

} // namespace
} // namespace qeld
