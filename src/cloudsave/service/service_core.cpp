/*
 * Builds the service, derives its status and runs what goes on beside a sync: the first read of
 * the local copy, retries of failed uploads, sign-in and store changes, and the rounds queued by
 * the store. The status is not set by hand but computed from flags, so code that changes a flag
 * calls RefreshStatus afterwards. It stays Busy until ReadTheLocalCopyAsync opens localCopyRead.
 * Steps that outlast their call are held in `background` through Keep. Dispose sets `disposed` and
 * cancels `disposal`, so a coroutine must look at `disposed` again after a suspension before it
 * touches state.
 */
#include "cloudsave/service/service_core.h"

#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/device/file_storage.h"
#include "cloudsave/service/late_rounds.h"
#include "cloudsave/service/service_texts.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cmath>

namespace qeld::cloudsave {
namespace {

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
    if (!value)
        throw ArgumentError::Missing(name);
    return value;
}

// Called from the member initializer list, so a missing resolver or writer throws before the
// constructor body subscribes to anything or starts a read.
const CloudSaveConfiguration& RequiredConfiguration(const CloudSaveConfiguration& configuration) {
    if (!configuration.resolver || !configuration.saveFileWriter)
        throw ArgumentError::Missing("configuration");
    return configuration;
}

} // namespace

CloudSaveServiceCore::CloudSaveServiceCore(CloudSaveConfiguration configuration,
                                           std::shared_ptr<ICloudSaveSignIn> signIn,
                                           std::shared_ptr<ICloudSaveStoreAdapter> store, EPlatform platform,
                                           std::shared_ptr<ICloudSaveLocalCopyStorage> storage,
                                           std::shared_ptr<ICloudSaveClock> clock,
                                           std::shared_ptr<IFrameClock> frames,
                                           std::shared_ptr<ICloudSaveInstallIdentity> install)
    : configuration(RequiredConfiguration(configuration)),
      signIn(Required(std::move(signIn), "signIn")),
      store(Required(std::move(store), "store")),
      documentName(this->configuration.documentName.ResolveFor(platform)) {
    // For each of these services an argument wins over the configuration, and the configuration
    // over the default. The default storage is built from documentName, which the initializer list
    // has already resolved for the platform.
    this->storage = storage ? std::move(storage)
                    : this->configuration.localCopyStorage
                        ? this->configuration.localCopyStorage
                        : std::make_shared<FileCloudSaveLocalCopyStorage>(documentName);
    this->clock = clock                       ? std::move(clock)
                  : this->configuration.clock ? this->configuration.clock
                                              : std::make_shared<SystemCloudSaveClock>();
    this->install = install ? std::move(install)
                    : this->configuration.installIdentity
                        ? this->configuration.installIdentity
                        : std::make_shared<FileCloudSaveInstallIdentity>(CloudSaveRootFolder(),
                                                                         [] { return std::string(); });
    this->frames = frames ? std::move(frames) : std::make_shared<PlayerLoopFrameClock>();
    payloadWork = this->configuration.payloadWork ? this->configuration.payloadWork
                                                  : std::make_shared<WorkerPayloadWork>();
    std::optional<double> timeoutOverride;
    if (this->configuration.mock)
        timeoutOverride = this->configuration.mock->timeoutOverrideSeconds;
    storeCalls = std::make_unique<CloudSaveStoreCalls>(this->store, documentName, timeoutOverride);
    keptVersions = std::make_shared<CloudSaveKeptVersions>(this->storage);

    // The handler captures `this`, so the subscription must not outlive the service; Dispose
    // resets it.
    storeSubscription = this->store->remoteChanged.Subscribe(
        [this](const std::vector<std::string>& names) { HandleStoreRemoteChanged(names); });
    // Status and uploadsStopped are assigned directly and not through RefreshStatus, so the
    // starting values raise no event.
    status = ComputeStatus();
    uploadsStopped = !PlayerKey();
    NoteTheSignIn();
    signInSubscription = this->signIn->ChangedForServices().Subscribe([this] { HandleTheSignInChanged(); });
    // Comes after storage, clock and frames are in place, because the read can get going, or even
    // finish, inside this call.
    Keep(ReadTheLocalCopyAsync());
    roundsLoop = TakeTheRoundsAsync();
}

// Dispose comes first, so that nothing new starts. The queue is then handed on together with
// keptVersions, so rounds still in it can be kept after the service is gone.
CloudSaveServiceCore::~CloudSaveServiceCore() {
    Dispose();
    KeepRoundsAfterTheService(std::move(rounds), keptVersions, documentName);
}

// The loop that takes rounds never ends and is held in roundsLoop, outside `background`, so it
// does not keep the service from being idle.
bool CloudSaveServiceCore::IsIdle() const {
    return !pushRunning && (!rounds || rounds->Size() == 0) &&
           std::ranges::none_of(background, [](const engine::Task<>& step) { return step.IsRunning(); });
}

