#include "cloud/bridge_in_place.h"
#include "cloud/cloud_save_bridge.h"
#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/device/memory_storage.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/payload_work.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "cloudsave/task_runner.h"
#include "core/platform_kind.h"
#include "platform/platform_handler.h"
#include "saves/files/saves_at_start.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

// A bridge whose device hands it a clock of its own and runs its work in place: it waits for that clock
// alone, so that a seeded run of several devices plays the same way every time.
namespace qeld {
namespace {

using namespace cloudsave;

constexpr std::string_view DOCUMENT = PlatformHandler::CLOUD_SAVE_DOCUMENT;

// The cloud that the devices share, and the clock and frames that they all play on.
struct OneCloud {
    TaskRunner runner;
    MockCloud cloud;
    const std::shared_ptr<ManualCloudSaveClock> clock = std::make_shared<ManualCloudSaveClock>();
};

struct DeviceOnItsOwnClock {
    explicit DeviceOnItsOwnClock(OneCloud& shared, std::string installId = "install-a",
                                 std::string_view code = "harvest()\n")
        : runner(shared.runner),
          clock(shared.clock),
          install(std::make_shared<FixedCloudSaveInstallIdentity>(std::move(installId), "Pixel 7")) {
        if (!code.empty())
            WriteAFarm(code);
        bridge.Register(hooks);
        signIn->SignIn("ada");
        store = std::make_shared<MockCloudSaveStore>(std::string(DOCUMENT), signIn, options,
                                                     shared.cloud.storage, clock);
        CloudSaveConfiguration configuration = PlatformHandler::CreateCloudSaveConfiguration(hooks);
        configuration.payloadWork = std::make_shared<ImmediatePayloadWork>();
        service = std::make_unique<CloudSaveServiceCore>(std::move(configuration), signIn, store,
                                                         EPlatform::Android, disk, clock, nullptr, install);
    }

    void WriteAFarm(std::string_view code) {
        data.Write("Saves/Save0/save.json", R"({"unlocks":["speed"],"version":3})");
        data.Write("Saves/Save0/main.py", code);
    }

    CloudSaveBridgePorts Ports() {
        return PortsInPlace(
            {data.path}, [this]() -> ICloudSaveService* { return service.get(); }, saved, clock);
    }

    int VersionsInTheCloud() const { return static_cast<int>(store->Snapshot(std::string(DOCUMENT)).size()); }

    // Every call to the store fails as without a network, for as long as it is kept up.
    void KeepOffline() {
        options->failNextFetch = MockCloudFailure::Transient(PlatformError::NetworkError);
        options->failNextCommit = MockCloudFailure::Transient(PlatformError::NetworkError);
    }

