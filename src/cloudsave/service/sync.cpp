/*
 * Runs a sync as nested layers, each of which undoes or completes what the layer inside it left.
 * The outermost waits for the local copy, takes the operations lock and clears the syncing state
 * on success and failure alike. Inside it, one layer settles the owner and can move that choice
 * back, and the next combines a save handed to the game with the cloud's answer. The innermost
 * runs a pass and, if its commit was refused, a second one. A CommitRefusal carries the versions
 * met by the refused pass into the next.
 */
#include "cloudsave/decide/reconciler.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/service_texts.h"
#include "engine/base/log.h"

// The one operation that brings the game's save and the cloud document into agreement: it settles the
// owner, hands an owed save to the game, reads the cloud, keeps competing versions, lets the decision table
// or the conflict rule choose, writes the winner where it is missing and records the outcome. What the game
// can live with becomes an answer; a failing rule, writer, unreadable version or device write throws.
namespace qeld::cloudsave {
namespace {

using enum CloudSyncOutcome;

} // namespace

// Replaces all four parts together, so after a second refusal the exception and versions belong to
// the second pass alone.
void CloudSaveServiceCore::CommitRefusal::Record(CloudStoreException refused,
                                                 std::shared_ptr<SetAsideByOneCall> by,
                                                 std::vector<CloudStoreVersion> fetchedThen,
                                                 std::optional<std::string> fetchedForThen) {
    exception = std::move(refused);
    setAside = std::move(by);
    fetched = std::move(fetchedThen);
    fetchedFor = std::move(fetchedForThen);
}

std::optional<std::string> CloudSaveServiceCore::CommitRefusal::PlayerKey() const {
    return setAside ? std::optional(setAside->PlayerKey()) : std::nullopt;
}

std::vector<CloudStoreVersion> CloudSaveServiceCore::CommitRefusal::Carried() const {
    std::vector<CloudStoreVersion> carried;
    // The fetched versions go along only if they compete and were read for the same player as the
    // set-aside ones. A lone fetched version is left out, since the next pass reads the cloud
    // again anyway.
    if (HoldsCompetingVersions(fetched) && fetchedFor && fetchedFor == PlayerKey())
        carried = fetched;
    if (setAside)
        std::ranges::move(setAside->Versions(), std::back_inserter(carried));
    return carried;
}

engine::Task<CloudSyncResult> CloudSaveServiceCore::SyncAsync(engine::CancellationToken token) {
    ThrowIfDisposed();
    const auto trace = std::make_shared<CloudSaveTrace>(CloudSaveCall::Sync, documentName);
    co_await localCopyRead.WaitAsync();
    trace->Met(SavesMet(localCopy, nullptr, nullptr));
    if (disposed || token.IsCancelled())
        co_return Answer(trace, CanceledResult());
    std::optional<std::string> who;
    // An owed save needs no sign-in to reach the save file, so the sync goes on without a known
    // player in that case.
    if (!TheSignInIsKnown(who) && !OwesTheSaveFile())
        co_return Answer(trace, LocalResult(NotSignedIn));
    co_await operations.AcquireAsync();
    // Waiting for the lock can outlast the service, so disposal is checked again, and this way out
    // must give the lock back itself.
    if (disposed) {
        operations.Release();
        co_return Answer(trace, CanceledResult());
    }
    trace->Met(SavesMet(localCopy, nullptr, nullptr));
    syncing = true;
    RefreshStatus();

    const engine::Task<CloudSyncResult> synced = SyncUnderTheLockAsync(trace, token);
    // Waiting for the ending instead of the result keeps an exception from leaving here, so the
    // cleanup below runs before the failure is passed on.
    const engine::TaskEnding ending = co_await synced.Ending();
    const std::exception_ptr failure = ending.Caught();
    if (failure) {
        co_await OweTheHandOverAgainAsync();
        trace->WriteSync(std::nullopt, failure, disposed);
    }
    // Cleared while the lock is still held, so the next operation does not take this sync's
    // hand-over for its own.
    handedOver.reset();
    syncing = false;
    RefreshStatus();
    if (!breakage.keepTheOperationsLock)
        operations.Release();
    if (failure)
        co_await engine::EndLike(ending);
    CloudSyncResult answered = Answer(trace, synced.TakeResult());
    SchedulePush();
    co_return answered;
}

engine::Task<CloudSyncResult> CloudSaveServiceCore::SyncUnderTheLockAsync(Trace trace,
                                                                          engine::CancellationToken token) {
    auto [early, moved] = co_await ChooseTheOwnerAsync(trace, token).Forwarding();
    if (early)
        co_return std::move(*early);
    if (!moved)
        co_return co_await SyncForTheOwnerAsync(trace, token).Forwarding();
    const engine::Task<CloudSyncResult> synced = SyncForTheOwnerAsync(trace, token);
    // A bad ending covers cancellation as well as failure. Either way the move is taken back
    // first, then the caller gets the same ending.
    if (const engine::TaskEnding ending = co_await synced.Ending(); ending.EndedBadly()) {
        MoveBack(moved, false);
        co_await engine::EndLike(ending);
    }
    std::optional<CloudSyncResult> result = synced.TakeResult();
    // If the move was taken back, the answer keeps its outcome, error and message but is rebuilt
    // from the local side, without the data of the inner result.
    if (MoveBack(moved, result->localChanged)) {
        CloudSyncResult restored = LocalResult(result->outcome, result->error, result->message);
        co_return restored;
    }
    co_return std::move(*result);
}

engine::Task<CloudSyncResult> CloudSaveServiceCore::SyncForTheOwnerAsync(Trace trace,
                                                                         engine::CancellationToken token) {
    if (OwesTheSaveFile()) {
        // A save from a newer build must not reach this build's save file: with a configured
        // version of 3 and an owed copy of version 4, the sync stops here.
        if (configuration.saveVersion < localCopy->saveVersion)
            co_return HoldForAnUpdate();
        const SaveFileHandOver handOver = co_await HandToTheSaveFileAsync(trace, token).Forwarding();
        if (handOver == SaveFileHandOver::Canceled)
            co_return CanceledResult();
        trace->handedOverOwed = handOver == SaveFileHandOver::Written;
    }
    CloudSyncResult result = TheSignedInPlayerIsTheOwner()
                                 ? co_await ReconcileAsync(trace, token).Forwarding()
                                 : LocalResult(NotSignedIn);
    const CopyRef handed = handedOver;
    if (!handed || result.outcome == Overtaken)
        co_return result;
    Keep(RecordTheAnswerAsync(*handed));
    // The game saved something else after the hand-over, so presenting the handed payload as
    // current would be wrong.
    if (localCopy && !localCopy->saveFileOwed && !SamePayload(localCopy, handed))
        co_return OvertakenAfterTheHandOver();
    if (result.localChanged)
        co_return result;
    // The cloud step changed nothing locally, but the game's save file did change through the
    // hand-over. An unreachable cloud, for example, still answers Unavailable, now with the handed
    // payload and localChanged set.
    CloudSyncResult loaded;
    loaded.outcome = result.outcome;
    loaded.error = result.error;
    loaded.message = result.message;
    loaded.data = handed->payload;
    loaded.localChanged = true;
    co_return loaded;
}

engine::Task<CloudSyncResult> CloudSaveServiceCore::ReconcileAsync(Trace trace,
                                                                   engine::CancellationToken token) {
    // Shared by both passes. A pass without an answer means that its commit was refused and
    // recorded here, which is why Exception can be read at the end.
    const auto refusal = std::make_shared<CommitRefusal>();
    if (auto first = co_await ReconcileOnceAsync(token, {}, std::nullopt, refusal, trace).Forwarding())
        co_return std::move(*first);
    if (disposed)
        co_return DisposedUnderARefusal();
    if (refusal->SetAside() && refusal->SetAside()->MetAnUnreadableRound())
        co_return TookNothingFromAnUnreadableRound(trace);
    trace->readTheCloudAgain = true;
    if (auto second =
            co_await ReconcileOnceAsync(token, refusal->Carried(), refusal->PlayerKey(), refusal, trace)
                .Forwarding())
        co_return std::move(*second);
    if (disposed)
        co_return DisposedUnderARefusal();
    if (refusal->SetAside() && refusal->SetAside()->MetAnUnreadableRound())
        co_return TookNothingFromAnUnreadableRound(trace);
    trace->Ended(CloudSaveTrace::SyncEnding::RefusedTwice);
    co_return RefusedTwice(*refusal->Exception());
}

} // namespace qeld::cloudsave
