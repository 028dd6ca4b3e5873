/*
 * Plays whole runs of the game on a phone and a tablet that share one test cloud, and judges them
 * by what is left: files in the save folders, the cloud's count of commits and lines in the log.
 * Most tests follow one pattern, in which a device plays and quits, the cloud's settings change,
 * and a device starts again so that its boot sync meets the new state. The order of launches
 * therefore decides which device sends and which receives. The last test needs no device and
 * checks only how DeviceRecord reads and writes its text.
 */
#include "cloud/cloud_save_bridge.h"
#include "cloud/conflict_screen.h"
#include "cloud/device_record.h"
#include "cloud/two_devices.h"
#include "driver/game_test.h"
#include "engine/base/files/file_system.h"
#include "saves/files/backups.h"
#include "saves/files/save_folders.h"
#include "support/service_calls.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST(CloudGame, AFreshTabletBootsIntoThePhonesFarmAndSendsNothingBack) {
    TwoDevices devices;
    Launch(devices.Phone());
    PlayAndSave(devices.Phone(), "phone.py");
    devices.Phone().Quit();
    const int commitsOfThePhone = devices.Commits();
    // Guards the comparison further down: had the phone uploaded nothing, an unchanged count would
    // be 0 against 0 and would prove nothing about the tablet.
    EXPECT_GT(commitsOfThePhone, 0);

    // The log is made before the launch, because the line about the boot's sync is written while
    // Launch runs.
    LogText log;
    Launch(devices.Tablet());
    devices.Tablet().Wait(3);
    EXPECT_THAT(log.Text(), HasSubstr("boot sync Pulled"));
    EXPECT_EQ(FilesOf(devices.Tablet().data.path / "Saves" / "Save0"),
              FilesOf(devices.Phone().data.path / "Saves" / "Save0"));
    EXPECT_EQ(devices.Commits(), commitsOfThePhone);
    // After a pull the tablet must remember which bundle it saw, although it sent none of its own.
    // The record is read back from the disk, so this also covers its having been written.
    EXPECT_TRUE(DeviceRecord::ReadFrom(devices.Tablet().data.path).BundleLastSeen());
}

TEST(CloudGame, AnUnreachableCloudHoldsTheBootForItsLimitOnly) {
    TwoDevices devices;
    Launch(devices.Phone());
    PlayAndSave(devices.Phone(), "phone.py");
    devices.Phone().Quit();

    devices.Settings("offline = yes\n");
    LogText log;
    Launch(devices.Phone());
    EXPECT_THAT(log.Text(), HasSubstr("boot sync TimedOut"));
    // The pattern bounds the wait on both sides: a boot that gave up after 4.0 or 4.7 s passes,
    // while one that ended at 3.9 s or dragged on to 5.2 s fails.
    EXPECT_THAT(log.Text(), ContainsRegex("reached its 4.0 s limit after 4.[0-9]+ s"));
    devices.Phone().Tap("Cloud");
    // The page reads the device's saves on a worker before it shows.
    RealWaitUntil(
        devices.Phone(), [&] { return devices.Phone().ShowsText("The cloud cannot be reached"); }, 5);
    devices.Phone().SaveScreenshot("cloud_view_phone_unreachable");

    // Each call replaces the settings made before it, so an empty text ends the outage. The page
    // has to recover through its own Sync now button, without a restart of the game.
    devices.Settings("");
    devices.Phone().Tap("Sync now");
    RealWaitUntil(
        devices.Phone(), [&] { return !devices.Phone().ShowsText("The cloud cannot be reached"); }, 10,
        "the page to find the cloud again");
}

TEST(CloudGame, ASlowCloudHoldsTheBootForItsLimitOnlyAndTheWaitingSaveStillGoesOut) {
    TwoDevices devices;
    PlayARun(devices.Phone(), "first.py");
    devices.Settings("offline = yes\n");
    PlayARun(devices.Phone(), "waiting.py");
    // Taken after the offline run and before the slow boot, so any commit above this count has to
    // come from the save that was left waiting.
    const int commits = devices.Commits();

    // The upload alone takes longer than the limit.
    devices.Settings("slow = 3\n");
    LogText log;
    Launch(devices.Phone());
    EXPECT_THAT(log.Text(), HasSubstr("boot sync TimedOut"));
    EXPECT_THAT(log.Text(), ContainsRegex("reached its 4.0 s limit after 4.[0-9]+ s"));
    RealWaitUntil(devices.Phone(), [&] { return devices.Commits() > commits; }, 60);
    devices.Phone().Quit();

    // The delay is lifted before the tablet starts, or its own boot sync could meet the limit too
    // and miss the file for a reason that this test is not about.
    devices.Settings("");
    Launch(devices.Tablet());
    EXPECT_TRUE(FileSystem::FileExists(devices.Tablet().data.path / "Saves" / "Save0" / "waiting.py"));
}