// Finished steps are dropped on each call, which keeps the list from growing over a long session.
// A step that completed inside its own call is not stored at all.
void CloudSaveServiceCore::Keep(engine::Task<> step) {
    std::erase_if(background, [](const engine::Task<>& kept) { return !kept.IsRunning(); });
    if (step.IsRunning())
        background.push_back(std::move(step));
}

// A disposed service answers as though nobody were signed in, so callers need no check of their
// own.
std::optional<std::string> CloudSaveServiceCore::PlayerKey() const {
    if (disposed)
        return std::nullopt;
    return signIn->PlayerKey();
}

// The default branch makes a status added later count as stopping uploads until it is listed
// above.
bool CloudSaveServiceCore::StopsUploads(CloudSyncStatus status) {
    switch (status) {
    case CloudSyncStatus::InSync:
    case CloudSyncStatus::PendingPush:
    case CloudSyncStatus::Busy: return false;
    default: return true;
    }
}

bool CloudSaveServiceCore::LocksAreFree() const {
    return !operations.IsHeld() && !localCopyWrites.IsHeld() && !keptVersions->Lock().IsHeld();
}

// The order of the checks is the order of precedence. A copy that is diverged, pending and paused
// reports Diverged; a pause with nothing pending does not show. A diverged or pending copy is
// reported even when nobody is signed in.
CloudSyncStatus CloudSaveServiceCore::ComputeStatus() const {
    if (!localCopyRead.IsOpen() || syncing)
        return CloudSyncStatus::Busy;
    if (TheSaveFileWriterFailed())
        return CloudSyncStatus::WriteFailed;
    if (updateRequired)
        return CloudSyncStatus::UpdateRequired;
    if (PlayerKey() && !TheSignedInPlayerIsTheOwner())
        return CloudSyncStatus::OwnerChangeDue;
    if (localCopy && localCopy->diverged)
        return CloudSyncStatus::Diverged;
    if (localCopy && localCopy->pendingPush)
        return pushPaused ? CloudSyncStatus::PushPaused : CloudSyncStatus::PendingPush;
    return PlayerKey() ? CloudSyncStatus::InSync : CloudSyncStatus::NotSignedIn;
}

// Without a player, uploads count as stopped whatever the status. InSync and PendingPush stop them
// only while the copy owes its save file. Busy keeps the previous answer, so a sync that starts
// and ends in the same state raises no uploads event.
void CloudSaveServiceCore::RefreshStatus() {
    const CloudSyncStatus now = ComputeStatus();
    bool stopped = uploadsStopped;
    if (!PlayerKey())
        stopped = true;
    else if (now == CloudSyncStatus::InSync || now == CloudSyncStatus::PendingPush)
        stopped = localCopy && localCopy->saveFileOwed;
    else if (now != CloudSyncStatus::Busy)
        stopped = true;

    // Both fields are assigned before the first event, so a subscriber that reads them sees a
    // matching pair.
    const CloudSyncStatus oldStatus = status;
    const bool oldStopped = uploadsStopped;
    status = now;
    uploadsStopped = stopped;
    if (now != oldStatus)
        Raise(statusChanged, "StatusChanged", now);
    // A StatusChanged subscriber may cause a nested refresh. If uploadsStopped goes from false to
    // true here and the nested call sets it back to false, that call has already told its change,
    // and the outdated true is not raised after it.
    if (stopped != oldStopped && uploadsStopped == stopped)
        Raise(uploadsStoppedChanged, "UploadsStoppedChanged", stopped);
}

template <class... Args>
void CloudSaveServiceCore::Raise(engine::Event<Args...>& event, std::string_view eventName, Args... args) {
    event.RaiseTelling(
        [eventName](const std::exception& failure) {
            engine::LogError("[Ivro.Mobile] A subscriber to {} threw: {}", eventName,
                             texts::Describe(failure));
        },
        args...);
}

// The moment is counted back from now: a sign-in that has lasted 30 seconds is dated 30 seconds
// ago. An unchanged key returns early, so repeated notices do not move it. A sign-out is noted as
// an empty key, so the same player signing in again gets a new moment.
void CloudSaveServiceCore::NoteTheSignIn() {
    const std::optional<std::string> key = PlayerKey();
    if (key == signInMomentFor)
        return;
    signInMomentFor = key;
    if (key)
        signInMomentUtc = texts::Plus(clock->UtcNow(), -signIn->SignedInFor());
}

// Checked twice, because the service may be disposed while the caller waits for the first read.
engine::Task<SharedBytes> CloudSaveServiceCore::DeviceCopyAsync() {
    ThrowIfDisposed();
    co_await localCopyRead.WaitAsync();
    ThrowIfDisposed();
    co_return LocalPayload();
}

