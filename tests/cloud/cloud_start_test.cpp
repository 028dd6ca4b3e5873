#include "cloud/two_devices.h"
#include "editor/window/code_window.h"
#include "engine/base/files/file_system.h"
#include "engine/base/text/unicode.h"
#include "menus/menu.h"
#include "support/service_calls.h"
#include "workspace/workspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

// The start with a cloud: the saves are mended before the boot's sync reads them, and a sync that did not get
// through leaves the cloud owed, not silenced.
namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

const std::string LAST_CODE = "harvest()\n";

Path MainOf(GameDriver& device) {
    return device.data.path / "Saves" / "Save0" / "main.py";
}

// A run whose last save leaves code in "main" that no backup holds yet.
void PlayARunThatWritesMain(GameDriver& device) {
    Launch(device);
    device.Tap("Play");
    device.Wait(1);
    Workspace& workspace = *device.Scene().GetInChildren<Workspace>();
    workspace.GetOpenWindow("main")->Content<CodeWindow>()->ApplyExternalCode(engine::ToUtf16(LAST_CODE));
    device.Tap("Menu");
    device.WaitUntil([&] { return device.FindReachable("Play") != nullptr; });
    SettleTheCloud(device);
    device.Quit();
}

struct Damage {
    std::string_view name;
    std::function<void(const Path&)> done;
};

// Damage that the disk took while the game was closed is no change of the player's: the device takes the
// file back as the cloud holds it, sends nothing, and a new device gets the code as it was last saved.
TEST(CloudStart, ACodeFileDamagedWhileTheGameWasClosedComesBackAsTheCloudHoldsIt) {
    for (const Damage& damage : {
             Damage{"garbled", [](const Path& file) { FileSystem::Append(file, "\xff\xfe\x80"); }},
             Damage{"deleted", [](const Path& file) { FileSystem::Remove(file); }},
         }) {
        SCOPED_TRACE(damage.name);
        TwoDevices devices;
        PlayARunThatWritesMain(devices.Phone());
        ASSERT_EQ(FileSystem::ReadBytes(MainOf(devices.Phone())), LAST_CODE);
        const int commits = devices.Commits();
        damage.done(MainOf(devices.Phone()));

        LogText log;
        Launch(devices.Phone());
        SettleTheCloud(devices.Phone());
        EXPECT_EQ(devices.Commits(), commits) << log.Text();
        EXPECT_EQ(FileSystem::ReadBytes(MainOf(devices.Phone())), LAST_CODE);
        devices.Phone().Quit();

        Launch(devices.Tablet());
        EXPECT_EQ(FileSystem::ReadBytes(MainOf(devices.Tablet())), LAST_CODE);
    }
}

// A farm put back under a free name after an account change has no backup of that name, and the cloud still
// knows it by the name it went by: a code file deleted while the game was closed comes back from the cloud's
// copy of the same farm all the same.
TEST(CloudStart, ACodeFileDeletedFromAFarmPutBackUnderAnotherNameComesBackAsTheCloudHoldsIt) {
    TwoDevices devices;
    PlayARunThatWritesMain(devices.Phone());
    const Path saves = devices.Phone().data.path / "Saves";
    FileSystem::Move(saves / "Save0", saves / "Save1");
    FileSystem::Remove(saves / "Save1" / "main.py");

    LogText log;
    Launch(devices.Phone());
    SettleTheCloud(devices.Phone());
    EXPECT_EQ(FileSystem::ReadBytes(saves / "Save1" / "main.py"), LAST_CODE) << log.Text();
    devices.Phone().Quit();

    Launch(devices.Tablet());
    for (const Path& slot : FileSystem::ListFolders(devices.Tablet().data.path / "Saves"))
        if (FileSystem::FileExists(slot / "save.json"))
            EXPECT_EQ(FileSystem::ReadBytes(slot / "main.py"), LAST_CODE) << slot.string();
}

