/*
 * Checks the mock cloud store that stands in for a platform's cloud saves during development,
 * together with the driver that plays other devices. Tests seed versions or arm a behaviour, fetch
 * or commit through the store, and compare the answer with what the cloud then holds. Two modes
 * matter throughout: by default a fetch returns every conflicting version with a handle, and in
 * the settling mode it resolves conflicts itself and passes the versions it lets go to a set-aside
 * object. Fetch and commit use the addressed name, while seeding and inspection use the plain one.
 */
#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave_fixtures.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The fields are public so that a test can sign the player out while the store already holds this
// object.
class PlayerSignIn final : public IMockCloudSignIn {
public:
    std::string PlayerId() const override { return playerId; }
    bool IsSignedIn() const override { return signedIn; }

    std::string playerId = "mock-player";
    bool signedIn = true;
};

// Writes every call down as text: "b for a" means b was let go and a was kept. A missing version
// appears as "(none)".
class RecordingSetAside final : public ICloudStoreSetAside {
public:
    void HandOver(const std::optional<CloudStoreVersion>& letGo,
                  const std::optional<CloudStoreVersion>& kept) override {
        handedOver.push_back(Text(letGo) + " for " + Text(kept));
    }
    void ReportUnreadable(const std::optional<CloudStoreVersion>& kept) override {
        unreadable.push_back(Text(kept));
    }
    static std::string Text(const std::optional<CloudStoreVersion>& version) {
        return version ? std::string(version->bytes->begin(), version->bytes->end()) : "(none)";
    }

    std::vector<std::string> handedOver;
    std::vector<std::string> unreadable;
};

// All versions share one time and have no handle, so only their bytes and their order tell them
// apart.
std::vector<CloudStoreVersion> Versions(std::initializer_list<std::string_view> texts) {
    std::vector<CloudStoreVersion> versions;
    for (const std::string_view text : texts)
        versions.push_back({BytesOf(text), At("2026-01-02T10:00:00Z"), {}});
    return versions;
}

std::vector<std::string> Texts(const std::vector<CloudStoreVersion>& versions) {
    std::vector<std::string> texts;
    for (const CloudStoreVersion& version : versions)
        texts.push_back(RecordingSetAside::Text(version));
    return texts;
}

class DevelopmentStore : public testing::Test {
protected:
    // The service passes the name of the signed-in player's document in the shared cloud.
    std::vector<CloudStoreVersion> Fetch() {
        return runner.Finish(store.FetchAsync(cloudName, setAside, {}));
    }
    // The last seen version is the one the caller believes the cloud holds; nullopt says it saw an
    // empty cloud. The resolving list is passed only when a commit settles versions that were
    // fetched with handles.
    void Commit(std::string_view text, std::optional<CloudStoreVersion> lastSeen,
                std::optional<std::vector<CloudStoreVersion>> resolving = {}) {
        runner.Finish(store.CommitAsync(cloudName, BytesOf(text), {}, std::move(resolving),
                                        std::move(lastSeen), setAside, {}));
    }
    // Returns the message so a test can compare it in one line; the marker text shows up in the
    // comparison if nothing was thrown.
    template <class Call>
    std::string FailureOf(Call call) {
        try {
            call();
        } catch (const std::exception& failure) {
            return failure.what();
        }
        return "(no failure)";
    }
    // Looks at the cloud's content directly, without a fetch that could settle conflicts or change
    // the counters.
    std::vector<std::string> Held() { return Texts(store.Snapshot("farm")); }

    TaskRunner runner;
    std::shared_ptr<PlayerSignIn> signIn = std::make_shared<PlayerSignIn>();
    std::shared_ptr<RecordingSetAside> setAside = std::make_shared<RecordingSetAside>();
    MockCloudSaveStore store{"farm", signIn};
    // Asks the store for the name, so it must be declared after it. It is fixed at construction
    // and does not follow a later change of the cloud's shape.
    const std::string cloudName = store.AddressedName("farm");
};

TEST_F(DevelopmentStore, StartsSharedAndCurrentWithoutSettlingOnFetch) {
    EXPECT_TRUE(store.PlayersShareOneCloud());
    EXPECT_FALSE(store.WriteOpensTheDocument());
    EXPECT_EQ(store.AnswersSettleAfterSignIn().count(), 0);
    EXPECT_EQ(store.AnswersSettleAfterRemoteChange().count(), 0);
    EXPECT_THAT(Fetch(), IsEmpty());
    Commit("hay", std::nullopt);
    EXPECT_THAT(Texts(Fetch()), ElementsAre("hay"));
}

