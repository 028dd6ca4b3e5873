/*
 * Turns save payloads from the game into the persisted local copy and pushes that copy to the
 * cloud store in the background. A write is hashed off the main thread, waits for its turn, is
 * checked against changes of owner and persisted before a push is scheduled. A push fetches the
 * cloud's versions, decides from the agreed hash and the upload history whether it may commit,
 * then records an agreement or a divergence. Both halves share localCopy, which can be replaced
 * while a coroutine is suspended, so they work on snapshots and check again after waiting.
 */
#include "cloudsave/decide/reconciler.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/service_texts.h"
#include "engine/base/log.h"

#include <algorithm>

// A payload the game writes is the owner's device copy at once, waiting for upload, and is uploaded in the
// background: one upload at a time, further requests folded into the running one. An upload reads the cloud
// first and writes only over what this device last agreed on, or over a save it uploaded itself; when the
// cloud moved on it writes nothing and leaves the copy diverged for the game's next sync.
namespace qeld::cloudsave {

engine::Task<> CloudSaveServiceCore::WriteAsync(SharedBytes payload, CloudSaveHints hints,
                                                engine::CancellationToken token) {
    co_await WriteAsync(std::move(payload), CloudSavePlaythrough::Continue, std::move(hints), token);
}

engine::Task<> CloudSaveServiceCore::WriteAsync(SharedBytes payload, CloudSavePlaythrough playthrough,
                                                CloudSaveHints hints, engine::CancellationToken token) {
    ThrowIfDisposed();
    if (!payload)
        throw ArgumentError::Missing("payload");
    if (token.IsCancelled())
        throw engine::TaskCancelled();
    // A payload of exactly maxPayloadBytes passes. Like the checks above, this one runs before a
    // turn is taken: a throw after taking one that did not raise writesDone would leave every
    // later write waiting.
    if (payload->size() > static_cast<std::size_t>(configuration.maxPayloadBytes))
        throw CloudSaveException(
            fmt::format("The payload is {} bytes and this document accepts at most {}. Keep "
                        "the save smaller, or split it across documents.",
                        payload->size(), configuration.maxPayloadBytes));
    // Turns are numbered before the first co_await, so writes are stored in the order they got
    // here even when a small later payload is hashed sooner. With writesDone at 4, the call
    // holding turn 4 goes on and turn 5 waits. The token is not consulted after this point: a
    // numbered write runs to its end.
    const std::uint64_t turn = writesTaken++;
    // The owner that the game handed the payload over for is the one that owns the copy now.
    const std::uint64_t movesAtTheCall = ownerMoves;
    std::exception_ptr failure;
    std::string hash;
    try {
        hash =
            co_await OffTheMainThread<std::string>(payloadWork, [payload] { return PayloadHashOf(payload); });
    } catch (...) {
        // Kept and not thrown yet, because this call already holds a turn and has to wait for it
        // and pass it on first.
        failure = std::current_exception();
    }
    co_await engine::WaitUntil([this, turn] { return writesDone == turn; });
    try {
        if (!failure) {
            co_await localCopyRead.WaitAsync();
            // Disposal can happen during the hashing, the wait for the turn or the read of the
            // local copy, so the check at the start is repeated before anything is stored.
            ThrowIfDisposed();
            co_await StoreTheWriteAsync(payload, hash, playthrough, std::move(hints), movesAtTheCall);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A write that failed or found nothing to do hands the turn on as well.
    ++writesDone;
    if (failure)
        std::rethrow_exception(failure);
}

// Builds a new LocalCopy out of the payload and whatever the previous copy may pass on, persists
// it, and only then schedules a push. It relies on WriteAsync letting one call through at a time:
// two interleaved calls would inherit from the same previous copy, and the older payload could be
// persisted last.
engine::Task<> CloudSaveServiceCore::StoreTheWriteAsync(SharedBytes payload, std::string hash,
                                                        CloudSavePlaythrough playthrough,
                                                        CloudSaveHints hints, std::uint64_t movesAtTheCall) {
    // The game's save is the owner's only once the game has acted on the move to them: until then a payload
    // carries the previous player's save, which must not reach the new owner's cloud.
    if (ownerMoves != movesAtTheCall || TheGameHasYetToLeaveThePreviousOwner()) {
        engine::LogInfo("[Ivro.Mobile] A save handed over for the owner before the change of owner reached "
                        "the device {}, so the device keeps none of it for the owner now.",
                        ownerMoves != movesAtTheCall ? "after the change"
                                                     : "before the game acted on the change");
        throw HandedOverForAnotherOwner(
            "The save was handed over for the owner before the change of owner, and is not the save of the "
            "owner now.");
    }
    // Repeated bytes are skipped only when both the local copy and confirmedPayloadHash carry this
    // hash. A New playthrough goes on even with equal bytes, because its start time has to be
    // recorded afresh.
    if (playthrough != CloudSavePlaythrough::New && localCopy && localCopy->payloadHash == hash &&
        confirmedPayloadHash == hash)
        co_return;

    const engine::UtcTime now = clock->UtcNow();
    const CopyRef current = localCopy;
    bool inheritedFlag = false;
    std::optional<engine::UtcTime> inheritedStart;
    // The playthrough is inherited from what the game was actually playing. While the save file is
    // still owed the copy, that is the playthrough noted for the save file, not the copy's own;
    // after a handover of the same payload it is the one noted with the handover; otherwise it is
    // the copy's.
    if (current && current->saveFileOwed) {
        inheritedFlag = current->saveFileHoldsAPlaythrough;
        inheritedStart = current->saveFilePlaythroughStartedUtc;
    } else if (handedOver && SamePayload(current, handedOver)) {
        inheritedFlag = handedOverFromAPlaythrough;
        inheritedStart = handedOverFrom;
    } else if (current) {
        inheritedFlag = current->holdsAPlaythrough;
        inheritedStart = current->playthroughStartedUtc;
    }
    // A save over one that the game's save file can never take goes on from the agreement with the cloud, so
    // that it goes up over that save in place of waiting on it.
    const bool overARefusal = TheSaveFileRefusedTheCopy();
    // A restart drops the agreed hash and the upload history and marks the new copy diverged,
    // which keeps CanPush from sending it. One case is a copy from a newer build: with a current
    // saveVersion of 5 and a configured 4, the payload was not made from that save, so it may not
    // go up as its successor.
    const bool restarts = handedOver || (current && ((current->saveFileOwed && !overARefusal) ||
                                                     current->saveVersion > configuration.saveVersion));

    LocalCopy copy;
    copy.payload = payload;
    copy.payloadHash = hash;
    copy.writtenAtUtc = now;
    copy.hints = std::move(hints);
    if (current && !restarts) {
        copy.syncedHash = current->syncedHash;
        copy.agreedUnderThePlainName = current->agreedUnderThePlainName;
        copy.diverged = current->diverged;
        copy.uploadHistory = current->uploadHistory;
    }
    copy.diverged = copy.diverged || restarts;
    copy.pendingPush = true;
    copy.playerKey = owner;
    copy.holdsAPlaythrough = playthrough == CloudSavePlaythrough::New || inheritedFlag;
    copy.playthroughStartedUtc =
        playthrough == CloudSavePlaythrough::New ? std::optional(now) : inheritedStart;
    copy.saveVersion = configuration.saveVersion;

    std::exception_ptr failure;
    try {
        // Everything after this line assumes the copy is on the device. If persisting fails, no
        // push is scheduled and the caller gets an exception, so the game never takes the bytes
        // for stored.
        co_await PersistAsync(std::move(copy), NO_MARKS_SETTLED, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw CloudSaveException(
            "The local copy could not be written, so these bytes would not survive the app "
            "closing: " +
            texts::MessageOf(failure) + ". Check that the device has free storage.");
    if (overARefusal)
        engine::LogWarning(
            "[Ivro.Mobile] The game's save file can never take the cloud's save {}, written {}, so this "
            "device's save takes its place and goes up over it.",
            current->payloadHash, current->writtenAtUtc.ToIso8601());
    saveFileWriterFailedOn.reset();
    RefreshStatus();
    SchedulePush();
}

// Returns at once; the push runs on as a kept task. A request that arrives during a push only sets
// a flag, so three writes during one upload lead to one more round, which sends the newest copy.
void CloudSaveServiceCore::SchedulePush() {
    if (!CanPush())
        return;
    if (pushRunning)
        pushQueued = true;
    else
        Keep(PushUntilSettledAsync());
}

// Asked before scheduling, before each further round and again inside an attempt, since any of
// these conditions can change while a push waits. A copy still owed to the save file stays here,
// because the game has not taken it over yet.
bool CloudSaveServiceCore::CanPush() const {
    return !disposed && !pushPaused && !updateRequired && localCopy && localCopy->pendingPush &&
           (!localCopy->diverged || breakage.uploadWhileDiverged) && !localCopy->saveFileOwed &&
           TheSignedInPlayerIsTheOwner();
}

engine::Task<> CloudSaveServiceCore::PushUntilSettledAsync() {
    pushRunning = true;
    do {
        // Cleared before the attempt and not after it, so that a request made while the attempt
        // runs survives until the loop condition reads it. Between that reading and the clearing
        // of pushRunning nothing suspends, so no request can slip in unseen.
        pushQueued = false;
        co_await PushOnceAsync();
    } while (pushQueued && CanPush());
    pushRunning = false;
    pushQueued = false;
}

// Holds the operations lock across both attempts. The second one runs only when the first returns
// true, and cannot return true itself, so a push never commits more than twice. Failures end here
// and are recorded or logged, which lets the lock be released and leaves the copy pending.
engine::Task<> CloudSaveServiceCore::PushOnceAsync() {
    co_await localCopyRead.WaitAsync();
    co_await operations.AcquireAsync();
    const auto trace = std::make_shared<CloudSaveTrace>(CloudSaveCall::Upload, documentName);
    try {
        if (co_await PushAttemptAsync(trace, false))
            co_await PushAttemptAsync(trace, true);
    } catch (const CloudStoreException& failure) {
        if (!disposed)
            RecordStoreFailure(failure);
    } catch (const engine::TaskCancelled&) {
    } catch (const std::exception& failure) {
        engine::LogError(
            "[Ivro.Mobile] A cloud save upload failed unexpectedly and the save stays pending: {}",
            texts::Describe(failure));
    }
    EndTheUpload(trace);
    operations.Release();
}

// Returns true only to ask for a second attempt with a fresh fetch. All other endings return false
// after recording a push, recording a divergence, holding for an update, or finding nothing it may
// do. The hash and the owner are fixed at the start, so a write that lands meanwhile does not
// change what this attempt sends.
engine::Task<bool> CloudSaveServiceCore::PushAttemptAsync(Trace trace, bool afterARefusal) {
    if (!CanPush())
        co_return false;
    co_await install->ReadAsync();
    if (disposed)
        co_return false;
    const CopyRef current = localCopy;
    // A failed device write may have taken the copy away while the identity was read.
    if (!current)
        co_return false;
    const std::string pushedHash = current->payloadHash;
    const std::optional<std::string> playerKey = owner;

    const SetAside fetching = NewSetAside(playerKey, trace);
    CloudSaveStoreCalls::Fetched fetched = co_await FetchAsync(playerKey, fetching, disposal).Forwarding();
    Versions& versions = fetched.versions;
    for (CloudStoreVersion& version : versions)
        version.handle.reset();
    trace->Met(SavesMet(current, &versions, nullptr));
    if (HoldsCompetingVersions(versions))
        co_await KeepCompetingVersionsAsync(versions, playerKey);
    if (disposed || !localCopy)
        co_return false;

    // Comes before any comparison of hashes: a save from a newer build must not be overwritten
    // even where the rules below would allow it.
    if (HoldsASaveOfANewerBuild(versions, {}, nullptr)) {
        trace->UploadEnded(CloudSaveDecider::Nobody, "A newer version of the game wrote the cloud's save",
                           "Wrote nothing, and uploads wait until the app is updated.");
        HoldForAnUpdate();
        co_return false;
    }
    if (fetching->MetAnUnreadableRound()) {
        trace->UploadEnded(CloudSaveDecider::Engine, "The cloud reported a save it could not hand over",
                           std::string(UPLOAD_WAITS));
        co_await RecordDivergenceAsync();
        co_return false;
    }
    const std::optional<std::string> syncedHash = SyncedHashFor(current, versions, fetched.fromThePlainName);
    const std::vector<std::string> envelopeHashes = co_await OffTheMainThread<std::vector<std::string>>(
        payloadWork, [versions] { return EnvelopeHashesOf(versions); });
    const bool overAnEarlierUpload =
        !fetched.fromThePlainName &&
        TheCloudHoldsAnEarlierUpload(versions, syncedHash, current, envelopeHashes);
    if (!overAnEarlierUpload && !MayCommitOver(versions, syncedHash)) {
        // The cloud may already hold exactly this payload, for example after a commit that
        // succeeded just before disposal kept it from being recorded. It then counts as pushed
        // without another upload, and without an upload print, since this attempt wrapped no
        // envelope.
        if (!fetched.fromThePlainName && CloudHoldsOnly(versions, pushedHash)) {
            co_await RecordPushedAsync(pushedHash, std::nullopt);
            co_await RecordThePlainClaimAsync();
            co_return false;
        }
        trace->UploadEnded(CloudSaveDecider::Engine,
                           afterARefusal ? std::string(ANOTHER_DEVICE_WROTE) : WhyTheCloudMoved(versions),
                           std::string(UPLOAD_WAITS));
        co_await RecordDivergenceAsync();
        co_return false;
    }

    // The header is built on the calling side, before the hop to the worker, so the worker reads
    // no service state. The print covers the wrapped bytes, header included, and is what the
    // upload history later recognises.
    const auto [bytes, uploadPrint] = co_await OffTheMainThread<std::pair<SharedBytes, std::string>>(
        payloadWork, [payload = current->payload, header = HeaderFor(*current)] {
            SharedBytes wrapped = Share(envelope::Wrap(payload, header));
            return std::pair{wrapped, PayloadHashOf(wrapped)};
        });
    const SetAside committing = NewSetAside(playerKey, trace);
    std::optional<CloudStoreException> refusal;
    try {
        co_await CommitAsync(playerKey, bytes, MetadataFor(current->hints), versions, std::nullopt,
                             fetched.fromThePlainName, committing, disposal);
    } catch (const CloudStoreException& failure) {
        if (!failure.cloudMovedSinceFetch)
            throw;
        // Stored so that the handling can happen after the catch block, since C++ forbids co_await
        // inside a handler. Other store failures go on to PushOnceAsync.
        refusal = failure;
    }
    if (!refusal) {
        if (disposed)
            co_return false;
        if (overAnEarlierUpload)
            trace->UploadEnded(CloudSaveDecider::Engine,
                               std::string(PhraseOf(CloudSaveStep::AnEarlierUploadOfThisDevice)),
                               "Uploaded this device's save over it.");
        co_await RecordPushedAsync(pushedHash, uploadPrint);
        co_await RecordThePlainClaimAsync();
        co_return false;
    }
    // A refusal that brought up no versions and no unreadable round shows no other save, so with
    // at least two uploads in the history it earns one retry. In all other cases the refusal
    // counts as another device's write.
    if (!afterARefusal && !disposed && committing->Versions().empty() &&
        !committing->MetAnUnreadableRound() && current->uploadHistory.size() >= 2)
        co_return true;
    trace->UploadEnded(CloudSaveDecider::Engine, std::string(ANOTHER_DEVICE_WROTE),
                       std::string(UPLOAD_WAITS));
    if (disposed)
        co_return false;
    co_await RecordDivergenceAsync();
    co_return false;
}

bool CloudSaveServiceCore::HoldsCompetingVersions(const Versions& versions) {
    return CloudSaveKeptVersions::HoldsCompetingVersions(versions);
}

// An empty cloud is free only if nothing was ever agreed on: with an agreed hash, emptiness means
// the save has vanished. A single version must match the agreed hash, and several are never
// overwritten.
bool CloudSaveServiceCore::MayCommitOver(const Versions& versions,
                                         const std::optional<std::string>& syncedHash) {
    if (versions.empty())
        return !syncedHash;
    if (versions.size() > 1)
        return false;
    return syncedHash && CloudPayloadHash(versions.front()) == syncedHash;
}

std::vector<std::string> CloudSaveServiceCore::EnvelopeHashesOf(const Versions& versions) {
    std::vector<std::string> hashes;
    for (const CloudStoreVersion& version : versions)
        hashes.push_back(PayloadHashOf(View(version.bytes)));
    return hashes;
}

// Matches whole envelopes against the history but returns the payload hashes inside them. The
// envelope names the installation, so another device's upload of equal bytes does not pass for one
// of ours. envelopeHashes must run parallel to versions; an envelope that cannot be read is left
// out.
std::vector<std::string> CloudSaveServiceCore::UploadedHere(const Versions& versions, const CopyRef& copy,
                                                            const std::vector<std::string>& envelopeHashes) {
    std::vector<std::string> hashes;
    if (!copy || copy->uploadHistory.empty())
        return hashes;
    for (std::size_t i = 0; i < versions.size() && i < envelopeHashes.size(); ++i) {
        if (std::ranges::find(copy->uploadHistory, envelopeHashes[i]) == copy->uploadHistory.end())
            continue;
        try {
            if (const auto hash = envelope::ReadPayloadHash(View(versions[i].bytes)))
                hashes.push_back(*hash);
        } catch (const CloudSaveException&) {
        }
    }
    return hashes;
}

bool CloudSaveServiceCore::TheCloudHoldsAnEarlierUpload(const Versions& versions,
                                                        const std::optional<std::string>& syncedHash,
                                                        const CopyRef& copy,
                                                        const std::vector<std::string>& envelopeHashes) {
    if (versions.size() != 1)
        return false;
    const std::vector<std::string> uploaded = UploadedHere(versions, copy, envelopeHashes);
    return uploaded.size() == 1 && reconciler::IsAnEarlierUpload(uploaded.front(), syncedHash, uploaded);
}

std::string CloudSaveServiceCore::WhyTheCloudMoved(const Versions& versions) {
    if (versions.empty())
        return "The cloud no longer holds the save both sides agreed on";
    if (HoldsCompetingVersions(versions))
        return "The store reported a conflict";
    return "The cloud holds a save this device never agreed on";
}

CloudSaveEnvelopeHeader CloudSaveServiceCore::HeaderFor(const LocalCopy& copy) {
    return HeaderFor(copy.payloadHash, copy.writtenAtUtc, copy.hints, copy.playthroughStartedUtc,
                     copy.saveVersion);
}

CloudSaveEnvelopeHeader CloudSaveServiceCore::HeaderFor(std::string payloadHash, engine::UtcTime writtenAtUtc,
                                                        const CloudSaveHints& hints,
                                                        std::optional<engine::UtcTime> playthroughStartedUtc,
                                                        std::int32_t saveVersion) {
    CloudSaveEnvelopeHeader header;
    header.installId = install->Id();
    header.deviceName = install->DeviceName();
    header.writtenAtUtc = writtenAtUtc;
    header.payloadHash = std::move(payloadHash);
    header.hints = hints;
    header.playthroughStartedUtc = playthroughStartedUtc;
    header.saveVersion = saveVersion;
    return header;
}

CloudStoreWriteMetadata CloudSaveServiceCore::MetadataFor(const CloudSaveHints& hints) {
    CloudStoreWriteMetadata metadata;
    // The bounds keep the conversion defined: NaN and infinity have no integer value, and anything
    // below 1e12 seconds stays below 1e15 milliseconds, well within 64 bits. Fractions are cut
    // off, so 12.3456 seconds become 12345 ms. Other values leave playedTime unset.
    if (hints.playtimeSeconds && std::isfinite(*hints.playtimeSeconds) && *hints.playtimeSeconds >= 0 &&
        *hints.playtimeSeconds < 1e12)
        metadata.playedTime =
            std::chrono::milliseconds(static_cast<std::int64_t>(*hints.playtimeSeconds * 1000));
    metadata.description = hints.summary;
    return metadata;
}

engine::Task<> CloudSaveServiceCore::RecordPushedAsync(std::string pushedHash,
                                                       std::optional<std::string> upload) {
    // A failed first device write may have left no copy: then nothing is recorded.
    if (!localCopy)
        co_return;
    // Starts from the copy as it is now, not from the attempt's snapshot, so a write made during
    // the upload is kept.
    LocalCopy updated = *localCopy;
    updated.syncedHash = pushedHash;
    updated.agreedUnderThePlainName = false;
    updated.playerKey = owner;
    // If A was uploaded while the game wrote B, the copy keeps B, agrees on A and stays pending.
    // The next round then finds A in the cloud and may commit B over it.
    updated.pendingPush = localCopy->payloadHash != pushedHash;
    updated.diverged = false;
    updated.holdsAPlaythrough = true;
    updated.uploadHistory = LocalCopy::Remember(localCopy->uploadHistory, upload);
    consecutiveTransientFailures = 0;
    lastError = PlatformError::None;
    co_await PersistAsync(std::move(updated), NO_MARKS_SETTLED, false);
}

// An attempt that threw or returned early may have left no verdict. One is supplied if the trace
// met a round; a trace with no verdict even then is closed without being written.
void CloudSaveServiceCore::EndTheUpload(const Trace& trace) {
    if (!trace->UploadHasEnded() && trace->MetARound())
        trace->UploadEnded(CloudSaveDecider::Nobody,
                           disposed ? "The service was disposed" : "The upload ended before it could write",
                           "Wrote nothing.");
    if (trace->UploadHasEnded())
        trace->WriteUpload();
    else
        trace->Close();
}

} // namespace qeld::cloudsave
