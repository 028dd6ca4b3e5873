// The Backup folder's bounds: copies set aside before the cloud replaced a farm, and the backups of deleted
// slots, go once they are old enough, by the times the copies carry; the copies that recovery may need stay.

#include "engine/base/text/format.h"
#include "saves/files/backups.h"
#include "saves/files/save_folders.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

// A record that recovery can read, unlike the "{ damaged" text used further down. Save and backups
// share it, so the copies differ in their markers and ages.
constexpr std::string_view FARM = R"({"version":3})";

// Takes fractions of a day, so cases can sit close to a limit: 29.9 and 30.1 are 2.4 hours either
// side of thirty days. The product is worked out as a double and cut to whole ticks.
engine::UtcTime DaysAgo(double days) {
    return {engine::UtcTime::Now().ticks -
            static_cast<std::int64_t>(days * 24 * 60 * 60 * engine::UtcTime::TICKS_PER_SECOND)};
}

// The listing runs from newest to oldest, and inserting at the front turns it round, so the
// numbers come out ascending. The dereference relies on SnapshotNumber being able to read the name
// of a listed folder.
std::vector<int> NumbersOfSetAside(std::string_view slot) {
    std::vector<int> numbers;
    for (const Path& folder : BackupsNewestFirst(GameSaves(), slot)) {
        if (IsSetAside(folder))
            numbers.insert(numbers.begin(), *SnapshotNumber(folder.filename().native(), slot));
    }
    return numbers;
}

class BoundedBackups : public testing::Test {
protected:
    LogCapture log;
    TempDataFolder data;
};

// The position of an age is the number of its backup, so the last age belongs to the newest copy;
// `kept` lists the surviving numbers in ascending order.
struct SetAsideCase {
    std::vector<double> agesInDays;
    std::vector<int> kept;
};

// The newest three stay whatever their age, and older ones for thirty days.
TEST_F(BoundedBackups, SetAsideCopiesKeepTheNewestFewAndTheRestForAMonth) {
    // The expected lists are worked out for three copies and thirty days, so a changed bound stops
    // the build here until the cases are redone.
    static_assert(BackupBounds::NEWEST_SET_ASIDE_KEPT == 3 && BackupBounds::SET_ASIDE_KEPT_DAYS == 30);
    // Newest goes by number, not by age. In {31, 29, 31, 31, 31}, copies 2, 3 and 4 stay as the
    // newest three, 1 stays because it is 29 days old, and 0 goes. The last case leaves a gap at
    // 1, as an older copy may outlast a younger-numbered one.
    const SetAsideCase cases[] = {
        {{40, 40}, {0, 1}},
        {{400, 400, 400}, {0, 1, 2}},
        {{40, 40, 40, 40, 40}, {2, 3, 4}},
        {{31, 29, 31, 31, 31}, {1, 2, 3, 4}},
        {{10, 10, 10, 10, 10}, {0, 1, 2, 3, 4}},
        {{29.9, 30.1, 0, 0, 0, 0}, {0, 2, 3, 4, 5}},
    };
    for (const SetAsideCase& sample : cases) {
        SCOPED_TRACE(testing::PrintToString(sample.agesInDays));
        const TempDataFolder fresh;
        fresh.Write("Saves/Save0/save.json", std::string(FARM));
        for (size_t number = 0; number < sample.agesInDays.size(); ++number) {
            const std::string folder = fmt::format("Backup/Save0_backup{}", number);
            fresh.Write(folder + "/save.json", std::string(FARM));
            fresh.Write(folder + "/set_aside.txt", "set aside");
            // The marker's write time carries the age, so it is set after the marker is written;
            // writing afterwards would make the copy new again.
            FileSystem::SetLastWriteTime(fresh.path / folder / "set_aside.txt",
                                         DaysAgo(sample.agesInDays[number]));
        }
        // Pruning is part of taking an ordinary backup, so this call triggers what is checked.
        CreateBackupSnapshot(GameSaves(), "Save0");
        EXPECT_EQ(NumbersOfSetAside("Save0"), sample.kept);
        // The ordinary copy just taken is there beside them.
        EXPECT_EQ(BackupsNewestFirst(GameSaves(), "Save0").size(), sample.kept.size() + 1);
    }
}

