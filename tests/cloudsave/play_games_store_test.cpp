/*
 * Drives PlayGamesStore against StandInSavedGames, a saved games service kept in a temporary
 * folder and steered by the text of "service.txt". Each fixture test writes its settings, brings
 * the cloud into a known state and then checks what a fetch or commit returns, throws or hands to
 * the set-aside recorder. Calls are asynchronous, and the shared TaskRunner plays them to their
 * end, so a helper returns only once its call is answered. Competing saves need a second client on
 * the same folder, because the store refuses to commit over a save it has not seen. The last test
 * calls the store's comparison and failure wording directly, without a service.
 */
#include "cloudsave/store/play_games_store.h"
#include "cloudsave/store/stand_in_saved_games.h"
#include "cloudsave_fixtures.h"
#include "task_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

namespace qeld::cloudsave {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Counts the rounds a store hands over; a store may call it from any thread.
class RecordingSetAside final : public ICloudStoreSetAside {
public:
    // Records only the version let go; the version that won the round is ignored here and checked
    // through the fetch's own result.
    void HandOver(const std::optional<CloudStoreVersion>& letGo,
                  const std::optional<CloudStoreVersion>&) override {
        // Needed for rounds answered on a worker. The tests read the lists without the lock, which
        // holds only because they do so after the fetch has finished.
        const std::scoped_lock lock(mutex);
        handedOver.push_back(letGo ? std::string(letGo->bytes->begin(), letGo->bytes->end()) : "(none)");
    }
    void ReportUnreadable(const std::optional<CloudStoreVersion>& kept) override {
        const std::scoped_lock lock(mutex);
        unreadable.push_back(kept ? std::string(kept->bytes->begin(), kept->bytes->end()) : "(none)");
    }

    std::mutex mutex;
    std::vector<std::string> handedOver;
    std::vector<std::string> unreadable;
};

// The pointer must not be null; a save without bytes gives an empty text.
std::string TextOf(const SharedBytes& bytes) {
    return {bytes->begin(), bytes->end()};
}

class PlayGamesOverTheStandIn : public testing::Test {
protected:
    // Keeps the store's order, so the ElementsAre checks also pin which version comes first.
    std::vector<std::string> Fetch(const std::shared_ptr<ICloudStoreSetAside>& setAside = {}) {
        std::vector<std::string> texts;
        for (const CloudStoreVersion& version : runner.Finish(store.FetchAsync("farm", setAside, {})))
            texts.push_back(TextOf(version.bytes));
        return texts;
    }
    // Passing no last seen save states that the cloud was empty when the caller looked. A refusal
    // leaves Finish as a CloudStoreException.
    void Commit(std::string_view text, std::optional<CloudStoreVersion> lastSeen) {
        runner.Finish(store.CommitAsync("farm", BytesOf(text), {}, {}, std::move(lastSeen), {}, {}));
    }
    // Takes the front version as the one to commit over. The fetch behind it also settles an open
    // round, so calling this can change what the next commit meets.
    std::optional<CloudStoreVersion> Current() {
        const auto versions = runner.Finish(store.FetchAsync("farm", {}, {}));
        return versions.empty() ? std::nullopt : std::optional(versions.front());
    }
    // Takes effect for a client that already exists, so a test can change the service's behaviour
    // between two calls.
    void Settings(std::string_view text) { service.Write("service.txt", text); }

    // A commit over an opening that another device's commit made stale.
    void CommitOverAStaleOpening(std::string_view mine, std::string_view theirs) {
        // Goes to the client directly, past the store. The callback holds its own copy of the
        // completion source, which shares its state with the local one and stays valid whenever
        // the answer comes.
        const auto open = [&](StandInSavedGames& client) {
            engine::CompletionSource<SavedGameMetadata> opened;
            client.OpenWithManualConflictResolution(
                "farm", {},
                [opened](SavedGameRequestStatus, SavedGameMetadata metadata) { opened.SetResult(metadata); });
            return runner.Finish(opened.GetTask());
        };
        const auto commit = [&](StandInSavedGames& client, const SavedGameMetadata& opened,
                                std::string_view text) {
            engine::CompletionSource<SavedGameRequestStatus> done;
            client.CommitUpdate(opened, {}, BytesOf(text),
                                [done](SavedGameRequestStatus status) { done.SetResult(status); });
            return runner.Finish(done.GetTask());
        };
        StandInSavedGames other(service.path, "ann");
        // Must come before the other client's commit: opened afterwards, it would already know
        // "theirs" and no conflict would arise.
        const SavedGameMetadata staleOpening = open(*client);
        EXPECT_EQ(commit(other, open(other), theirs), SavedGameRequestStatus::Success);
        // Succeeds although the opening is stale; the conflict shows only when the save is next
        // opened. "theirs" is then the original and "mine" the competing version.
        EXPECT_EQ(commit(*client, staleOpening, mine), SavedGameRequestStatus::Success);
    }

