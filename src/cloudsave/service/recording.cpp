/*
 * Turns the version a sync settled on into a new LocalCopy, persists it where something changed,
 * and builds the CloudSyncResult. RecordSyncedAsync compares the copy the sync started from with
 * the one the device holds now; when the device holds a newer save, RecordSaveMadeDuringSyncAsync
 * takes over and keeps that save's payload. Answer works on a finished result, since the report it
 * attaches is written from it. SavesMet lists the saves a sync or round came across, one entry for
 * each distinct payload hash in a place, and WriteALateRound logs such a list.
 */
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/service/service_core.h"
#include "engine/base/log.h"

#include <set>

// The closing steps of a sync: what it settled on goes into the player's local copy, a save the game made
// meanwhile is never replaced by it, and every answer carries the owner change, the fresh start and the
// one report of the sync.
namespace qeld::cloudsave {
namespace {

// The earlier uploads stay in the history only while the sync left the started payload in place.
// With a started history of [a, b], Remember gets [a, b] when the payload stayed, and an empty
// list when it was replaced or the device had no copy.
std::vector<std::string> HistoryAfterASync(const CopyRef& started, bool localChanged,
                                           const std::optional<std::string>& upload) {
    const std::vector<std::string> history =
        started && !localChanged ? started->uploadHistory : std::vector<std::string>();
    return LocalCopy::Remember(history, upload);
}

// Compares the bookkeeping only: payload, payload hash, write time and hints are left out, so a
// caller must know by itself that the payload is the same. Without a started copy it is false,
// which makes a first sync write its copy. A new persisted field that a sync can change belongs
// here too, or its change may never reach the device.
bool NothingMoved(const CopyRef& started, const LocalCopy& updated) {
    return started && started->syncedHash == updated.syncedHash &&
           started->uploadHistory == updated.uploadHistory &&
           started->agreedUnderThePlainName == updated.agreedUnderThePlainName &&
           started->pendingPush == updated.pendingPush && started->diverged == updated.diverged &&
           started->saveFileOwed == updated.saveFileOwed && started->conflictMet == updated.conflictMet &&
           started->holdsAPlaythrough == updated.holdsAPlaythrough &&
           started->playthroughStartedUtc == updated.playthroughStartedUtc &&
           started->saveVersion == updated.saveVersion && started->playerKey == updated.playerKey;
}

CloudSyncResult Settled(CloudSyncOutcome outcome, SharedBytes data, bool localChanged,
                        std::optional<std::string> message = {}) {
    CloudSyncResult result;
    result.outcome = outcome;
    result.data = std::move(data);
    result.localChanged = localChanged;
    result.message = std::move(message);
    return result;
}

} // namespace

engine::Task<CloudSyncResult> CloudSaveServiceCore::RecordSyncedAsync(
    CloudSyncOutcome outcome, SharedBytes winner, std::string winnerHash, engine::UtcTime writtenAtUtc,
    CloudSaveHints hints, std::optional<engine::UtcTime> playthrough, std::int32_t saveVersion,
    CopyRef started, int settlesMarks, std::optional<std::string> upload) {
    const CopyRef current = localCopy;
    // The sync got through to a settled version, so the failure count and both pauses end here,
    // ahead of the branch below, and a save made meanwhile profits from it too.
    consecutiveTransientFailures = 0;
    pushPaused = false;
    pausedForPassingFailures = false;
    lastError = PlatformError::None;
    // With no started copy this is nullopt, which differs from every hash, so a first save made
    // during the sync counts as newer. If the device holds no copy now, the winner is recorded in
    // the ordinary way.
    const std::optional<std::string> startedHash =
        started ? std::optional(started->payloadHash) : std::nullopt;
    if (current && current->payloadHash != startedHash)
        co_return co_await RecordSaveMadeDuringSyncAsync(outcome, *current, winnerHash, playthrough, started,
                                                         settlesMarks, upload);

    const bool localChanged = !started || started->payloadHash != winnerHash;
    const bool handedSame = handedOver && SamePayload(started, handedOver);
    // Built from a fresh LocalCopy and not from the started one, so pendingPush, diverged and
    // agreedUnderThePlainName fall back to their defaults unless they are set here.
    LocalCopy updated;
    updated.payload = winner;
    updated.payloadHash = winnerHash;
    updated.writtenAtUtc = writtenAtUtc;
    updated.hints = std::move(hints);
    updated.syncedHash = winnerHash;
    updated.playerKey = owner;
    // RefreshStatus keeps uploads stopped while a copy owes its save file, so this is set only
    // when the winner differs from what the device held.
    updated.saveFileOwed = localChanged;
    // The flag is cleared only if this sync settled the marks as they stand now. With
    // conflictMarks at 3, settling 3 clears it, while settling 2 leaves a conflict met later still
    // noted.
    updated.conflictMet = conflictMet && settlesMarks != conflictMarks;
    updated.holdsAPlaythrough = true;
    updated.playthroughStartedUtc = playthrough;
    updated.saveVersion = saveVersion;
    // The save file does not hold the winner yet, so the copy also notes which playthrough the
    // file is from. If the started payload is the one in handedOver, the values noted at that
    // handover count; otherwise they are derived from the started copy.
    if (localChanged && handedSame) {
        updated.saveFileHoldsAPlaythrough = handedOverFromAPlaythrough;
        updated.saveFilePlaythroughStartedUtc = handedOverFrom;
    } else if (localChanged) {
        updated.saveFileHoldsAPlaythrough = TheFileHoldsAPlaythrough(started);
        updated.saveFilePlaythroughStartedUtc = TheFilesPlaythrough(started);
    }
    updated.uploadHistory = HistoryAfterASync(started, localChanged, upload);

    // The write is skipped only when payload, marks and bookkeeping all stayed the same. The
    // pauses lifted above can still change the status, so it is refreshed even then.
    if (!localChanged && settlesMarks == NO_MARKS_SETTLED && NothingMoved(started, updated))
        RefreshStatus();
    else
        co_await PersistAsync(std::move(updated), settlesMarks, false);
    co_return Settled(outcome, winner, localChanged);
}

// Takes the current copy by value, so a further save that replaces localCopy while this coroutine
// is suspended cannot change what it returns.
engine::Task<CloudSyncResult> CloudSaveServiceCore::RecordSaveMadeDuringSyncAsync(
    CloudSyncOutcome outcome, LocalCopy current, std::string winnerHash,
    std::optional<engine::UtcTime> playthrough, CopyRef started, int settlesMarks,
    std::optional<std::string> upload) {
    LocalCopy updated = current;
    updated.playerKey = owner;
    // The caller comes here only when the current hash differs from the started one, so at most
    // one of these two holds. Started a, winner b, current b: isWinner. Started a, winner a,
    // current b and nothing handed over: keptStarted, and b simply follows the agreed a. Started
    // a, winner c, current b: neither, and the copy diverges.
    const bool isWinner = current.payloadHash == winnerHash;
    const bool keptStarted = !handedOver && started && started->payloadHash == winnerHash;
    if (isWinner || keptStarted) {
        updated.syncedHash = winnerHash;
        updated.agreedUnderThePlainName = false;
        updated.diverged = false;
        updated.pendingPush = !isWinner;
        updated.holdsAPlaythrough = true;
        // A newer save that is not the winner keeps its own playthrough start.
        if (isWinner)
            updated.playthroughStartedUtc = playthrough;
        updated.uploadHistory =
            LocalCopy::Remember(keptStarted ? current.uploadHistory : std::vector<std::string>(), upload);
        co_await PersistAsync(std::move(updated), settlesMarks, false);
        co_return Settled(outcome, current.payload, false);
    }
    // The syncedHash stays as it was and no marks are settled, because the winner was not applied.
    // The given outcome gives way to Overtaken.
    updated.pendingPush = true;
    updated.diverged = true;
    co_await PersistAsync(std::move(updated), NO_MARKS_SETTLED, false);
    co_return Settled(
        CloudSyncOutcome::Overtaken, current.payload, false,
        "A save made while this sync was running is newer than the version it settled on, so nothing "
        "was applied to this device. The document is diverged and its uploads have stopped: sync "
        "again when the game reaches a moment of its own choosing, and the conflict rule decides "
        "between the two.");
}

engine::Task<> CloudSaveServiceCore::RecordDivergenceAsync() {
    // A failed first device write may have left no copy meanwhile: then there is nothing to mark.
    if (!localCopy)
        co_return;
    // Changes a copy of the record and leaves the published one untouched until PersistAsync takes
    // over. ComputeStatus checks diverged before pendingPush, so the status becomes Diverged
    // rather than PendingPush.
    LocalCopy diverged = *localCopy;
    diverged.pendingPush = true;
    diverged.diverged = true;
    co_await PersistAsync(std::move(diverged), NO_MARKS_SETTLED, false);
}

CloudSyncResult CloudSaveServiceCore::Answer(const Trace& trace, CloudSyncResult result) {
    const bool startFresh = StartsFresh();
    const auto [change, unsent] = TellTheOwnerChange(result.outcome != CloudSyncOutcome::Canceled);
    // The trace must hold the owner change and the fresh start before WriteSync turns it into the
    // report.
    trace->startFresh = startFresh;
    trace->Told(change, unsent);
    result = result.WithOwner(change, startFresh, unsent);
    auto report = std::make_shared<const CloudSaveReport>(trace->WriteSync(result, nullptr, disposed));
    return result.WithReport(std::move(report));
}

// A null argument leaves its source out. Cloud versions are compared only with each other, kept
// ones with everything listed before. Local a, cloud a, a, b and kept b, c give local a, cloud a,
// cloud b and kept c.
std::vector<CloudSaveReportSave> CloudSaveServiceCore::SavesMet(const CopyRef& copy, const Versions* cloud,
                                                                const Versions* kept) {
    std::vector<CloudSaveReportSave> met;
    std::set<std::string, std::less<>> all;
    std::set<std::string, std::less<>> inCloud;
    if (copy && copy->payload) {
        met.emplace_back(CloudSaveLocation::LocalCopy, true, install->DeviceName(), true, copy->writtenAtUtc,
                         copy->hints.playtimeSeconds, copy->playthroughStartedUtc, copy->saveVersion,
                         copy->payloadHash, false);
        all.insert(copy->payloadHash);
    }
    if (cloud)
        for (const CloudStoreVersion& version : *cloud) {
            CloudSaveReportSave entry = SaveMet(version, CloudSaveLocation::Cloud);
            if (!inCloud.insert(entry.payloadHash).second)
                continue;
            all.insert(entry.payloadHash);
            met.push_back(std::move(entry));
        }
    if (kept)
        for (const CloudStoreVersion& version : *kept) {
            CloudSaveReportSave entry = SaveMet(version, CloudSaveLocation::Kept);
            if (all.insert(entry.payloadHash).second)
                met.push_back(std::move(entry));
        }
    return met;
}

CloudSaveReportSave CloudSaveServiceCore::SaveMet(const CloudStoreVersion& version,
                                                  CloudSaveLocation location) {
    // An envelope whose header cannot be read is still listed, marked unreadable and identified by
    // the fingerprint of the version. Only CloudSaveException is handled this way; other
    // exceptions reach the caller.
    try {
        const CloudSaveEnvelopeHeader header = envelope::ReadHeader(View(version.bytes));
        return {location,
                true,
                header.deviceName.value_or(""),
                header.installId && *header.installId == install->Id(),
                version.modifiedUtc,
                header.hints.playtimeSeconds,
                header.playthroughStartedUtc,
                header.saveVersion,
                header.payloadHash ? *header.payloadHash : CloudSaveKeptVersions::FingerprintOf(version),
                false};
    } catch (const CloudSaveException&) {
        return {location,
                false,
                "",
                false,
                version.modifiedUtc,
                std::nullopt,
                std::nullopt,
                0,
                CloudSaveKeptVersions::FingerprintOf(version),
                false};
    }
}

// Only logs. The versions of the round are passed as the cloud list, so they appear as cloud saves
// with duplicates dropped.
void CloudSaveServiceCore::WriteALateRound(const Versions& round, bool unreadable) {
    const std::string what =
        unreadable
            ? "The store settled a conflict on its own after its sync or upload had ended, without the "
              "bytes of one of its saves, and what it left is kept on this device for the next sync."
            : "The store settled a conflict on its own after its sync or upload had ended, and the save it "
              "set aside is kept on this device for the next sync.";
    engine::LogInfo("[Ivro.Mobile] Store round on '{}': {} Met: {}.", documentName, what,
                    CloudSaveReport::Describe(SavesMet(nullptr, &round, nullptr)));
}

} // namespace qeld::cloudsave
