/*
 * Runs the service's store calls and serialises its writes to the device. A fetch first waits
 * until the store's answers have settled after the sign-in. PersistAsync publishes a new copy in
 * memory, then StoreAsync takes the gate and WriteToTheDeviceAsync does the write, and a failure
 * puts the earlier copy back. The confirmed hash, the unrecorded move and the conflict marks are
 * shared with the sync and owner steps, so they are checked again after each wait that could have
 * changed them.
 */
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/service_texts.h"

// Every other step reaches the store and the device through these: store calls under their deadline, the
// wait for a store whose answers have not settled since the sign-in, and device writes one at a time.
namespace qeld::cloudsave {

engine::Task<> CloudSaveServiceCore::WaitForTheStoreToSettleAsync(Trace trace,
                                                                  engine::CancellationToken token) {
    const double span = std::chrono::duration<double>(store->AnswersSettleAfterSignIn()).count();
    if (disposed || !signInMomentFor || span <= 0)
        co_return;
    const engine::UtcTime seenAt = signInMomentUtc;
    const engine::UtcTime settledAt = texts::Plus(seenAt, span);
    const engine::UtcTime started = clock->UtcNow();
    // With a sign-in seen at second 100 and a span of 5, a call at 102 waits until 105. A call at
    // 105 has nothing to wait for, and one at 99 means the clock was set back, so it does not wait
    // either.
    if (started >= settledAt || started < seenAt)
        co_return;
    // Disposal ends the wait as well as the caller's token, so no frame loop outlives the service.
    const engine::CancellationToken stop = engine::CancellationToken::LinkedTo({token, disposal});
    engine::UtcTime now = clock->UtcNow();
    // The lower bound is tested on every frame too. Without it, a clock set back during the wait
    // would stretch it by the same amount.
    while (seenAt <= now && now < settledAt) {
        co_await frames->NextFrameAsync(stop);
        now = clock->UtcNow();
    }
    if (trace)
        trace->WaitedForTheStore(std::chrono::duration<double>(
            static_cast<double>(now.ticks - started.ticks) / engine::UtcTime::TICKS_PER_SECOND));
}

engine::Task<CloudSaveStoreCalls::Fetched>
CloudSaveServiceCore::FetchAsync(std::optional<std::string> playerKey, SetAside setAside,
                                 engine::CancellationToken token) {
    co_await WaitForTheStoreToSettleAsync(setAside->Trace(), token);
    co_return co_await storeCalls
        ->FetchAsync(playerKey.value_or(""), setAside, pointer.plainSaveClaimed, token)
        .Forwarding();
}

engine::Task<> CloudSaveServiceCore::CommitAsync(std::optional<std::string> playerKey, SharedBytes bytes,
                                                 CloudStoreWriteMetadata metadata, Versions fetched,
                                                 std::optional<Versions> resolving, bool fromThePlainName,
                                                 SetAside setAside, engine::CancellationToken token) {
    co_await storeCalls
        ->CommitAsync(playerKey.value_or(""), std::move(bytes), std::move(metadata), std::move(fetched),
                      std::move(resolving), fromThePlainName, setAside, token)
        .Forwarding();
}

std::string CloudSaveServiceCore::StoreNameOf(const std::optional<std::string>& playerKey) const {
    return storeCalls->StoreNameOf(playerKey.value_or(""));
}

CloudSaveServiceCore::SetAside CloudSaveServiceCore::NewSetAside(std::optional<std::string> playerKey,
                                                                 Trace trace) {
    return std::make_shared<SetAsideByOneCall>(rounds, playerKey.value_or(""), std::move(trace));
}

engine::Task<> CloudSaveServiceCore::AcquireTheLocalCopyGateAsync() {
    // Counted before the wait, so the number covers the holder and those still queued.
    // MarkTheConflictMetAsync reads it to learn whether another write is coming.
    ++localCopyTurns;
    co_await localCopyWrites.AcquireAsync();
}

void CloudSaveServiceCore::ReleaseTheLocalCopyGate() {
    --localCopyTurns;
    localCopyWrites.Release();
}

engine::Task<> CloudSaveServiceCore::StoreAsync(std::optional<std::string> playerKey, LocalCopy copy) {
    co_await AcquireTheLocalCopyGateAsync();
    // Ending() hands back the outcome instead of throwing, so the gate is released after a failure
    // or a cancellation as well. EndLike then ends this task the same way.
    const engine::TaskEnding written =
        co_await WriteToTheDeviceAsync(std::move(playerKey), std::move(copy)).Ending();
    ReleaseTheLocalCopyGate();
    if (written.EndedBadly())
        co_await engine::EndLike(written);
}

// The caller must hold the gate. On success for the current owner, confirmedPayloadHash names the
// payload the device holds.
engine::Task<> CloudSaveServiceCore::WriteToTheDeviceAsync(std::optional<std::string> playerKey,
                                                           LocalCopy copy) {
    // Taken now because the copy is moved into the storage call below.
    const std::string hash = copy.payloadHash;
    const auto forgetTheConfirmedWrite = [&] {
        // After a failed write the device's content is uncertain, so the hash no longer counts as
        // confirmed. A failure for a player who is no longer the owner leaves the current owner's
        // hash alone.
        if (playerKey == owner)
            confirmedPayloadHash.reset();
    };
    engine::Task<> writing;
    // The storage may also refuse before it returns a task.
    try {
        writing = storage->WriteAsync(playerKey, std::move(copy));
    } catch (...) {
        forgetTheConfirmedWrite();
        throw;
    }
    if (const engine::TaskEnding written = co_await writing.Ending(); written.EndedBadly()) {
        forgetTheConfirmedWrite();
        co_await engine::EndLike(written);
    }
    if (playerKey != owner)
        co_return;
    confirmedPayloadHash = hash;
    // The first copy of a player who was moved to without a record also records the move. The copy
    // goes first, so the pointer does not name a player whose copy is absent, and the mark is
    // cleared only once the pointer is written.
    if (unrecordedMoveFrom) {
        co_await storage->WritePointerAsync(pointer);
        unrecordedMoveFrom.reset();
    }
}

// In memory a payload stops being owed when the writer returns, but on the device it stays owed
// until the sync's answer is out. A copy with the hash last handed over is therefore written as
// owed, with what the file held before; a copy with another hash goes out unchanged.
LocalCopy CloudSaveServiceCore::ForTheDevice(const LocalCopy& copy) const {
    if (!handedOver || copy.saveFileOwed || copy.payloadHash != handedOver->payloadHash)
        return copy;
    LocalCopy owed = copy;
    owed.saveFileOwed = true;
    owed.saveFileHoldsAPlaythrough = handedOverFromAPlaythrough;
    owed.saveFilePlaythroughStartedUtc = handedOverFrom;
    return owed;
}

engine::Task<> CloudSaveServiceCore::PersistAsync(LocalCopy updated, int settlesMarks, bool answered) {
    // A caller settles the marks it knew of. If it passes 3 and the count is still 3, the conflict
    // is cleared; if a new conflict has raised the count to 4, the flag stays.
    updated.conflictMet = conflictMet && settlesMarks != conflictMarks;
    const CopyRef replaced = localCopy;
    const LocalCopy written = answered ? updated : ForTheDevice(updated);
    const std::optional<std::string> key = owner;
    const CopyRef published = Publish(std::move(updated));
    localCopy = published;
    RefreshStatus();
    const engine::TaskEnding stored = co_await StoreAsync(key, written).Ending();
    if (stored.EndedBadly()) {
        // Restored only while this call's copy is still the current one, so a newer copy published
        // during the write is not lost.
        if (localCopy == published) {
            localCopy = replaced;
            RefreshStatus();
        }
        co_await engine::EndLike(stored);
    }
    // Compared again because a conflict may have been marked while the write ran.
    if (settlesMarks == conflictMarks)
        conflictMet = false;
}

} // namespace qeld::cloudsave
