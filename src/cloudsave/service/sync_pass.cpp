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
    std::vector<CloudStoreVersion>& versions;
    ~HandlesReleasedOnExit() {
        for (CloudStoreVersion& version : versions)
            version.handle.reset();
    }
};

CloudSyncOutcome OutcomeOf(CloudSaveReconciliation action) {
    switch (action) {
    case CloudSaveReconciliation::TakeLocal: return PushedLocal;
    case CloudSaveReconciliation::TakeCloud: return PulledCloud;
    default: return UpToDate;
    }
}

bool SameBytes(const SharedBytes& first, const SharedBytes& second) {
    if (!first || !second)
        return !first && !second;
    return *first == *second;
}

// Every version of `first` has one with the same bytes in `second`.
bool HoldsTheSameVersions(const std::vector<CloudStoreVersion>& first,
                          const std::vector<CloudStoreVersion>& second) {
    return std::ranges::all_of(first, [&](const CloudStoreVersion& version) {
        return std::ranges::any_of(
            second, [&](const CloudStoreVersion& other) { return SameBytes(version.bytes, other.bytes); });
    });
}

CloudSaveHints HintsOf(const std::vector<SharedSave>& set, const std::string& hash) {
    for (const SharedSave& save : set)
        if (save->metadata.payloadHash == hash)
            return save->metadata.hints;
    return {};
}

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

engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::ReconcileOnceAsync(engine::CancellationToken token, Versions carried,
                                         std::optional<std::string> carriedFor,
                                         std::shared_ptr<CommitRefusal> refusal, Trace trace) {
    if (!TheSignedInPlayerIsTheOwner())
        co_return LocalResult(NotSignedIn);
    co_await install->ReadAsync();
    if (disposed)
        co_return CanceledResult();
    const CopyRef started =
        breakage.forgetOwedUploads && localCopy && localCopy->pendingPush ? nullptr : localCopy;
    const std::optional<std::string> playerKey = owner;
    const bool markedAtStart = conflictMet;
    const int marksAtStart = conflictMarks;
    const SetAside fetching = NewSetAside(playerKey, trace);
    if (handedOver && !SamePayload(started, handedOver))
        handedOver.reset();

    Versions versions;
    bool fromThePlainName = false;
    const HandlesReleasedOnExit released{versions};
    const engine::Task<CloudSaveStoreCalls::Fetched> fetch = FetchAsync(playerKey, fetching, token);
    if (const engine::TaskEnding fetched = co_await fetch.Ending(); fetched.EndedBadly())
        co_return fetched.cancelled ? CanceledResult() : AnswerToAFailedStoreCall(fetched.failure);
    CloudSaveStoreCalls::Fetched fetched = fetch.TakeResult();
    versions = std::move(fetched.versions);
    fromThePlainName = fetched.fromThePlainName;
    const std::optional<KeptVersions> kept = co_await KeepCompetingVersionsAsync(versions, playerKey);
    if (disposed)
        co_return CanceledResult();
    if (fetching->MetAnUnreadableRound()) {
        trace->Met(SavesMet(started, &versions, nullptr));
        co_return TookNothingFromAnUnreadableRound(trace);
    }
    Versions earlier = kept ? kept->versions : Versions();
    const bool carriedIn = HoldsCompetingVersions(carried) && carriedFor == playerKey;
    if (carriedIn)
        std::ranges::copy(carried, std::back_inserter(earlier));
    trace->Met(SavesMet(started, &versions, &earlier));
    if (HoldsASaveOfANewerBuild(versions, earlier, started))
        co_return HoldForAnUpdate();

    const VersionSet built = co_await OffTheMainThread<VersionSet>(
        payloadWork, [versions, earlier, started, id = install->Id(), name = install->DeviceName()] {
            return BuildVersionSet(versions, earlier, started, id, name);
        });
    const std::vector<SharedSave>& set = built.saves;
    const std::optional<std::vector<std::string>> uploadedHere =
        fromThePlainName ? std::nullopt
                         : std::optional(UploadedHere(versions, started, built.envelopeHashes));
    std::optional<std::string> syncedHash = SyncedHashFor(started, versions, fromThePlainName);
    if (breakage.forgetTheSyncedSave)
        syncedHash.reset();
    if (breakage.applyOverNewer && started)
        syncedHash = started->payloadHash;
    const CloudSaveDecision decision =
        reconciler::Decide(set, syncedHash, markedAtStart, HoldsAPlaythrough(started), uploadedHere);

    SharedBytes winner;
    std::string winnerHash;
    CloudSyncOutcome outcome = UpToDate;
    switch (decision.action) {
    case CloudSaveReconciliation::NothingToReconcile:
        trace->EngineDecided(decision.step, "");
        if (decision.step == CloudSaveStep::NoSaveExists)
            co_await RecordAFreshStartAsync();
        co_await RecordThePlainClaimAsync();
        co_return CloudSyncResult{};
    case CloudSaveReconciliation::AlreadyAgreed:
    case CloudSaveReconciliation::TakeLocal:
    case CloudSaveReconciliation::TakeCloud:
        winner = decision.winner->data;
        // Proven when the version set was built: the copy's own, or the one its envelope was checked against.
        winnerHash = decision.winner->metadata.payloadHash;
        outcome = OutcomeOf(decision.action);
        trace->EngineDecided(decision.step, decision.winner->metadata.payloadHash);
        break;
    case CloudSaveReconciliation::AskTheRule: {
        CloudSaveStep step = decision.step;
        if (step == CloudSaveStep::TheStoreReportedAConflict && !carriedIn &&
            !HoldsCompetingVersions(versions))
            step = CloudSaveStep::SavesKeptEarlier;
        trace->RuleAsked(step);
        const auto conflict =
            std::make_shared<CloudSaveConflict>(decision.competing, decision.playthroughsDiffer);
        const engine::Task<SharedBytes> resolving =
            ResolveConflictAsync(conflict, configuration.resolver, token);
        const engine::TaskEnding resolved = co_await resolving.Ending();
        if (resolved.cancelled)
            co_return CanceledResult();
        if (resolved.failure) {
            trace->RuleFailed(*conflict, resolved.failure);
            co_await engine::EndLike(resolved);
        }
        winner = resolving.TakeResult();
        winnerHash =
            co_await OffTheMainThread<std::string>(payloadWork, [winner] { return PayloadHashOf(winner); });
        trace->RuleDecided(*conflict, winnerHash);
        if (disposed)
            co_return CanceledResult();
        outcome = ResolvedConflict;
        break;
    }
    }

    const CloudSaveHints hints = HintsOf(set, winnerHash);
    const engine::UtcTime writtenAtUtc =
        built.writeTimes.contains(winnerHash) ? built.writeTimes.at(winnerHash) : clock->UtcNow();
    const std::optional<engine::UtcTime> playthrough =
        PlaythroughOf(decision, set, winnerHash, HoldsAPlaythrough(started));
    const std::int32_t saveVersion = built.saveVersions.contains(winnerHash)
                                         ? built.saveVersions.at(winnerHash)
                                         : configuration.saveVersion;

    std::optional<std::string> upload;
    if (fromThePlainName || !CloudHoldsOnly(versions, winnerHash)) {
        const std::optional<Versions> resolving =
            versions.size() >= 2 ? std::optional(versions) : std::nullopt;
        if (resolving && !fromThePlainName && !store->WriteOpensTheDocument())
            if (auto changed = co_await CheckTheCloudBeforeResolvingAsync(playerKey, versions, trace, token))
                co_return changed;
        const SetAside committing = NewSetAside(playerKey, trace);
        const auto [committed, uploadPrint] = co_await OffTheMainThread<std::pair<SharedBytes, std::string>>(
            payloadWork,
            [winner, header = HeaderFor(winnerHash, writtenAtUtc, hints, playthrough, saveVersion)] {
                SharedBytes wrapped = Share(envelope::Wrap(winner, header));
                return std::pair{wrapped, PayloadHashOf(wrapped)};
            });
        std::optional<CloudStoreException> storeFailure;
        bool cancelled = false;
        try {
            co_await CommitAsync(playerKey, committed, MetadataFor(hints), versions, resolving,
                                 fromThePlainName, committing, token);
        } catch (const CloudStoreException& failure) {
            storeFailure = failure;
        } catch (const engine::TaskCancelled&) {
            cancelled = true;
        }
        if (storeFailure && storeFailure->cloudMovedSinceFetch) {
            refusal->Record(*storeFailure, committing, versions, playerKey);
            co_return std::nullopt;
        }
        if (cancelled || (storeFailure && disposed))
            co_return CanceledResult();
        if (storeFailure)
            co_return Unreachable(*storeFailure);
        trace->WroteTheCloud();
        upload = uploadPrint;
    }
    if (disposed)
        co_return CanceledResult();

    const int settles =
        outcome == ResolvedConflict && markedAtStart ? marksAtStart : static_cast<int>(NO_MARKS_SETTLED);
    const bool aSaveWasMadeMeanwhile =
        localCopy && (!started || localCopy->payloadHash != started->payloadHash);
    const CloudSyncResult recorded = co_await RecordSyncedAsync(
        outcome, winner, winnerHash, writtenAtUtc, hints, playthrough, saveVersion, started, settles, upload);
    trace->Recorded(recorded.outcome);
    trace->saveMadeDuringTheSyncStays = aSaveWasMadeMeanwhile && recorded.outcome != Overtaken;
    co_await ForgetKeptVersionsAsync(playerKey, kept);
    co_await RecordThePlainClaimAsync();
    if (recorded.localChanged)
        co_return co_await HandTheWinnerToTheSaveFileAsync(recorded, trace, token);
    co_return recorded;
}