// Garbled code that no backup and no copy of the cloud's save holds whole: the farm travels with what could
// be read of it, as it opens, and the damaged bytes stay aside on the device alone.
TEST(CloudStart, ACodeFileDamagedBeyondEveryCopyTravelsAsWhatCouldBeRead) {
    const std::string garbled = "move(North)\n\xff\xfe\x80 harvest(\xc3";
    TwoDevices devices;
    PlayARunThatWritesMain(devices.Phone());
    const Path notes = devices.Phone().data.path / "Saves" / "Save0" / "notes.py";
    FileSystem::Write(notes, garbled);

    LogText log;
    Launch(devices.Phone());
    SettleTheCloud(devices.Phone());
    const std::string readable = engine::ToUtf8(engine::ToUtf16(garbled));
    EXPECT_EQ(FileSystem::ReadBytes(notes), readable) << log.Text();
    EXPECT_EQ(FileSystem::ReadBytes(devices.Phone().data.path / "Backup" / "Save0_unreadable0" / "notes.py"),
              garbled);
    devices.Phone().Quit();

    Launch(devices.Tablet());
    EXPECT_EQ(FileSystem::ReadBytes(devices.Tablet().data.path / "Saves" / "Save0" / "notes.py"), readable);
    EXPECT_EQ(FileSystem::ReadBytes(MainOf(devices.Tablet())), LAST_CODE);
}

// The first boot's sync found no cloud: the farm still reaches it on the title, without a restart, within a
// minute of the connection coming back, and the saves made later go out as after a good start.
TEST(CloudStart, AStartWhileOfflineHandsTheFarmToTheCloudOnceTheConnectionIsBack) {
    for (std::string_view fault : {"offline = yes\n", "fail next = timeout\n"}) {
        SCOPED_TRACE(fault);
        // The device has never reached the cloud, so the boot did not learn whose saves these are.
        TwoDevices devices;
        devices.Settings(fault);
        LogText log;
        Launch(devices.Phone());
        ASSERT_THAT(log.Text(), testing::ContainsRegex("boot sync (TimedOut|Unreachable|Failed)"));
        const int atBoot = devices.Commits();
        // Played and saved while the cloud may be out of reach, so the cloud need not settle.
        devices.Phone().Tap("Play");
        devices.Phone().Wait(1);
        FileSystem::Write(devices.Phone().data.path / "Saves" / "Save0" / "offline.py", "harvest()\n");
        devices.Phone().Tap("Menu");
        RealWait(devices.Phone(), 1);

        devices.Settings("");
        RealWaitUntil(
            devices.Phone(), [&] { return devices.Commits() > atBoot; }, 60, "the farm to reach the cloud");
        SettleTheCloud(devices.Phone());
        if (HasFailure())
            std::cerr << log.Text();
        const int afterTheRetry = devices.Commits();
        PlayAndSave(devices.Phone(), "later.py");
        RealWaitUntil(
            devices.Phone(), [&] { return devices.Commits() > afterTheRetry; }, 20,
            "the later save to go out");
        devices.Phone().Quit();

        Launch(devices.Tablet());
        EXPECT_THAT(FilesOf(devices.Tablet().data.path / "Saves" / "Save0"),
                    testing::IsSupersetOf({"offline.py", "later.py"}));
    }
}

// Before the first retry comes due, the hand-over on going to the background sends the farm played since a
// boot that found no cloud, as after a good start, and says what it sent.
TEST(CloudStart, GoingToTheBackgroundAfterABootThatFoundNoCloudHandsTheFarmOver) {
    TwoDevices devices;
    PhonePlayingUnder(devices, "offline = yes\n");
    devices.Settings("");
    LogText log;
    devices.Phone().GoToBackground();
    EXPECT_FALSE(devices.Phone().StayInBackground(10)) << log.Text();
    EXPECT_THAT(log.Text(), HasSubstr("reached the cloud, status InSync")) << log.Text();
    EXPECT_THAT(log.Text(), Not(HasSubstr("nothing reached the cloud")));

    Launch(devices.Tablet());
    EXPECT_TRUE(FileSystem::FileExists(devices.Tablet().data.path / "Saves" / "Save0" / "late.py"));
}

// Quitting while the cloud is still out of reach leaves the last save on the device for its upload, and the
// log says so rather than that the cloud took it.
TEST(CloudStart, QuittingWhileTheCloudIsOutOfReachSaysThatTheSaveWaits) {
    TwoDevices devices;
    PhonePlayingUnder(devices, "offline = yes\n");
    LogText log;
    devices.Phone().Quit();
    EXPECT_THAT(log.Text(), HasSubstr("and waits for its upload")) << log.Text();
    EXPECT_THAT(log.Text(), Not(AnyOf(HasSubstr("reached the cloud"), HasSubstr("handed the save"))));
    EXPECT_EQ(devices.Commits(), 0);
}