TEST_F(DevelopmentStore, RefusesWithoutAPlayerAndStillCountsTheFetch) {
    signIn->signedIn = false;
    EXPECT_EQ(FailureOf([&] { Fetch(); }),
              "No player is signed in to the mock store, so the mock cloud cannot be reached.");
    // The attempt is counted even though it was refused.
    EXPECT_EQ(store.fetchCount, 1);
    signIn->signedIn = true;
    // The player is signed in again, so the refusal that follows comes from the disposal. It is
    // reported as a transient sign-in failure.
    store.Dispose();
    try {
        Fetch();
        ADD_FAILURE();
    } catch (const CloudStoreException& failure) {
        EXPECT_EQ(failure.error, PlatformError::NotSignedIn);
        EXPECT_TRUE(failure.isTransient);
    }
}

TEST_F(DevelopmentStore, AnArmedFailureFiresOnce) {
    // No message is given, so the store supplies its own text; the commit failure below carries
    // the text passed in.
    store.Options().failNextFetch = MockCloudFailure::Permanent(PlatformError::Unknown);
    store.Options().failNextCommit = MockCloudFailure::Transient(PlatformError::NetworkError, "no signal");
    try {
        Fetch();
        ADD_FAILURE();
    } catch (const CloudStoreException& failure) {
        EXPECT_EQ(failure.what(), std::string("The mock cloud was told to fail this fetch."));
        EXPECT_FALSE(failure.isTransient);
        EXPECT_FALSE(failure.cloudMovedSinceFetch);
    }
    // The armed failure was used up by the fetch before, so this one goes through.
    EXPECT_THAT(Fetch(), IsEmpty());
    EXPECT_EQ(FailureOf([&] { Commit("hay", std::nullopt); }), "no signal");
    Commit("hay", std::nullopt);
    // Only the commit that succeeded is counted.
    EXPECT_EQ(store.commitCount, 1);
}

TEST_F(DevelopmentStore, WithoutSettlingHandsOutAHandlePerVersionAndRefusesAReleasedOne) {
    store.SeedVersions("farm", Versions({"a", "b", "c"}));
    std::vector<CloudStoreVersion> fetched = Fetch();
    EXPECT_THAT(Texts(fetched), ElementsAre("a", "b", "c"));
    EXPECT_EQ(store.HandlesStillHeld(), 3);
    store.Options().latencySeconds = 60;
    static_cast<MockCloudSaveStore::SavedGameHandle*>(fetched[1].handle.get())->Dispose();
    // Disposing the same handle again changes nothing: three handles less one released leaves two.
    static_cast<MockCloudSaveStore::SavedGameHandle*>(fetched[1].handle.get())->Dispose();
    EXPECT_EQ(store.HandlesStillHeld(), 2);
    // One released handle in the list is enough to refuse the whole commit.
    EXPECT_THAT(FailureOf([&] { Commit("d", fetched[0], fetched); }), HasSubstr("already released"));
    store.Options().latencySeconds = 0;
    // Without the released version the list holds a and c, and the commit goes through with two
    // resolved versions.
    fetched.erase(fetched.begin() + 1);
    Commit("d", fetched[0], fetched);
    EXPECT_THAT(Held(), ElementsAre("d"));
    EXPECT_EQ(store.lastCommitResolved->size(), 2u);
    // A handle nobody holds any more is released.
    fetched.clear();
    // The store's record of the last commit holds copies of the versions, and with them their
    // handles, so it has to be dropped as well before the count can reach 0.
    store.lastCommitResolved.reset();
    EXPECT_EQ(store.HandlesStillHeld(), 0);
}

TEST_F(DevelopmentStore, SettlingHandsEveryRoundOverAndKeepsTheFirst) {
    store.settlesConflictsDuringFetch = true;
    store.SeedVersions("farm", Versions({"a", "b", "c"}));
    const std::vector<CloudStoreVersion> fetched = Fetch();
    EXPECT_THAT(Texts(fetched), ElementsAre("a", "b", "c"));
    // There is one round per extra version, and the first version wins each of them: b is let go
    // for a, then c for a.
    EXPECT_THAT(setAside->handedOver, ElementsAre("b for a", "c for a"));
    EXPECT_THAT(Held(), ElementsAre("a"));
    EXPECT_EQ(store.HandlesStillHeld(), 0);
    // The front version is the one the cloud kept, so it matches as last seen and the commit is
    // accepted.
    Commit("d", fetched.front());
    EXPECT_THAT(Held(), ElementsAre("d"));
}