TEST(CloudGame, TwoDevicesThatPlayedOfflineChooseAtBootAndKeepTheReplacedSlot) {
    TwoDevices devices;
    Launch(devices.Phone());
    PlayAndSave(devices.Phone(), "first.py");
    devices.Phone().Quit();
    // The tablet takes over the phone's first farm while the cloud is still in reach. Both devices
    // then start from one shared version, and the changes that each makes offline turn into two
    // versions of the same farm.
    Launch(devices.Tablet());
    devices.Tablet().Quit();

    devices.Settings("offline = yes\n");
    Launch(devices.Phone());
    PlayAndSave(devices.Phone(), "phone.py");
    devices.Phone().Quit();
    Launch(devices.Tablet());
    PlayAndSave(devices.Tablet(), "tablet.py");
    devices.Tablet().Quit();

    devices.Settings("");
    // The tablet goes online first, so its version is already in the cloud when the phone starts.
    // Swapping the two launches would put the choice on the tablet instead.
    Launch(devices.Tablet());
    devices.Tablet().Quit();

    // The phone's boot meets the tablet's version and waits for the player, however long they read.
    devices.Phone().Boot();
    RealWaitUntil(devices.Phone(),
                  [&] { return devices.Phone().FindReachable("Keep version 1") != nullptr; });
    devices.Phone().Wait(60);
    ASSERT_EQ(devices.Phone().Scene().name, "Boot");
    devices.Phone().SaveScreenshot("conflict_phone_boot");
    const ConflictScreen* screen = devices.Phone().runtime->world.Root().GetInChildren<ConflictScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Cards().size(), 2u);
    // The tablet's version, which replaces the phone's slot.
    const size_t cloud = screen->Versions()[0]->metadata.origin == cloudsave::CloudSaveOrigin::Cloud ? 0 : 1;
    // Positions count from 0 and the labels from 1: if the cloud's version is at position 1, its
    // button reads "Keep version 2".
    const std::string keep = fmt::format("Keep version {}", cloud + 1);
    devices.Phone().Tap(*screen->Cards()[cloud]);
    devices.Phone().Tap(keep);
    devices.Phone().Wait(1);
    devices.Phone().Tap("Back");
    devices.Phone().Wait(1);
    // Going back from the confirmation drops the confirmation alone. The chosen card must stay
    // chosen, or the next press would keep the wrong version.
    EXPECT_EQ(screen->ChosenPosition(), cloud);
    LogText log;
    devices.Phone().Tap(keep);
    devices.Phone().Wait(1);
    // The same words are pressed twice: the first press opens the confirmation and this one
    // answers it. The button is looked up only after the wait, once the confirmation can be
    // reached.
    devices.Phone().Tap(*devices.Phone().FindReachable(keep));
    RealWaitUntil(devices.Phone(), [&] { return devices.Phone().Scene().name == "MainScene"; });
    EXPECT_THAT(log.Text(), HasSubstr("boot sync ResolvedConflict"));
    const std::vector<std::string> kept = FilesOf(devices.Phone().data.path / "Saves" / "Save0");
    EXPECT_EQ(std::ranges::count(kept, "tablet.py"), 1);
    EXPECT_EQ(std::ranges::count(kept, "phone.py"), 0);
    // The phone's farm never reached the cloud: however long the player goes on, thinning leaves the copy
    // that the choice set aside.
    for (int save = 0; save < 100; ++save)
        CreateBackupSnapshot(GameSaves(), "Save0");
    bool setAside = false;
    for (const Path& backup : FileSystem::ListFolders(BackupRoot()))
        setAside |= IsSetAside(backup) && FileSystem::FileExists(backup / "phone.py");
    EXPECT_TRUE(setAside);
}

// The app in the background runs only the work it claimed there, as a phone lets it, and draws nothing.
TEST(CloudGame, TheSaveHandedOverInTheBackgroundReachesTheCloudBeforeTheAppComesBack) {
    TwoDevices devices;
    PhonePlayingUnder(devices, "slow = 0.5\n");
    LogText log;
    devices.Phone().GoToBackground();
    EXPECT_FALSE(devices.Phone().StayInBackground(10)) << log.Text();
    // The hand-over leaves the save on the device for its upload, and only the service's acknowledgement
    // says that the cloud took it.
    EXPECT_THAT(log.Text(),
                ContainsRegex("background is on the device for cloud save \\([0-9]+ bytes\\), and "
                              "waits for its upload, status PendingPush"));
    EXPECT_THAT(log.Text(), HasSubstr("reached the cloud, status InSync")) << log.Text();
    // Remembered before the tablet starts and compared afterwards. An equal count shows that the
    // phone stepped no frame meanwhile, so the tablet's copy cannot come from an upload made after
    // a return to the foreground.
    const std::int64_t framesInTheBackground = devices.Phone().framesStepped;

    // The phone stays in the background while the tablet starts.
    Launch(devices.Tablet());
    EXPECT_TRUE(FileSystem::FileExists(devices.Tablet().data.path / "Saves" / "Save0" / "late.py"));
    EXPECT_EQ(devices.Phone().framesStepped, framesInTheBackground);
}