// The connection went after a good start. Going to the background again, with nothing new since a save that
// found no cloud, sends nothing and says that the last save still waits on the device.
TEST(CloudStart, GoingToTheBackgroundWithNothingNewWhileTheCloudIsOutOfReachSaysTheSaveWaits) {
    TwoDevices devices;
    PlayARun(devices.Phone(), "first.py");
    GameDriver& phone = devices.Phone();
    Launch(phone);
    SettleTheCloud(phone);
    const int commits = devices.Commits();
    devices.Settings("offline = yes\n");
    phone.Tap("Play");
    phone.Wait(1);
    FileSystem::Write(phone.data.path / "Saves" / "Save0" / "offline.py", "harvest()\n");
    phone.Tap("Menu");
    phone.GoToBackground();
    phone.StayInBackground(12);
    phone.ComeBack();
    RealWaitUntil(
        phone,
        [&] {
            const cloudsave::ICloudSaveService* service = phone.Cloud().Service();
            return !phone.Cloud().IsUploading() && !phone.Cloud().IsSyncing() && service &&
                   !service->IsUploading();
        },
        40, "the upload and the sync to give up for now");

    LogText log;
    phone.GoToBackground();
    phone.StayInBackground(1);
    EXPECT_THAT(log.Text(),
                HasSubstr("nothing new to hand over on going to the background, and the last save "
                          "waits on the device"))
        << log.Text();
    EXPECT_EQ(devices.Commits(), commits);
}

// A press of Play while a sync may write the slots is kept: the button shows that it waits, and the farm
// opens once the sync has ended. A retry of the device's own gives way to the player at once.
TEST(CloudStart, PlayPressedDuringASyncIsKeptAndPlayedWhenItEnds) {
    TwoDevices devices;
    PlayARun(devices.Phone(), "first.py");
    devices.Settings("slow = 2\n");
    Launch(devices.Phone());
    GameDriver& phone = devices.Phone();
    SettleTheCloud(phone);
    const auto playing = [&] { return !phone.Scene().GetInChildren<Menu>()->IsOpen(); };

    const engine::Task<CloudSaveBridge::SyncResult> sync =
        phone.Cloud().SyncAsync(10, CloudSaveBridge::ESyncCaller::SyncNow);
    phone.Step(2);
    ASSERT_TRUE(phone.Cloud().IsSyncing());
    phone.Tap("Play");
    phone.Step(2);
    EXPECT_FALSE(playing());
    EXPECT_TRUE(phone.Scene().FindDescendant("Waits")->IsActive());
    phone.SaveScreenshot("play_waits_for_the_sync_phone");
    RealWaitUntil(phone, [&] { return !sync.IsRunning(); }, 30, "the sync to end");
    RealWaitUntil(phone, playing, 2, "the farm to open");
}

// On a device that never reached the cloud, the title's retry runs; Play stops it rather than wait for it.
// The retry ends as a sync that the player stopped, not one that met its limit: the cloud's standing is what
// the syncs before it found, and the farm stays owed, so it reaches the cloud once the connection is back.
TEST(CloudStart, PlayPressedDuringARetryGoesOnAtOnce) {
    TwoDevices offline;
    offline.Settings("offline = yes\n");
    GameDriver& fresh = offline.Phone();
    Launch(fresh);
    CloudSaveBridge& cloud = fresh.Cloud();
    RealWaitUntil(
        fresh, [&] { return cloud.IsASyncOwed() && cloud.IsSyncing(); }, 20, "the sync to be tried again");
    std::optional<CloudSaveBridge::SyncResult> retried;
    const engine::Subscription heard =
        cloud.retried.Subscribe([&](const CloudSaveBridge::SyncResult& result) { retried = result; });
    const EStanding standing = cloud.Standing();
    LogText log;
    fresh.Tap("Play");
    RealWaitUntil(
        fresh, [&] { return !fresh.Scene().GetInChildren<Menu>()->IsOpen(); }, 1, "the farm to open");
    RealWaitUntil(fresh, [&] { return retried.has_value(); }, 1, "the retry to end");

    EXPECT_EQ(retried->Outcome, CloudSaveBridge::ESyncOutcome::Canceled) << retried->ToString();
    EXPECT_EQ(cloud.DeviceRecordNow().lastSyncOutcome, "Canceled");
    EXPECT_THAT(log.Text(), HasSubstr("Cloud save: sync Canceled during")) << log.Text();
    EXPECT_THAT(log.Text(), Not(HasSubstr("limit after")));
    EXPECT_EQ(cloud.Standing(), standing);
    EXPECT_TRUE(cloud.IsASyncOwed());

    offline.Settings("");
    RealWaitUntil(fresh, [&] { return offline.Commits() > 0; }, 60, "the farm to reach the cloud");
}

} // namespace
} // namespace qeld
