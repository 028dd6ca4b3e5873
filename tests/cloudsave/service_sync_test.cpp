#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "service_devices.h"

#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

class TwoDevices : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            devices[i].signIn->SignIn("ada");
            devices.Start(devices[i]);
        }
    }

    // A uploads "hay"; B's sync pulls it, and its writer throws, so B's disk owes the save.
    void PullHayIntoAThrowingWriter() {
        devices.Sync(a);
        devices.Write(a, "hay");
        devices.Settle();
        b.writerThrows = true;
        EXPECT_THROW(devices.Sync(b), std::runtime_error);
    }

    Devices devices{2};
    Devices::Device& a = devices[0];
    Devices::Device& b = devices[1];
};

TEST_F(TwoDevices, ASavePushedFromOneDeviceIsPulledOnceOnTheOther) {
    EXPECT_EQ(devices.Sync(a).outcome, CloudSyncOutcome::UpToDate);
    devices.Write(a, "hay");
    devices.Settle();
    const CloudSyncResult pushed = devices.Sync(a);
    EXPECT_EQ(pushed.outcome, CloudSyncOutcome::UpToDate) << pushed.ToString();
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::InSync);

    const CloudSyncResult pulled = devices.Sync(b);
    EXPECT_EQ(pulled.outcome, CloudSyncOutcome::PulledCloud) << pulled.ToString();
    EXPECT_EQ(Devices::Text(pulled.data), "hay");
    EXPECT_TRUE(pulled.localChanged);
    EXPECT_EQ(b.written, std::vector<std::string>{"hay"});

    const int commits = b.store->commitCount;
    const CloudSyncResult again = devices.Sync(b);
    EXPECT_EQ(again.outcome, CloudSyncOutcome::UpToDate) << again.ToString();
    EXPECT_EQ(b.store->commitCount, commits);
    EXPECT_EQ(b.written.size(), 1u);
    EXPECT_EQ(b.service->Status(), CloudSyncStatus::InSync);
}

TEST_F(TwoDevices, AWriteBeforeTheFirstSyncIsPushedByIt) {
    devices.Write(a, "hay");
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::OwnerChangeDue);
    const CloudSyncResult pushed = devices.Sync(a);
    devices.Settle();
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::InSync) << pushed.ToString();
    EXPECT_EQ(Devices::Text(devices.Sync(b).data), "hay");
}

TEST_F(TwoDevices, SavesOfBothDevicesAreDecidedOnceByTheRule) {
    devices.Sync(a);
    devices.Sync(b);
    devices.Write(a, "a's hay");
    devices.Settle();
    devices.clock->Advance(60);
    devices.Write(b, "b's hay");
    devices.Settle();
    EXPECT_EQ(b.service->Status(), CloudSyncStatus::Diverged);

    const CloudSyncResult resolved = devices.Sync(b);
    EXPECT_EQ(resolved.outcome, CloudSyncOutcome::ResolvedConflict) << resolved.ToString();
    EXPECT_EQ(devices.ruleAsked, 1);
    EXPECT_EQ(Devices::Text(resolved.data), "b's hay");
    const CloudSyncResult followed = devices.Sync(a);
    EXPECT_EQ(Devices::Text(followed.data), "b's hay") << followed.ToString();
    devices.Settle();
    for (Devices::Device* device : {&a, &b}) {
        EXPECT_EQ(device->service->Status(), CloudSyncStatus::InSync);
        EXPECT_FALSE(device->disk->Stored()->pendingPush);
        EXPECT_TRUE(device->disk->kept.empty() || device->disk->kept.begin()->second.empty());
    }
    EXPECT_EQ(a.disk->Stored()->payloadHash, b.disk->Stored()->payloadHash);
    EXPECT_EQ(devices.ruleAsked, 1);
}

TEST_F(TwoDevices, ACloudSaveOfANewerBuildIsLeftAloneAndUploadsWait) {
    devices.Sync(a);
    CloudSaveEnvelopeHeader header;
    header.payloadHash = PayloadHashOf(BytesOf("from the future"));
    header.saveVersion = 7;
    a.store->SeedVersions(
        "hay", {{Share(envelope::Wrap(BytesOf("from the future"), header)), At("2026-01-01T00:00:00Z"), {}}});
    const int commits = a.store->commitCount;
    const CloudSyncResult held = devices.Sync(a);
    EXPECT_EQ(held.outcome, CloudSyncOutcome::UpdateRequired);
    EXPECT_TRUE(a.written.empty());
    EXPECT_EQ(devices.ruleAsked, 0);
    devices.Write(a, "hay");
    devices.Settle();
    EXPECT_EQ(a.store->commitCount, commits);
    EXPECT_EQ(a.service->Status(), CloudSyncStatus::UpdateRequired);
}

