#pragma once

#include "cloudsave/configuration.h"
#include "cloudsave/device/document_lock.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/service/cloud_save_service.h"
#include "cloudsave/service/cloud_save_sign_in.h"
#include "cloudsave/service/payload_work.h"
#include "cloudsave/service/service_breakage.h"
#include "cloudsave/store/store_calls.h"
#include "cloudsave/sync/kept_versions.h"
#include "cloudsave/sync/set_aside.h"
#include "core/platform_kind.h"
#include "engine/base/ref.h"
#include "services/frame_clock.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The one cloud save service: one cloud document of one game in the platform's saved-games store, with a
// copy of its payload for each player on the device.
//
// It is one object of many cooperating steps, each in a file of its own: construction, status and events
// (service_core.cpp), store calls and device writes (device_writes.cpp), the owner of the device copy
// (owner.cpp), the hand-over to the game's save file and kept versions (hand_over.cpp), recording a sync
// (recording.cpp), uploads (uploads.cpp) and the sync itself (sync.cpp). Everything runs on the main
// thread and takes no thread lock: steps that must not overlap wait, in arrival order, on three document
// locks (one sync or upload; one device write; one write of kept versions), and a step holding the first
// may take the others, never the reverse. Each step is a task owned by the service, so none resumes once
// it is gone; after Dispose a step ends at its next check without changing anything.
namespace qeld::cloudsave {

// A local copy as the service publishes it: never changed once shared, so that a step can tell whether the
// copy it began with is still the current one.
using CopyRef = std::shared_ptr<const LocalCopy>;

class CloudSaveServiceCore final : public ICloudSaveService, public engine::Referable {
public:
    static constexpr int NO_MARKS_SETTLED = -1;
    static constexpr double STORE_CALL_SECONDS = 10.0;
    static constexpr double REMOTE_CHANGE_SPACING_SECONDS = 10.0;
    static constexpr std::string_view UPLOAD_WAITS = "Wrote nothing, and uploads wait for the game's sync.";
    static constexpr std::string_view ANOTHER_DEVICE_WROTE =
        "Another device wrote since this upload read the cloud";

    // The configuration, sign-in and store are required (argument errors naming them). Without a storage,
    // clock, frame clock or install identity, the configuration's or the default one is used. `platform`
    // picks the document's name.
    CloudSaveServiceCore(CloudSaveConfiguration configuration, std::shared_ptr<ICloudSaveSignIn> signIn,
                         std::shared_ptr<ICloudSaveStoreAdapter> store, EPlatform platform,
                         std::shared_ptr<ICloudSaveLocalCopyStorage> storage = {},
                         std::shared_ptr<ICloudSaveClock> clock = {},
                         std::shared_ptr<IFrameClock> frames = {},
                         std::shared_ptr<ICloudSaveInstallIdentity> install = {});
    ~CloudSaveServiceCore() override;
    CloudSaveServiceCore(const CloudSaveServiceCore&) = delete;
    CloudSaveServiceCore& operator=(const CloudSaveServiceCore&) = delete;

    CloudSyncStatus Status() const override { return status; }
    PlatformError LastError() const override { return lastError; }
    engine::Event<CloudSyncStatus>& StatusChanged() override { return statusChanged; }
    bool UploadsStopped() const override { return uploadsStopped; }
    bool IsUploading() const override { return pushRunning; }
    engine::Event<bool>& UploadsStoppedChanged() override { return uploadsStoppedChanged; }
    engine::Event<>& RemoteChanged() override { return remoteChanged; }

    double RetrySecondsAfter(int failuresInARow) const override {
        return configuration.RetrySecondsAfter(failuresInARow);
    }
    engine::Task<SharedBytes> DeviceCopyAsync() override;
    engine::Task<CloudSyncResult> SyncAsync(engine::CancellationToken token = {}) override;
    engine::Task<> RecordTheOwnerChangeToldAsync(CloudSaveOwnerChange change) override;
    engine::Task<> WriteAsync(SharedBytes payload, CloudSaveHints hints,
                              engine::CancellationToken token = {}) override;
    engine::Task<> WriteAsync(SharedBytes payload, CloudSavePlaythrough playthrough, CloudSaveHints hints,
                              engine::CancellationToken token = {}) override;
    void Dispose() override;

    const std::string& DocumentName() const { return documentName; }
    // The document's three locks: its operations, its local copy's writes and its kept sets.
    bool LocksAreFree() const;
    // Only the simulation's build of the service can be broken (service_breakage.h).
    void Break(CloudSaveServiceBreakage broken) { breakage = broken; }
    // Whether an upload loop, or a step started without waiting, is still running.
    bool IsIdle() const;