    TaskRunner runner;
    TempFolder service;
    // Declared after the folder and before the store, since members are initialised in this order
    // and each uses the one above.
    std::shared_ptr<StandInSavedGames> client = std::make_shared<StandInSavedGames>(service.path, "ann");
    PlayGamesStore store{client};
};

TEST_F(PlayGamesOverTheStandIn, CommitsOnlyOverTheSaveLastSeen) {
    EXPECT_TRUE(Fetch().empty());
    Commit("hay", std::nullopt);
    EXPECT_THAT(Fetch(), ElementsAre("hay"));
    const auto seen = Current();
    // Moves the cloud on to "more hay" while "seen" still holds "hay", which makes the next commit
    // stale.
    Commit("more hay", seen);
    try {
        Commit("stale hay", seen);
        // Reached only if nothing was thrown. FAIL records the failure and returns, so the catch
        // below doesn't hide it.
        FAIL();
    } catch (const CloudStoreException& refusal) {
        EXPECT_TRUE(refusal.cloudMovedSinceFetch);
        EXPECT_TRUE(refusal.isTransient);
        EXPECT_THAT(refusal.what(), HasSubstr("Its save is the cloud's current one"));
    }
    // The refused commit must leave the cloud as it was.
    EXPECT_THAT(Fetch(), ElementsAre("more hay"));
}

TEST_F(PlayGamesOverTheStandIn, HandsOverTheVersionACompetingCommitLeft) {
    Settings("conflicting = yes\n");
    Commit("first", std::nullopt);
    CommitOverAStaleOpening("mine", "theirs");
    const auto setAside = std::make_shared<RecordingSetAside>();
    // The first fetch returns both sides of the round, the kept one first, and hands only the
    // loser to the recorder. The second fetch finds a single version because the first one settled
    // the round.
    EXPECT_THAT(Fetch(setAside), ElementsAre("theirs", "mine"));
    EXPECT_THAT(setAside->handedOver, ElementsAre("mine"));
    EXPECT_THAT(Fetch(), ElementsAre("theirs")) << "the round was settled by keeping the original";
}

TEST_F(PlayGamesOverTheStandIn, RefusesACommitWhoseOpeningMetARound) {
    Settings("conflicting = yes\n");
    Commit("first", std::nullopt);
    const auto seen = Current();
    CommitOverAStaleOpening("mine", "theirs");
    try {
        Commit("again", seen);
        FAIL();
    } catch (const CloudStoreException& refusal) {
        EXPECT_TRUE(refusal.cloudMovedSinceFetch);
        EXPECT_THAT(refusal.what(), HasSubstr("The save Play Games set aside is kept on the device"));
    }
    // The argument is fetched before the commit starts, so it names the save that is current after
    // the refusal, and the same payload is now accepted.
    Commit("again", Current());
    EXPECT_THAT(Fetch(), ElementsAre("again"));
}

TEST_F(PlayGamesOverTheStandIn, ReportsARoundThatLostItsBytes) {
    Settings("conflicting = yes\n");
    Commit("first", std::nullopt);
    CommitOverAStaleOpening("mine", "theirs");
    // Set only once the conflict exists, so that the loss strikes the fetch below and not the
    // commits that prepare it.
    Settings("conflicting = yes\nlose bytes = one\n");
    const auto setAside = std::make_shared<RecordingSetAside>();
    // Has to be alive before the fetch to catch its warning.
    const WarningCapture log;
    EXPECT_THAT(Fetch(setAside), ElementsAre("theirs"));
    // The recorder is told of the version that could still be read, not of the one whose bytes are
    // gone.
    EXPECT_THAT(setAside->unreadable, ElementsAre("theirs"));
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("without the bytes of one competing save")));
    // The service strikes the setting from its file once used, so it spoils one round only.
    EXPECT_THAT(engine::FileSystem::ReadText(service.path / "service.txt"), Not(HasSubstr("lose bytes")));
}

