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
#include "saves/files/saves_at_start.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

// A bridge whose device hands it a clock of its own and runs its work in place: it waits for that clock
// alone, so that a seeded run of several devices plays the same way every time.
namespace qeld {
namespace {

using namespace cloudsave;

constexpr std::string_view DOCUMENT = "saves";

struct DeviceOnItsOwnClock {
    DeviceOnItsOwnClock() {
        data.Write("Saves/Save0/save.json", R"({"unlocks":["speed"],"version":3})");
        data.Write("Saves/Save0/main.py", "harvest()\n");
        bridge.Register(hooks);
        signIn->SignIn("ada");
        store = std::make_shared<MockCloudSaveStore>(std::string(DOCUMENT), signIn, options, cloud.storage,
                                                     clock);
        CloudSaveConfiguration configuration(PlatformId{std::string(DOCUMENT), std::string(DOCUMENT)},
                                             policies::NewestWins, hooks.saveFileWriter);
        configuration.payloadWork = std::make_shared<ImmediatePayloadWork>();
        service = std::make_unique<CloudSaveServiceCore>(std::move(configuration), signIn, store,
                                                         EPlatform::Android, disk, clock, nullptr, install);
    }

    CloudSaveBridgePorts Ports() {
        return {
            .folders = {data.path},
            .service = [this]() -> ICloudSaveService* { return service.get(); },
            .signIn = [] { return nullptr; },
            .waitForSignIn = [](engine::CancellationToken) -> engine::Task<> { co_return; },
            .platformKind = [] { return EPlatform::Android; },
            .activeSlot = [] { return std::string(FIRST_SAVE); },
            .playSlot = [](const std::string&) { return true; },
            .saved = &saved,
            .savesAreWriting = [] { return false; },
            .waitForSaves = [] {},
            .work =
                {
                    .run = [](std::function<void()> work) -> engine::Task<> {
                        work();
                        co_return;
                    },
                    .now = [this] { return static_cast<double>(clock->UtcNow().ticks) / 1e7; },
                    .utcNow = [this] { return clock->UtcNow(); },
                },
        };
    }

    int VersionsInTheCloud() const { return static_cast<int>(store->Snapshot(std::string(DOCUMENT)).size()); }

    TaskRunner runner;
    TempFolder data;
    engine::Event<> saved;
    CloudSaveHooks hooks;
    MockCloud cloud;
    const std::shared_ptr<ManualCloudSaveClock> clock = std::make_shared<ManualCloudSaveClock>();
    const std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
    const std::shared_ptr<MockCloudStoreOptions> options = std::make_shared<MockCloudStoreOptions>();
    const std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> disk =
        std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
    const std::shared_ptr<ICloudSaveInstallIdentity> install =
        std::make_shared<FixedCloudSaveInstallIdentity>("install-a", "Pixel 7");
    std::shared_ptr<MockCloudSaveStore> store;
    std::unique_ptr<CloudSaveServiceCore> service;
    CloudSaveBridge bridge{Ports()};
};

// The boot's sync finds no connection; the connection comes back, and the sync is tried again once the
// device's own clock has run the service's wait, however many frames the app plays meanwhile.
TEST(BridgeClock, ASyncThatFoundNoConnectionIsTriedAgainOnTheDevicesClock) {
    DeviceOnItsOwnClock device;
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

} // namespace
} // namespace qeld
