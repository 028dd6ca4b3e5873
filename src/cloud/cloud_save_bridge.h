#pragma once

#include "cloud/cloud_bridge_work.h"
#include "cloud/cloud_save_notices.h"
#include "cloud/device_record.h"
#include "cloud/standing.h"
#include "cloudsave/device/document_lock.h"
#include "cloudsave/records/save_records.h"
#include "cloudsave/records/sync_result.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/utc_time.h"
#include "engine/scene/task.h"
#include "platform/cloud_save/cloud_save_hooks.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qeld {

class PlayerSignIn;
struct SavesAtStart;
enum class EPlatform;
namespace cloudsave {
class ICloudSaveService;
}

// What one device's bridge works on: its saves, its cloud save service and sign-in, the slot that it plays
// and how its work runs. The wiring hands in the game's; several devices of a simulation each hand in their
// own, and live in one process.
struct CloudSaveBridgePorts {
    SaveFolders folders;
    // The cloud save service and the player's sign-in as they stand: the platform makes them after the
    // bridge, and may let them go before it. Null where there is none.
    std::function<cloudsave::ICloudSaveService*()> service;
    std::function<PlayerSignIn*()> signIn;
    // Joins the sign-in under way, unless the start's sign-in has answered and none runs.
    std::function<engine::Task<>(engine::CancellationToken)> waitForSignIn;
    std::function<EPlatform()> platformKind;
    // The slot that the device plays, and the move to another: false when the choice could not be written,
    // and the slot is then played until the game ends.
    std::function<std::string()> activeSlot;
    std::function<bool(const std::string&)> playSlot;
    // Raised after every change of the saves folder.
    engine::Event<>* saved = nullptr;
    // Whether the game's writer is busy, and the wait for it, which tells its outcomes.
    std::function<bool()> savesAreWriting;
    std::function<void()> waitForSaves;
    CloudBridgeWork work;
};

// The glue between the game's save folders and the cloud save service of the platform: it turns cloud
// save on with the boot's sync, packs the saves folder after every save and hands it over, writes what a
// sync brings down into the slot folders, and publishes the standing that the title's cloud button, the
// cloud save view and the slot screen show.
//
// One object for the run, made before the platform starts so that its hooks are in place when the
// platform makes the service. Main thread only; packing and unpacking run on a worker, one at a time.
class CloudSaveBridge : public engine::Referable {
public:
    static constexpr double TIME_LIMIT_SECONDS = 4.0;
    static constexpr double NO_SAVE_TIME_LIMIT_SECONDS = 15.0;
    static constexpr double IOS_TIME_LIMIT_SECONDS = 7.5;
    static constexpr double UPLOAD_DEADLINE_SECONDS = 10.0;
    static constexpr std::int64_t WARN_BYTES = BUNDLE_SIZE_LIMIT * 3 / 4;

    enum class ESyncCaller { Boot, SyncNow, LateSignIn, MainMenu, Retry };
    enum class ESyncOutcome {
        Off,
        UpToDate,
        Pushed,
        Pulled,
        ResolvedConflict,
        NotSignedIn,
        Unreachable,
        TimedOut,
        Canceled,
        Overtaken,
        UpdateRequired,
        OverSizeLimit,
        Failed,
    };

    BOOST_DESCRIBE_NESTED_ENUM(ESyncCaller, Boot, SyncNow, LateSignIn, MainMenu, Retry)
    BOOST_DESCRIBE_NESTED_ENUM(ESyncOutcome, Off, UpToDate, Pushed, Pulled, ResolvedConflict, NotSignedIn,
                               Unreachable, TimedOut, Canceled, Overtaken, UpdateRequired, OverSizeLimit,
                               Failed)

    struct SyncResult {
        ESyncOutcome Outcome = ESyncOutcome::Off;
        // The slot folders or the active slot changed, so the game must load its saves again.
        bool SavesChanged = false;
        std::optional<cloudsave::CloudSyncResult> Answer;

        std::string ToString() const;
    };

    using Picker = CloudSaveHooks::ConflictPicker;

    explicit CloudSaveBridge(CloudSaveBridgePorts ports);
    ~CloudSaveBridge() override;
    CloudSaveBridge(const CloudSaveBridge&) = delete;
    CloudSaveBridge& operator=(const CloudSaveBridge&) = delete;

    // Fills the hooks that the platform reads and listens to the saves. Before the platform starts.
    void Register(CloudSaveHooks& hooks);

    // The platform holds a cloud save service, whether or not it is on.
    bool HasService() const;
    // Turned on by the first sync that finds a service, for the rest of the run.
    bool IsOn() const { return on; }
    // The service, while cloud save is on.
    cloudsave::ICloudSaveService* Service() const;
    bool IsSyncing() const { return timeLimit.has_value(); }
    engine::Event<> syncingChanged;