engine::Task<std::optional<CloudSyncResult>>
CloudSaveServiceCore::CheckTheCloudBeforeResolvingAsync(std::optional<std::string> playerKey,
                                                        Versions decidedOver, Trace trace,
                                                        engine::CancellationToken token) {
    const SetAside checking = NewSetAside(playerKey, trace);
    const std::string name = StoreNameOf(playerKey);
    Versions versions;
    std::exception_ptr failure;
    try {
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
    for (CloudStoreVersion& version : versions)
        version.handle.reset();
    if (disposed)
        co_return CanceledResult();
    if (checking->MetAnUnreadableRound())
        co_return TookNothingFromAnUnreadableRound(trace);
    if (HoldsTheSameVersions(decidedOver, versions) && HoldsTheSameVersions(versions, decidedOver))
        co_return std::nullopt;
    co_await KeepCompetingVersionsAsync(versions, playerKey);
    if (disposed)
        co_return CanceledResult();
    trace->Ended(CloudSaveTrace::SyncEnding::TheCloudChanged);
    lastError = PlatformError::Unavailable;
    RefreshStatus();
    co_return LocalResult(Unavailable, PlatformError::Unavailable, std::string(texts::CLOUD_CHANGED));
}

CloudSaveServiceCore::VersionSet
CloudSaveServiceCore::BuildVersionSet(const Versions& versions, const Versions& earlier, const CopyRef& copy,
                                      const std::string& installId, const std::string& deviceName) {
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
        set.writeTimes.emplace(copy->payloadHash, copy->writtenAtUtc);
        set.saveVersions.emplace(copy->payloadHash, copy->saveVersion);
    }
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
    set.envelopeHashes = EnvelopeHashesOf(versions);
    return set;
}

void CloudSaveServiceCore::AddCloudVersion(VersionSet& set, const CloudStoreVersion& version,
                                           const std::string& installId) {
    const CloudSaveEnvelope opened = envelope::Open(version.bytes);
    const CloudSaveEnvelopeHeader& header = opened.header;
    CloudSaveMetadata metadata;
    metadata.origin = CloudSaveOrigin::Cloud;
    metadata.timestampUtc = version.modifiedUtc;
    metadata.deviceName = header.deviceName.value_or("");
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
    if (AgreedUnderAnotherName(copy, fromThePlainName) && !versions.empty())
        return CloudHoldsOnly(versions, copy->syncedHash) ? copy->syncedHash : std::nullopt;
    return copy->syncedHash;
}

bool CloudSaveServiceCore::AgreedUnderAnotherName(const CopyRef& copy, bool fromThePlainName) const {
    return copy && copy->syncedHash && copy->agreedUnderThePlainName && store->PlayersShareOneCloud() &&
           !fromThePlainName;
}

bool CloudSaveServiceCore::CloudHoldsOnly(const Versions& versions, const std::optional<std::string>& hash) {
    return versions.size() == 1 && hash && CloudPayloadHash(versions.front()) == hash;
}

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
        std::rethrow_exception(failure);
    } catch (const CloudStoreException& exception) {
        return disposed ? CanceledResult() : Unreachable(exception);
    } catch (const engine::TaskCancelled&) {
        return CanceledResult();
    }
}

CloudSyncResult CloudSaveServiceCore::HoldForAnUpdate() {
    updateRequired = true;
    RefreshStatus();
    return LocalResult(UpdateRequired, PlatformError::None, std::string(texts::NEWER_BUILD));
}

CloudSyncResult CloudSaveServiceCore::Unreachable(const CloudStoreException& exception) {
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

CloudSyncResult CloudSaveServiceCore::RefusedTwice(const CloudStoreException& exception) {
    lastError = exception.error;
    RefreshStatus();
    return LocalResult(Unavailable, exception.error, std::string(texts::REFUSED_TWICE));
}

} // namespace qeld::cloudsave