// When every newer copy is damaged, an old set-aside copy may be all that recovery has.
TEST_F(BoundedBackups, TheNewestCopyThatReadsIsNeverRemoved) {
    data.Write("Saves/Save0/save.json", "{ damaged");
    for (int number = 0; number < 5; ++number) {
        const std::string folder = fmt::format("Backup/Save0_backup{}", number);
        data.Write(folder + "/save.json", number < 2 ? std::string(FARM) : "{ damaged");
        data.Write(folder + "/set_aside.txt", "set aside");
        FileSystem::SetLastWriteTime(data.path / folder / "set_aside.txt", DaysAgo(90));
    }
    CreateBackupSnapshot(GameSaves(), "Save0");
    // Copies 2, 3 and 4 stay as the newest three although damaged. Copy 1 is 90 days old but is
    // the newest that reads, so it stays too; copy 0 also reads, yet is not needed and goes.
    EXPECT_EQ(NumbersOfSetAside("Save0"), (std::vector{1, 2, 3, 4}));
    EXPECT_EQ(RecoverUnreadableSave(GameSaves(), "Save0").Outcome, ERecoveryOutcome::Restored);
}

TEST_F(BoundedBackups, ACopyOfWhatTheNewestSetAsideCopyHoldsIsNotMadeAgain) {
    data.Write("Saves/Save0/save.json", std::string(FARM));
    data.Write("Saves/Save0/main.py", "harvest()");
    SetAsideSnapshot(GameSaves(), "Save0");
    CreateBackupSnapshot(GameSaves(), "Save0");
    SetAsideSnapshot(GameSaves(), "Save0");
    EXPECT_EQ(NumbersOfSetAside("Save0"), (std::vector{0}));

    data.Write("Saves/Save0/main.py", "plant()");
    SetAsideSnapshot(GameSaves(), "Save0");
    data.Write("Saves/Save0/util.py", "");
    SetAsideSnapshot(GameSaves(), "Save0");
    SetAsideSnapshot(GameSaves(), "Save0");
    // Both kinds of copy share one numbering: the ordinary backup took 1, so the changed code went
    // to 2 and the added file, though empty, to 3. The last call found nothing new.
    EXPECT_EQ(NumbersOfSetAside("Save0"), (std::vector{0, 2, 3}));
    EXPECT_EQ(FileSystem::ReadText(BackupRoot() / "Save0_backup2" / "main.py"), "plant()");
}

struct DeletedCase {
    double ageInDays;
    bool kept;
};

TEST_F(BoundedBackups, ADeletedSlotsBackupsStayForAMonth) {
    static_assert(BackupBounds::DELETED_KEPT_DAYS == 30);
    const DeletedCase cases[] = {{0, true}, {29.9, true}, {30.1, false}, {400, false}};
    for (const DeletedCase& sample : cases) {
        SCOPED_TRACE(sample.ageInDays);
        const TempDataFolder fresh;
        fresh.Write("Saves/Save1/save.json", std::string(FARM));
        CreateBackupSnapshot(GameSaves(), "Save1");
        ASSERT_TRUE(DeleteSave("Save1"));
        const Path retired = BackupRoot() / "Save1_deleted0";
        ASSERT_TRUE(FileSystem::FolderExists(retired / "Save1_backup0"));
        // The age of a deleted slot's backups is the write time of the folder that holds them, set
        // here after the deletion has filled it.
        FileSystem::SetLastWriteTime(retired, DaysAgo(sample.ageInDays));

        // Any slot's next backup looks.
        fresh.Write("Saves/Save0/save.json", std::string(FARM));
        CreateBackupSnapshot(GameSaves(), "Save0");
        EXPECT_EQ(FileSystem::FolderExists(retired), sample.kept);
        EXPECT_TRUE(FileSystem::FolderExists(BackupRoot() / "Save0_backup0"));
    }
}

TEST(BackupNames, AreReadOneWay) {
    EXPECT_EQ(SnapshotNumber("Save0_backup12", "Save0"), 12);
    EXPECT_EQ(SnapshotNumber("Save0_backup0", "Save0"), 0);
    // The slot must match exactly, case included, and the rest must be a whole, unsigned number
    // that fits an int, with nothing after it.
    for (const char* other : {"save0_backup1", "Save0_backup", "Save0_backup-4", "Save0_backup99999999999",
                              "Save0_backup1x", "Save0_deleted0", "Save00_backup1", "Save0_unreadable1"})
        EXPECT_FALSE(SnapshotNumber(other, "Save0")) << other;
}

} // namespace
} // namespace qeld
