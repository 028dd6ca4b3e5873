/*
 * Drives the store calls against a mock store, with a task runner finishing each async call. A
 * test seeds the mock's cloud, fetches, and commits over what that fetch returned, so the fetched
 * result carries both the versions seen and whether they came from the plain name. The cases cover
 * the fallback to the plain save, a commit over an outdated fetch, and the deadline of a call that
 * gets no answer.
 */
#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/store/store_calls.h"
#include "cloudsave_fixtures.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Player final : public IMockCloudSignIn {
public:
    std::string PlayerId() const override { return "mock-player"; }
    bool IsSignedIn() const override { return true; }
};

// Made from the same id that Player returns, so the calls and the mock store mean the same
// player's document.
const std::string KEY = *players::KeyOf("mock-player");

std::vector<std::string> Texts(const std::vector<CloudStoreVersion>& versions) {
    std::vector<std::string> texts;
    for (const CloudStoreVersion& version : versions)
        texts.emplace_back(version.bytes->begin(), version.bytes->end());
    return texts;
}

class StoreCalls : public testing::Test {
protected:
    CloudSaveStoreCalls::Fetched Fetch(bool plainSaveClaimed = false) {
        return runner.Finish(calls.FetchAsync(KEY, setAside, plainSaveClaimed, {}));
    }
    // Commits over exactly what the given fetch saw; passing an older fetch is how a test plays a
    // device that missed a change.
    void Commit(std::string_view text, const CloudSaveStoreCalls::Fetched& over) {
        runner.Finish(calls.CommitAsync(KEY, BytesOf(text), {}, over.versions, over.versions,
                                        over.fromThePlainName, setAside, {}));
    }

    TaskRunner runner;
    // Shared with the store, so a test can change an option after the store is built.
    std::shared_ptr<MockCloudStoreOptions> options = std::make_shared<MockCloudStoreOptions>();
    std::shared_ptr<MockCloudSaveStore> store =
        std::make_shared<MockCloudSaveStore>("farm", std::make_shared<Player>(), options);
    CloudSaveStoreCalls calls{store, "farm"};
    std::shared_ptr<SetAsideByOneCall> setAside =
        std::make_shared<SetAsideByOneCall>(std::make_shared<SetAsideInbox>(), KEY,
                                            std::make_shared<CloudSaveTrace>(CloudSaveCall::Sync, "farm"));
};

TEST_F(StoreCalls, AnEmptyDocumentOfASharedCloudFallsBackToThePlainSave) {
    EXPECT_EQ(calls.StoreNameOf(KEY), "farm." + KEY.substr(0, 16));
    EXPECT_THAT(Fetch().versions, IsEmpty());
    store->SeedUnderTheDocumentsOwnName("farm", {{BytesOf("plain"), {}, {}}});
    // With the plain save already claimed, the fetch comes back empty although one is there.
    EXPECT_THAT(Fetch(true).versions, IsEmpty());

    const CloudSaveStoreCalls::Fetched plain = Fetch();
    EXPECT_TRUE(plain.fromThePlainName);
    EXPECT_THAT(Texts(plain.versions), ElementsAre("plain"));
    Commit("mine", plain);
    // The save goes to the player's own document, with nothing to resolve.
    EXPECT_THAT(Texts(store->Snapshot("farm")), ElementsAre("mine"));
    EXPECT_THAT(Texts(store->SnapshotUnderTheDocumentsOwnName("farm")), ElementsAre("plain"));
    EXPECT_FALSE(store->lastCommitResolved);

    // The player's own document now holds a save, so the plain one is no longer used, even though
    // it is still there.
    const CloudSaveStoreCalls::Fetched own = Fetch();
    EXPECT_FALSE(own.fromThePlainName);
    EXPECT_THAT(Texts(own.versions), ElementsAre("mine"));
}

TEST_F(StoreCalls, ACommitOverAFetchNamesWhatItSawFirst) {
    store->settlesConflictsDuringFetch = true;
    store->Driver().SeedRemote(BytesOf("hay"), At("2026-01-02T10:00:00Z"), "Tablet");
    const CloudSaveStoreCalls::Fetched seen = Fetch();
    store->Driver().SeedRemote(BytesOf("wheat"), At("2026-01-02T11:00:00Z"), "Tablet");
    // The fetch saw only "hay"; "wheat" arrived after it, so the commit is refused instead of
    // overwriting a save this device never saw. A new fetch sees it, and the same commit then goes
    // through.
    EXPECT_THROW(Commit("mine", seen), CloudStoreException);
    Commit("mine", Fetch());
    EXPECT_THAT(Texts(store->Snapshot("farm")), ElementsAre("mine"));
}

TEST_F(StoreCalls, ACloudPerPlayerHasOneNameAndTheDevelopmentStoreMayShortenTheDeadline) {
    store->cloudShape = MockCloudShape::ACloudPerPlayer;
    store->SeedUnderTheDocumentsOwnName("farm", {{BytesOf("plain"), {}, {}}});
    // With a cloud per player the name needs no part of the key, unlike the "farm." plus 16
    // characters of a shared cloud.
    EXPECT_EQ(calls.StoreNameOf(KEY), "farm");
    EXPECT_EQ(calls.StoreCallSeconds(), 10);

    options->timeoutOverrideSeconds = 0.5;
    CloudSaveStoreCalls quick(store, "farm");
    // Held fetches never answer, so only the deadline can end this call. It must still be running
    // after ten steps, which shows that it waits and doesn't fail at once.
    store->HoldFetches();
    const auto fetch = quick.FetchAsync(KEY, {}, false, {});
    runner.Step(10);
    EXPECT_TRUE(fetch.IsRunning());
    try {
        runner.Finish(fetch, 20);
        ADD_FAILURE();
    } catch (const CloudStoreException& failure) {
        EXPECT_EQ(failure.error, PlatformError::NetworkError);
        EXPECT_THAT(failure.what(), testing::HasSubstr("within 0.5 seconds"));
    }
}

} // namespace
} // namespace qeld::cloudsave