TEST_F(DevelopmentStore, ARoundThatLosesBytesIsReportedUnreadable) {
    store.settlesConflictsDuringFetch = true;
    store.SeedVersions("farm", Versions({"a", "b", "c"}));
    // Affects one round only. The bytes of b are lost, so it is missing from the answer and
    // reported as unreadable beside the kept a; the next round then handles c as usual.
    store.nextRoundLosesTheBytesItLetsGo = true;
    EXPECT_THAT(Texts(Fetch()), ElementsAre("a", "c"));
    EXPECT_THAT(setAside->unreadable, ElementsAre("a"));
    EXPECT_FALSE(store.nextRoundLosesTheBytesItLetsGo);
    store.SeedVersions("farm", Versions({"a", "b"}));
    // Here the kept side has no readable bytes for the report either, hence "(none)". The list
    // still contains the entry from the first half of the test.
    store.nextRoundLosesBothSides = true;
    EXPECT_THAT(Texts(Fetch()), ElementsAre("a"));
    EXPECT_THAT(setAside->unreadable, ElementsAre("a", "(none)"));
}

TEST_F(DevelopmentStore, ASettlingCommitRefusesWhenTheCloudMoved) {
    store.settlesConflictsDuringFetch = true;
    store.SeedVersions("farm", Versions({"a"}));
    const CloudStoreVersion seen = Fetch().front();
    // Leaves the cloud with two versions in conflict, after the caller has already seen only a.
    store.Driver().AddConflictingVersion(BytesOf("theirs"), At("2026-01-02T11:00:00Z"), "Tablet");
    EXPECT_EQ(
        FailureOf([&] { Commit("mine", seen); }),
        "The mock cloud met a new conflict while opening this document to write it, so nothing was written.");
    // Opening the document settled the conflict in favour of a, but the commit itself was refused,
    // so neither the new save nor the commit count changed.
    EXPECT_THAT(Held(), ElementsAre("a"));
    EXPECT_EQ(store.commitCount, 0);

    // This time there is no conflict to settle: the cloud simply holds something other than the
    // version last seen. The error marks the cloud as moved since the fetch.
    store.Driver().SeedRemote(BytesOf("theirs"), At("2026-01-02T12:00:00Z"), "Tablet");
    try {
        Commit("mine", seen);
        ADD_FAILURE();
    } catch (const CloudStoreException& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("found another device's save"));
        EXPECT_TRUE(failure.cloudMovedSinceFetch);
        EXPECT_EQ(failure.error, PlatformError::Unavailable);
    }
    // An emptied cloud also counts as moved for a caller that saw a version. Passing nullopt
    // matches the empty cloud, so the next commit is accepted.
    store.EmptyVersions("farm");
    EXPECT_THAT(FailureOf([&] { Commit("mine", seen); }), HasSubstr("found another device's save"));
    Commit("mine", std::nullopt);
    EXPECT_THAT(Held(), ElementsAre("mine"));
}

TEST_F(DevelopmentStore, ASaveThatStaysOnThePhoneMeetsTheCloudWhenItMoved) {
    store.settlesConflictsDuringFetch = true;
    store.commitsStayOnThePhone = true;
    store.SeedVersions("farm", Versions({"cloud"}));
    // The commit succeeds but stays on the phone: a fetch answers it, while the cloud still holds
    // the old version.
    Commit("phone", Fetch().front());
    EXPECT_THAT(Texts(Fetch()), ElementsAre("phone"));
    EXPECT_THAT(Held(), ElementsAre("cloud"));

    store.Driver().SeedRemote(BytesOf("theirs"), At("2026-01-02T12:00:00Z"), "Tablet");
    // The cloud has moved on, so the phone's save now meets it as a second version. One round
    // settles them, one version is handed over, and the copy on the phone is gone afterwards.
    const std::vector<CloudStoreVersion> fetched = Fetch();
    ASSERT_EQ(fetched.size(), 2u);
    EXPECT_EQ(RecordingSetAside::Text(fetched[1]), "phone");
    EXPECT_EQ(setAside->handedOver.size(), 1u);
    EXPECT_FALSE(store.Storage().ReadOnThePhone(cloudName));
}

