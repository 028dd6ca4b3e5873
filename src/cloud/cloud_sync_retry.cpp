#include "cloud/cloud_save_bridge.h"
#include "cloudsave/service/cloud_save_service.h"
#include "engine/base/log.h"

// A sync that did not get through, as one that found no connection, met its time limit or was refused under
// the farm, leaves the device's saves owed to the cloud: the service's own uploads may wait for a sync (a
// save of nobody's, a cloud that moved on, a save to take) and a device that started offline has never met
// the cloud. So the device owes the cloud a sync until one gets through or an upload lands: it is tried again
// on the service's clock, after the wait that the service gives a failed upload, twice as long after each
// further failure and never longer than its longest wait, on every screen.
namespace qeld {

using engine::LogInfo;
using engine::Task;

bool CloudSaveBridge::LeavesTheSyncOwed(ESyncOutcome outcome) {
    switch (outcome) {
    case ESyncOutcome::Unreachable:
    case ESyncOutcome::TimedOut:
    case ESyncOutcome::Canceled:
    case ESyncOutcome::Overtaken:
    case ESyncOutcome::Failed: return true;
    default: return false;
    }
}

void CloudSaveBridge::OweTheSyncOrNot(ESyncOutcome outcome) {
    syncOwed = LeavesTheSyncOwed(outcome) && Service();
    if (syncOwed && !retrying)
        RetryTheOwedSyncAsync();
}

// The service keeps a save on the device, and lets no upload run, once the cloud holds a save that the
// device never agreed on, as when another device's farm reached it since: only a sync settles the two, so
// that sync is owed as one that did not get through.
void CloudSaveBridge::AnUploadWaitsForASync() {
    if (syncOwed || !Service())
        return;
    LogInfo("Cloud save: the cloud moved on since this device last met it, so the save waits on the device "
            "for a sync, which is tried on the service's clock.");
    syncOwed = true;
    if (!retrying)
        RetryTheOwedSyncAsync();
}

// An upload that landed outside a sync leaves the device and the cloud holding the same save.
void CloudSaveBridge::AnUploadLanded() {
    if (syncOwed)
        LogInfo("Cloud save: an upload reached the cloud, so no sync is owed any more.");
    syncOwed = false;
}

Task<> CloudSaveBridge::RetryTheOwedSyncAsync() {
    retrying = true;
    for (int failures = 1; syncOwed && Service(); ++failures) {
        const double seconds = Service()->RetrySecondsAfter(failures);
        co_await ports.work.Delay(seconds);
        // Another sync that runs meanwhile decides for itself whether one is still owed, and a sync of the
        // service's that the game stopped waiting for ends first.
        co_await engine::WaitUntil([this] {
            const cloudsave::ICloudSaveService* service = Service();
            return !IsSyncing() && (!service || service->Status() != cloudsave::CloudSyncStatus::Busy);
        });
        if (!syncOwed || !Service())
            break;
        LogInfo("Cloud save: the sync that did not get through is tried again after {:.0f} s.", seconds);
        const SyncResult result = co_await SyncAsync(SyncNowTimeLimitSeconds(), ESyncCaller::Retry);
        retried.Raise(result);
    }
    retrying = false;
}

void CloudSaveBridge::LetRetriesReplaceTheFarm(Picker titlePicker) {
    retryPicker = std::move(titlePicker);
}

void CloudSaveBridge::GiveWayToThePlayer() {
    // A limit that was reached first stays the reason why the sync ended.
    if (syncCaller == ESyncCaller::Retry && timeLimit && !timeLimit->IsCancelled()) {
        LogInfo("Cloud save: the player goes on, so the sync that was tried again stops.");
        gaveWay = true;
        timeLimit->Cancel();
    }
}

// Going to the background, the owed sync runs at once, under the claim of the background, as the upload of a
// good start would: the save made on the way goes out with it.
Task<> CloudSaveBridge::SyncBeforeSleepAsync() {
    const std::shared_ptr<const void> claim = ClaimTheBackground();
    LogInfo("Cloud save: on going to the background a sync is owed, and runs now.");
    const SyncResult result = co_await SyncAsync(SyncNowTimeLimitSeconds(), ESyncCaller::Retry);
    LogInfo("Cloud save: the sync on going to the background ended {}.", NameOf(result.Outcome));
    co_await StayForTheUploadAsync();
}

} // namespace qeld