TEST_F(TwoDevices, APulledSaveStaysOwedWhenTheWriterThrowsOrTheAppDiesBeforeTheAnswer) {
    PullHayIntoAThrowingWriter();
    EXPECT_EQ(b.service->Status(), CloudSyncStatus::WriteFailed);
    EXPECT_TRUE(b.disk->Stored()->saveFileOwed);

    b.writerThrows = false;
    // Killed after the writer took the save and before the sync answered: the disk still owes it. Its
    // writes are held from the start, since on a busy machine the answer's write can follow the writer's
    // call within the same step.
    b.disk->HoldWrites();
    const engine::Task<CloudSyncResult> cut = b.service->SyncAsync();
    for (int frame = 0; frame < 50 && b.written.empty(); ++frame)
        devices.runner.Step();
    ASSERT_EQ(b.written, std::vector<std::string>{"hay"});
    devices.runner.Step(3);
    devices.Start(b);
    b.disk->ReleaseWrites();
    EXPECT_TRUE(b.disk->Stored()->saveFileOwed);
    const CloudSyncResult again = devices.Sync(b);
    EXPECT_TRUE(again.localChanged) << again.ToString();
    EXPECT_EQ(b.written, (std::vector<std::string>{"hay", "hay"}));
    EXPECT_FALSE(b.disk->Stored()->saveFileOwed);
}

// A pulled save that the writer refused for good holds back no upload: the device's next save goes up over
// it. One that it failed on for a passing cause stays owed, and the next save waits for a sync.
TEST(SaveFileRefusals, TheNextSaveGoesUpOverAPulledSaveTheWriterRefusedForGood) {
    for (const bool forGood : {true, false}) {
        SCOPED_TRACE(forGood ? "refused for good" : "failed");
        Devices fresh{2};
        for (int i = 0; i < 2; ++i) {
            fresh[i].signIn->SignIn("ada");
            fresh.Start(fresh[i]);
        }
        fresh.Sync(fresh[0]);
        fresh.Sync(fresh[1]);
        fresh.Write(fresh[0], "hay");
        fresh.Settle();
        (forGood ? fresh[1].writerRefuses : fresh[1].writerThrows) = true;
        EXPECT_THROW(fresh.Sync(fresh[1]), std::runtime_error);
        EXPECT_EQ(fresh[1].service->Status(), CloudSyncStatus::WriteFailed);

        fresh.Write(fresh[1], "b's own farm");
        fresh.Settle();
        EXPECT_EQ(fresh[1].service->Status(), forGood ? CloudSyncStatus::InSync : CloudSyncStatus::Diverged);
        const CloudSyncResult onA = fresh.Sync(fresh[0]);
        EXPECT_EQ(Devices::Text(onA.data), forGood ? "b's own farm" : "hay") << onA.ToString();
        EXPECT_EQ(fresh.ruleAsked, 0);
    }
}

// The writer took the save, but the device could not record it: the disk owes it until the next launch,
// which hands the game the same save once more, while the running app hands it over no second time.
TEST_F(TwoDevices, AnAnswerTheDiskCouldNotRecordIsHandedOverAgainOnlyAtTheNextLaunch) {
    PullHayIntoAThrowingWriter();
    b.writerThrows = false;

    b.disk->failNextWrite = true;
    EXPECT_TRUE(devices.Sync(b).localChanged);
    devices.Settle();
    EXPECT_TRUE(b.disk->Stored()->saveFileOwed);
    const CloudSyncResult running = devices.Sync(b);
    EXPECT_EQ(running.outcome, CloudSyncOutcome::UpToDate) << running.ToString();
    EXPECT_FALSE(running.localChanged);
    EXPECT_EQ(b.service->Status(), CloudSyncStatus::InSync);
    EXPECT_EQ(b.written, std::vector<std::string>{"hay"});

    devices.Start(b);
    const CloudSyncResult relaunched = devices.Sync(b);
    EXPECT_TRUE(relaunched.localChanged) << relaunched.ToString();
    devices.Settle();
    EXPECT_EQ(b.written, (std::vector<std::string>{"hay", "hay"}));
    EXPECT_FALSE(b.disk->Stored()->saveFileOwed);
    EXPECT_EQ(devices.Sync(b).outcome, CloudSyncOutcome::UpToDate);
    EXPECT_EQ(b.written.size(), 2u);
}

