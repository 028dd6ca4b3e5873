#include "cloudsave/device/memory_storage.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "cloudsave/store/play_games_store.h"
#include "cloudsave/store/stand_in_saved_games.h"
#include "cloudsave_fixtures.h"
#include "engine/base/files/json_view.h"
#include "support/service_calls.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace qeld::cloudsave {
namespace {

using engine::FileSystem;

// Devices of one player whose store is the player's saved games in the stand-in service's folder, which
// a tester makes slow, offline, failing or conflicting through "service.txt".
class StandInService : public testing::Test {
protected:
    struct Device {
        std::shared_ptr<InMemoryCloudSaveLocalCopyStorage> disk =
            std::make_shared<InMemoryCloudSaveLocalCopyStorage>();
        std::shared_ptr<SteeredCloudSaveSignIn> signIn = std::make_shared<SteeredCloudSaveSignIn>();
        std::shared_ptr<ICloudSaveInstallIdentity> install;
        std::unique_ptr<CloudSaveServiceCore> service;
    };

    void Start(Device& device, std::string name) {
        device.service.reset();
        device.signIn->SignIn("ada");
        if (!device.install)
            device.install = std::make_shared<FixedCloudSaveInstallIdentity>("install-" + name, name);
        auto store =
            std::make_shared<PlayGamesStore>(std::make_shared<StandInSavedGames>(folder.path, "ada"));
        CloudSaveConfiguration configuration(PlatformId{"farm", "farm"}, rule, Ignore);
        device.service = std::make_unique<CloudSaveServiceCore>(std::move(configuration), device.signIn,
                                                                store, EPlatform::Android, device.disk, clock,
                                                                nullptr, device.install);
        runner.Step();
    }

    void Settings(std::string_view lines) { folder.Write("service.txt", lines); }
    CloudSyncResult Sync(Device& device) { return runner.Finish(device.service->SyncAsync(), 2000); }
    void Write(Device& device, std::string_view text) {
        runner.Finish(device.service->WriteAsync(BytesOf(text), CloudSaveHints{}));
    }
    // Background uploads end within a few store deadlines.
    void Settle(Device& device) {
        StepUntil([&] { return device.service->IsIdle(); }, "the upload to end");
    }
    // Frames of a thirtieth of a second: 3000 are a hundred seconds of the app running.
    void StepUntil(const std::function<bool()>& condition, std::string_view what, int frames = 3000) {
        for (int frame = 0; frame < frames && !condition(); ++frame) {
            runner.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!condition())
            ADD_FAILURE() << "The test waited in vain for " << what << ".";
    }

    static engine::Task<> Ignore(std::string, SharedBytes, engine::CancellationToken) { co_return; }

    TempFolder folder;
    TaskRunner runner;
    const std::shared_ptr<ManualCloudSaveClock> clock = std::make_shared<ManualCloudSaveClock>();
    CloudSaveConflictResolver rule = policies::NewestWins;
    Device a, b;
};

TEST_F(StandInService, OfflineAnswersUnavailableAtTheDeadlineAndPausesUploadsAfterThreeFailures) {
    Start(a, "Phone");
    Sync(a);
    Settings("offline = yes\n");
    const CloudSyncResult unreachable = Sync(a);
    EXPECT_EQ(unreachable.outcome, CloudSyncOutcome::Unavailable);
    EXPECT_EQ(unreachable.error, PlatformError::NetworkError);
    EXPECT_NE(unreachable.message->find("did not answer within 10 seconds"), std::string::npos);

    Write(a, "hay 1");
    Settle(a);
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::PendingPush);
    // Three failures in a row, of the writes' uploads and of the service's own tries again.
    for (int i = 2; i <= 3; ++i) {
        Write(a, fmt::format("hay {}", i));
        Settle(a);
    }
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::PushPaused);
    EXPECT_EQ(a.disk->Stored()->payloadHash, PayloadHashOf(BytesOf("hay 3")));
    Settings("");
    Write(a, "hay 4");
    Settle(a);
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::PushPaused);
    EXPECT_EQ(Sync(a).outcome, CloudSyncOutcome::PushedLocal);
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::InSync);
    EXPECT_EQ(a.service->LastError(), PlatformError::None);
}

TEST_F(StandInService, AnUploadThatFailedGoesOutOnItsOwnOnceTheConnectionIsBack) {
    Start(a, "Phone");
    Sync(a);
    Settings("offline = yes\n");
    Write(a, "hay");
    StepUntil([&] { return a.service->Status() == CloudSyncStatus::PushPaused; }, "the uploads to pause");
    Settings("");
    // Neither a write nor a sync: the service's own clock tries again.
    StepUntil([&] { return a.service->Status() == CloudSyncStatus::InSync; }, "the save to reach the cloud");
    Start(b, "Tablet");
    const CloudSyncResult pulled = Sync(b);
    EXPECT_EQ(pulled.outcome, CloudSyncOutcome::PulledCloud) << pulled.ToString();
    EXPECT_EQ(pulled.data ? std::string(pulled.data->begin(), pulled.data->end()) : "", "hay");
}

