/*
 * Runs one sync at a time under a time limit: it pushes the local saves, waits for the sign-in,
 * lets the service sync, acts on a change of owner and then settles what the run and the device
 * record keep. Boot and late sign-in syncs enter through TurnOnAsync, which turns cloud save on
 * before it calls SyncAsync. The service may call back for a conflict choice meanwhile, and that
 * wait shares the pause count of the limit. Failures inside the guarded steps become an outcome,
 * so the closing steps run after them too.
 */
#include "cloud/cloud_save_bridge.h"

#include "cloud/cloud_save_owner.h"
#include "cloudsave/service/cloud_save_service.h"
#include "cloudsave/sync/sync_trace.h"
#include "core/platform_kind.h"
#include "engine/base/log.h"
#include "engine/base/text/enum_name.h"
#include "platform/sign_in/player_sign_in.h"
#include "saves/files/save_folders.h"
#include "saves/files/saves_at_start.h"

#include <fmt/format.h>

namespace qeld {

using cloudsave::CloudSaveOwnerChange;
using cloudsave::CloudSyncOutcome;
using engine::LogInfo;
using engine::LogWarning;
using engine::Task;

std::string_view NameOf(CloudSaveBridge::ESyncOutcome outcome) {
    return engine::EnumName(outcome, "Unknown");
}

std::string_view NameOf(CloudSaveBridge::ESyncCaller caller) {
    return engine::EnumName(caller, "Unknown");
}

std::string CloudSaveBridge::SyncResult::ToString() const {
    std::string text = fmt::format("{}, saves changed {}", NameOf(Outcome), SavesChanged ? "True" : "False");
    if (Answer)
        text += ": " + Answer->ToString();
    return text;
}

CloudSaveBridge::CloudSaveBridge(CloudSaveBridgePorts ports) : ports(std::move(ports)) {}

CloudSaveBridge::~CloudSaveBridge() = default;

// The hooks hold a plain pointer to this bridge, so none of them may be called once it is gone.
void CloudSaveBridge::Register(CloudSaveHooks& hooks) {
    hooks.saveFileWriter = [this](std::string documentName, cloudsave::SharedBytes payload,
                                  engine::CancellationToken token) {
        return WriteSaveFileAsync(std::move(documentName), std::move(payload), std::move(token));
    };
    hooks.conflictPicker = [this](cloudsave::SharedConflict conflict, engine::CancellationToken token) {
        return PickConflictAsync(std::move(conflict), std::move(token));
    };
    hooks.handOverBeforeSleep = [this] { HandOverBeforeSleep(); };
    saved = ports.saved->Subscribe([this] { OnSaved(); });
    notices.Reset();
}

bool CloudSaveBridge::HasService() const {
    return ports.service() != nullptr;
}

// Null while cloud save is off even if the platform has a service, which is why SyncAsync then
// answers Off.
cloudsave::ICloudSaveService* CloudSaveBridge::Service() const {
    return on ? ports.service() : nullptr;
}

PlayerSignIn* CloudSaveBridge::SignIn() const {
    return ports.signIn();
}

bool CloudSaveBridge::IsSignedIn() const {
    const PlayerSignIn* signIn = SignIn();
    return signIn && signIn->IsSignedIn();
}

// A device with no slot on disk gets 15 s on any platform. With a slot it gets 4 s, or 7.5 s on
// IPhonePlayer.
double CloudSaveBridge::TimeLimitSeconds() const {
    return DirectoryBundle::SlotNamesOnDisk(ports.folders.Saves()).empty() ? NO_SAVE_TIME_LIMIT_SECONDS
                                                                           : SyncNowTimeLimitSeconds();
}

double CloudSaveBridge::SyncNowTimeLimitSeconds() const {
    return ports.platformKind() == EPlatform::IPhonePlayer ? IOS_TIME_LIMIT_SECONDS : TIME_LIMIT_SECONDS;
}

// `mended` is used again after the sync, so it must outlive the task.
Task<CloudSaveBridge::SyncResult> CloudSaveBridge::BootAsync(double timeLimitSeconds, SavesAtStart& mended) {
    if (!HasService())
        co_return SyncResult{};
    co_await TakeBackFromTheDeviceCopyAsync(mended);
    SyncResult result = co_await TurnOnAsync(timeLimitSeconds, ESyncCaller::Boot);
    // The download replaced every slot that the start mended, and what was mended is set aside.
    if (result.SavesChanged)
        mended.mended.clear();
    co_return result;
}

Task<CloudSaveBridge::SyncResult> CloudSaveBridge::TurnOnAsync(double timeLimitSeconds, ESyncCaller caller,
                                                               Picker picker) {
    if (!HasService())
        co_return SyncResult{};
    if (IsSyncing()) {
        LogWarning("Cloud save: a sync is already running, cloud save is not turned on now.");
        co_return SyncResult{.Outcome = ESyncOutcome::Canceled};
    }
    if (!on)
        LogInfo("Cloud save: turned on ({}), a sync first.", NameOf(caller));
    // Set ahead of SyncAsync, which finds no service while this is false. It stays set when the
    // sync fails, so later syncs can run.
    on = true;
    // PickConflictAsync reads the picker from here during this sync. Both ways out clear it, or a
    // later sync would ask on a screen that belonged to this one.
    turnOnPicker = std::move(picker);
    try {
        SyncResult result = co_await SyncAsync(timeLimitSeconds, caller);
        turnOnPicker = nullptr;
        co_return result;
    } catch (...) {
        turnOnPicker = nullptr;
        throw;
    }
}

// `timedOut` matters for Canceled alone. Off and OverSizeLimit do not come from here, since
// SyncAsync sets them without an answer of the service, and a value not listed counts as Failed.
CloudSaveBridge::ESyncOutcome CloudSaveBridge::OutcomeOf(CloudSyncOutcome outcome, bool timedOut) {
    switch (outcome) {
    case CloudSyncOutcome::UpToDate: return ESyncOutcome::UpToDate;
    case CloudSyncOutcome::PushedLocal: return ESyncOutcome::Pushed;
    case CloudSyncOutcome::PulledCloud: return ESyncOutcome::Pulled;
    case CloudSyncOutcome::ResolvedConflict: return ESyncOutcome::ResolvedConflict;
    case CloudSyncOutcome::NotSignedIn: return ESyncOutcome::NotSignedIn;
    case CloudSyncOutcome::Unavailable: return ESyncOutcome::Unreachable;
    case CloudSyncOutcome::Canceled: return timedOut ? ESyncOutcome::TimedOut : ESyncOutcome::Canceled;
    case CloudSyncOutcome::Overtaken: return ESyncOutcome::Overtaken;
    case CloudSyncOutcome::UpdateRequired: return ESyncOutcome::UpdateRequired;
    default: return ESyncOutcome::Failed;
    }
}

Task<CloudSaveBridge::SyncResult> CloudSaveBridge::SyncAsync(double timeLimitSeconds, ESyncCaller caller) {
    cloudsave::ICloudSaveService* service = Service();
    if (!service)
        co_return SyncResult{};
    // Nothing waits between this check and the setting of `timeLimit`, so on the main thread two
    // calls cannot both get past it.
    if (IsSyncing()) {
        LogWarning("Cloud save: a sync is already running, this one is skipped.");
        co_return SyncResult{.Outcome = ESyncOutcome::Canceled};
    }
    // Noted before anything is pushed or pulled, since PutBack later needs the folders and the
    // active slot as they were before this sync.
    const SetAsideSaves before = SetAsideSaves::Note(ports.folders);
    const std::string activeBefore = ActiveSlot();

    const engine::CancellationToken limit;
    timeLimit = limit;
    syncCaller = caller;
    gaveWay = false;
    // A watcher left from an earlier sync sees that the round moved on and ends. `timeLimit` alone
    // would not tell it, because this sync has set it again.
    ++limitRound;
    limitPauses = 0;
    limitSpent = 0;
    limitRunningSince = ports.work.now();
    signedInAfterASignedOutSync = false;
    savesWrittenBySync = false;
    movedFromTheSignedOutSaves = false;
    movedBackAfterASignOut = false;
    CancelAtTheTimeLimitAsync(limit, limitRound, timeLimitSeconds);
    // Raised after the state above is set, so that listeners already find IsSyncing true.
    TellSyncingChanged();

    // Names the stage in the log lines of both handlers below.
    std::string step = "push";
    bool savesChanged = false;
    std::optional<cloudsave::CloudSyncResult> answer;
    ESyncOutcome outcome = ESyncOutcome::Failed;
    try {
        co_await PushAsync(limit);
        if (pushAgain) {
            // A save came while the sync packed; it travels with the next upload.
            pushAgain = false;
            OnSaved();
        }
        // Saves that may not travel end the sync here without an error, before any wait for the
        // sign-in.
        if (sizeState == ESizeState::OverLimit) {
            LogInfo("Cloud save: over the size limit, no sync");
            outcome = ESyncOutcome::OverSizeLimit;
        } else {
            step = "sign in";
            const double askedAt = ports.work.now();
            // The sign-in is not charged to the limit: with 4 s allowed, a push of 1 s and a
            // sign-in of 20 s still leave 3 s for the sync. The error path resumes as well, to
            // keep pauses and resumes paired.
            PauseTheTimeLimit();
            try {
                co_await ports.waitForSignIn(limit);
            } catch (...) {
                ResumeTheTimeLimit();
                throw;
            }
            ResumeTheTimeLimit();
            LogInfo("Cloud save: sign in answered after {:.2f} s, signed in = {}", ports.work.now() - askedAt,
                    IsSignedIn() ? "True" : "False");
            // The wait for the sign-in may return normally although the limit was cancelled
            // meanwhile, so it is checked before the service is asked.
            if (limit.IsCancelled())
                throw engine::TaskCancelled();

            step = "sync";
            // The platform may have let the service go meanwhile.
            service = Service();
            if (!service)
                throw engine::TaskCancelled();
            // The store may hold the service's sync far past the limit, which the game does not wait for:
            // the service's sync goes on in the background to its own end.
            const Task<cloudsave::CloudSyncResult> sync = service->SyncAsync(limit);
            co_await engine::WaitUntil([&] { return !sync.IsRunning() || limit.IsCancelled(); });
            // Still running here means that the limit was cancelled. A sync that finished in the
            // same frame as the cancel goes on below, and its answer is used.
            if (sync.IsRunning()) {
                if (gaveWay)
                    LogInfo(
                        "Cloud save: the sync gave way to the player after {:.2f} s of its {:.1f} s limit, "
                        "and the service's sync goes on in the background.",
                        TimeLimitElapsed(), timeLimitSeconds);
                else
                    LogInfo("Cloud save: the sync reached its {:.1f} s limit after {:.2f} s, and the "
                            "service's sync goes on in the background.",
                            timeLimitSeconds, TimeLimitElapsed());
                throw engine::TaskCancelled();
            }
            answer = co_await sync;
            savesChanged |= co_await ActOnTheOwnerAsync(*answer);
            outcome = OutcomeOf(answer->outcome, ReachedTheTimeLimit(limit));
            LogInfo("Cloud save: sync {} after {:.2f} s of its {:.1f} s limit: {}", NameOf(outcome),
                    TimeLimitElapsed(), timeLimitSeconds, answer->ToString());
        }
    } catch (const engine::TaskCancelled&) {
        // The cancel may come from the limit, from the player, from a service that went away or
        // from a retry that leaves its change for the title. The first gives TimedOut, the others
        // Canceled.
        outcome = ReachedTheTimeLimit(limit) ? ESyncOutcome::TimedOut : ESyncOutcome::Canceled;
        LogInfo("Cloud save: sync {} during {}", NameOf(outcome), step);
        answer.reset();
    } catch (const std::exception& error) {
        engine::LogError("Cloud save: sync failed, {} threw: {}: {}", step, cloudsave::NameOfException(error),
                         error.what());
        outcome = ESyncOutcome::Failed;
        answer.reset();
    }
    // IsSyncing turns false here, and the watcher of the limit ends at its next look.
    timeLimit.reset();
    syncCaller.reset();
    limitRunningSince.reset();
    limitSpent = 0;
    // Merged outside the try, so saves written before a timeout or a failure are still reported
    // and the game loads them again.
    savesChanged |= savesWrittenBySync;
    RecordTheSync(outcome);
    gaveWay = false;
    OweTheSyncOrNot(outcome);
    const bool signedIn = IsSignedIn();
    lastSyncEndedSignedOut = outcome == ESyncOutcome::NotSignedIn || !signedIn;
    // The sync answered signed out, yet the store is signed in by now: LateSignInSyncIsDue offers
    // one more sync for this.
    signedInAfterASignedOutSync = outcome == ESyncOutcome::NotSignedIn && signedIn;
    // The saves changed hands to a signed-in account during this sync, so what it set aside is
    // compared with the note taken at the start and brought back.
    if (movedFromTheSignedOutSaves) {
        const PutBackResult putBack = before.PutBack(ports.folders, activeBefore);
        // Forgone only when something came back and nothing failed: a slot with no backup from this sync
        // was never set aside, and proves nothing.
        if (putBack.broughtBack > 0 && putBack.failed == 0 && !movedBackAfterASignOut)
            notices.ForgoTheAccountChange();
        // The slot brought back becomes the played one, and OnSaved puts the restored saves up for
        // an upload.
        if (putBack.activate) {
            PlayFromNowOn(*putBack.activate);
            OnSaved();
            savesChanged = true;
        }
    }
    // A SyncNow caller still gets UpdateRequired in its result, but no notice is owed for it.
    if (outcome == ESyncOutcome::UpdateRequired && caller != ESyncCaller::SyncNow)
        notices.OweTheNewerSave();
    // Raised last, when the outcome, the owed sync and the notices are settled, so listeners read
    // the final state.
    TellSyncingChanged();
    co_return SyncResult{outcome, savesChanged, std::move(answer)};
}

// Gives true when saves were cleared for a fresh start. Throwing TaskCancelled ends the whole sync
// as canceled and skips the report at the end, so the service does not record the change as told.
Task<bool> CloudSaveBridge::ActOnTheOwnerAsync(const cloudsave::CloudSyncResult& answer) {
    // The farm being played is the previous account's, and an autosave would bring it back into a folder
    // cleared under it: the change waits for the title, and the retry with it, and stays untold meanwhile.
    if (answer.ownerChange != CloudSaveOwnerChange::None && syncCaller == ESyncCaller::Retry &&
        !retryPicker) {
        LogInfo("Cloud save: the saves changed account, which the game acts on once the title shows.");
        throw engine::TaskCancelled();
    }
    bool changed = false;
    if (answer.startFresh && answer.ownerChange != CloudSaveOwnerChange::None) {
        // Holding the turn keeps packs and applies out while the folder is emptied, and the wait
        // for the game's writer keeps a late save from landing in it afterwards.
        co_await folderWork.AcquireAsync();
        try {
            ports.waitForSaves();
            changed = CloudSaveOwner::ClearForFreshStart(ports.folders, ActiveSlot());
            if (changed)
                PlayFromNowOn(std::string(FIRST_SAVE));
            // The emptied folder is no change of the player's, so it is not sent over their new cloud.
            const DirectoryBundle::PackResult pack = DirectoryBundle::Pack(ports.folders.Saves(), false);
            // If a slot is still there, the hash is not remembered, so that real saves are not
            // taken for already seen.
            if (pack.SlotNames.empty())
                RememberBundleSeen(pack.Hash);
        } catch (...) {
            // The turn is released by hand on both paths. Left held, it would block the packs and
            // applies that queue behind it.
            folderWork.Release();
            throw;
        }
        folderWork.Release();
    } else if (answer.startFresh && !DirectoryBundle::SlotNamesOnDisk(ports.folders.Saves()).empty()) {
        // Nobody else owns the saves: the library lost its copy. They stay, and travel again.
        LogWarning("Cloud save: the cloud asked for a fresh start with no change of owner, so the saves stay "
                   "and are sent again.");
        // With no bundle remembered as seen, the same saves can go up again although they have not
        // changed.
        Record().bundleLastSeen.reset();
        WriteRecord();
        OnSaved();
    }
    notices.OweForTheOwner(answer);
    movedFromTheSignedOutSaves |= answer.ownerChange == CloudSaveOwnerChange::SignedIn;
    RememberAMoveForASignOut(answer.ownerChange);
    // Only now that the game has acted on the change (the folder cleared for a fresh start is on the disk,
    // the move is handed to the device record) may the service record it as told: after a power cut before
    // this point, the next launch is told again and acts on it again.
    if (answer.ownerChange != CloudSaveOwnerChange::None)
        if (cloudsave::ICloudSaveService* service = Service())
            co_await service->RecordTheOwnerChangeToldAsync(answer.ownerChange);
    co_return changed;
}

// Links a sign-out with the sign-in that follows it, even across launches, as the mark is kept in
// the device record. SignedOut sets the mark; a later SignedIn finds it, sets
// `movedBackAfterASignOut` and clears it. SyncAsync then keeps the notice of the account change.
void CloudSaveBridge::RememberAMoveForASignOut(CloudSaveOwnerChange change) {
    if (change == CloudSaveOwnerChange::None)
        return;
    DeviceRecord& device = Record();
    // Reads the old mark, so it must come before the line that overwrites it.
    if (change == CloudSaveOwnerChange::SignedIn && device.movedForASignOut)
        movedBackAfterASignOut = true;
    device.movedForASignOut = change == CloudSaveOwnerChange::SignedOut;
    WriteRecord();
}

// The limit counts the time spent on the cloud alone, so the watcher looks once a frame.
Task<> CloudSaveBridge::CancelAtTheTimeLimitAsync(engine::CancellationToken source, int round,
                                                  double seconds) {
    while (true) {
        // Waiting first means that even a limit of zero lets the sync run until the next frame.
        co_await engine::NextFrame();
        if (!timeLimit || round != limitRound)
            co_return;
        if (TimeLimitElapsed() >= seconds) {
            // The copy shares its state with the token that SyncAsync holds, so this ends the
            // waits there.
            source.Cancel();
            co_return;
        }
    }
}

// A limit cancelled for the player was not reached: the sync stopped before it could learn anything.
bool CloudSaveBridge::ReachedTheTimeLimit(const engine::CancellationToken& limit) const {
    return limit.IsCancelled() && !gaveWay;
}

// While paused there is no running stretch, so the value stands still at what was spent before.
double CloudSaveBridge::TimeLimitElapsed() const {
    return limitSpent + (limitRunningSince ? ports.work.now() - *limitRunningSince : 0);
}

// Pauses are counted, as the sign-in and the conflict screen may overlap. The first one banks the
// running stretch; after two pauses, one resume leaves the clock stopped.
void CloudSaveBridge::PauseTheTimeLimit() {
    if (limitPauses++ == 0 && limitRunningSince) {
        limitSpent += ports.work.now() - *limitRunningSince;
        limitRunningSince.reset();
    }
}

void CloudSaveBridge::ResumeTheTimeLimit() {
    // A new sync sets the count to zero, so a resume left over from an earlier one may find
    // nothing to undo. Ignoring it keeps the count from going negative.
    if (limitPauses == 0)
        return;
    // With no sync running there is no limit to measure, so the clock stays off.
    if (--limitPauses == 0 && timeLimit)
        limitRunningSince = ports.work.now();
}

// SyncAsync calls this outside its try block. An exception let through at the start would leave
// `timeLimit` set, and later syncs would be skipped as if one were running.
void CloudSaveBridge::TellSyncingChanged() {
    try {
        RefreshStanding();
        syncingChanged.Raise();
    } catch (const std::exception& error) {
        engine::LogError("Cloud save: telling of the sync failed: {}", error.what());
    }
}

bool CloudSaveBridge::LateSignInSyncIsDue() const {
    return signedInAfterASignedOutSync && !lateSignInSyncSpent && !IsSyncing() && HasService() &&
           IsSignedIn();
}

Task<CloudSaveBridge::SyncResult> CloudSaveBridge::SyncAfterALateSignInAsync(Picker picker) {
    // Spent before the sync starts, so a failed or skipped attempt also uses up the one of this
    // run.
    lateSignInSyncSpent = true;
    LogInfo("Cloud save: the store signed in after the last sync ended signed out, so the main menu syncs.");
    co_return co_await TurnOnAsync(SyncNowTimeLimitSeconds(), ESyncCaller::LateSignIn, std::move(picker));
}

Task<cloudsave::SharedSave> CloudSaveBridge::PickConflictAsync(cloudsave::SharedConflict conflict,
                                                               engine::CancellationToken token) {
    // The picker given with this sync comes first, then the boot's, then the view's. It is a copy,
    // so the choice can finish after the member is cleared.
    Picker picker = turnOnPicker ? turnOnPicker : bootPicker ? bootPicker : viewPicker;
    if (syncCaller == ESyncCaller::Retry) {
        // The rules that follow the player's choice would settle it under the farm, unasked: the choice
        // waits for the title, and the retry with it.
        if (!retryPicker) {
            LogInfo("Cloud save: this device and the cloud hold different saves, and the choice between them "
                    "waits for the title.");
            // Thrown instead of giving null, because null would let the service settle the
            // conflict by its own rules.
            throw engine::TaskCancelled();
        }
        picker = retryPicker;
    }
    if (!picker || token.IsCancelled())
        co_return nullptr;
    // The player's thinking time is not charged to the limit. Both ways out resume, or the clock
    // would stand still for the rest of the sync.
    PauseTheTimeLimit();
    try {
        cloudsave::SharedSave chosen = co_await picker(std::move(conflict), token);
        ResumeTheTimeLimit();
        co_return chosen;
    } catch (...) {
        ResumeTheTimeLimit();
        throw;
    }
}

} // namespace qeld