TEST_F(PlayGamesOverTheStandIn, FailsExactlyTheNextCallWhenTold) {
    Settings("fail next = timeout\n");
    try {
        Fetch();
        FAIL();
    } catch (const CloudStoreException& failure) {
        EXPECT_EQ(failure.error, PlatformError::NetworkError);
        EXPECT_TRUE(failure.isTransient);
    }
    // The same call now succeeds, which shows that the failure was spent on the first one.
    EXPECT_TRUE(Fetch().empty());
    Settings("fail next = bad input\n");
    try {
        Commit("hay", std::nullopt);
        FAIL();
    } catch (const CloudStoreException& failure) {
        // Unlike the timeout above, bad input is not transient: repeating the same call would not
        // help.
        EXPECT_EQ(failure.error, PlatformError::NotSupported);
        EXPECT_FALSE(failure.isTransient);
    }
}

TEST_F(PlayGamesOverTheStandIn, AnOfflineServiceAnswersNothingUntilTheCallIsGivenUp) {
    Settings("offline = yes\n");
    engine::CancellationToken deadline;
    const auto fetch = store.FetchAsync("farm", {}, deadline);
    // Thirty frames are one second of play, after which the fetch must still be waiting instead of
    // failing by itself.
    runner.Step(30);
    EXPECT_TRUE(fetch.IsRunning());
    deadline.Cancel();
    // Giving up surfaces as a cancellation, not as a CloudStoreException, so callers have to
    // handle both.
    EXPECT_THROW(runner.Finish(fetch), engine::TaskCancelled);
}

TEST_F(PlayGamesOverTheStandIn, AnswersFromAWorkerWhenTold) {
    Settings("answer on = worker\nconflicting = yes\n");
    Commit("first", std::nullopt);
    CommitOverAStaleOpening("mine", "theirs");
    const auto setAside = std::make_shared<RecordingSetAside>();
    // Expects the same order and hand-over as when the answers don't come from a worker.
    EXPECT_THAT(Fetch(setAside), ElementsAre("theirs", "mine"));
    EXPECT_THAT(setAside->handedOver, ElementsAre("mine"));
}

TEST_F(PlayGamesOverTheStandIn, ANobodyIsSignedOut) {
    PlayGamesStore signedOut(std::make_shared<StandInSavedGames>(service.path, ""));
    try {
        // Being signed out is reported by the call; building the store above doesn't throw.
        runner.Finish(signedOut.FetchAsync("farm", {}, {}));
        FAIL();
    } catch (const CloudStoreException& failure) {
        EXPECT_EQ(failure.error, PlatformError::NotSignedIn);
    }
}

TEST(PlayGamesStore, ComparesWithTheSaveLastSeen) {
    const CloudStoreVersion empty{Share({}), {}, {}}, hay{BytesOf("hay"), {}, {}},
        hey{BytesOf("hey"), {}, {}};
    // No save seen and a save without bytes count as the same state, and so do null bytes and an
    // empty save seen.
    EXPECT_TRUE(PlayGamesStore::IsTheSaveLastSeen(Share({}), std::nullopt));
    EXPECT_FALSE(PlayGamesStore::IsTheSaveLastSeen(BytesOf("hay"), std::nullopt));
    EXPECT_TRUE(PlayGamesStore::IsTheSaveLastSeen(nullptr, empty));
    EXPECT_TRUE(PlayGamesStore::IsTheSaveLastSeen(BytesOf("hay"), hay));
    // Both texts are three bytes long, so comparing lengths alone would not pass.
    EXPECT_FALSE(PlayGamesStore::IsTheSaveLastSeen(BytesOf("hay"), hey));
    EXPECT_FALSE(PlayGamesStore::IsTheSaveLastSeen(Share({}), hay));
    const CloudStoreException signedOut =
        PlayGamesStore::Failure(SavedGameRequestStatus::AuthenticationError, "The save could not be written");
    EXPECT_EQ(signedOut.error, PlatformError::NotSignedIn);
    // The caller's opening words come first, then a colon and the reason with its remedy.
    EXPECT_STREQ(signedOut.what(),
                 "The save could not be written: the player was signed out of Play Games. Sign in, "
                 "then sync again.");
}

} // namespace
} // namespace qeld::cloudsave
