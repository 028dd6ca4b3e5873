/*
 * Takes one pass from reading the cloud to recording the result, with a shared Pass object
 * carrying the state between steps. Fetching builds a version set, deciding picks a winner from
 * it, committing uploads that winner if needed, and recording updates the device. An optional
 * answer returned by a step ends the pass, while an empty one lets it go on; an empty answer from
 * the whole pass means that the commit was refused. The steps suspend often, so they check for
 * disposal after waits and work from the local copy noted at the start.
 */
#include "cloudsave/decide/reconciler.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/rules/conflict_policies.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/service_texts.h"
#include "cloudsave/store/store_deadline.h"
#include "engine/base/log.h"

// One pass of a sync over the player's document, and the version set it decides over. A sync runs at most
// two: the second only after a commit refused because the cloud moved since the first one's read.
namespace qeld::cloudsave {
namespace {

using enum CloudSyncOutcome;

// The handles a store still holds for fetched versions go on every way out of a pass; their bytes are
// shared buffers and stay readable.
struct HandlesReleasedOnExit {
    // A reference to the vector itself, so versions assigned after this guard was made are covered
    // too. The vector must outlive the guard.
    std::vector<CloudStoreVersion>& versions;
    ~HandlesReleasedOnExit() {
        for (CloudStoreVersion& version : versions)
            version.handle.reset();
    }
};

// AlreadyAgreed falls to the default and becomes UpToDate. A choice made by the rule does not pass
// through here; it is set to ResolvedConflict directly.
CloudSyncOutcome OutcomeOf(CloudSaveReconciliation action) {
    switch (action) {
    case CloudSaveReconciliation::TakeLocal: return PushedLocal;
    case CloudSaveReconciliation::TakeCloud: return PulledCloud;
    default: return UpToDate;
    }
}

// Two missing buffers count as equal, a missing and a present one do not; otherwise the contents
// are compared, not the pointers.
bool SameBytes(const SharedBytes& first, const SharedBytes& second) {
    if (!first || !second)
        return !first && !second;
    return *first == *second;
}

// Every version of `first` has one with the same bytes in `second`.
bool HoldsTheSameVersions(const std::vector<CloudStoreVersion>& first,
                          const std::vector<CloudStoreVersion>& second) {
    // Tests one direction and ignores how often a version occurs. {A} against {A, B} passes, but
    // {A, B} against {A} fails, so a caller that wants equality has to ask both ways.
    return std::ranges::all_of(first, [&](const CloudStoreVersion& version) {
        return std::ranges::any_of(
            second, [&](const CloudStoreVersion& other) { return SameBytes(version.bytes, other.bytes); });
    });
}

// The first match wins, and the set starts with the local copy, so its hints come before those of
// a cloud version with the same payload. A merged payload that matches no version gets empty
// hints.
CloudSaveHints HintsOf(const std::vector<SharedSave>& set, const std::string& hash) {
    for (const SharedSave& save : set)
        if (save->metadata.payloadHash == hash)
            return save->metadata.hints;
    return {};
}

// Picks the playthrough start to store with the winner. If the local copy says 10:00 and a cloud
// version of the same payload says 09:00, AlreadyAgreed gives 09:00, because the cloud's word
// counts there, while TakeLocal gives 10:00, the first match in the set.
std::optional<engine::UtcTime> PlaythroughOf(const CloudSaveDecision& decision,
                                             const std::vector<SharedSave>& set,
                                             const std::string& winnerHash, bool localHoldsAPlaythrough) {
    SharedSave remembered;
    for (const SharedSave& save : set) {
        if (save->metadata.payloadHash != winnerHash)
            continue;
        if (save->metadata.origin == CloudSaveOrigin::Cloud &&
            decision.action != CloudSaveReconciliation::TakeLocal)
            return save->metadata.playthroughStartedUtc;
        if (!remembered)
            remembered = save;
    }
    if (remembered)
        return remembered->metadata.playthroughStartedUtc;
    // The rule answered a payload that is in no version: a merge continues the latest playthrough it joined.
    std::optional<engine::UtcTime> latest;
    for (const SharedSave& save : decision.competing) {
        // A local copy without a playthrough has no say in a merge. With cloud starts of 09:00 and
        // 11:00 and such a local copy at 12:00, the result is 11:00.
        const bool counts = save->metadata.origin == CloudSaveOrigin::Cloud || localHoldsAPlaythrough;
        const auto& start = save->metadata.playthroughStartedUtc;
        if (counts && start && (!latest || *start > *latest))
            latest = start;
    }
    return latest;
}

bool HoldsAPlaythrough(const CopyRef& copy) {
    return copy && copy->holdsAPlaythrough;
}

} // namespace

// What one pass read, what it decided and what it wrote, handed from each of its steps to the next.
struct CloudSaveServiceCore::Pass {
    // The local copy as the pass found it. The service's own localCopy can be replaced while the
    // pass waits, so decisions use this one and recording compares the two.
    CopyRef started;
    std::optional<std::string> playerKey;
    bool markedAtStart = false;
    // The count of conflict marks at the start, so that marks added during the pass are not
    // counted as settled by it.
    int marksAtStart = 0;
    // Read.
    Versions versions;
    bool fromThePlainName = false;
    std::optional<KeptVersions> kept;
    // Versions not from this pass's fetch: those kept on the device, followed by those carried
    // over from a refused pass.
    Versions earlier;
    bool carriedIn = false;
    VersionSet built;
    // Decided.
    CloudSaveDecision decision;
    SharedBytes winner;
    // The hash of the bare payload, unlike upload, which is the hash of the whole envelope around
    // it.
    std::string winnerHash;
    CloudSyncOutcome outcome = UpToDate;
    CloudSaveHints hints;
    engine::UtcTime writtenAtUtc;
    std::optional<engine::UtcTime> playthrough;
    std::int32_t saveVersion = 0;
    // Written: the print of the envelope committed, none when the cloud already held the winner; or the
    // commit was refused because the cloud moved, and the pass is carried into the next.
    std::optional<std::string> upload;
    bool refused = false;