// The store settles a conflict after its call's deadline, when the service that lent the set-aside is gone:
// the version it let go exists nowhere else and must still reach the device.
TEST_F(TwoDevices, ARoundSettledAfterTheServiceIsGoneIsStillKept) {
    devices.Sync(a);
    devices.Write(a, "hay");
    devices.Settle();
    a.store->Driver().AddConflictingVersion(BytesOf("elsewhere"), devices.clock->UtcNow(),
                                            "a device elsewhere");
    b.options->timeoutOverrideSeconds = 1.0;
    devices.Start(b);
    b.store->settlesConflictsDuringFetch = true;
    b.store->HoldOpens();

    const CloudSyncResult cut = devices.Sync(b);
    EXPECT_EQ(cut.outcome, CloudSyncOutcome::Unavailable) << cut.ToString();
    const std::shared_ptr<MockCloudSaveStore> store = b.store;
    b.service.reset();
    store->ReleaseOpens();
    devices.runner.Step(10);
    ASSERT_EQ(b.disk->kept.size(), 1u);
    std::vector<std::string> kept;
    for (const auto& set : b.disk->kept.begin()->second)
        for (const CloudStoreVersion& version : set.versions)
            kept.push_back(Devices::Text(envelope::Unwrap(View(version.bytes)).payload));
    std::ranges::sort(kept);
    EXPECT_EQ(kept, (std::vector<std::string>{"elsewhere", "hay"}));
    EXPECT_EQ(store->HandlesStillHeld(), 0);
}

TEST_F(TwoDevices, OwnerChangesAreToldOnceEach) {
    devices.Sync(a);
    devices.Write(a, "ada's hay");
    devices.Settle();
    a.signIn->SignOut();
    const CloudSyncResult out = devices.Sync(a);
    EXPECT_EQ(out.ownerChange, CloudSaveOwnerChange::SignedOut);
    EXPECT_EQ(devices.Sync(a).ownerChange, CloudSaveOwnerChange::None);
    devices.Write(a, "nobody's hay");

    a.signIn->SignIn("bea");
    const CloudSyncResult claimed = devices.Sync(a);
    EXPECT_EQ(claimed.ownerChange, CloudSaveOwnerChange::None) << claimed.ToString();
    EXPECT_EQ(Devices::Text(claimed.data), "nobody's hay");
    devices.Settle();

    a.signIn->SignIn("ada");
    const CloudSyncResult back = devices.Sync(a);
    EXPECT_EQ(back.ownerChange, CloudSaveOwnerChange::OtherAccount);
    EXPECT_EQ(Devices::Text(back.data), "ada's hay");
    EXPECT_TRUE(back.localChanged);

    a.signIn->SignIn("cem");
    const CloudSyncResult fresh = devices.Sync(a);
    EXPECT_EQ(fresh.ownerChange, CloudSaveOwnerChange::OtherAccount);
    EXPECT_TRUE(fresh.startFresh);
    EXPECT_FALSE(devices.Sync(a).ownerChange != CloudSaveOwnerChange::None);
}

// Told means acted on: a change whose answer the game never acted on is told by every sync, and by the first
// after a relaunch, until the game has acted on it.
TEST_F(TwoDevices, AnOwnerChangeIsToldUntilTheGameHasActedOnIt) {
    devices.Sync(a);
    devices.Write(a, "ada's hay");
    devices.Settle();
    a.signIn->SignIn("bea");
    EXPECT_EQ(devices.SyncAlone(a).ownerChange, CloudSaveOwnerChange::OtherAccount);
    EXPECT_EQ(devices.SyncAlone(a).ownerChange, CloudSaveOwnerChange::OtherAccount);

    devices.Start(a);
    const CloudSyncResult relaunched = devices.Sync(a);
    EXPECT_EQ(relaunched.ownerChange, CloudSaveOwnerChange::OtherAccount) << relaunched.ToString();
    EXPECT_TRUE(relaunched.startFresh);
    EXPECT_EQ(devices.Sync(a).ownerChange, CloudSaveOwnerChange::None);
    devices.Start(a);
    EXPECT_EQ(devices.Sync(a).ownerChange, CloudSaveOwnerChange::None);
    EXPECT_TRUE(devices.Sync(a).startFresh);
}