    TaskRunner& runner;
    TempFolder data;
    engine::Event<> saved;
    CloudSaveHooks hooks;
    const std::shared_ptr<ManualCloudSaveClock> clock;
    const std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
    const std::shared_ptr<MockCloudStoreOptions> options = std::make_shared<MockCloudStoreOptions>();
    const std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> disk =
        std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    const std::shared_ptr<ICloudSaveInstallIdentity> install;
    std::shared_ptr<MockCloudSaveStore> store;
    std::unique_ptr<CloudSaveServiceCore> service;
    CloudSaveBridge bridge{Ports()};
};

// Plays frames of the shared clock, a thirtieth of a second each, until the device's retry has answered.
std::optional<CloudSaveBridge::SyncResult> PlayUntilRetried(DeviceOnItsOwnClock& device, double seconds,
                                                            const std::function<void()>& eachFrame = {}) {
    std::optional<CloudSaveBridge::SyncResult> retried;
    const engine::Subscription heard =
        device.bridge.retried.Subscribe([&](const CloudSaveBridge::SyncResult& result) { retried = result; });
    for (int frame = 0; frame < seconds * 30 && !retried; ++frame) {
        if (eachFrame)
            eachFrame();
        device.clock->Advance(1.0 / 30);
        device.runner.Step();
    }
    return retried;
}

// The boot's sync finds no connection; the connection comes back, and the sync is tried again once the
// device's own clock has run the service's wait, however many frames the app plays meanwhile.
TEST(BridgeClock, ASyncThatFoundNoConnectionIsTriedAgainOnTheDevicesClock) {
    OneCloud shared;
    DeviceOnItsOwnClock device(shared);
    device.options->failNextFetch = MockCloudFailure::Transient(PlatformError::NetworkError);
    SavesAtStart mended;
    const CloudSaveBridge::SyncResult boot =
        device.runner.Finish(device.bridge.BootAsync(CloudSaveBridge::TIME_LIMIT_SECONDS, mended), 300);
    EXPECT_EQ(boot.Outcome, CloudSaveBridge::ESyncOutcome::Unreachable) << boot.ToString();
    ASSERT_TRUE(device.bridge.IsASyncOwed());

    // Twenty seconds of frames, and the device's clock stands still.
    device.runner.Step(600);
    EXPECT_EQ(device.VersionsInTheCloud(), 0);
    EXPECT_TRUE(device.bridge.IsASyncOwed());

    std::optional<CloudSaveBridge::SyncResult> retried;
    const engine::Subscription heard =
        device.bridge.retried.Subscribe([&](const CloudSaveBridge::SyncResult& result) { retried = result; });
    // The clock runs with the frames now: the service's wait, then the sync.
    const double wait = device.service->RetrySecondsAfter(1);
    int frames = 0;
    for (; frames < 900 && !retried; ++frames) {
        device.clock->Advance(1.0 / 30);
        device.runner.Step();
    }
    EXPECT_GE(frames, static_cast<int>(wait * 30));
    ASSERT_TRUE(retried.has_value());
    EXPECT_EQ(retried->Outcome, CloudSaveBridge::ESyncOutcome::Pushed) << retried->ToString();
    EXPECT_EQ(device.VersionsInTheCloud(), 1);
    EXPECT_FALSE(device.bridge.IsASyncOwed());
}

// The player on the title keeps the farm of this device.
engine::Task<SharedSave> KeepThisDevicesSave(SharedConflict conflict, engine::CancellationToken) {
    for (const SharedSave& save : conflict->saves)
        if (save->metadata.origin == CloudSaveOrigin::Local)
            co_return save;
    co_return nullptr;
}

// The first device's farm reaches the cloud; the fresh device, which holds none, starts without a
// connection.
void StartTheFirstOnlineAndTheFreshOffline(DeviceOnItsOwnClock& first, DeviceOnItsOwnClock& fresh) {
    SavesAtStart mended;
    ASSERT_EQ(
        first.runner.Finish(first.bridge.BootAsync(first.bridge.TimeLimitSeconds(), mended), 300).Outcome,
        CloudSaveBridge::ESyncOutcome::Pushed);
    fresh.KeepOffline();
    const CloudSaveBridge::SyncResult boot =
        fresh.runner.Finish(fresh.bridge.BootAsync(fresh.bridge.TimeLimitSeconds(), mended), 300);
    EXPECT_EQ(boot.Outcome, CloudSaveBridge::ESyncOutcome::Unreachable) << boot.ToString();
}

// A new device starts offline over a cloud that holds another device's farm, and plays a farm of its own
// meanwhile. Once the connection is back, its retries meet the two farms: while the farm is played nothing is
// chosen or replaced, and the retry stays owed; on the title the player is asked, and the farm kept reaches
// the other device.
TEST(BridgeClock, AFarmPlayedOfflineMeetsTheCloudsFarmOnTheTitlesChoice) {
    OneCloud shared;
    DeviceOnItsOwnClock first(shared, "install-a", "move(North)\n");
    DeviceOnItsOwnClock fresh(shared, "install-b", "");
    ASSERT_NO_FATAL_FAILURE(StartTheFirstOnlineAndTheFreshOffline(first, fresh));
    fresh.clock->Advance(60);
    fresh.WriteAFarm("harvest()\n");
    fresh.saved.Raise();
    PlayUntilRetried(fresh, 3, [&] { fresh.KeepOffline(); });

    // The connection is back while the farm is played.
    fresh.options->failNextFetch = {};
    fresh.options->failNextCommit = {};
    const std::optional<CloudSaveBridge::SyncResult> played = PlayUntilRetried(fresh, 120);
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->Outcome, CloudSaveBridge::ESyncOutcome::Canceled) << played->ToString();
    EXPECT_EQ(engine::FileSystem::ReadText(fresh.data.path / "Saves/Save0/main.py"), "harvest()\n");
    EXPECT_TRUE(fresh.bridge.IsASyncOwed());

