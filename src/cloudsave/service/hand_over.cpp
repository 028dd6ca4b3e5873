/*
 * Hands an owed payload to the game's save file writer and keeps competing cloud versions on the
 * device. HandToTheSaveFileAsync clears the debt in memory only; RecordTheAnswerAsync clears it on
 * the device, and OweTheHandOverAgainAsync brings it back after a sync that failed. The copy
 * handed over and the playthrough the file held before it are remembered between these steps.
 * Rounds the store set aside go to the kept versions, and a conflict that cannot be kept there
 * becomes a mark on the local copy. Failures while recording or keeping are logged rather than
 * thrown.
 */
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/service_texts.h"
#include "engine/base/log.h"

// Two duties that keep a sync safe against an app closed at the wrong moment. A payload a sync settled on
// stays owed to the game's save file on the device until the game has the sync's answer, so a save taken
// from the cloud is neither lost nor applied twice. Competing cloud versions, and those a store let go
// while settling a conflict on its own, are kept on the device before anything is decided.
namespace qeld::cloudsave {

// Equality goes by hash, so two separately published copies of one payload match. Two absent
// copies do not.
bool CloudSaveServiceCore::SamePayload(const CopyRef& first, const CopyRef& second) {
    return first && second && first->payloadHash == second->payloadHash;
}

bool CloudSaveServiceCore::OwesTheSaveFile() const {
    return localCopy && localCopy->saveFileOwed;
}

// The failure is tied to one payload's hash, so it stops counting as soon as the local copy holds
// another payload or is no longer owed.
bool CloudSaveServiceCore::TheSaveFileWriterFailed() const {
    return saveFileWriterFailedOn && OwesTheSaveFile() && localCopy->payloadHash == *saveFileWriterFailedOn;
}

bool CloudSaveServiceCore::TheSaveFileRefusedTheCopy() const {
    return OwesTheSaveFile() && localCopy->payloadHash == saveFileRefused;
}

// While a copy is owed, the game's file still holds what was there before it, so the answer comes
// from the saveFile fields and not from the copy's own playthrough.
bool CloudSaveServiceCore::TheFileHoldsAPlaythrough(const CopyRef& copy) {
    if (!copy)
        return false;
    return copy->saveFileOwed ? copy->saveFileHoldsAPlaythrough : copy->holdsAPlaythrough;
}

std::optional<engine::UtcTime> CloudSaveServiceCore::TheFilesPlaythrough(const CopyRef& copy) {
    if (!copy)
        return std::nullopt;
    return copy->saveFileOwed ? copy->saveFilePlaythroughStartedUtc : copy->playthroughStartedUtc;
}

engine::Task<CloudSaveServiceCore::SaveFileHandOver>
CloudSaveServiceCore::HandToTheSaveFileAsync(Trace trace, engine::CancellationToken token) {
    // Held across the writer's run, so that comparing it with localCopy afterwards shows whether a
    // newer copy was published meanwhile.
    const CopyRef owed = localCopy;
    if (!owed || !owed->saveFileOwed)
        co_return SaveFileHandOver::Overtaken;
    if (disposed)
        co_return SaveFileHandOver::Canceled;
    bool cancelled = false;
    std::exception_ptr failure;
    try {
        co_await configuration.saveFileWriter(documentName, owed->payload, token);
    } catch (const engine::TaskCancelled&) {
        cancelled = true;
    } catch (const SaveFileRefused&) {
        failure = std::current_exception();
        // A refusal also runs through the failure path below, so the payload counts both as
        // refused and as one the writer failed on.
        saveFileRefused = owed->payloadHash;
    } catch (...) {
        failure = std::current_exception();
    }
    // The writer's task resumes on the main thread, whichever thread it finished on.
    if (failure) {
        // A failure on a copy that has since been replaced says nothing about the current one and
        // is not remembered.
        if (!disposed && localCopy == owed)
            saveFileWriterFailedOn = owed->payloadHash;
        trace->WriterThrew();
        RefreshStatus();
        std::rethrow_exception(failure);
    }
    if (cancelled)
        co_return SaveFileHandOver::Canceled;
    // The writer succeeded, so an earlier failure is forgotten and the trace notes the payload,
    // even if the service was disposed or the copy overtaken in the meantime.
    saveFileWriterFailedOn.reset();
    trace->SaveFileTook(owed->payloadHash);
    if (disposed)
        co_return SaveFileHandOver::Canceled;
    // Compared by pointer, not by hash: any copy published during the writer's run counts as
    // overtaking, and its own owed fields are left as they are.
    if (localCopy != owed)
        co_return SaveFileHandOver::Overtaken;
    // This changes memory only. If the app closes now, the device still says owed and the payload
    // is handed over again at the next launch, which is why the record waits for the answer.
    LocalCopy handed = *localCopy;
    handed.saveFileOwed = false;
    handed.saveFileHoldsAPlaythrough = false;
    handed.saveFilePlaythroughStartedUtc.reset();
    // Kept so that ForTheDevice and OweTheHandOverAgainAsync can restore the owed fields exactly
    // as they were before the writer ran.
    handedOverFromAPlaythrough = owed->saveFileHoldsAPlaythrough;
    handedOverFrom = owed->saveFilePlaythroughStartedUtc;
    handedOver = Publish(std::move(handed));
    localCopy = handedOver;
    RefreshStatus();
    co_return SaveFileHandOver::Written;
}

engine::Task<CloudSyncResult>
CloudSaveServiceCore::HandTheWinnerToTheSaveFileAsync(CloudSyncResult recorded, Trace trace,
                                                      engine::CancellationToken token) {
    // The recorded result is answered only when the writer took the save and nothing replaced it.
    // Otherwise the game would be told of a save that its file or its device copy no longer
    // matches.
    switch (co_await HandToTheSaveFileAsync(trace, token)) {
    case SaveFileHandOver::Written: co_return recorded;
    case SaveFileHandOver::Canceled: co_return CanceledResult();
    case SaveFileHandOver::Overtaken: break;
    }
    co_return OvertakenAfterTheHandOver();
}

CloudSyncResult CloudSaveServiceCore::OvertakenAfterTheHandOver() const {
    return LocalResult(
        CloudSyncOutcome::Overtaken, PlatformError::None,
        "A save made before this sync answered is newer than the save it handed to the game's save "
        "file writer, so the device keeps it. The document is diverged and its uploads have "
        "stopped: sync again when the game reaches a moment of its own choosing, and the conflict "
        "rule decides between the two.");
}

engine::Task<> CloudSaveServiceCore::RecordTheAnswerAsync(LocalCopy handed) {
    // A newer payload, or one owed again, has its own debt to settle, so this older answer must
    // not clear it.
    if (disposed || !localCopy || localCopy->saveFileOwed || localCopy->payloadHash != handed.payloadHash)
        co_return;
    std::exception_ptr failure;
    try {
        // Persists the current copy and not the parameter, so other changes made to the same
        // payload since the hand-over are kept. Passing true skips ForTheDevice, which would mark
        // the copy as owed again.
        co_await PersistAsync(*localCopy, NO_MARKS_SETTLED, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        engine::LogWarning(
            "[Ivro.Mobile] The game's save file writer returned, but the device could not record "
            "that the save is no longer owed to it: {} If the app closes before the next save "
            "reaches the device, the next launch hands the writer the same save again.",
            texts::MessageOf(failure));
}

engine::Task<> CloudSaveServiceCore::OweTheHandOverAgainAsync() {
    const CopyRef current = localCopy;
    // Acts only while the device copy is still the payload that was handed over. After a newer
    // save there is nothing to repeat.
    if (!handedOver || !current || current->saveFileOwed || !SamePayload(current, handedOver))
        co_return;
    LocalCopy owedAgain = *current;
    owedAgain.saveFileOwed = true;
    owedAgain.saveFileHoldsAPlaythrough = handedOverFromAPlaythrough;
    owedAgain.saveFilePlaythroughStartedUtc = handedOverFrom;
    std::exception_ptr failure;
    try {
        co_await PersistAsync(owedAgain, NO_MARKS_SETTLED, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The failed PersistAsync has put the earlier copy back. If that is still the current one, the
    // debt is published in memory alone, so a later sync in this run can see it.
    if (localCopy == current)
        localCopy = Publish(std::move(owedAgain));
    engine::LogWarning(
        "[Ivro.Mobile] A sync failed after the game's save file writer took a save, and the device "
        "could not record that the game has yet to be told: {} The save stays owed until this app "
        "closes.",
        texts::MessageOf(failure));
}

engine::Task<std::optional<KeptVersions>>
CloudSaveServiceCore::KeepCompetingVersionsAsync(Versions fetched, std::optional<std::string> playerKey,
                                                 std::function<void()> refused) {
    co_return co_await keptVersions->KeepCompetingVersionsAsync(std::move(fetched), std::move(playerKey),
                                                                std::move(refused));
}

engine::Task<> CloudSaveServiceCore::ForgetKeptVersionsAsync(std::optional<std::string> playerKey,
                                                             std::optional<KeptVersions> kept) {
    co_await keptVersions->ForgetKeptVersionsAsync(std::move(playerKey), std::move(kept));
}

// The failure ends in the log, because the store has already let these versions go and a throw
// here could not bring them back.
engine::Task<> CloudSaveServiceCore::KeepRoundAsync(Versions round, std::optional<std::string> playerKey,
                                                    bool late) {
    std::exception_ptr failure;
    try {
        co_await KeepCompetingVersionsAsync(round, playerKey);
        if (late)
            WriteALateRound(round, false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        engine::LogError("[Ivro.Mobile] A cloud save the store set aside could not be kept on the device: {}",
                         texts::Describe(failure));
}

engine::Task<> CloudSaveServiceCore::KeepUnreadableRoundAsync(Versions kept,
                                                              std::optional<std::string> playerKey,
                                                              bool late) {
    std::exception_ptr failure;
    try {
        Versions versions = kept;
        const CopyRef copy = localCopy;
        // A copy whose synced hash equals its payload hash has not changed since its sync, so it
        // can stand as one side of the conflict. With one readable version this makes a list of
        // two. A copy with unsent changes, or of another player, is left out.
        if (copy && copy->payload && playerKey && playerKey == copy->playerKey && copy->syncedHash &&
            *copy->syncedHash == copy->payloadHash)
            versions.push_back(
                {Share(envelope::Wrap(copy->payload, HeaderFor(*copy))), copy->writtenAtUtc, {}});
        bool refused = false;
        bool keptThem = false;
        if (playerKey && HoldsCompetingVersions(versions)) {
            // The callback writes to a local variable, which stays valid because the call is
            // awaited here. A refusal leaves keptThem false, so the conflict falls back to the
            // mark.
            co_await KeepCompetingVersionsAsync(versions, playerKey, [&refused] { refused = true; });
            keptThem = !refused;
        }
        if (!keptThem) {
            // The mark sits on the current owner's copy. Setting it for a round of another player
            // would report a conflict on the wrong save.
            if (playerKey != owner)
                engine::LogWarning(
                    "[Ivro.Mobile] The cloud reported a conflict whose saves it could not hand over "
                    "after the game moved to another player's save, so the conflict could not be "
                    "recorded on the device. Sync as that player to check their cloud save.");
            else
                co_await MarkTheConflictMetAsync();
        }
        if (late)
            WriteALateRound(kept, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        engine::LogError(
            "[Ivro.Mobile] A cloud save conflict the store reported without one save's bytes could "
            "not be kept on the device: {}",
            texts::Describe(failure));
}

engine::Task<> CloudSaveServiceCore::MarkTheConflictMetAsync() {
    if (disposed) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud reported a conflict whose saves it could not hand over after "
            "this cloud save service was disposed, so the conflict could not be recorded on the "
            "device. Sync to check the cloud save.");
        co_return;
    }
    if (!localCopy)
        co_return;
    // Set in memory before the first wait. The raised count stops a PersistAsync already under way
    // from clearing a conflict it did not know of.
    conflictMet = true;
    ++conflictMarks;
    co_await AcquireTheLocalCopyGateAsync();
    std::exception_ptr failure;
    try {
        // Checked after the wait, as the service may have been disposed or the mark settled
        // meanwhile. The count includes this call: at 1 nobody else is queued and the mark is
        // written here, at 2 the write is skipped. A PersistAsync started after the mark carries
        // it unless it settles it.
        if (!disposed && localCopy && conflictMet && localCopyTurns <= 1) {
            LocalCopy marked = ForTheDevice(*localCopy);
            marked.conflictMet = true;
            // The gate is already held, so this calls the write directly; StoreAsync would take
            // the gate a second time.
            co_await WriteToTheDeviceAsync(owner, std::move(marked));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    ReleaseTheLocalCopyGate();
    if (failure)
        engine::LogWarning(
            "[Ivro.Mobile] The mark of a conflict the cloud could not hand over could not be written "
            "to the device, so it is kept in memory and goes to the device with the next write of "
            "this document's local copy: {}",
            texts::MessageOf(failure));
}

} // namespace qeld::cloudsave