// Opening, reading and committing take four seconds each, so the commit lands after the call's deadline.
TEST_F(StandInService, ACommitThatLandedAfterItsDeadlineIsTheSameVersionAtTheNextRead) {
    Start(a, "Phone");
    Sync(a);
    Settings("slow = 4\n");
    Write(a, "hay");
    Settle(a);
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::PendingPush);
    // The answer comes two seconds after the call was given up.
    runner.Step(90);
    ASSERT_EQ(CallsLogged(folder.path, "commit farm: written"), 1);
    Settings("");
    // The service's own next try reads the cloud, finds its save there and writes nothing.
    StepUntil([&] { return a.service->Status() == CloudSyncStatus::InSync; }, "the upload to be recognised");
    EXPECT_EQ(a.service->LastError(), PlatformError::None);
    EXPECT_EQ(CallsLogged(folder.path, "commit farm: written"), 1);
    Start(a, "Phone");
    const CloudSyncResult next = Sync(a);
    EXPECT_EQ(next.outcome, CloudSyncOutcome::UpToDate) << next.ToString();
    EXPECT_FALSE(next.localChanged);
}

TEST_F(StandInService, SlowOnlyDelaysAndFailNextFailsExactlyOneCall) {
    Start(a, "Phone");
    Settings("slow = 2\n");
    Write(a, "hay");
    EXPECT_EQ(Sync(a).outcome, CloudSyncOutcome::PushedLocal);
    Settings("fail next = internal\n");
    Write(a, "more hay");
    Settle(a);
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::PendingPush);
    EXPECT_NE(a.service->LastError(), PlatformError::None);
    const CloudSyncResult next = Sync(a);
    EXPECT_EQ(next.outcome, CloudSyncOutcome::PushedLocal) << next.ToString();
}

// A file of the account that the service never wrote so reaches the game as the bytes that it holds, and
// the game refuses those with their reason, or takes them when they are a save: never a lost connection.
TEST_F(StandInService, ADamagedFileOfTheAccountIsASaveRefusedWithItsReasonNotALostConnection) {
    Start(a, "Phone");
    Write(a, "hay");
    Sync(a);
    const engine::Path savedGames = folder.path / "accounts" / "ada" / "saved games";
    const std::string current = FileSystem::ReadBytes(savedGames / "farm.save");
    const std::string envelope = current.substr(current.find('\n'));
    struct Case {
        std::string_view what;
        std::string file;
        std::string bytes;
        // In the sync's answer.
        std::string_view told;
    };
    const Case cases[] = {
        {"an empty numbered save", "farm.7.save", "", "PulledCloud"},
        {"a garbage numbered save", "farm.7.save", std::string("\x01\x7F\0garbage\x1B[2J", 14),
         "PulledCloud"},
        {"a first line that is not JSON", "farm.save", "hello\nworld", "too short to be a save"},
        {"a first line nested a million deep", "farm.save", std::string(1'000'000, '[') + envelope,
         "PulledCloud"},
        {"the largest revision there is", "farm.save",
         R"({"revision": 9223372036854775807, "modified": "2026-12-30T10:00:00Z"})" + envelope,
         "PulledCloud"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        FileSystem::Remove(savedGames);
        FileSystem::CreateFolders(savedGames);
        FileSystem::Write(savedGames / "farm.save", current);
        FileSystem::Write(savedGames / each.file, each.bytes);
        Device fresh;
        Start(fresh, "Tablet");
        std::string told;
        try {
            told = Sync(fresh).ToString();
        } catch (const std::exception& failure) {
            told = failure.what();
        }
        EXPECT_THAT(told, testing::HasSubstr(each.told));
        EXPECT_THAT(told, testing::Not(testing::HasSubstr("Unavailable")));
    }

    // The next commit over the largest revision is numbered from where the service counts again.
    Device tablet;
    Start(tablet, "Tablet");
    Sync(tablet);
    Write(tablet, "more hay");
    Settle(tablet);
    const std::string written = FileSystem::ReadBytes(savedGames / "farm.save");
    const auto revision =
        engine::JsonView::Parse(written.substr(0, written.find('\n'))).Get<std::int64_t>("revision", -1);
    EXPECT_GT(revision, 0);
    EXPECT_LT(revision, 100);
}

} // namespace
} // namespace qeld::cloudsave