TEST_F(DevelopmentStore, HeldCallsWaitForTheirReleaseAndLatencyCountsGameTime) {
    store.HoldFetches();
    // Holding twice does not add up; the single release below is enough to let the fetch continue.
    store.HoldFetches();
    const engine::Task<std::vector<CloudStoreVersion>> fetch = store.FetchAsync(cloudName, {}, {});
    runner.Step(5);
    EXPECT_TRUE(fetch.IsRunning());
    // A held fetch is not counted until it is released and runs.
    EXPECT_EQ(store.fetchCount, 0);
    store.ReleaseFetches();
    runner.Finish(fetch);
    EXPECT_EQ(store.fetchCount, 1);

    store.Options().latencySeconds = 1;
    engine::CancellationToken token;
    const engine::Task<std::vector<CloudStoreVersion>> slow = store.FetchAsync(cloudName, {}, token);
    // Ten steps amount to less than one second of game time, so the latency has not passed yet.
    runner.Step(10);
    EXPECT_TRUE(slow.IsRunning());
    token.Cancel();
    EXPECT_THROW(runner.Finish(slow), engine::TaskCancelled);
    // The fetch cancelled during its latency was not counted, so this is still the one from
    // before.
    EXPECT_EQ(store.fetchCount, 1);
}

TEST_F(DevelopmentStore, AHeldOpenSettlesOnceReleasedEvenWhenItsCallerGaveUp) {
    store.settlesConflictsDuringFetch = true;
    store.SeedVersions("farm", Versions({"a", "b"}));
    store.HoldOpens();
    engine::CancellationToken token;
    const engine::Task<std::vector<CloudStoreVersion>> fetch = store.FetchAsync(cloudName, setAside, token);
    runner.Step(3);
    // Cancelling ends the caller's wait but not the open already under way, which still settles
    // after its release.
    token.Cancel();
    EXPECT_THROW(runner.Finish(fetch), engine::TaskCancelled);
    EXPECT_THAT(Held(), ElementsAre("a", "b"));
    store.ReleaseOpens();
    // The fetch task has already ended, so there is nothing left to finish; the runner is stepped
    // to let the open complete.
    runner.Step(3);
    EXPECT_THAT(Held(), ElementsAre("a"));
    EXPECT_THAT(setAside->handedOver, ElementsAre("b for a"));
}

TEST_F(DevelopmentStore, NamesADocumentByItsShape) {
    // Document names carry only the first 16 characters of the player key.
    const std::string key16 = players::KeyOf("mock-player")->substr(0, 16);
    EXPECT_EQ(store.StoredName("farm"), "farm");
    EXPECT_EQ(store.AddressedName("farm"), "farm." + key16);
    EXPECT_EQ(store.NotifiedName("farm"), "farm." + key16);
    // In this shape the player becomes part of the path instead of a suffix, and a notification
    // gives the plain name, since each player has a separate cloud.
    store.Driver().SetCloudShape(MockCloudShape::ACloudPerPlayer);
    EXPECT_FALSE(store.PlayersShareOneCloud());
    EXPECT_EQ(store.StoredName("farm"), "players/" + key16 + "/farm");
    EXPECT_EQ(store.AddressedName("farm"), "players/" + key16 + "/farm");
    EXPECT_EQ(store.NotifiedName("farm"), "farm");

    std::vector<std::string> notified;
    const auto subscription = store.remoteChanged.Subscribe([&](const std::vector<std::string>& names) {
        notified.insert(notified.end(), names.begin(), names.end());
    });
    store.Driver().RaiseRemoteChanged();
    store.Dispose();
    // Raised after the store was disposed, so it must not reach the subscriber; the list keeps its
    // single entry.
    store.Driver().RaiseRemoteChanged();
    EXPECT_THAT(notified, ElementsAre("farm"));
}