    // On the title.
    std::vector<SharedSave> asked;
    fresh.bridge.LetRetriesReplaceTheFarm([&](SharedConflict conflict, engine::CancellationToken token) {
        asked = conflict->saves;
        return KeepThisDevicesSave(std::move(conflict), std::move(token));
    });
    const std::optional<CloudSaveBridge::SyncResult> titled = PlayUntilRetried(fresh, 60);
    ASSERT_TRUE(titled.has_value());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(titled->Outcome, CloudSaveBridge::ESyncOutcome::ResolvedConflict) << titled->ToString();
    EXPECT_FALSE(fresh.bridge.IsASyncOwed());

    const CloudSaveBridge::SyncResult pulled = first.runner.Finish(
        first.bridge.SyncAsync(CloudSaveBridge::TIME_LIMIT_SECONDS, CloudSaveBridge::ESyncCaller::SyncNow),
        300);
    EXPECT_EQ(pulled.Outcome, CloudSaveBridge::ESyncOutcome::Pulled) << pulled.ToString();
    EXPECT_EQ(engine::FileSystem::ReadText(first.data.path / "Saves/Save0/main.py"), "harvest()\n");
}

// A new device starts offline over a cloud that holds another device's farm, and nothing is played on it:
// after the boot, the title only made the folder of its first slot. Once the connection is back, the retry on
// the title takes the cloud's farm as a fresh device's first sync does, and asks the player nothing.
TEST(BridgeClock, ASlotNeverPlayedOfflineIsNoSaveAgainstTheClouds) {
    OneCloud shared;
    DeviceOnItsOwnClock first(shared, "install-a", "move(North)\n");
    DeviceOnItsOwnClock fresh(shared, "install-b", "");
    ASSERT_NO_FATAL_FAILURE(StartTheFirstOnlineAndTheFreshOffline(first, fresh));
    engine::FileSystem::CreateFolders(fresh.data.path / "Saves/Save0");
    PlayUntilRetried(fresh, 30, [&] { fresh.KeepOffline(); });

    fresh.options->failNextFetch = {};
    fresh.options->failNextCommit = {};
    bool asked = false;
    fresh.bridge.LetRetriesReplaceTheFarm([&](SharedConflict conflict, engine::CancellationToken) {
        asked = true;
        return [](SharedSave chosen) -> engine::Task<SharedSave> { co_return chosen; }(conflict->saves[0]);
    });
    const std::optional<CloudSaveBridge::SyncResult> titled = PlayUntilRetried(fresh, 60);
    ASSERT_TRUE(titled.has_value());
    EXPECT_FALSE(asked);
    EXPECT_EQ(titled->Outcome, CloudSaveBridge::ESyncOutcome::Pulled) << titled->ToString();
    EXPECT_EQ(engine::FileSystem::ReadText(fresh.data.path / "Saves/Save0/main.py"), "move(North)\n");
    EXPECT_EQ(fresh.VersionsInTheCloud(), 1);
    EXPECT_FALSE(fresh.bridge.IsASyncOwed());
}

// Another device's farm reached the cloud after this device last met it, so the service keeps this device's
// next save on the device and lets no upload run until a sync settles the two. That sync is owed as one that
// did not get through, and tried on the service's clock: on the title's choice the farm kept reaches the
// cloud, with no restart.
TEST(BridgeClock, ASaveThatFindsTheCloudMovedOnIsSettledByASyncOnTheServicesClock) {
    OneCloud shared;
    DeviceOnItsOwnClock first(shared, "install-a", "move(North)\n");
    DeviceOnItsOwnClock second(shared, "install-b", "");
    SavesAtStart mended;
    ASSERT_EQ(
        first.runner.Finish(first.bridge.BootAsync(first.bridge.TimeLimitSeconds(), mended), 300).Outcome,
        CloudSaveBridge::ESyncOutcome::Pushed);
    ASSERT_EQ(
        second.runner.Finish(second.bridge.BootAsync(second.bridge.TimeLimitSeconds(), mended), 300).Outcome,
        CloudSaveBridge::ESyncOutcome::Pulled);
    second.clock->Advance(30);
    second.WriteAFarm("till()\n");
    second.saved.Raise();
    second.runner.Step(30);
    ASSERT_EQ(second.service->Status(), CloudSyncStatus::InSync);

    first.WriteAFarm("harvest()\n");
    first.saved.Raise();
    first.runner.Step(30);
    ASSERT_EQ(first.service->Status(), CloudSyncStatus::Diverged);
    EXPECT_TRUE(first.bridge.IsASyncOwed());

    first.bridge.LetRetriesReplaceTheFarm(KeepThisDevicesSave);
    const std::optional<CloudSaveBridge::SyncResult> retried = PlayUntilRetried(first, 60);
    ASSERT_TRUE(retried.has_value());
    EXPECT_FALSE(first.bridge.IsASyncOwed()) << retried->ToString();
    EXPECT_EQ(first.service->Status(), CloudSyncStatus::InSync) << retried->ToString();

    const CloudSaveBridge::SyncResult pulled = second.runner.Finish(
        second.bridge.SyncAsync(CloudSaveBridge::TIME_LIMIT_SECONDS, CloudSaveBridge::ESyncCaller::SyncNow),
        300);
    EXPECT_EQ(pulled.Outcome, CloudSaveBridge::ESyncOutcome::Pulled) << pulled.ToString();
    EXPECT_EQ(engine::FileSystem::ReadText(second.data.path / "Saves/Save0/main.py"), "harvest()\n");
}

// The sync meets its limit just after the service moved to another account, which holds nothing anywhere, so
// that the game never heard of the move: the farm on the device is still the first account's. The save that
// the player makes meanwhile stays on the device, a retry while the farm is played leaves the farm alone, and
// the retry on the title clears it for the fresh start, after which the new account's own farm goes up.
TEST(BridgeClock, AFarmSavedAfterASyncMetItsLimitOnAChangeOfAccountStaysOffTheNewAccountsCloud) {
    OneCloud shared;
    DeviceOnItsOwnClock device(shared, "install-a", "move(North)\n");
    SavesAtStart mended;
    ASSERT_EQ(
        device.runner.Finish(device.bridge.BootAsync(device.bridge.TimeLimitSeconds(), mended), 300).Outcome,
        CloudSaveBridge::ESyncOutcome::Pushed);
    const auto playFor = [&](double seconds, const std::function<bool()>& until) {
        for (int frame = 0; frame < seconds * 30 && !until(); ++frame) {
            device.clock->Advance(1.0 / 30);
            device.runner.Step();
        }
    };

    // The store answers the sync's look for the new account's saves, and then no more.
    device.signIn->SignIn("bea");
    device.store->HoldFetches();
    const engine::Task<CloudSaveBridge::SyncResult> limited =
        device.bridge.SyncAsync(CloudSaveBridge::TIME_LIMIT_SECONDS, CloudSaveBridge::ESyncCaller::SyncNow);
    playFor(1, [] { return false; });
    device.store->ReleaseFetches();
    device.store->HoldFetches();
    playFor(10, [&] { return !limited.IsRunning(); });
    ASSERT_TRUE(device.disk->pointer && device.disk->pointer->owner == players::KeyOf("bea"));
    ASSERT_FALSE(limited.IsRunning());
    ASSERT_EQ(limited.TakeResult().Outcome, CloudSaveBridge::ESyncOutcome::TimedOut);

    device.WriteAFarm("move(North)\nharvest()\n");
    device.saved.Raise();
    playFor(2, [] { return false; });
    device.store->ReleaseFetches();
    const std::optional<CloudSaveBridge::SyncResult> played = PlayUntilRetried(device, 120);
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->Outcome, CloudSaveBridge::ESyncOutcome::Canceled) << played->ToString();
    EXPECT_EQ(engine::FileSystem::ReadText(device.data.path / "Saves/Save0/main.py"),
              "move(North)\nharvest()\n");
    EXPECT_EQ(device.VersionsInTheCloud(), 0);

    device.bridge.LetRetriesReplaceTheFarm(KeepThisDevicesSave);
    const std::optional<CloudSaveBridge::SyncResult> titled = PlayUntilRetried(device, 120);
    ASSERT_TRUE(titled.has_value());
    EXPECT_TRUE(titled->SavesChanged) << titled->ToString();
    EXPECT_FALSE(engine::FileSystem::FolderExists(device.data.path / "Saves/Save0"));
    EXPECT_EQ(device.VersionsInTheCloud(), 0);

    device.WriteAFarm("till()\n");
    device.saved.Raise();
    playFor(5, [&] { return device.VersionsInTheCloud() > 0; });
    ASSERT_EQ(device.VersionsInTheCloud(), 1);
}

} // namespace
} // namespace qeld