TEST(CloudGame, QuittingHandsTheLastChangeOverBeforeTheAppEnds) {
    TwoDevices devices;
    Launch(devices.Phone());
    devices.Phone().Tap("Play");
    devices.Phone().Wait(1);
    // The file goes straight into the slot and the test raises no Saved event for it, so it is
    // left to Quit to notice the change and hand it over.
    FileSystem::Write(devices.Phone().data.path / "Saves" / "Save0" / "last.py", "till()\n");
    devices.Phone().Quit();

    Launch(devices.Tablet());
    EXPECT_TRUE(FileSystem::FileExists(devices.Tablet().data.path / "Saves" / "Save0" / "last.py"));
}

TEST(CloudGame, SigningInFromTheCloudPageKeepsTheSignedOutFarmBesideTheAccountsOwn) {
    TwoDevices devices;
    PlayARun(devices.Tablet(), "account.py");

    // With silent sign-in off and the chooser cancelled, the phone starts signed out, and what it
    // plays next belongs to no account. The tablet's run above has already given the account a
    // farm of its own.
    devices.Settings("silent sign in = off\nchooser = cancel\n");
    Launch(devices.Phone());
    PlayAndSave(devices.Phone(), "signed_out.py");
    devices.Settings("chooser = sign in\n");
    devices.Phone().Tap("Cloud");
    RealWaitUntil(
        devices.Phone(), [&] { return devices.Phone().FindReachable("Sign in") != nullptr; }, 5,
        "the page's Sign in button");
    LogText log;
    devices.Phone().Tap("Sign in");
    // The sync follows the sign-in rather than the tap itself. Waiting for its log line first
    // makes sure that the settling below waits for this sync and not for a moment before it began.
    RealWaitUntil(devices.Phone(),
                  [&] { return log.Text().find("Sync now from the cloud save view") != std::string::npos; });
    SettleTheCloud(devices.Phone());

    const Path saves = devices.Phone().data.path / "Saves";
    std::vector<std::string> slots;
    for (const Path& slot : FileSystem::ListFolders(saves))
        slots.push_back(slot.filename().string());
    std::ranges::sort(slots);
    ASSERT_EQ(slots.size(), 2u) << log.Text();
    bool accountFarm = false;
    bool signedOutFarm = false;
    // Farms are recognised by the files in them and not by folder names, since the signed-out farm
    // may come back under another name. The flags gather over both slots, so their order does not
    // matter.
    for (const std::string& slot : slots) {
        accountFarm |= FileSystem::FileExists(saves / slot / "account.py");
        signedOutFarm |= FileSystem::FileExists(saves / slot / "signed_out.py");
        EXPECT_FALSE(IsSetAside(saves / slot)) << slot;
    }
    EXPECT_TRUE(accountFarm);
    EXPECT_TRUE(signedOutFarm);
    EXPECT_THAT(log.Text(), HasSubstr("set aside is back as"));
    // Signing in from a signed-out state is not a change of account, so no notice may appear here.
    // The notice is due further down, when a second account replaces the first.
    EXPECT_THAT(log.Text(), HasSubstr("no change of account notice"));
    SettleTheCloud(devices.Phone());
    devices.Phone().Quit();

    // An empty account starts fresh, with the first account's farms kept in the backups and told of once.
    devices.Settings("account = second Second Player\n");
    Launch(devices.Phone());
    RealWaitUntil(
        devices.Phone(), [&] { return devices.Phone().ShowsText("A new account is signed in"); }, 5,
        "the notice of the new account");
    devices.Phone().SaveScreenshot("cloud_notice_account_phone");
    for (const Path& slot : FileSystem::ListFolders(saves))
        EXPECT_FALSE(FileSystem::FileExists(slot / "account.py")) << slot;
    bool backedUp = false;
    // The first account's farm must have left the slots without being lost, so some backup has to
    // hold its file, whatever the backup's name.
    for (const Path& backup : FileSystem::ListFolders(BackupRoot()))
        backedUp |= FileSystem::FileExists(backup / "account.py");
    EXPECT_TRUE(backedUp);
    devices.Phone().Quit();

    // The first account's farm comes back from its cloud.
    devices.Settings("");
    Launch(devices.Phone());
    bool back = false;
    for (const Path& slot : FileSystem::ListFolders(saves))
        back |= FileSystem::FileExists(slot / "account.py");
    EXPECT_TRUE(back) << log.Text();
}