    // The platform's sign-in; null where there is none.
    PlayerSignIn* SignIn() const;
    bool IsSignedIn() const;
    const std::optional<std::string>& AccountName() const { return accountName; }
    std::optional<engine::UtcTime> LastSyncedUtc() { return Record().LastSyncedUtc(); }
    std::int64_t CompressedSize() const { return compressedSize; }

    EStanding Standing();
    ELook Look() { return LookOf(Standing()); }
    // Raised when the standing or the account name changed.
    engine::Event<> standingChanged;
    void RefreshStanding();

    // The boot's limit: longer on a device without a slot, whose player has nothing to play meanwhile.
    double TimeLimitSeconds() const;
    double SyncNowTimeLimitSeconds() const;
    // Off at once without a service. What the start mended comes back first from the device's copy of the
    // cloud's save where that holds it whole, so that the sync never takes damage for the player's change.
    engine::Task<SyncResult> BootAsync(double timeLimitSeconds, SavesAtStart& mended);
    engine::Task<SyncResult> TurnOnAsync(double timeLimitSeconds, ESyncCaller caller, Picker picker = {});
    engine::Task<SyncResult> SyncAsync(double timeLimitSeconds, ESyncCaller caller);

    // A sync that did not get through leaves the device's saves owed to the cloud, and it is tried again on
    // the service's clock, whatever screen shows, until one does or an upload lands. A retry replaces the
    // farm, or asks the player to choose between the saves, only while the title lets it with its conflict
    // screen, and the title then hears of it; while the farm is played the retry leaves both for the title,
    // and stays owed.
    bool IsASyncOwed() const { return syncOwed; }
    // A sync runs that the player waits for; a retry is the device's own business.
    bool HoldsPlay() const { return IsSyncing() && syncCaller != ESyncCaller::Retry; }
    // A retry that runs stops at once, as a sync the player stopped, not one that met its limit; it is owed
    // again.
    void GiveWayToThePlayer();
    // The title's conflict screen while the title shows, none while the farm is played.
    void LetRetriesReplaceTheFarm(Picker titlePicker);
    engine::Event<const SyncResult&> retried;

    // The store signed in after the last sync ended signed out, and the run's one sync for it is due.
    bool LateSignInSyncIsDue() const;
    engine::Task<SyncResult> SyncAfterALateSignInAsync(Picker picker);
    void ForgoTheLateSignInSync() { lateSignInSyncSpent = true; }

    // The boot scene's conflict screen, while it may still show one.
    void SetBootPicker(Picker picker) { bootPicker = std::move(picker); }
    // The title's conflict screen, for the syncs that the cloud save view starts.
    void SetViewPicker(Picker picker) { viewPicker = std::move(picker); }
    // The player's choice between versions, paused out of the time limit; none without a screen for it.
    engine::Task<cloudsave::SharedSave> PickConflictAsync(cloudsave::SharedConflict conflict,
                                                          engine::CancellationToken token);
    void PauseTheTimeLimit();
    void ResumeTheTimeLimit();
    static ESyncOutcome OutcomeOf(cloudsave::CloudSyncOutcome outcome, bool timedOut);

    // Uploads. A burst of saves in one frame gives one upload.
    void OnSaved();
    engine::Task<> PushAsync(engine::CancellationToken token);
    // The app goes to the background: a scheduled upload is packed and handed over at once.
    void HandOverBeforeSleep();
    // Brings a bundle that a sync downloaded into the slot folders, every slot backed up first.
    engine::Task<> WriteSaveFileAsync(std::string documentName, cloudsave::SharedBytes payload,
                                      engine::CancellationToken token);
    bool IsApplyingCloudSave() const { return applying; }
    // Whether an upload is scheduled or running, for those who wait for it to settle.
    bool IsUploading() const { return pushScheduled || pushRunning; }

    ESizeState SizeState() const { return sizeState; }
    // The bundle's size decides whether it may travel at all.
    void UpdateSizeState(std::int64_t compressed);

    const DeviceRecord& DeviceRecordNow() { return Record(); }
    void RecordTheSync(ESyncOutcome outcome);
    void RememberBundleSeen(std::string hash);

    CloudSaveNotices notices;

private:
    // One pack, apply or fresh start at a time, in the order they came.
    class FolderTurn;

    // The standing.
    void WatchTheService(cloudsave::ICloudSaveService* service);
    void WatchTheSignIn(PlayerSignIn* signIn);
    void KeepTheUploadClock(cloudsave::ICloudSaveService* service, PlayerSignIn* signIn);
    engine::Task<> ReachTheUploadDeadlineAsync(int clock);
    void OnStatusChangedForTheStanding(cloudsave::CloudSyncStatus status);
    bool LastSyncMissedTheCloud();
    StandingFacts Facts(cloudsave::ICloudSaveService* service, PlayerSignIn* signIn);