    // The state before a change of owner, so that the change can be undone.
    struct OwnerMove {
        std::optional<std::string> owner;
        CopyRef localCopy;
        OwnerPointer pointer;
        std::optional<std::string> confirmedPayloadHash;
        bool conflictMet = false;
        std::optional<std::string> saveFileWriterFailedOn;
        bool updateRequired = false;
    };

    // A commit refused because the cloud moved since its fetch, carried into the sync's second pass.
    class CommitRefusal {
    public:
        void Record(CloudStoreException exception, std::shared_ptr<SetAsideByOneCall> setAside,
                    std::vector<CloudStoreVersion> fetched, std::optional<std::string> fetchedFor);
        std::vector<CloudStoreVersion> Carried() const;
        std::optional<std::string> PlayerKey() const;
        const std::optional<CloudStoreException>& Exception() const { return exception; }
        const std::shared_ptr<SetAsideByOneCall>& SetAside() const { return setAside; }

    private:
        std::optional<CloudStoreException> exception;
        std::shared_ptr<SetAsideByOneCall> setAside;
        std::vector<CloudStoreVersion> fetched;
        std::optional<std::string> fetchedFor;
    };

    enum class SaveFileHandOver { Written = 0, Canceled = 1, Overtaken = 2 };

    // True for the statuses under which no upload runs.
    static bool StopsUploads(CloudSyncStatus status);

    // Predicates on what a fetch answered.
    static bool HoldsCompetingVersions(const std::vector<CloudStoreVersion>& versions);
    static bool MayCommitOver(const std::vector<CloudStoreVersion>& versions,
                              const std::optional<std::string>& syncedHash);
    // `envelopeHashes`: the fingerprint of each version's stored bytes, in order.
    static std::vector<std::string> UploadedHere(const std::vector<CloudStoreVersion>& versions,
                                                 const CopyRef& copy,
                                                 const std::vector<std::string>& envelopeHashes);
    static std::vector<std::string> EnvelopeHashesOf(const std::vector<CloudStoreVersion>& versions);
    static bool TheCloudHoldsAnEarlierUpload(const std::vector<CloudStoreVersion>& versions,
                                             const std::optional<std::string>& syncedHash,
                                             const CopyRef& copy,
                                             const std::vector<std::string>& envelopeHashes);
    static std::string WhyTheCloudMoved(const std::vector<CloudStoreVersion>& versions);
    static std::optional<std::string> CloudPayloadHash(const CloudStoreVersion& version);
    static bool CloudHoldsOnly(const std::vector<CloudStoreVersion>& versions,
                               const std::optional<std::string>& hash);
    static CloudStoreWriteMetadata MetadataFor(const CloudSaveHints& hints);
    static bool SamePayload(const CopyRef& first, const CopyRef& second);

private:
    using Versions = std::vector<CloudStoreVersion>;
    using Trace = std::shared_ptr<CloudSaveTrace>;
    using SetAside = std::shared_ptr<SetAsideByOneCall>;

    // Status and events.
    std::optional<std::string> PlayerKey() const;
    CloudSyncStatus ComputeStatus() const;
    void RefreshStatus();
    void NoteTheSignIn();
    SharedBytes LocalPayload() const;
    CloudSyncResult DisposedUnderARefusal() const;
    CloudSyncResult CanceledResult() const;
    void ThrowIfDisposed() const;
    void RecordStoreFailure(const CloudStoreException& error);
    engine::Task<> RetryTheUploadAsync(double seconds);
    template <class... Args>
    void Raise(engine::Event<Args...>& event, std::string_view eventName, Args... args);
    engine::Task<> ReadTheLocalCopyAsync();
    void HandleTheSignInChanged();
    bool SignInAnsweredNotSignedIn() const;
    void HandleStoreRemoteChanged(const std::vector<std::string>& names);
    bool NamesThisPlayersSave(const std::vector<std::string>& names) const;
    engine::Task<> RaiseRemoteChangedOnceSettledAsync(double settleSeconds, engine::CancellationToken token);
    // Rounds that stores set aside, from any thread, taken on each frame.
    engine::Task<> TakeTheRoundsAsync();
    void Keep(engine::Task<> step);