SharedBytes CloudSaveServiceCore::LocalPayload() const {
    return localCopy ? localCopy->payload : nullptr;
}

// Carries the device's own payload whatever the outcome, so a canceled or failed answer still
// gives the game its local save, or null when there is no copy.
CloudSyncResult CloudSaveServiceCore::LocalResult(CloudSyncOutcome outcome, PlatformError error,
                                                  std::optional<std::string> message) const {
    CloudSyncResult result;
    result.outcome = outcome;
    result.data = LocalPayload();
    result.error = error;
    result.message = std::move(message);
    return result;
}

CloudSyncResult CloudSaveServiceCore::DisposedUnderARefusal() const {
    return CanceledResult();
}

CloudSyncResult CloudSaveServiceCore::CanceledResult() const {
    return LocalResult(CloudSyncOutcome::Canceled);
}

void CloudSaveServiceCore::ThrowIfDisposed() const {
    if (disposed)
        throw ObjectDisposedError("ICloudSaveService", std::string(texts::DISPOSED));
}

void CloudSaveServiceCore::RecordStoreFailure(const CloudStoreException& error) {
    lastError = error.error;
    // The earlier retry ends before a new one may start, so two waits never run side by side.
    uploadRetry.Cancel();
    pausedForPassingFailures = false;
    if (error.isTransient) {
        ++consecutiveTransientFailures;
        engine::LogWarning(
            "[Ivro.Mobile] A cloud save upload failed and the save stays on the device: {} The "
            "next SyncAsync tries the store again.",
            error.what());
        // With a limit of 3, the third transient failure in a row sets the pause, yet the retry
        // below is still scheduled and lifts the pause for its attempt. The other branch pauses
        // without pausedForPassingFailures and schedules nothing, so time alone does not resume
        // uploads.
        if (consecutiveTransientFailures >= configuration.maxConsecutiveTransientFailures) {
            pushPaused = true;
            pausedForPassingFailures = true;
            engine::LogWarning(
                "[Ivro.Mobile] Cloud save uploads stopped for '{}' after {} failures in a row. "
                "Saves still land on the device, and the next SyncAsync tries the store again.",
                documentName, consecutiveTransientFailures);
        }
        uploadRetry = RetryTheUploadAsync(configuration.RetrySecondsAfter(consecutiveTransientFailures));
    } else {
        pushPaused = true;
        engine::LogError(
            "[Ivro.Mobile] Cloud save uploads stopped for '{}': {} The save is safe on the device. "
            "Fix the cause, then call SyncAsync to resume uploads.",
            documentName, error.what());
    }
    RefreshStatus();
}

// Counted in frames, so that the wait stands still while the app sleeps. A later failure or the end of the
// service ends the wait; a pause for passing failures alone is lifted for the attempt.
engine::Task<> CloudSaveServiceCore::RetryTheUploadAsync(double seconds) {
    try {
        // Adds up the length of each frame and ends on the first one that brings the sum to
        // `seconds` or more; a wait of zero goes straight on.
        for (double waited = 0; waited < seconds;)
            waited += co_await frames->NextFrameAsync(disposal);
    } catch (const engine::TaskCancelled&) {
        co_return;
    }
    if (disposed || (pushPaused && !pausedForPassingFailures))
        co_return;
    // The failure count is left alone. If the attempt fails again in passing, the count rises
    // further, the pause returns once the limit is reached, and the next wait is chosen by the
    // higher count.
    pushPaused = false;
    pausedForPassingFailures = false;
    RefreshStatus();
    if (!CanPush())
        co_return;
    engine::LogInfo("[Ivro.Mobile] The upload of '{}' that failed is tried again after {:.0f} s.",
                    documentName, seconds);
    SchedulePush();
}

// The pointer is read first because it names the owner whose copy is read next. Each read has its
// own catch: without a pointer the default owner is used, without a copy the document starts
// empty. The gate opens after either failure and after disposal too, or DeviceCopyAsync would wait
// forever.
engine::Task<> CloudSaveServiceCore::ReadTheLocalCopyAsync() {
    std::optional<OwnerPointer> read;
    try {
        read = co_await storage->ReadPointerAsync();
    } catch (const std::exception& failure) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud save owner of this install could not be read, so this launch "
            "runs on the save made while nobody is signed in until a sync names the player: {} "
            "Check that the app's storage is readable.",
            failure.what());
    }
    if (!disposed) {
        pointer = read.value_or(OwnerPointer{});
        owner = pointer.owner;
    }
    CopyRef copy;
    try {
        if (std::optional<LocalCopy> read = co_await storage->ReadAsync(owner))
            copy = Publish(std::move(*read));
    } catch (const std::exception& failure) {
        engine::LogWarning(
            "[Ivro.Mobile] The cloud save local copy could not be read, so this document starts "
            "empty and its next sync takes what the cloud holds: {} Check that the app's storage "
            "is readable.",
            failure.what());
    }
    if (!disposed) {
        localCopy = copy;
        // This copy has just come from storage, so its hash starts as the confirmed one.
        confirmedPayloadHash = copy ? std::optional(copy->payloadHash) : std::nullopt;
        conflictMet = copy && copy->conflictMet;
    }
    localCopyRead.Open([this] { RefreshStatus(); });
}