    // What the envelope and the record say of the winner.
    void NoteTheWinner(ICloudSaveClock& clock, std::int32_t currentVersion);
};

engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::ReconcileOnceAsync(engine::CancellationToken token, Versions carried,
                                         std::optional<std::string> carriedFor,
                                         std::shared_ptr<CommitRefusal> refusal, Trace trace) {
    // Asked in each pass, because the signed-in player can change while the first one waits on the
    // cloud.
    if (!TheSignedInPlayerIsTheOwner())
        co_return LocalResult(NotSignedIn);
    // Must come before the fetch step, which puts the install's id and device name into the
    // version set.
    co_await install->ReadAsync();
    if (disposed)
        co_return CanceledResult();
    const auto pass = std::make_shared<Pass>();
    pass->started = localCopy;
    pass->playerKey = owner;
    pass->markedAtStart = conflictMet;
    pass->marksAtStart = conflictMarks;
    // The local copy is no longer the one handed to the game, so the caller must not add that
    // payload to this sync's answer.
    if (handedOver && !SamePayload(pass->started, handedOver))
        handedOver.reset();
    // Declared after pass, so it is destroyed first, while the vector it refers to still exists.
    const HandlesReleasedOnExit released{pass->versions};

    if (std::optional<CloudSyncResult> answer =
            co_await FetchThePassAsync(pass, std::move(carried), std::move(carriedFor), trace, token))
        co_return answer;
    if (std::optional<CloudSyncResult> answer = co_await DecideThePassAsync(pass, trace, token))
        co_return answer;
    // Runs before the commit, because the envelope header is made from the values noted here.
    pass->NoteTheWinner(*clock, configuration.saveVersion);
    if (std::optional<CloudSyncResult> answer = co_await CommitThePassAsync(pass, refusal, trace, token))
        co_return answer;
    // The refusal is already recorded, and the empty answer tells the caller to start the next
    // pass or give up.
    if (pass->refused)
        co_return std::nullopt;
    // Every step above may have outlived the service; nothing is recorded for one that is gone.
    if (disposed)
        co_return CanceledResult();
    co_return co_await RecordThePassAsync(pass, trace, token);
}

// The cloud's versions, those kept from earlier calls and those carried from a refused pass, built into the
// set that the pass decides over. An answer ends the pass.
engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::FetchThePassAsync(std::shared_ptr<Pass> pass, Versions carried,
                                        std::optional<std::string> carriedFor, Trace trace,
                                        engine::CancellationToken token) {
    const SetAside fetching = NewSetAside(pass->playerKey, trace);
    const engine::Task<CloudSaveStoreCalls::Fetched> fetch = FetchAsync(pass->playerKey, fetching, token);
    // Cancellation and store failures become answers here; a failure of another type is thrown on.
    if (const engine::TaskEnding fetched = co_await fetch.Ending(); fetched.EndedBadly())
        co_return fetched.cancelled ? CanceledResult() : AnswerToAFailedStoreCall(fetched.failure);
    CloudSaveStoreCalls::Fetched fetched = fetch.TakeResult();
    pass->versions = std::move(fetched.versions);
    pass->fromThePlainName = fetched.fromThePlainName;
    // Comes before the checks that can end the pass, so competing versions are put on the device
    // even if the service was disposed or the round was unreadable.
    pass->kept = co_await KeepCompetingVersionsAsync(pass->versions, pass->playerKey);
    if (disposed)
        co_return CanceledResult();
    // Deciding over an incomplete set could pick a winner without regard to the save that could
    // not be read, so the pass stops before it builds one.
    if (fetching->MetAnUnreadableRound()) {
        trace->Met(SavesMet(pass->started, &pass->versions, nullptr));
        co_return TookNothingFromAnUnreadableRound(trace);
    }
    pass->earlier = pass->kept ? pass->kept->versions : Versions();
    // Carried versions count only for the player they were read for. If the owner differs in the
    // second pass, they are left out, so one player's saves do not enter another's decision.
    pass->carriedIn = HoldsCompetingVersions(carried) && carriedFor == pass->playerKey;
    if (pass->carriedIn)
        std::ranges::copy(carried, std::back_inserter(pass->earlier));
    trace->Met(SavesMet(pass->started, &pass->versions, &pass->earlier));
    // Checked before any envelope is opened for the set, so that a save this build is too old for
    // reaches neither the decision nor the commit.
    if (HoldsASaveOfANewerBuild(pass->versions, pass->earlier, pass->started))
        co_return HoldForAnUpdate();
    // Unwrapping can be heavy, so it leaves the main thread. The lambda holds its own copies of
    // what it reads and does not touch the service, whose state may change meanwhile.
    pass->built = co_await OffTheMainThread<VersionSet>(
        payloadWork,
        [versions = pass->versions, earlier = pass->earlier, started = pass->started, id = install->Id(),
         name = install->DeviceName()] { return BuildVersionSet(versions, earlier, started, id, name); });
    co_return std::nullopt;
}

// The reconciler's decision, or the rule's choice where the reconciler asks for it. An answer ends the pass.
engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::DecideThePassAsync(std::shared_ptr<Pass> pass, Trace trace,
                                         engine::CancellationToken token) {
    const std::vector<SharedSave>& set = pass->built.saves;
    // Versions found under the plain name give no list at all, which the reconciler receives as
    // something different from an empty list.
    const std::optional<std::vector<std::string>> uploadedHere =
        pass->fromThePlainName
            ? std::nullopt
            : std::optional(UploadedHere(pass->versions, pass->started, pass->built.envelopeHashes));
    std::optional<std::string> syncedHash =
        SyncedHashFor(pass->started, pass->versions, pass->fromThePlainName);
    if (breakage.forgetTheSyncedSave)
        syncedHash.reset();
    pass->decision = reconciler::Decide(set, syncedHash, pass->markedAtStart,
                                        HoldsAPlaythrough(pass->started), uploadedHere);
    const CloudSaveDecision& decision = pass->decision;

    switch (decision.action) {
    case CloudSaveReconciliation::NothingToReconcile:
        trace->EngineDecided(decision.step, "");
        // Only the case in which no save exists records a fresh start; the plain claim is recorded
        // for every step that ends here.
        if (decision.step == CloudSaveStep::NoSaveExists)
            co_await RecordAFreshStartAsync();
        co_await RecordThePlainClaimAsync();
        co_return CloudSyncResult{};
    case CloudSaveReconciliation::AlreadyAgreed:
    case CloudSaveReconciliation::TakeLocal:
    case CloudSaveReconciliation::TakeCloud:
        // Shares the winner's buffer with the version set instead of copying the payload.
        pass->winner = decision.winner->data;
        // Proven when the version set was built: the copy's own, or the one its envelope was checked against.
        pass->winnerHash = decision.winner->metadata.payloadHash;
        pass->outcome = OutcomeOf(decision.action);
        trace->EngineDecided(decision.step, decision.winner->metadata.payloadHash);
        co_return std::nullopt;
    case CloudSaveReconciliation::AskTheRule: break;
    }

    // Changes only what the trace is told. If neither this fetch nor the carried versions compete,
    // the conflict reported comes from versions kept by earlier syncs, and the log says so.
    CloudSaveStep step = decision.step;
    if (step == CloudSaveStep::TheStoreReportedAConflict && !pass->carriedIn &&
        !HoldsCompetingVersions(pass->versions))
        step = CloudSaveStep::SavesKeptEarlier;
    trace->RuleAsked(step);
    const auto conflict =
        std::make_shared<CloudSaveConflict>(decision.competing, decision.playthroughsDiffer);
    const engine::Task<SharedBytes> resolving = ResolveConflictAsync(conflict, configuration.resolver, token);
    // The ending is looked at first, so a cancelled rule becomes an answer, while a failing one is
    // traced before its exception goes on to the caller.
    const engine::TaskEnding resolved = co_await resolving.Ending();
    if (resolved.cancelled)
        co_return CanceledResult();
    if (resolved.failure) {
        trace->RuleFailed(*conflict, resolved.failure);
        co_await engine::EndLike(resolved);
    }
    pass->winner = resolving.TakeResult();
    // The rule may return bytes that match no version, so the hash has to be computed from the
    // payload itself.
    pass->winnerHash = co_await OffTheMainThread<std::string>(
        payloadWork, [winner = pass->winner] { return PayloadHashOf(winner); });
    trace->RuleDecided(*conflict, pass->winnerHash);
    if (disposed)
        co_return CanceledResult();
    pass->outcome = ResolvedConflict;
    co_return std::nullopt;
}

void CloudSaveServiceCore::Pass::NoteTheWinner(ICloudSaveClock& clock, std::int32_t currentVersion) {
    hints = HintsOf(built.saves, winnerHash);
    // A known payload keeps its first write time: a save written at 10:00 and uploaded at 12:00
    // still says 10:00. A payload new to the set, such as a merge, gets the current time.
    writtenAtUtc = built.writeTimes.contains(winnerHash) ? built.writeTimes.at(winnerHash) : clock.UtcNow();
    playthrough = PlaythroughOf(decision, built.saves, winnerHash, HoldsAPlaythrough(started));
    // A payload from the set keeps the version it was saved with, so uploading an older save does
    // not relabel it. A new payload gets this build's version.
    saveVersion =
        built.saveVersions.contains(winnerHash) ? built.saveVersions.at(winnerHash) : currentVersion;
}

// The winner goes to the cloud unless the cloud holds it alone already. An answer ends the pass; a commit
// that the cloud refused because it moved since the fetch is recorded for the next pass.
engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::CommitThePassAsync(std::shared_ptr<Pass> pass, std::shared_ptr<CommitRefusal> refusal,
                                         Trace trace, engine::CancellationToken token) {
    // With the winner alone in the cloud there is nothing to write, and upload stays empty to say
    // so. What was found under the plain name is not enough, so that case goes on to a commit.
    if (!pass->fromThePlainName && CloudHoldsOnly(pass->versions, pass->winnerHash))
        co_return std::nullopt;
    const Versions& versions = pass->versions;
    // A single version or none leaves nothing to resolve. From two versions on, the commit is told
    // which ones the winner replaces.
    const std::optional<Versions> resolving = versions.size() >= 2 ? std::optional(versions) : std::nullopt;
    // Where writing does not open the document, the cloud is read once more before the versions
    // are resolved, so that a save added since the fetch is noticed.
    if (resolving && !pass->fromThePlainName && !store->WriteOpensTheDocument())
        if (auto changed =
                co_await CheckTheCloudBeforeResolvingAsync(pass->playerKey, versions, trace, token))
            co_return changed;
    const SetAside committing = NewSetAside(pass->playerKey, trace);
    // The header is made here, when the lambda is created, and only wrapping and hashing run
    // elsewhere. The hash covers the wrapped bytes, so it identifies this very upload and not just
    // its payload.
    const auto [committed, uploadPrint] = co_await OffTheMainThread<std::pair<SharedBytes, std::string>>(
        payloadWork,
        [winner = pass->winner, header = HeaderFor(pass->winnerHash, pass->writtenAtUtc, pass->hints,
                                                   pass->playthrough, pass->saveVersion)] {
            SharedBytes wrapped = Share(envelope::Wrap(winner, header));
            return std::pair{wrapped, PayloadHashOf(wrapped)};
        });
    std::optional<CloudStoreException> storeFailure;
    bool cancelled = false;
    // Only store failures and cancellation are turned into values; other exceptions leave the
    // pass.
    try {
        co_await CommitAsync(pass->playerKey, committed, MetadataFor(pass->hints), versions, resolving,
                             pass->fromThePlainName, committing, token);
    } catch (const CloudStoreException& failure) {
        storeFailure = failure;
    } catch (const engine::TaskCancelled&) {
        cancelled = true;
    }
    // Looked at before disposal, so the refusal is recorded in any case; the caller checks for
    // disposal before it starts another pass.
    if (storeFailure && storeFailure->cloudMovedSinceFetch) {
        refusal->Record(*storeFailure, committing, versions, pass->playerKey);
        pass->refused = true;
        co_return std::nullopt;
    }
    // A store failure after disposal counts as a cancellation, so it does not set the last error
    // of a service that is gone.
    if (cancelled || (storeFailure && disposed))
        co_return CanceledResult();
    if (storeFailure)
        co_return Unreachable(*storeFailure);
    // Reached only when the commit ended without an exception, so neither the trace nor the upload
    // hash claims a write that failed.
    trace->WroteTheCloud();
    pass->upload = uploadPrint;
    co_return std::nullopt;
}

// The device's copy takes what the pass agreed on, and the winner goes to the game's save file if it changed.
engine::Task<CloudSyncResult> CloudSaveServiceCore::RecordThePassAsync(std::shared_ptr<Pass> pass,
                                                                       Trace trace,
                                                                       engine::CancellationToken token) {
    // Marks are settled only when the rule decided and a conflict was already marked at the start.
    // If the pass began with 2 marks and a third came meanwhile, 2 is passed on, not 3.
    const int settles = pass->outcome == ResolvedConflict && pass->markedAtStart
                            ? pass->marksAtStart
                            : static_cast<int>(NO_MARKS_SETTLED);
    // Worked out before the next wait, after which localCopy may be another copy. A copy that
    // appeared where there was none at the start counts as a new save too.
    const bool aSaveWasMadeMeanwhile =
        localCopy && (!pass->started || localCopy->payloadHash != pass->started->payloadHash);
    const CloudSyncResult recorded = co_await RecordSyncedAsync(
        pass->outcome, pass->winner, pass->winnerHash, pass->writtenAtUtc, pass->hints, pass->playthrough,
        pass->saveVersion, pass->started, settles, pass->upload);
    trace->Recorded(recorded.outcome);
    trace->saveMadeDuringTheSyncStays = aSaveWasMadeMeanwhile && recorded.outcome != Overtaken;
    // Kept versions go only after the result is recorded. If recording throws, they are still on
    // the device for the next sync.
    co_await ForgetKeptVersionsAsync(pass->playerKey, pass->kept);
    co_await RecordThePlainClaimAsync();
    // Runs last, so the device already has the agreed copy when the game's file is written.
    if (recorded.localChanged)
        co_return co_await HandTheWinnerToTheSaveFileAsync(recorded, trace, token);
    co_return recorded;
}

engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::CheckTheCloudBeforeResolvingAsync(std::optional<std::string> playerKey,
                                                        Versions decidedOver, Trace trace,
                                                        engine::CancellationToken token) {
    // Reads into a set-aside of its own, so an unreadable version met here is not mixed up with
    // those of the first fetch.
    const SetAside checking = NewSetAside(playerKey, trace);
    const std::string name = StoreNameOf(playerKey);
    Versions versions;
    std::exception_ptr failure;
    try {
        // The call gets copies of the store pointer, name and set-aside, so it does not depend on
        // the service while it runs, and it ends with the same time limit as other store calls.
        versions = co_await UnderDeadlineAsync<Versions>(
            [store = store, name, checking](engine::CancellationToken abandon) {
                return store->FetchAsync(name, checking, abandon);
            },
            storeCalls->StoreCallSeconds(), token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return AnswerToAFailedStoreCall(failure);
    // This read serves only for comparing bytes. The commit works with the handles of the first
    // fetch, so these can go at once.
    for (CloudStoreVersion& version : versions)
        version.handle.reset();
    if (disposed)
        co_return CanceledResult();
    if (checking->MetAnUnreadableRound())
        co_return TookNothingFromAnUnreadableRound(trace);
    // Both directions are needed. If the decision was made over {A, B} and the cloud now holds {A,
    // B, C}, the first test passes and only the second notices C.
    if (HoldsTheSameVersions(decidedOver, versions) && HoldsTheSameVersions(versions, decidedOver))
        co_return std::nullopt;
    // The newly read versions are kept before the sync gives up, so the next one can include them.
    co_await KeepCompetingVersionsAsync(versions, playerKey);
    if (disposed)
        co_return CanceledResult();
    trace->Ended(CloudSaveTrace::SyncEnding::TheCloudChanged);
    lastError = PlatformError::Unavailable;
    RefreshStatus();
    // This is an answer and not a refusal, so no second pass follows in the same sync.
    co_return LocalResult(Unavailable, PlatformError::Unavailable, std::string(texts::CLOUD_CHANGED));
}

CloudSaveServiceCore::VersionSet
CloudSaveServiceCore::BuildVersionSet(const Versions& versions, const Versions& earlier, const CopyRef& copy,
                                      const std::string& installId, const std::string& deviceName) {
    // Fills the set in a fixed order: local copy, fetched versions, earlier ones. Lookups that
    // take the first match, and the maps that keep the first entry, depend on it.
    VersionSet set;
    if (copy && copy->payload) {
        CloudSaveMetadata metadata;
        metadata.origin = CloudSaveOrigin::Local;
        metadata.timestampUtc = copy->writtenAtUtc;
        metadata.deviceName = deviceName;
        metadata.isFromThisInstall = true;
        metadata.hints = copy->hints;
        metadata.payloadHash = copy->payloadHash;
        metadata.playthroughStartedUtc = copy->playthroughStartedUtc;
        metadata.saveVersion = copy->saveVersion;
        set.saves.push_back(std::make_shared<const ConflictingSave>(copy->payload, std::move(metadata)));
        // emplace does not overwrite, so for a payload that is also in the cloud the local write
        // time and save version stay.
        set.writeTimes.emplace(copy->payloadHash, copy->writtenAtUtc);
        set.saveVersions.emplace(copy->payloadHash, copy->saveVersion);
    }
    // No exception is caught here: a freshly fetched version that cannot be opened fails the sync,
    // instead of being silently left out of the decision.
    for (const CloudStoreVersion& version : versions)
        AddCloudVersion(set, version, installId);
    for (const CloudStoreVersion& version : earlier) {
        // A kept version that cannot be read stays on the device, but must not fail every later sync.
        try {
            AddCloudVersion(set, version, installId);
        } catch (const CloudSaveException& failure) {
            engine::LogWarning(
                "[Ivro.Mobile] A cloud save kept on the device could not be read, so this sync "
                "decides without it and it stays on the device: {}",
                failure.what());
        }
    }
    // Only the versions now in the cloud count here, because these hashes serve to tell which of
    // them this device uploaded.
    set.envelopeHashes = EnvelopeHashesOf(versions);
    return set;
}

void CloudSaveServiceCore::AddCloudVersion(VersionSet& set, const CloudStoreVersion& version,
                                           const std::string& installId) {
    // Opening comes before any change to the set, so a version that throws leaves no partial entry
    // behind when the caller skips it.
    const CloudSaveEnvelope opened = envelope::Open(version.bytes);
    const CloudSaveEnvelopeHeader& header = opened.header;
    CloudSaveMetadata metadata;
    metadata.origin = CloudSaveOrigin::Cloud;
    // The store's own modification time goes into the metadata, while the write time from the
    // header goes into writeTimes. The two can differ.
    metadata.timestampUtc = version.modifiedUtc;
    metadata.deviceName = header.deviceName.value_or("");
    // A header without an install id counts as coming from another install.
    metadata.isFromThisInstall = header.installId && *header.installId == installId;
    metadata.hints = header.hints;
    metadata.payloadHash = header.payloadHash.value_or("");
    metadata.playthroughStartedUtc = header.playthroughStartedUtc;
    metadata.saveVersion = header.saveVersion;
    set.writeTimes.emplace(metadata.payloadHash, header.writtenAtUtc);
    set.saveVersions.emplace(metadata.payloadHash, header.saveVersion);
    set.saves.push_back(std::make_shared<const ConflictingSave>(opened.payload, std::move(metadata)));
}

std::optional<std::string> CloudSaveServiceCore::SyncedHashFor(const CopyRef& copy, const Versions& versions,
                                                               bool fromThePlainName) const {
    if (!copy)
        return std::nullopt;
    // An agreement made under the plain name is believed for this document only if the cloud holds
    // just that payload. If the copy agreed on H and the fetch brings K, there is no synced hash;
    // if the fetch brings nothing, H still stands.
    if (AgreedUnderAnotherName(copy, fromThePlainName) && !versions.empty())
        return CloudHoldsOnly(versions, copy->syncedHash) ? copy->syncedHash : std::nullopt;
    return copy->syncedHash;
}

bool CloudSaveServiceCore::AgreedUnderAnotherName(const CopyRef& copy, bool fromThePlainName) const {
    return copy && copy->syncedHash && copy->agreedUnderThePlainName && store->PlayersShareOneCloud() &&
           !fromThePlainName;
}

// False for an empty cloud, for two versions even if their payloads are equal, for a missing hash
// and for a version that cannot be read. The last holds because an empty optional never equals a
// set one.
bool CloudSaveServiceCore::CloudHoldsOnly(const Versions& versions, const std::optional<std::string>& hash) {
    return versions.size() == 1 && hash && CloudPayloadHash(versions.front()) == hash;
}

// Reads only the stored hash and does not unwrap the payload. An unreadable version gives no hash
// instead of an exception, so a comparison with it fails and the sync goes on.
std::optional<std::string> CloudSaveServiceCore::CloudPayloadHash(const CloudStoreVersion& version) {
    try {
        return envelope::ReadPayloadHash(View(version.bytes));
    } catch (const CloudSaveException& failure) {
        engine::LogWarning(
            "[Ivro.Mobile] A cloud save version could not be read: {} Uploads wait for a sync, "
            "which runs the document's conflict rule over what is readable.",
            failure.what());
        return std::nullopt;
    }
}

bool CloudSaveServiceCore::HoldsASaveOfANewerBuild(const Versions& versions, const Versions& earlier,
                                                   const CopyRef& copy) const {
    // An equal version is fine: a build of version 5 takes a copy of version 5 and holds back at
    // 6. A local copy without a payload is not considered.
    return (copy && copy->payload && configuration.saveVersion < copy->saveVersion) ||
           AnyNeedsANewerBuild(versions) || AnyNeedsANewerBuild(earlier);
}

bool CloudSaveServiceCore::AnyNeedsANewerBuild(const Versions& versions) const {
    return std::ranges::any_of(versions, [&](const CloudStoreVersion& version) {
        return envelope::NeedsANewerBuild(View(version.bytes), configuration.saveVersion);
    });
}

CloudSyncResult CloudSaveServiceCore::AnswerToAFailedStoreCall(std::exception_ptr failure) {
    try {
        // Rethrowing is how the stored exception is sorted by type. The pointer must not be null,
        // and an exception of any other type passes through to the caller.
        std::rethrow_exception(failure);
    } catch (const CloudStoreException& exception) {
        return disposed ? CanceledResult() : Unreachable(exception);
    } catch (const engine::TaskCancelled&) {
        return CanceledResult();
    }
}

CloudSyncResult CloudSaveServiceCore::HoldForAnUpdate() {
    // Set before the refresh, so that the status worked out there includes it. The last error is
    // left as it was, since needing an update is not a platform error.
    updateRequired = true;
    RefreshStatus();
    return LocalResult(UpdateRequired, PlatformError::None, std::string(texts::NEWER_BUILD));
}

CloudSyncResult CloudSaveServiceCore::Unreachable(const CloudStoreException& exception) {
    // Stored before the refresh for the same reason, while the result carries the same error to
    // the caller along with the store's own message.
    lastError = exception.error;
    RefreshStatus();
    return LocalResult(Unavailable, exception.error,
                       std::string(texts::UNREACHABLE) + exception.what() +
                           " Sync again once the store answers.");
}

CloudSyncResult CloudSaveServiceCore::TookNothingFromAnUnreadableRound(const Trace& trace) {
    trace->Ended(CloudSaveTrace::SyncEnding::AnUnreadableRound);
    lastError = PlatformError::Unavailable;
    RefreshStatus();
    return LocalResult(Unavailable, PlatformError::Unavailable, std::string(texts::UNREADABLE_ROUND));
}

// Takes the error of the last refusal but not its text, because the fixed message already tells
// the player what to do.
CloudSyncResult CloudSaveServiceCore::RefusedTwice(const CloudStoreException& exception) {
    lastError = exception.error;
    RefreshStatus();
    return LocalResult(Unavailable, exception.error, std::string(texts::REFUSED_TWICE));
}

} // namespace qeld::cloudsave