    // Store calls and device writes.
    engine::Task<CloudSaveStoreCalls::Fetched> FetchAsync(std::optional<std::string> playerKey,
                                                          SetAside setAside, engine::CancellationToken token);
    engine::Task<> CommitAsync(std::optional<std::string> playerKey, SharedBytes bytes,
                               CloudStoreWriteMetadata metadata, Versions fetched,
                               std::optional<Versions> resolving, bool fromThePlainName, SetAside setAside,
                               engine::CancellationToken token);
    engine::Task<> WaitForTheStoreToSettleAsync(Trace trace, engine::CancellationToken token);
    engine::Task<> StoreAsync(std::optional<std::string> playerKey, LocalCopy copy);
    engine::Task<> WriteToTheDeviceAsync(std::optional<std::string> playerKey, LocalCopy copy);
    engine::Task<> AcquireTheLocalCopyGateAsync();
    void ReleaseTheLocalCopyGate();
    engine::Task<> PersistAsync(LocalCopy updated, int settlesMarks, bool answered);
    static CopyRef Publish(LocalCopy copy) { return std::make_shared<const LocalCopy>(std::move(copy)); }
    std::string StoreNameOf(const std::optional<std::string>& playerKey) const;
    LocalCopy ForTheDevice(const LocalCopy& copy) const;
    SetAside NewSetAside(std::optional<std::string> playerKey, Trace trace);

    // The owner of the device copy.
    bool TheSignInIsKnown(std::optional<std::string>& owner) const;
    bool TheSignedInPlayerIsTheOwner() const;
    bool StartsFresh() const;
    engine::Task<std::pair<std::optional<CloudSyncResult>, std::optional<OwnerMove>>>
    ChooseTheOwnerAsync(Trace trace, engine::CancellationToken token);
    bool FollowsThePlayerWithoutTheCloud(const CloudSyncResult& unanswered, bool theirCopyIsUnreadable) const;
    CloudSyncResult StayedForAnUpdate();
    engine::Task<std::pair<CopyRef, bool>> ReadCopyAsync(std::optional<std::string> playerKey);
    engine::Task<std::pair<bool, std::optional<CloudSyncResult>>>
    TheCloudHoldsNothingForAsync(std::string playerKey, Trace trace, engine::CancellationToken token);
    engine::Task<> ClaimTheSignedOutSaveAsync(std::string owner, Trace trace);
    engine::Task<std::optional<OwnerMove>> SwitchToAsync(std::optional<std::string> owner, CopyRef arriving,
                                                         bool theirCloudHoldsNothing, Trace trace);
    bool MoveBack(const std::optional<OwnerMove>& moved, bool handedOver);
    static OwnerPointer WithTheOwnerOf(const OwnerPointer& pointer, const OwnerPointer& from);
    engine::Task<> RecordAFreshStartAsync();
    engine::Task<> RecordThePlainClaimAsync();
    engine::Task<> StoreThePointerAsync(std::string warning);
    engine::Task<> WriteThePointerAsync();
    std::pair<CloudSaveOwnerChange, bool> TellTheOwnerChange(bool tell);
    // The copy moved away from a player's, and the game has yet to act on the move: its save is still that
    // player's.
    bool TheGameHasYetToLeaveThePreviousOwner() const;
    engine::Task<> ForgetTheOwnerChangeAsync();

    // The hand-over to the game's save file, and kept versions.
    bool OwesTheSaveFile() const;
    bool TheSaveFileWriterFailed() const;
    // The copy owes the save file a payload that the writer refused for good.
    bool TheSaveFileRefusedTheCopy() const;
    static bool TheFileHoldsAPlaythrough(const CopyRef& copy);
    static std::optional<engine::UtcTime> TheFilesPlaythrough(const CopyRef& copy);
    engine::Task<SaveFileHandOver> HandToTheSaveFileAsync(Trace trace, engine::CancellationToken token);
    engine::Task<CloudSyncResult> HandTheWinnerToTheSaveFileAsync(CloudSyncResult recorded, Trace trace,
                                                                  engine::CancellationToken token);
    CloudSyncResult OvertakenAfterTheHandOver() const;
    engine::Task<> OweTheHandOverAgainAsync();
    engine::Task<> RecordTheAnswerAsync(LocalCopy handed);
    engine::Task<std::optional<KeptVersions>> KeepCompetingVersionsAsync(Versions fetched,
                                                                         std::optional<std::string> playerKey,
                                                                         std::function<void()> refused = {});
    engine::Task<> ForgetKeptVersionsAsync(std::optional<std::string> playerKey,
                                           std::optional<KeptVersions> kept);
    engine::Task<> KeepRoundAsync(Versions round, std::optional<std::string> playerKey, bool late);
    engine::Task<> KeepUnreadableRoundAsync(Versions kept, std::optional<std::string> playerKey, bool late);
    engine::Task<> MarkTheConflictMetAsync();