void CloudSaveServiceCore::HandleTheSignInChanged() {
    if (disposed)
        return;
    NoteTheSignIn();
    RefreshStatus();
    SchedulePush();
}

bool CloudSaveServiceCore::SignInAnsweredNotSignedIn() const {
    return !disposed && signIn->AnsweredSignedOut();
}

// The plain document name matches even when nobody is signed in; the name derived from the
// player's key matches only while there is a key.
bool CloudSaveServiceCore::NamesThisPlayersSave(const std::vector<std::string>& names) const {
    const std::optional<std::string> key = PlayerKey();
    return std::ranges::any_of(names, [&](const std::string& name) {
        return name == documentName || (key && name == StoreNameOf(key));
    });
}

void CloudSaveServiceCore::HandleStoreRemoteChanged(const std::vector<std::string>& names) {
    if (disposed || !NamesThisPlayersSave(names))
        return;
    const std::optional<std::string> key = PlayerKey();
    const engine::UtcTime now = clock->UtcNow();
    // Drops a notice for the same player that falls within the spacing of the last one taken.
    // Dropped notices do not move that time, so a steady stream still gets through once per
    // spacing. A time taken that lies after now means the clock was set back, and the notice is
    // then accepted. Another player's notice is accepted at once.
    if (key == remoteChangeTakenFor && remoteChangeTakenAtUtc <= now &&
        now < texts::Plus(remoteChangeTakenAtUtc, REMOTE_CHANGE_SPACING_SECONDS))
        return;
    remoteChangeTakenFor = key;
    remoteChangeTakenAtUtc = now;
    const double settle = std::chrono::duration<double>(store->AnswersSettleAfterRemoteChange()).count();
    if (settle <= 0) {
        Raise(remoteChanged, "RemoteChanged");
        return;
    }
    // One held event stands for the notices that come in while it waits, and they do not prolong
    // the wait.
    if (remoteChangeHeld)
        return;
    remoteChangeHeld = true;
    Keep(RaiseRemoteChangedOnceSettledAsync(settle, disposal));
}

engine::Task<> CloudSaveServiceCore::RaiseRemoteChangedOnceSettledAsync(double settleSeconds,
                                                                        engine::CancellationToken token) {
    const engine::UtcTime toldAt = clock->UtcNow();
    const engine::UtcTime settledAt = texts::Plus(toldAt, settleSeconds);
    bool cancelled = false;
    try {
        // Measured by the clock and not by summed frames, so time the app spends asleep counts as
        // settling. If the clock falls behind toldAt the loop ends and the event is raised early,
        // rather than waiting for the clock to catch up.
        for (engine::UtcTime now = toldAt; toldAt <= now && now < settledAt; now = clock->UtcNow())
            co_await frames->NextFrameAsync(token);
    } catch (const engine::TaskCancelled&) {
        cancelled = true;
    }
    // Cleared on cancellation as well, and before the event, so a notice that arrives while
    // subscribers run can be held anew.
    remoteChangeHeld = false;
    if (!cancelled && !disposed)
        Raise(remoteChanged, "RemoteChanged");
}

// Empties the queue before it waits again, and starts each round without waiting for the one
// before. The condition holds its own reference to the queue instead of reaching it through the
// service.
engine::Task<> CloudSaveServiceCore::TakeTheRoundsAsync() {
    for (;;) {
        while (std::optional<SetAsideRound> round = rounds->TryPop()) {
            if (round->unreadable)
                Keep(KeepUnreadableRoundAsync(std::move(round->versions), round->playerKey, round->late));
            else
                Keep(KeepRoundAsync(std::move(round->versions), round->playerKey, round->late));
        }
        co_await engine::WaitUntil([rounds = rounds] { return rounds->Size() > 0; });
    }
}

void CloudSaveServiceCore::Dispose() {
    if (disposed)
        return;
    // Set before anything is canceled, so a step that resumes because of the cancellation already
    // finds the service disposed. It also makes a second call return at once.
    disposed = true;
    disposal.Cancel();
    signInSubscription.Reset();
    storeSubscription.Reset();
    // The events are emptied before the last refresh, so the final status is stored but no
    // subscriber hears of it.
    statusChanged.Clear();
    uploadsStoppedChanged.Clear();
    remoteChanged.Clear();
    RefreshStatus();
    store->Dispose();
}

} // namespace qeld::cloudsave