TEST(CloudGame, ASlotRemovedOnOneDeviceGoesOnTheOtherAndARenamedOneStaysActive) {
    TwoDevices devices;
    Launch(devices.Phone());
    PlayAndSave(devices.Phone(), "phone.py");
    devices.Phone().Quit();
    const Path phoneSaves = devices.Phone().data.path / "Saves";
    FileSystem::CreateFolders(phoneSaves / "Spare");
    FileSystem::Write(phoneSaves / "Spare" / "spare.py", "harvest()\n");
    // First in the bundle, so that only the slot's identity can keep the tablet on its farm.
    FileSystem::CreateFolders(phoneSaves / "Another");
    FileSystem::Write(phoneSaves / "Another" / "other.py", "plant(Entities.Bush)\n");
    Launch(devices.Phone());
    devices.Phone().Quit();
    Launch(devices.Tablet());
    devices.Tablet().Quit();
    const Path tabletSaves = devices.Tablet().data.path / "Saves";
    // Without this check the later one, that the folder is gone, would also pass on a tablet that
    // had never received it.
    ASSERT_TRUE(FileSystem::FolderExists(tabletSaves / "Spare"));

    // With both games closed, the phone loses a slot and gives the one the tablet plays another name.
    FileSystem::Remove(phoneSaves / "Spare");
    FileSystem::Move(phoneSaves / "Save0", phoneSaves / "Farm");
    // The phone's own option must follow the rename, as it still names Save0. The tablet gets no
    // such help and has to find the new name through the sync.
    devices.Phone().WriteOptionBeforeLaunch("activeSave", "Farm");
    Launch(devices.Phone());
    devices.Phone().Quit();
    Launch(devices.Tablet());
    EXPECT_FALSE(FileSystem::FolderExists(tabletSaves / "Spare"));
    EXPECT_TRUE(FileSystem::FileExists(tabletSaves / "Farm" / "phone.py"));
    EXPECT_EQ(ActiveSave(), "Farm");
}

TEST(CloudGame, TwoSavesInAFrameUploadOnceAndAnUnchangedFolderNotAtAll) {
    TwoDevices devices;
    Launch(devices.Phone());
    devices.Phone().Tap("Play");
    SettleTheCloud(devices.Phone());
    // Counted once the start's own traffic has settled. From a count of 4, two saves without a
    // step between them must lead to 5, and a further save with no changed file must leave it at
    // 5.
    const int before = devices.Commits();
    FileSystem::Write(devices.Phone().data.path / "Saves" / "Save0" / "burst.py", "move(East)\n");
    Saved.Raise();
    Saved.Raise();
    SettleTheCloud(devices.Phone());
    EXPECT_EQ(devices.Commits(), before + 1);
    Saved.Raise();
    SettleTheCloud(devices.Phone());
    EXPECT_EQ(devices.Commits(), before + 1);
}

TEST(CloudGame, DeviceRecordReadsEmptyHashesAndDamagedTicksAsNone) {
    struct Case {
        std::string_view text;
        bool bundleSeen;
        bool synced;
    };
    // The rows cover an empty hash with zero ticks, a sound record, the largest signed 64-bit
    // number as ticks, and JSON that is an array instead of an object. Bad values must read as
    // none and not fail.
    for (
        const Case& each : {
            Case{
                R"({"bundleLastSeen":"","lastSyncOutcome":"Pushed","lastSyncedUtcTicks":0,"movedForASignOut":false})",
                false, false},
            Case{R"({"bundleLastSeen":"ab","lastSyncedUtcTicks":639341148438622814})", true, true},
            Case{R"({"lastSyncedUtcTicks":9223372036854775807})", false, false},
            Case{R"([1,2])", false, false},
        }) {
        SCOPED_TRACE(each.text);
        const DeviceRecord record = DeviceRecord::FromText(each.text);
        EXPECT_EQ(record.BundleLastSeen().has_value(), each.bundleSeen);
        EXPECT_EQ(record.LastSyncedUtc().has_value(), each.synced);
        // Compares with the record's own text and not with the input, because damaged input such
        // as [1,2] is not written back as it came. What has been written once must read back
        // unchanged.
        EXPECT_EQ(DeviceRecord::FromText(record.ToText()).ToText(), record.ToText());
    }
    EXPECT_EQ(
        DeviceRecord{}.ToText(),
        R"({"bundleLastSeen":"","lastSyncOutcome":"","lastSyncedUtcTicks":0,"movedForASignOut":false})");
}

} // namespace
} // namespace qeld