    // Recording a sync.
    engine::Task<CloudSyncResult> RecordSyncedAsync(CloudSyncOutcome outcome, SharedBytes winner,
                                                    std::string winnerHash, engine::UtcTime writtenAtUtc,
                                                    CloudSaveHints hints,
                                                    std::optional<engine::UtcTime> playthrough,
                                                    std::int32_t saveVersion, CopyRef started,
                                                    int settlesMarks, std::optional<std::string> upload);
    engine::Task<CloudSyncResult> RecordSaveMadeDuringSyncAsync(CloudSyncOutcome outcome, LocalCopy current,
                                                                std::string winnerHash,
                                                                std::optional<engine::UtcTime> playthrough,
                                                                CopyRef started, int settlesMarks,
                                                                std::optional<std::string> upload);
    engine::Task<> RecordDivergenceAsync();
    CloudSyncResult Answer(const Trace& trace, CloudSyncResult result);
    std::vector<CloudSaveReportSave> SavesMet(const CopyRef& copy, const Versions* cloud,
                                              const Versions* kept);
    CloudSaveReportSave SaveMet(const CloudStoreVersion& version, CloudSaveLocation location);
    void WriteALateRound(const Versions& round, bool unreadable);

    // Uploads.
    engine::Task<> StoreTheWriteAsync(SharedBytes payload, std::string hash, CloudSavePlaythrough playthrough,
                                      CloudSaveHints hints, std::uint64_t movesAtTheCall);
    void SchedulePush();
    bool CanPush() const;
    engine::Task<> PushUntilSettledAsync();
    engine::Task<> PushOnceAsync();
    engine::Task<bool> PushAttemptAsync(Trace trace, bool afterARefusal);
    CloudSaveEnvelopeHeader HeaderFor(const LocalCopy& copy);
    CloudSaveEnvelopeHeader HeaderFor(std::string payloadHash, engine::UtcTime writtenAtUtc,
                                      const CloudSaveHints& hints,
                                      std::optional<engine::UtcTime> playthroughStartedUtc,
                                      std::int32_t saveVersion);
    engine::Task<> RecordPushedAsync(std::string pushedHash, std::optional<std::string> upload);
    void EndTheUpload(const Trace& trace);

    // The sync.
    engine::Task<CloudSyncResult> SyncUnderTheLockAsync(Trace trace, engine::CancellationToken token);
    engine::Task<CloudSyncResult> SyncForTheOwnerAsync(Trace trace, engine::CancellationToken token);
    engine::Task<CloudSyncResult> ReconcileAsync(Trace trace, engine::CancellationToken token);
    engine::Task<std::optional<CloudSyncResult>> ReconcileOnceAsync(engine::CancellationToken token,
                                                                    Versions carried,
                                                                    std::optional<std::string> carriedFor,
                                                                    std::shared_ptr<CommitRefusal> refusal,
                                                                    Trace trace);
    // One pass in four steps: an answer from a step ends the pass.
    struct Pass;
    engine::Task<std::optional<CloudSyncResult>>
    FetchThePassAsync(std::shared_ptr<Pass> pass, Versions carried, std::optional<std::string> carriedFor,
                      Trace trace, engine::CancellationToken token);
    engine::Task<std::optional<CloudSyncResult>> DecideThePassAsync(std::shared_ptr<Pass> pass, Trace trace,
                                                                    engine::CancellationToken token);
    engine::Task<std::optional<CloudSyncResult>> CommitThePassAsync(std::shared_ptr<Pass> pass,
                                                                    std::shared_ptr<CommitRefusal> refusal,
                                                                    Trace trace,
                                                                    engine::CancellationToken token);
    engine::Task<CloudSyncResult> RecordThePassAsync(std::shared_ptr<Pass> pass, Trace trace,
                                                     engine::CancellationToken token);
    engine::Task<std::optional<CloudSyncResult>>
    CheckTheCloudBeforeResolvingAsync(std::optional<std::string> playerKey, Versions decidedOver, Trace trace,
                                      engine::CancellationToken token);
    // What one pass decides over, built off the main thread: every version opened and proven.
    struct VersionSet {
        std::vector<SharedSave> saves;
        std::map<std::string, engine::UtcTime> writeTimes;
        std::map<std::string, std::int32_t> saveVersions;
        std::vector<std::string> envelopeHashes;
    };
    static VersionSet BuildVersionSet(const Versions& versions, const Versions& earlier, const CopyRef& copy,
                                      const std::string& installId, const std::string& deviceName);
    static void AddCloudVersion(VersionSet& set, const CloudStoreVersion& version,
                                const std::string& installId);
    std::optional<std::string> SyncedHashFor(const CopyRef& copy, const Versions& versions,
                                             bool fromThePlainName) const;
    bool AgreedUnderAnotherName(const CopyRef& copy, bool fromThePlainName) const;
    bool HoldsASaveOfANewerBuild(const Versions& versions, const Versions& earlier,
                                 const CopyRef& copy) const;
    bool AnyNeedsANewerBuild(const Versions& versions) const;
    // Canceled for a cancellation, or a store failure once disposed; Unavailable for a store failure; any
    // other failure leaves the sync.
    CloudSyncResult AnswerToAFailedStoreCall(std::exception_ptr failure);
    CloudSyncResult HoldForAnUpdate();
    CloudSyncResult Unreachable(const CloudStoreException& exception);
    CloudSyncResult TookNothingFromAnUnreadableRound(const Trace& trace);
    CloudSyncResult RefusedTwice(const CloudStoreException& exception);
    CloudSyncResult LocalResult(CloudSyncOutcome outcome, PlatformError error = PlatformError::None,
                                std::optional<std::string> message = {}) const;