TEST_F(DevelopmentStore, TheDriverPlacesForeignEnvelopesAndReadsThemBack) {
    store.Driver().SeedRemote(BytesOf("hay"), At("2026-01-02T10:00:00Z"), "Tablet", 3,
                              {.playtimeSeconds = 60, .progressScore = 7, .summary = "Day 2"});
    // An empty payload is still a save: it is read back with data that is present but has no
    // bytes. The device name also checks that non-ASCII text survives the envelope.
    store.Driver().AddConflictingVersion(BytesOf(""), At("2026-01-02T11:00:00Z"), "Phöne");
    const std::vector<ConflictingSave> saves = store.Driver().Snapshot();
    ASSERT_EQ(saves.size(), 2u);
    // The driver wraps what it is given in an envelope and the snapshot unwraps it, so the
    // original payload comes back along with its metadata.
    EXPECT_EQ(RecordingSetAside::Text(CloudStoreVersion{saves[0].data, {}, {}}), "hay");
    EXPECT_EQ(saves[0].metadata.origin, CloudSaveOrigin::Cloud);
    EXPECT_EQ(saves[0].metadata.deviceName, "Tablet");
    EXPECT_EQ(saves[0].metadata.saveVersion, 3);
    EXPECT_EQ(saves[0].metadata.hints.progressScore, 7);
    EXPECT_EQ(saves[0].metadata.payloadHash, PayloadHashOf(BytesOf("hay")));
    EXPECT_FALSE(saves[0].metadata.isFromThisInstall);
    EXPECT_EQ(saves[1].metadata.deviceName, "Phöne");
    EXPECT_TRUE(saves[1].data->empty());
    EXPECT_THAT(FailureOf([&] { store.Driver().SeedRemote(BytesOf("x"), {}, "", -1); }),
                HasSubstr("The save version is -1. A build of the game writes 0 or more."));
    store.Driver().EmptyCloud();
    EXPECT_THAT(Held(), IsEmpty());
}

TEST(SharedMockCloud, DriversAddressAPlayerWithoutASession) {
    MockCloud cloud;
    // An empty player id is refused, while leaving it out selects "mock-player", as the addressed
    // name below shows.
    EXPECT_THAT([&] { cloud.DriverFor("farm", ""); },
                testing::ThrowsMessage<ArgumentError>(HasSubstr("The player id is empty.")));
    EXPECT_THROW(cloud.DriverFor(""), ArgumentError);
    MockCloudStoreDriver driver = cloud.DriverFor("farm");
    EXPECT_EQ(driver.Addressed(), "farm." + players::KeyOf("mock-player")->substr(0, 16));
    // This driver came from the cloud and not from a store, so it has no service to notify and
    // throws.
    EXPECT_THAT([&] { driver.RaiseRemoteChanged(); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("which tells the service it came from.")));
    driver.SeedRemote(BytesOf("hay"), At("2026-01-02T10:00:00Z"), "Tablet");
    // Shares the cloud's storage object, so the store sees what the driver seeded without any
    // transfer between them.
    MockCloudSaveStore store("farm", std::make_shared<PlayerSignIn>(), {}, cloud.storage);
    TaskRunner runner;
    EXPECT_EQ(runner.Finish(store.FetchAsync("farm." + players::KeyOf("mock-player")->substr(0, 16), {}, {}))
                  .size(),
              1u);
}

TEST(MockInstalls, NameTheirDeviceAndKeepOneLocalCopyStoragePerDocument) {
    // An empty name is a valid choice for an unnamed device; only a missing name is refused.
    EXPECT_THAT([] { MockInstall unnamed(std::nullopt); },
                testing::ThrowsMessage<ArgumentError>(HasSubstr("Pass an empty string to play a device")));
    MockInstall phone("Phöne");
    MockInstall unnamed("", "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(phone.Identity()->DeviceName(), "Phöne");
    EXPECT_EQ(phone.Identity()->Id().size(), 32u);
    // An id is made for each install, so two installs with the same device name still differ. An
    // id passed in is used unchanged.
    EXPECT_NE(phone.Identity()->Id(), MockInstall("Phöne").Identity()->Id());
    EXPECT_EQ(unnamed.Identity()->Id(), "0123456789abcdef0123456789abcdef");
    // Asking again for the same document must give the same storage object, otherwise what one
    // caller stored would be missing for the next. Different documents get separate ones.
    EXPECT_EQ(phone.LocalCopyFor("farm"), phone.LocalCopyFor("farm"));
    EXPECT_NE(phone.LocalCopyFor("farm"), phone.LocalCopyFor("barn"));
}

} // namespace
} // namespace qeld::cloudsave