    // The sync.
    engine::Task<> CancelAtTheTimeLimitAsync(engine::CancellationToken source, int round, double seconds);
    double TimeLimitElapsed() const;
    bool ReachedTheTimeLimit(const engine::CancellationToken& limit) const;
    void TellSyncingChanged();
    engine::Task<bool> ActOnTheOwnerAsync(const cloudsave::CloudSyncResult& answer);
    void RememberAMoveForASignOut(cloudsave::CloudSaveOwnerChange change);

    // The retries of a sync that did not get through.
    static bool LeavesTheSyncOwed(ESyncOutcome outcome);
    void OweTheSyncOrNot(ESyncOutcome outcome);
    void AnUploadWaitsForASync();
    void AnUploadLanded();
    engine::Task<> RetryTheOwedSyncAsync();
    engine::Task<> SyncBeforeSleepAsync();

    // Uploads and the apply.
    engine::Task<> TakeBackFromTheDeviceCopyAsync(SavesAtStart& mended);
    engine::Task<> ScheduledPushAsync();
    engine::Task<> PushCurrentAsync(engine::CancellationToken token);
    bool IsWorthWriting(const DirectoryBundle::PackResult& pack);
    // False when the service kept none of it, as a save of the account before a change of account.
    engine::Task<bool> WriteToThePackageAsync(cloudsave::ICloudSaveService& service,
                                              DirectoryBundle::PackResult pack,
                                              cloudsave::CloudSaveHints hints,
                                              engine::CancellationToken token);
    // The slot that the player plays from now on, as a sync chose it.
    void PlayFromNowOn(const std::string& slot);
    engine::Task<> FinishHandOverAsync(engine::Task<bool> write, std::size_t bytes);
    static std::shared_ptr<const void> ClaimTheBackground();
    engine::Task<> StayForTheUploadAsync();
    static void TellNothingNewToHandOver(const cloudsave::ICloudSaveService& service);
    void OnPushFailed(std::exception_ptr error);
    void ThePushGotThrough();
    DeviceRecord& Record();
    void WriteRecord();

    std::string ActiveSlot() const { return ports.activeSlot(); }
    bool SavesAreWriting() const { return ports.savesAreWriting(); }

    const CloudSaveBridgePorts ports;
    // Packs, the apply and the fresh start queue here.
    cloudsave::CloudSaveDocumentLock folderWork;

    bool on = false;
    Picker turnOnPicker;
    Picker bootPicker;
    Picker viewPicker;

    // The running sync's limit: a sync runs exactly while it is set.
    std::optional<engine::CancellationToken> timeLimit;
    int limitRound = 0;
    double limitSpent = 0;
    std::optional<double> limitRunningSince;
    int limitPauses = 0;
    std::optional<ESyncCaller> syncCaller;
    // The running sync's limit was cancelled for the player, not reached.
    bool gaveWay = false;
    bool syncOwed = false;
    bool retrying = false;
    // Set while retries may replace the farm.
    Picker retryPicker;
    bool lastSyncEndedSignedOut = false;
    bool lateSignInSyncSpent = false;
    bool signedInAfterASignedOutSync = false;
    bool savesWrittenBySync = false;
    bool movedFromTheSignedOutSaves = false;
    bool movedBackAfterASignOut = false;

    // Uploads.
    bool pushScheduled = false;
    bool pushRunning = false;
    bool pushAgain = false;
    bool lastPushFailed = false;
    bool deviceRefusedTheCopy = false;
    int writesRunning = 0;
    bool landedWhileWriting = false;
    bool applying = false;
    ESizeState sizeState = ESizeState::Fine;
    bool sizeKnown = false;
    std::int64_t compressedSize = 0;
    std::optional<DeviceRecord> record;
    // The record goes to disk on a worker, one write at a time, the latest last; shared so that a write
    // still running when the bridge goes finishes on its own.
    std::shared_ptr<DeviceRecordWrites> recordWrites = std::make_shared<DeviceRecordWrites>();

    // The standing.
    bool decided = false;
    bool readFromService = false;
    EStanding standing = EStanding::InSync;
    std::optional<std::string> accountName;
    cloudsave::ICloudSaveService* watchedService = nullptr;
    PlayerSignIn* watchedSignIn = nullptr;
    std::optional<cloudsave::CloudSyncStatus> statusSeen;
    bool uploadWaiting = false;
    int uploadClock = 0;
    bool uploadMissedTheDeadline = false;
    std::optional<std::string> outcomeRead;
    bool lastSyncMissedTheCloud = false;

    std::vector<engine::Subscription> serviceEvents;
    std::vector<engine::Subscription> signInEvents;
    engine::Subscription saved;
};

std::string_view NameOf(CloudSaveBridge::ESyncOutcome outcome);
std::string_view NameOf(CloudSaveBridge::ESyncCaller caller);

} // namespace qeld
