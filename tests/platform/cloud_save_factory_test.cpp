/*
 * Follows a save from the cloud save service into stored bytes and checks the device name in its
 * envelope. The player signs in through a mock, the service writes and syncs into a temporary
 * folder, and the stored upload is then read back.
 */
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/store/stand_in_saved_games.h"
#include "driver/screen_test.h"
#include "platform/cloud_save/cloud_save_factory.h"
#include "platform/sign_in/mock_sign_in.h"

namespace qeld {
namespace {

engine::Task<> Ignore(std::string, cloudsave::SharedBytes, engine::CancellationToken) {
    co_return;
}

// Writes through the pointer when the sync ends, so the caller's variable must live until then.
engine::Task<> Into(engine::Task<cloudsave::CloudSyncResult> sync, cloudsave::CloudSyncOutcome* outcome) {
    *outcome = (co_await sync).outcome;
}

using CloudSaveFactory = ScreenTest;

// What the platform calls the device goes into every upload's envelope, where another device's cards read it.
TEST_F(CloudSaveFactory, AnUploadNamesTheDeviceAsItsOwnerCallsIt) {
    services.name = "Tablette de Zoé";
    TempFolder serviceFolder;
    MockSignIn mock;
    PlayerSignIn signIn(std::make_unique<MockSignInStore>(mock), nullptr);
    signIn.SignInAsync();
    Step(3);
    ASSERT_TRUE(signIn.IsSignedIn());

    const std::shared_ptr<cloudsave::ICloudSaveService> service =
        CreateCloudSave(MobileSettings{.enableCloudSave = true},
                        cloudsave::CloudSaveConfiguration(PlatformId{"farm", "farm"},
                                                          cloudsave::policies::NewestWins, Ignore),
                        signIn, serviceFolder.path, EPlatform::Android);
    const std::string hay = "hay";
    service->WriteAsync(cloudsave::Share({hay.begin(), hay.end()}), {});
    // Starts as a value other than the expected one, so the check cannot pass unless the sync
    // wrote its outcome.
    auto outcome = cloudsave::CloudSyncOutcome::Canceled;
    const engine::Task<> synced = Into(service->SyncAsync(), &outcome);
    WaitUntil([&] { return !synced.IsRunning(); });
    EXPECT_EQ(outcome, cloudsave::CloudSyncOutcome::PushedLocal);

    std::vector<cloudsave::SharedBytes> stored;
    // A second store opened on the same folder and player sees what was really stored, not what
    // the service holds in memory.
    cloudsave::StandInSavedGames(serviceFolder.path, std::string(MockSignIn::DEFAULT_PLAYER_ID))
        .Peek("farm", stored);
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(cloudsave::envelope::ReadHeader(cloudsave::View(stored.front())).deviceName, "Tablette de Zoé");
    service->Dispose();
}

} // namespace
} // namespace qeld