    const CloudSaveConfiguration configuration;
    const std::shared_ptr<ICloudSaveSignIn> signIn;
    const std::shared_ptr<ICloudSaveStoreAdapter> store;
    std::shared_ptr<ICloudSaveLocalCopyStorage> storage;
    std::shared_ptr<ICloudSaveClock> clock;
    std::shared_ptr<ICloudSaveInstallIdentity> install;
    CloudSaveDocumentLock operations;
    CloudSaveDocumentLock localCopyWrites;
    CloudSaveReadGate localCopyRead;
    const engine::CancellationToken disposal;
    std::shared_ptr<IFrameClock> frames;
    std::shared_ptr<ICloudSavePayloadWork> payloadWork;
    const std::string documentName;
    // The store calls under their deadline, and the kept sets written one at a time.
    std::unique_ptr<CloudSaveStoreCalls> storeCalls;
    // Shared with what keeps the rounds of calls that outlive the service.
    std::shared_ptr<CloudSaveKeptVersions> keptVersions;
    std::shared_ptr<SetAsideInbox> rounds = std::make_shared<SetAsideInbox>();

    std::optional<std::string> owner;
    OwnerPointer pointer;
    std::optional<OwnerPointer> unrecordedMoveFrom;
    // Counts the moves of the copy from one owner to another and back, so that a write knows whether the
    // owner it was handed over for still owns the copy when it lands.
    std::uint64_t ownerMoves = 0;
    CopyRef localCopy;
    std::optional<std::string> confirmedPayloadHash;
    CopyRef handedOver;
    bool handedOverFromAPlaythrough = false;
    std::optional<engine::UtcTime> handedOverFrom;
    std::optional<std::string> saveFileWriterFailedOn;
    // The payload that the writer refused for good (SaveFileRefused), which the next save goes up over.
    std::optional<std::string> saveFileRefused;
    bool updateRequired = false;
    bool conflictMet = false;
    int conflictMarks = 0;
    int localCopyTurns = 0;
    // Writes become current in the order the game called them, whenever their payload work ends.
    std::uint64_t writesTaken = 0;
    std::uint64_t writesDone = 0;
    CloudSyncStatus status = CloudSyncStatus::Busy;
    bool uploadsStopped = false;
    int consecutiveTransientFailures = 0;
    // The clock that tries an upload again after a passing failure; it does not keep the service busy.
    engine::Task<> uploadRetry;
    bool pausedForPassingFailures = false;
    bool syncing = false;
    bool pushPaused = false;
    bool pushRunning = false;
    bool pushQueued = false;
    bool disposed = false;
    bool remoteChangeHeld = false;
    std::optional<std::string> remoteChangeTakenFor;
    engine::UtcTime remoteChangeTakenAtUtc;
    std::optional<std::string> signInMomentFor;
    engine::UtcTime signInMomentUtc;
    PlatformError lastError = PlatformError::None;
    [[no_unique_address]] CloudSaveServiceBreakage breakage;

    engine::Event<CloudSyncStatus> statusChanged;
    engine::Event<bool> uploadsStoppedChanged;
    engine::Event<> remoteChanged;
    engine::Subscription signInSubscription;
    engine::Subscription storeSubscription;
    // Steps started without waiting, kept so that their end can be seen.
    std::vector<engine::Task<>> background;
    // Lasts as long as the service.
    engine::Task<> roundsLoop;
};

} // namespace qeld::cloudsave
