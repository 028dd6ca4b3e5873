/*
 * Decides at the start of a sync which player's copy becomes current, and records that choice on
 * the device. ChooseTheOwnerAsync compares the sign-in with the owner, reads the other copy, asks
 * the cloud if it must, and then claims the signed-out save or switches. The pointer holds the
 * owner, the fresh start and the untold change, and unrecordedMoveFrom holds the pointer the
 * device still has while a move is unrecorded. MoveBack uses the state returned by a switch to
 * undo such a move. Pointer writes take the same gate as copy writes, so the two do not
 * interleave.
 */
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/service_texts.h"
#include "engine/base/log.h"

// Which player's copy the game runs on. The owner follows the sign-in only when a sync starts: it stays,
// moves to the copy of the player now signed in or to the signed-out copy, or the signed-out save is handed
// to a newly signed-in player who has nothing anywhere. A move to a player with no copy yet is written to
// the device only with their first copy or a fresh start, and is undone when the sync brings nothing.
namespace qeld::cloudsave {
namespace {

constexpr std::string_view FRESH_START_WARNING =
    "The device could not record that this save starts fresh, so a "
    "relaunch before the game's first save is not told again: ";
constexpr std::string_view PLAIN_CLAIM_WARNING =
    "The device could not record that the cloud save under the document's own name is claimed, so the next "
    "sync on this device may read it again: ";
constexpr std::string_view TOLD_WARNING = "The device could not record that the change of owner was told, so "
                                          "the next launch tells it again: ";

// A copy may exist without a payload, so a non-null pointer alone does not prove that there is a
// save.
bool HasPayload(const CopyRef& copy) {
    return copy && copy->payload;
}

} // namespace

// Returns false while the sign-in has not answered yet; who is then the present owner, so nothing
// moves on a guess. True with an empty who means that nobody is signed in.
bool CloudSaveServiceCore::TheSignInIsKnown(std::optional<std::string>& who) const {
    if (const std::optional<std::string> key = PlayerKey()) {
        who = key;
        return true;
    }
    who = owner;
    if (SignInAnsweredNotSignedIn()) {
        who.reset();
        return true;
    }
    return false;
}

bool CloudSaveServiceCore::TheSignedInPlayerIsTheOwner() const {
    // Owner is tested first, because two empty keys would compare equal while nobody is signed in.
    return owner && owner == PlayerKey();
}

bool CloudSaveServiceCore::StartsFresh() const {
    return pointer.startFresh && !HasPayload(localCopy);
}

// The first part is set when the sync must stop with that result. The second is set after a move
// that is not on the device yet and is meant for MoveBack. With both empty the owner stood still,
// the signed-out save was claimed, or the move is already recorded.
engine::Task<std::pair<std::optional<CloudSyncResult>, std::optional<CloudSaveServiceCore::OwnerMove>>>
CloudSaveServiceCore::ChooseTheOwnerAsync(Trace trace, engine::CancellationToken token) {
    using Answer = std::pair<std::optional<CloudSyncResult>, std::optional<OwnerMove>>;
    std::optional<std::string> who;
    if (!TheSignInIsKnown(who))
        co_return Answer{};
    if (who == owner) {
        // Signed out and without a save there is nothing to load, so the fresh start is recorded
        // for the next launch.
        if (!who && !HasPayload(localCopy))
            co_await RecordAFreshStartAsync();
        co_return Answer{};
    }
    const auto [copy, unreadable] = co_await ReadCopyAsync(who);
    if (disposed)
        co_return Answer{CanceledResult(), std::nullopt};

    std::optional<OwnerMove> moved;
    if (HasPayload(copy)) {
        // Checked before the switch: with a copy of save version 5 and a game that reads up to 4,
        // the game stays on its present save instead of moving to one it cannot read.
        if (copy->saveVersion > configuration.saveVersion)
            co_return Answer{StayedForAnUpdate(), std::nullopt};
        moved = co_await SwitchToAsync(who, copy, false, trace);
    } else if (!who) {
        // Nobody is signed in, so there is no player's cloud to ask, and the switch starts fresh
        // if the signed-out copy has no payload.
        moved = co_await SwitchToAsync(who, copy, false, trace);
    } else {
        // Without a copy on the device, the cloud decides between claiming, starting fresh and
        // waiting for what the sync brings.
        const auto [nothing, result] = co_await TheCloudHoldsNothingForAsync(*who, trace, token);
        if (result) {
            if (FollowsThePlayerWithoutTheCloud(*result, unreadable))
                co_await SwitchToAsync(who, copy, false, trace);
            co_return Answer{result, std::nullopt};
        }
        if (!nothing) {
            moved = co_await SwitchToAsync(who, copy, false, trace);
        } else if (!owner && !copy && !unreadable) {
            co_await ClaimTheSignedOutSaveAsync(*who, trace);
            co_return Answer{disposed ? std::optional(CanceledResult()) : std::nullopt, std::nullopt};
        } else {
            moved = co_await SwitchToAsync(who, copy, true, trace);
        }
    }
    co_return Answer{disposed ? std::optional(CanceledResult()) : std::nullopt, moved};
}

// A device that holds no save at all, neither of a player nor of nobody, leaves nothing behind when it
// follows the player signed in, even while their cloud cannot be read: so it does, and what the player plays
// until the cloud answers is their save, which meets their cloud's at the next sync, and not one of nobody's
// that a later sync would set aside for a sign-in that never happened. The move stays unrecorded until their
// first copy.
bool CloudSaveServiceCore::FollowsThePlayerWithoutTheCloud(const CloudSyncResult& unanswered,
                                                           bool theirCopyIsUnreadable) const {
    const bool cloudOutOfReach = unanswered.outcome == CloudSyncOutcome::Unavailable ||
                                 unanswered.outcome == CloudSyncOutcome::Canceled;
    // A present owner, a signed-out save or an unreadable copy of the player would each be left
    // behind by the move, so one of them is enough to stay.
    return cloudOutOfReach && !disposed && !owner && !HasPayload(localCopy) && !theirCopyIsUnreadable;
}

CloudSyncResult CloudSaveServiceCore::StayedForAnUpdate() {
    RefreshStatus();
    return LocalResult(
        CloudSyncOutcome::UpdateRequired, PlatformError::None,
        "The save this sync would move the game to was made by a newer version of the game than "
        "this one, so the game stays on the save it runs on and nothing was synced. Ask the "
        "player to update the app.");
}

// The flag separates a copy that could not be read from one that does not exist. Both come back as
// null, but only a missing copy allows the signed-out save to be claimed.
engine::Task<std::pair<CopyRef, bool>>
CloudSaveServiceCore::ReadCopyAsync(std::optional<std::string> playerKey) {
    std::exception_ptr failure;
    try {
        std::optional<LocalCopy> read = co_await storage->ReadAsync(playerKey);
        co_return std::pair{read ? Publish(std::move(*read)) : nullptr, false};
    } catch (...) {
        failure = std::current_exception();
    }
    engine::LogWarning(
        "[Ivro.Mobile] The cloud save of the player now signed in could not be read from the "
        "device, so it counts as absent and the next sync takes what their cloud holds: {} Check "
        "that the app's storage is readable.",
        texts::MessageOf(failure));
    co_return std::pair<CopyRef, bool>{nullptr, true};
}

// Gives true only when the fetch, the set-aside rounds and the versions kept on the device are all
// empty. False without a result means that something is there; false with a result means that the
// question could not be answered and the sync ends with it.
engine::Task<std::pair<bool, std::optional<CloudSyncResult>>>
CloudSaveServiceCore::TheCloudHoldsNothingForAsync(std::string playerKey, Trace trace,
                                                   engine::CancellationToken token) {
    using Answer = std::pair<bool, std::optional<CloudSyncResult>>;
    const SetAside checking = NewSetAside(playerKey, trace);
    const engine::Task<CloudSaveStoreCalls::Fetched> fetch = FetchAsync(playerKey, checking, token);
    if (const engine::TaskEnding fetched = co_await fetch.Ending(); fetched.EndedBadly())
        co_return Answer{false,
                         fetched.cancelled ? CanceledResult() : AnswerToAFailedStoreCall(fetched.failure)};
    Versions versions = fetch.TakeResult().versions;
    // The versions are only inspected here, not resolved, so their store handles are let go at
    // once.
    for (CloudStoreVersion& version : versions)
        version.handle.reset();
    // An unreadable round proves that the cloud holds something without showing what, so it must
    // not pass for an empty cloud.
    if (checking->MetAnUnreadableRound())
        co_return Answer{false, TookNothingFromAnUnreadableRound(trace)};
    const Versions setAside = checking->Versions();
    if (AnyNeedsANewerBuild(versions) || AnyNeedsANewerBuild(setAside))
        co_return Answer{false, StayedForAnUpdate()};
    if (!versions.empty() || !setAside.empty())
        co_return Answer{false, std::nullopt};

    // Read under the lock of the kept versions, so the answer does not come from the middle of
    // another step's change to them.
    co_await keptVersions->Lock().AcquireAsync();
    bool nothing = false;
    try {
        nothing = !(co_await storage->ReadKeptAsync(playerKey));
    } catch (const std::exception&) {
        // A failed read counts as something held. Treating it as empty could hand the signed-out
        // save to a player who already has one.
        nothing = false;
    }
    keptVersions->Lock().Release();
    co_return Answer{nothing, std::nullopt};
}

// Gives the signed-out save to a player with nothing of their own. Memory changes before the first
// wait, so a save the game writes meanwhile is filed under the new owner. Works without a save
// too, and then only the pointer moves.
engine::Task<> CloudSaveServiceCore::ClaimTheSignedOutSaveAsync(std::string newOwner, Trace trace) {
    const CopyRef leaving = localCopy;
    const OwnerPointer leftPointer = pointer;
    CopyRef claimed;
    if (leaving) {
        LocalCopy clone = *leaving;
        clone.playerKey = newOwner;
        // The history was gathered under the signed-out key and does not describe uploads of the
        // new owner.
        clone.uploadHistory.clear();
        claimed = Publish(std::move(clone));
    }
    OwnerPointer claimedPointer = pointer;
    claimedPointer.owner = newOwner;
    claimedPointer.startFresh = false;

    owner = newOwner;
    pointer = claimedPointer;
    localCopy = claimed;
    // Nothing is on the device under the new key yet; WriteToTheDeviceAsync sets the hash again
    // once the copy is.
    confirmedPayloadHash.reset();
    trace->ClaimedTheSignedOutSave();
    RefreshStatus();

    co_await AcquireTheLocalCopyGateAsync();
    std::exception_ptr failure;
    try {
        // The copy goes before the pointer. If the app closes between the two, the pointer still
        // names the signed-out save, which is still in its place.
        if (claimed)
            co_await WriteToTheDeviceAsync(newOwner, *claimed);
        co_await storage->WritePointerAsync(claimedPointer);
    } catch (...) {
        failure = std::current_exception();
    }
    // The old place is emptied only after both writes succeeded, so the save exists in at least
    // one place throughout. Failing to empty it leaves a duplicate and does not undo the claim.
    if (!failure && claimed) {
        std::exception_ptr emptying;
        try {
            co_await storage->EmptyAsync(std::nullopt);
        } catch (...) {
            emptying = std::current_exception();
        }
        if (emptying)
            engine::LogWarning("[Ivro.Mobile] The save made while nobody was signed in is now the signed in "
                               "player's, and the device kept a copy of it where it was: {}",
                               texts::MessageOf(emptying));
    }
    ReleaseTheLocalCopyGate();
    if (!failure)
        co_return;
    // Rolled back only while copy and pointer are still the ones set above, so a newer save or
    // pointer change made during the writes is not overwritten.
    if (localCopy == claimed && pointer == claimedPointer) {
        owner.reset();
        pointer = leftPointer;
        localCopy = leaving;
        RefreshStatus();
    }
    throw CloudSaveException(
        "The device could not record that the save made while nobody was signed in is now "
        "the signed in player's, so the sync changed nothing: " +
        texts::MessageOf(failure) + ". Check that the device has free storage.");
}

// Moves to another player's copy or to the signed-out one. Here the device is written before
// memory, the reverse of the claim, so a failure throws with the service still on the old owner.
// Returns the earlier state only for a move that was not recorded.
engine::Task<std::optional<CloudSaveServiceCore::OwnerMove>>
CloudSaveServiceCore::SwitchToAsync(std::optional<std::string> newOwner, CopyRef arriving,
                                    bool theirCloudHoldsNothing, Trace trace) {
    CopyRef owed;
    if (HasPayload(arriving)) {
        LocalCopy clone = *arriving;
        // The game's file still holds the previous owner's save, so the arriving copy is owed to
        // it. The next two fields note which playthrough lies in the file now, taken from the copy
        // being left.
        clone.saveFileOwed = true;
        clone.saveFileHoldsAPlaythrough = TheFileHoldsAPlaythrough(localCopy);
        clone.saveFilePlaythroughStartedUtc = TheFilesPlaythrough(localCopy);
        owed = Publish(std::move(clone));
    }
    // Leaving a player gives OtherAccount or SignedOut, leaving a signed-out save gives SignedIn,
    // and leaving an empty signed-out state gives None, as there is nothing to tell the game
    // about.
    CloudSaveOwnerChange change = CloudSaveOwnerChange::None;
    if (owner)
        change = newOwner ? CloudSaveOwnerChange::OtherAccount : CloudSaveOwnerChange::SignedOut;
    else if (HasPayload(localCopy))
        change = CloudSaveOwnerChange::SignedIn;
    const bool unsent = HasPayload(localCopy) && localCopy->pendingPush;

    const OwnerPointer left = pointer;
    OwnerPointer moved = pointer;
    moved.owner = newOwner;
    moved.untoldOwnerChange = change;
    moved.untoldPreviousOwnerHasUnsentSave = unsent;
    // Fresh means that no save is expected at all. For a player without a copy whose cloud holds a
    // save this is false, so recordedNow is false as well and the device keeps the old pointer
    // until the first copy arrives.
    moved.startFresh = !owed && (!newOwner || theirCloudHoldsNothing);
    const bool recordedNow = owed || moved.startFresh;

    co_await AcquireTheLocalCopyGateAsync();
    std::exception_ptr failure;
    try {
        // Written straight to the storage: the owner has not changed yet, so WriteToTheDeviceAsync
        // would not confirm the hash for this key. It is set below instead.
        if (owed)
            co_await storage->WriteAsync(newOwner, *owed);
        if (recordedNow)
            co_await storage->WritePointerAsync(moved);
    } catch (...) {
        failure = std::current_exception();
    }
    ReleaseTheLocalCopyGate();
    if (failure)
        throw CloudSaveException(
            "The device could not record the move to the save of the player now behind the "
            "game, so the sync changed nothing: " +
            texts::MessageOf(failure) + ". Check that the device has free storage.");
    pointer = moved;
    if (recordedNow)
        unrecordedMoveFrom.reset();
    else if (!unrecordedMoveFrom)
        unrecordedMoveFrom = left;

    ++ownerMoves;
    std::optional<OwnerMove> before;
    // Must be taken before the assignments below, which overwrite the owner, copy and flags that
    // MoveBack needs.
    if (!recordedNow)
        before = OwnerMove{
            owner,         localCopy, left, confirmedPayloadHash, conflictMet, saveFileWriterFailedOn,
            updateRequired};
    owner = newOwner;
    localCopy = owed;
    // The arriving copy was written a moment ago, so its hash is confirmed. Without one, the old
    // owner's hash must not stand for the new owner.
    confirmedPayloadHash = owed ? std::optional(owed->payloadHash) : std::nullopt;
    saveFileWriterFailedOn.reset();
    conflictMet = owed && owed->conflictMet;
    updateRequired = false;
    trace->Met(SavesMet(owed, nullptr, nullptr));
    RefreshStatus();
    co_return before;
}

bool CloudSaveServiceCore::MoveBack(const std::optional<OwnerMove>& moved, bool handedOverToTheGame) {
    // A local copy means that the player's save has arrived, and a missing unrecordedMoveFrom
    // means that the device already has the move. Neither can be undone here, nor can a fresh
    // start or a hand-over the game has seen.
    if (!moved || handedOverToTheGame || disposed || localCopy || pointer.startFresh || !unrecordedMoveFrom)
        return false;
    owner = moved->owner;
    // Going back counts as a move too, so the counter does not return to an earlier value.
    ++ownerMoves;
    // Takes only the owner's fields from the old pointer. A plain claim made during the sync stays
    // in force, as it is not tied to one owner.
    pointer = WithTheOwnerOf(pointer, moved->pointer);
    unrecordedMoveFrom.reset();
    localCopy = moved->localCopy;
    confirmedPayloadHash = moved->confirmedPayloadHash;
    conflictMet = moved->conflictMet;
    saveFileWriterFailedOn = moved->saveFileWriterFailedOn;
    updateRequired = moved->updateRequired;
    RefreshStatus();
    return true;
}

OwnerPointer CloudSaveServiceCore::WithTheOwnerOf(const OwnerPointer& of, const OwnerPointer& from) {
    OwnerPointer result = of;
    result.owner = from.owner;
    result.startFresh = from.startFresh;
    result.untoldOwnerChange = from.untoldOwnerChange;
    result.untoldPreviousOwnerHasUnsentSave = from.untoldPreviousOwnerHasUnsentSave;
    return result;
}

engine::Task<> CloudSaveServiceCore::RecordAFreshStartAsync() {
    if (pointer.startFresh)
        co_return;
    // Set in memory first. If the write fails, the fresh start still holds for this run and the
    // failure is only logged.
    pointer.startFresh = true;
    co_await StoreThePointerAsync(std::string(FRESH_START_WARNING));
}

engine::Task<> CloudSaveServiceCore::RecordThePlainClaimAsync() {
    // Matters only for a store whose players share one cloud. FetchAsync passes the flag along,
    // and once it is set this does nothing.
    if (!store->PlayersShareOneCloud() || pointer.plainSaveClaimed)
        co_return;
    pointer.plainSaveClaimed = true;
    co_await StoreThePointerAsync(std::string(PLAIN_CLAIM_WARNING));
}

engine::Task<> CloudSaveServiceCore::StoreThePointerAsync(std::string warning) {
    co_await AcquireTheLocalCopyGateAsync();
    std::exception_ptr failure;
    try {
        // The service may have been disposed while waiting for the gate, and then nothing more is
        // written.
        if (!disposed)
            co_await WriteThePointerAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    ReleaseTheLocalCopyGate();
    if (failure)
        engine::LogWarning("[Ivro.Mobile] {}{}", warning, texts::MessageOf(failure));
}

engine::Task<> CloudSaveServiceCore::WriteThePointerAsync() {
    // A pointer write for another reason must not record a move that is still open. After an
    // unrecorded move from A to B, storing the plain claim writes owner A together with the new
    // claim. A fresh start does carry the move, since no copy will come to record it.
    const bool carriesTheMove = !unrecordedMoveFrom || pointer.startFresh;
    co_await storage->WritePointerAsync(carriesTheMove ? pointer
                                                       : WithTheOwnerOf(pointer, *unrecordedMoveFrom));
    // Reached only after the write succeeded; a failure leaves the move marked as unrecorded.
    if (carriesTheMove)
        unrecordedMoveFrom.reset();
}

// The change stays untold on the device until the game has acted on it (RecordTheOwnerChangeToldAsync): a
// record that says told while the previous owner's farms still lie in the game's folder would let the next
// launch send them to the new owner's cloud.
std::pair<CloudSaveOwnerChange, bool> CloudSaveServiceCore::TellTheOwnerChange(bool tell) {
    if (!tell)
        return {CloudSaveOwnerChange::None, false};
    // Both values are read before the branch below, which may clear them in the pointer.
    const CloudSaveOwnerChange change = pointer.untoldOwnerChange;
    const bool unsent = pointer.untoldPreviousOwnerHasUnsentSave;
    if (breakage.ownerToldBeforeTheGameActs && change != CloudSaveOwnerChange::None && !disposed)
        Keep(ForgetTheOwnerChangeAsync());
    return {change, unsent};
}

// SignedIn is left out because no other player's save is involved: what the game held before was
// made while signed out.
bool CloudSaveServiceCore::TheGameHasYetToLeaveThePreviousOwner() const {
    return pointer.untoldOwnerChange == CloudSaveOwnerChange::OtherAccount ||
           pointer.untoldOwnerChange == CloudSaveOwnerChange::SignedOut;
}

engine::Task<> CloudSaveServiceCore::RecordTheOwnerChangeToldAsync(CloudSaveOwnerChange change) {
    // The change must match the one waiting. If the game reports OtherAccount after the owner has
    // moved on to SignedOut, the newer change stays untold and is answered again.
    if (change == CloudSaveOwnerChange::None || change != pointer.untoldOwnerChange || disposed ||
        breakage.tellOwnerChangesAgain)
        co_return;
    co_await ForgetTheOwnerChangeAsync();
}

engine::Task<> CloudSaveServiceCore::ForgetTheOwnerChangeAsync() {
    // Cleared in memory before the write, so later syncs in this run do not repeat the change even
    // if the device refuses the record.
    pointer.untoldOwnerChange = CloudSaveOwnerChange::None;
    pointer.untoldPreviousOwnerHasUnsentSave = false;
    co_await StoreThePointerAsync(std::string(TOLD_WARNING));
}

} // namespace qeld::cloudsave