// A save handed over for one player stays theirs: one that reaches the device after a sync moved the copy to
// another player, and one handed over before the game acted on that move, as the first after a power cut,
// become neither the new player's copy nor their cloud's, and a fresh start stays fresh.
TEST_F(TwoDevices, ASaveHandedOverBeforeAChangeOfOwnerNeverBecomesTheNewOwners) {
    devices.Sync(a);
    devices.Write(a, "ada's hay");
    devices.Settle();
    // A write holds the disk, which the sync needs to move the copy to bea once it has read her cloud; the
    // game hands over another save meanwhile, still for ada.
    a.disk->HoldWrites();
    const engine::Task<> first = a.service->WriteAsync(BytesOf("ada's straw"), CloudSaveHints{});
    devices.StepUntil([&] { return a.service->Status() == CloudSyncStatus::PendingPush; },
                      "the first write to wait on the disk");
    a.signIn->SignIn("bea");
    const int fetches = a.store->fetchCount;
    const engine::Task<CloudSyncResult> moving = a.service->SyncAsync();
    devices.StepUntil([&] { return a.store->fetchCount > fetches; }, "the sync to read bea's cloud");
    devices.runner.Step(60);
    const engine::Task<> underWay = a.service->WriteAsync(BytesOf("ada's late straw"), CloudSaveHints{});
    a.disk->ReleaseWrites();
    const CloudSyncResult moved = devices.runner.Finish(moving);
    EXPECT_EQ(moved.ownerChange, CloudSaveOwnerChange::OtherAccount) << moved.ToString();
    devices.runner.Finish(first);
    EXPECT_THROW(devices.runner.Finish(underWay), HandedOverForAnotherOwner);

    devices.Start(a);
    EXPECT_THROW(devices.Write(a, "ada's farm as the power cut left it"), HandedOverForAnotherOwner);
    const CloudSyncResult told = devices.Sync(a);
    EXPECT_EQ(told.ownerChange, CloudSaveOwnerChange::OtherAccount) << told.ToString();
    EXPECT_TRUE(told.startFresh);
    devices.Write(a, "bea's hay");
    devices.Settle();

    b.signIn->SignIn("bea");
    std::vector<std::string> beas;
    for (const CloudStoreVersion& version : b.store->Snapshot("hay"))
        beas.push_back(Devices::Text(envelope::Unwrap(View(version.bytes)).payload));
    EXPECT_EQ(beas, std::vector<std::string>{"bea's hay"});
    EXPECT_EQ(Devices::Text(a.disk->CopyOf(players::KeyOf("ada"))->payload), "ada's straw");
}

TEST_F(TwoDevices, DisposeIsTheLastWordOfAService) {
    int events = 0;
    const engine::Subscription watching =
        a.service->StatusChanged().Subscribe([&](CloudSyncStatus) { ++events; });
    a.service->Dispose();
    a.service->Dispose();
    EXPECT_THROW(devices.Sync(a), ObjectDisposedError);
    EXPECT_THROW(devices.Write(a, "hay"), ObjectDisposedError);
    devices.runner.Step(5);
    EXPECT_EQ(events, 0);
}

TEST_F(TwoDevices, ASubscriberThatThrowsIsLoggedAndTheNextOneStillHears) {
    std::vector<std::string> errors;
    const engine::LogRedirect capture([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(message);
    });
    int heard = 0;
    const engine::Subscription throwing = a.service->StatusChanged().Subscribe(
        [](CloudSyncStatus) { throw std::runtime_error("a broken screen"); });
    const engine::Subscription listening =
        a.service->StatusChanged().Subscribe([&](CloudSyncStatus) { ++heard; });
    devices.Sync(a);
    EXPECT_GT(heard, 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              "[Ivro.Mobile] A subscriber to StatusChanged threw: std::runtime_error: a broken screen");
}

TEST_F(TwoDevices, RemoteChangesOfThisPlayerAreToldOnceInTenSeconds) {
    devices.Sync(a);
    int told = 0;
    const engine::Subscription watching = a.service->RemoteChanged().Subscribe([&] { ++told; });
    const std::string name = a.store->NotifiedName("hay");
    a.store->RaiseRemoteChanged({"another document"});
    a.store->RaiseRemoteChanged({name});
    a.store->RaiseRemoteChanged({name});
    EXPECT_EQ(told, 1);
    devices.clock->Advance(11);
    a.store->RaiseRemoteChanged({name});
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace qeld::cloudsave
