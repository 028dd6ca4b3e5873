#include "cloud/cloud_save_apply.h"
#include "cloud/cloud_save_bridge.h"
#include "cloudsave/records/conflict.h"
#include "cloudsave/service/cloud_save_service.h"
#include "cloudsave/sync/sync_trace.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "saves/files/backups.h"
#include "saves/files/downloaded_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/files/saves_at_start.h"
#include "saves/slots/load_screen_saves.h"
#include "saves/slots/unlock_catalog.h"
#include "services/platform_result.h"

#include <fmt/format.h>

#include <algorithm>

// The data path of the bridge in both directions: each save packs the saves folder and hands it to the
// service, and each bundle that a sync brings down is written into the slot folders. Packs, the apply
// and the fresh start take turns on `folderWork`, so that no pack ever reads a half-swapped folder and no
// two packs race to give one slot two identities.
namespace qeld {
namespace {

using engine::LogInfo;
using engine::LogWarning;
using engine::Task;

struct Packed {
    DirectoryBundle::PackResult pack;
    int bestUnlocks = 0;
};

int BestUnlocks(const std::vector<DirectoryBundle::Entry>& entries, const UnlockCatalog& catalog) {
    int best = 0;
    for (const DirectoryBundle::Entry& entry : entries)
        if (entry.File == SAVE_FILE)
            best = std::max(best, SaveFacts::Read(entry.Data, catalog).counts.unlocks);
    return best;
}

cloudsave::CloudSaveHints HintsFor(const Packed& packed) {
    cloudsave::CloudSaveHints hints;
    hints.progressScore = packed.bestUnlocks;
    hints.summary =
        fmt::format("{} saves, the best with {} unlocks", packed.pack.SlotNames.size(), packed.bestUnlocks);
    return hints;
}

Packed PackNow(const engine::Path& root, const UnlockCatalog& catalog) {
    Packed packed{DirectoryBundle::Pack(root, true)};
    packed.bestUnlocks = BestUnlocks(packed.pack.Entries, catalog);
    return packed;
}

std::string Describe(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return fmt::format("{}: {}", cloudsave::NameOfException(thrown), thrown.what());
    } catch (...) {
    }
    return "unknown error";
}

bool IsDeviceRefusal(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CloudSaveException&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace

void CloudSaveBridge::OnSaved() {
    if (!Service())
        return;
    if (pushRunning) {
        pushAgain = true;
        return;
    }
    if (pushScheduled)
        return;
    pushScheduled = true;
    ScheduledPushAsync();
}

Task<> CloudSaveBridge::ScheduledPushAsync() {
    co_await engine::NextFrame();
    if (!std::exchange(pushScheduled, false))
        co_return;
    do {
        pushAgain = false;
        co_await PushCurrentAsync({});
    } while (pushAgain);
}

Task<> CloudSaveBridge::PushCurrentAsync(engine::CancellationToken token) {
    try {
        co_await PushAsync(token);
    } catch (const engine::TaskCancelled&) {
        throw;
    } catch (...) {
        OnPushFailed(std::current_exception());
    }
}

Task<> CloudSaveBridge::PushAsync(engine::CancellationToken token) {
    if (!Service())
        co_return;
    pushRunning = true;
    co_await folderWork.AcquireAsync();
    try {
        // A save that the game is writing would be packed half old and half new.
        co_await engine::WaitUntil([this] { return !SavesAreWriting(); });
        const UnlockCatalog& catalog = UnlockCatalog::OfGame();
        Packed packed = co_await RunBridgeWork(
            ports.work, [root = ports.folders.Saves(), &catalog] { return PackNow(root, catalog); });
        // Damage that the disk took is no change of the player's, and never travels.
        if (std::vector<std::string> damaged = SlotsThatDoNotRead(packed.pack.Entries); !damaged.empty()) {
            LogWarning("Cloud save: {} slot(s) do not read, and are mended before the upload.",
                       damaged.size());
            const cloudsave::SharedBytes copy = co_await Service()->DeviceCopyAsync();
            co_await engine::WaitUntil([this] { return !SavesAreWriting(); });
            // On the main thread, where a recovery tells of the folders that it changed.
            SavesAtStart mends = MendSlots(ports.folders, damaged, EUnreadableRecords::Recover);
            TakeBackFromTheLastBundle(ports.folders, cloudsave::View(copy), mends);
            packed = co_await RunBridgeWork(
                ports.work, [root = ports.folders.Saves(), &catalog] { return PackNow(root, catalog); });
        }
        if (token.IsCancelled())
            throw engine::TaskCancelled();
        cloudsave::ICloudSaveService* service = Service();
        if (service && IsWorthWriting(packed.pack)) {
            const cloudsave::CloudSaveHints hints = HintsFor(packed);
            co_await WriteToThePackageAsync(*service, std::move(packed.pack), hints, token);
        }
        ThePushGotThrough();
    } catch (...) {
        folderWork.Release();
        pushRunning = false;
        throw;
    }
    folderWork.Release();
    pushRunning = false;
}

Task<> CloudSaveBridge::TakeBackFromTheDeviceCopyAsync(SavesAtStart& mended) {
    cloudsave::ICloudSaveService* service = ports.service();
    if (mended.mended.empty() || !service)
        co_return;
    co_await folderWork.AcquireAsync();
    try {
        const cloudsave::SharedBytes copy = co_await service->DeviceCopyAsync();
        mended = co_await RunBridgeWork(ports.work, [folders = ports.folders, copy, before = mended] {
            SavesAtStart mends = before;
            TakeBackFromTheLastBundle(folders, cloudsave::View(copy), mends);
            return mends;
        });
    } catch (const std::exception& error) {
        LogWarning(
            "Cloud save: what the start mended could not be taken from the device's copy of the cloud's "
            "save: {}",
            error.what());
    }
    folderWork.Release();
}

bool CloudSaveBridge::IsWorthWriting(const DirectoryBundle::PackResult& pack) {
    UpdateSizeState(static_cast<std::int64_t>(pack.Compressed.size()));
    const std::optional<std::string> lastSeen = Record().BundleLastSeen();
    // Only a player who removed every slot on a device that took part sends an empty bundle.
    if (pack.SlotNames.empty() && !(lastSeen && pack.IsEmptyFolder))
        return false;
    if (sizeState == ESizeState::OverLimit)
        return false;
    return pack.Hash != lastSeen;
}

void CloudSaveBridge::UpdateSizeState(std::int64_t compressed) {
    compressedSize = compressed;
    const ESizeState now = compressed >= BUNDLE_SIZE_LIMIT ? ESizeState::OverLimit
                           : compressed < WARN_BYTES       ? ESizeState::Fine
                                                           : ESizeState::NearLimit;
    if (sizeKnown && now == sizeState)
        return;
    sizeKnown = true;
    sizeState = now;
    RefreshStanding();
}

Task<bool> CloudSaveBridge::WriteToThePackageAsync(cloudsave::ICloudSaveService& service,
                                                   DirectoryBundle::PackResult pack,
                                                   cloudsave::CloudSaveHints hints,
                                                   engine::CancellationToken token) {
    ++writesRunning;
    try {
        co_await service.WriteAsync(cloudsave::Share(std::move(pack.Compressed)), hints, token);
    } catch (const cloudsave::HandedOverForAnotherOwner&) {
        // The farms are the previous account's until the sync's answer is acted on, which clears them or
        // brings the new account's; they are not seen as sent, so that they travel where they still belong.
        --writesRunning;
        landedWhileWriting = false;
        LogInfo("Cloud save: the saves folder was packed for the account before the change of account, so "
                "it stays on this device and is not sent to the account now signed in.");
        co_return false;
    } catch (...) {
        --writesRunning;
        landedWhileWriting = false;
        if (IsDeviceRefusal(std::current_exception())) {
            deviceRefusedTheCopy = true;
            RefreshStanding();
        }
        throw;
    }
    --writesRunning;
    RememberBundleSeen(pack.Hash);
    if (landedWhileWriting && writesRunning == 0) {
        landedWhileWriting = false;
        if (!IsSyncing())
            RecordTheSync(ESyncOutcome::Pushed);
    }
    co_return true;
}

void CloudSaveBridge::OnPushFailed(std::exception_ptr error) {
    if (!IsDeviceRefusal(error)) {
        lastPushFailed = true;
        RefreshStanding();
    }
    LogWarning("Cloud save: the save did not reach cloud save, {}", Describe(error));
}

void CloudSaveBridge::ThePushGotThrough() {
    if (!lastPushFailed && !deviceRefusedTheCopy)
        return;
    lastPushFailed = false;
    deviceRefusedTheCopy = false;
    RefreshStanding();
}

// The app may never wake, so this packs on the main thread and hands the bundle over before it returns.
void CloudSaveBridge::HandOverBeforeSleep() {
    cloudsave::ICloudSaveService* service = Service();
    if (!service)
        return;
    if (syncOwed && !IsSyncing() && service->UploadsStopped()) {
        SyncBeforeSleepAsync();
        return;
    }
    if (!pushScheduled || pushRunning || applying || folderWork.IsHeld() ||
        sizeState == ESizeState::OverLimit) {
        // An upload that runs, or one that waits for a pack or an apply to end, goes on in the background.
        if (pushScheduled || pushRunning || service->IsUploading()) {
            LogInfo("Cloud save: an upload was under way on going to the background (status {})",
                    cloudsave::NameOf(service->Status()));
            StayForTheUploadAsync();
        } else {
            TellNothingNewToHandOver(*service);
        }
        return;
    }
    pushScheduled = false;
    pushRunning = true;
    try {
        ports.waitForSaves();
        Packed packed = PackNow(ports.folders.Saves(), UnlockCatalog::OfGame());
        if (!IsWorthWriting(packed.pack)) {
            pushRunning = false;
            TellNothingNewToHandOver(*service);
            return;
        }
        const std::size_t bytes = packed.pack.Compressed.size();
        const cloudsave::CloudSaveHints hints = HintsFor(packed);
        FinishHandOverAsync(WriteToThePackageAsync(*service, std::move(packed.pack), hints, {}), bytes);
    } catch (...) {
        pushScheduled = true;
        pushRunning = false;
        OnPushFailed(std::current_exception());
    }
}

// The service holds the last save; only InSync says that the cloud has it too.
void CloudSaveBridge::TellNothingNewToHandOver(const cloudsave::ICloudSaveService& service) {
    const cloudsave::CloudSyncStatus status = service.Status();
    LogInfo("Cloud save: nothing new to hand over on going to the background{} (status {})",
            status == cloudsave::CloudSyncStatus::InSync ? "" : ", and the last save waits on the device",
            cloudsave::NameOf(status));
}

// A phone lets an app run on a little in the background, and the hand-over claims that time until the
// service's upload of it has ended, so that the next device to start finds this save in the cloud.
std::shared_ptr<const void> CloudSaveBridge::ClaimTheBackground() {
    const engine::Device* device = engine::Device::Inst();
    return device ? device->backgroundWork.Claim() : nullptr;
}

Task<> CloudSaveBridge::StayForTheUploadAsync() {
    const std::shared_ptr<const void> claim = ClaimTheBackground();
    co_await engine::WaitUntil([this] {
        const cloudsave::ICloudSaveService* service = Service();
        return !service || (!pushScheduled && !pushRunning && !service->IsUploading());
    });
    // Only a status in sync says that the cloud took the save: an upload that found no connection ends too.
    if (const cloudsave::ICloudSaveService* service = Service())
        LogInfo("Cloud save: {}, status {}",
                service->Status() == cloudsave::CloudSyncStatus::InSync
                    ? "the upload begun before going to the background reached the cloud"
                    : "nothing reached the cloud from the background, and the save waits on the device",
                cloudsave::NameOf(service->Status()));
}

Task<> CloudSaveBridge::FinishHandOverAsync(Task<bool> write, std::size_t bytes) {
    const std::shared_ptr<const void> claim = ClaimTheBackground();
    bool handedOver = false;
    try {
        handedOver = co_await write;
        ThePushGotThrough();
    } catch (...) {
        OnPushFailed(std::current_exception());
    }
    pushRunning = false;
    if (std::exchange(pushAgain, false))
        OnSaved();
    const cloudsave::ICloudSaveService* service = Service();
    if (!handedOver || !service)
        co_return;
    // The service holds the copy on the device now; only its upload, which may find no connection, sends it.
    // The status says InSync once the cloud took it, and the wait below tells how the upload ended.
    if (service->UploadsStopped())
        LogInfo("Cloud save: the save made on going to the background is kept on the device ({} bytes) and "
                "not sent yet, status {}",
                bytes, cloudsave::NameOf(service->Status()));
    else if (service->Status() == cloudsave::CloudSyncStatus::InSync)
        LogInfo("Cloud save: the save made on going to the background reached the cloud ({} bytes)", bytes);
    else
        LogInfo("Cloud save: the save made on going to the background is on the device for cloud save ({} "
                "bytes), and waits for its upload, status {}",
                bytes, cloudsave::NameOf(service->Status()));
    co_await StayForTheUploadAsync();
}

Task<> CloudSaveBridge::WriteSaveFileAsync(std::string /*documentName*/, cloudsave::SharedBytes payload,
                                           engine::CancellationToken token) {
    PauseTheTimeLimit();
    co_await folderWork.AcquireAsync();
    applying = true;
    try {
        // A sync that the game stopped waiting for at its limit writes nothing into the folders under a
        // farm that is already being played; the service keeps the save owed.
        if (token.IsCancelled())
            throw engine::TaskCancelled();
        // Nor does a retry while the farm is played: the next sync on the title takes it.
        if (syncCaller == ESyncCaller::Retry && !retryPicker) {
            LogInfo("Cloud save: the cloud holds a save to take, which waits for the title.");
            throw engine::TaskCancelled();
        }
        const std::string active = ActiveSlot();
        // The game's last save lands before any slot is compared, set aside or replaced.
        co_await engine::WaitUntil([this] { return !SavesAreWriting(); });
        // On a worker, and refused before any slot is touched when the bundle may not be written.
        AppliedBundle applied;
        try {
            applied = co_await RunBridgeWork(ports.work, [folders = ports.folders, payload, active] {
                return ApplyCloudSave(folders, payload, active);
            });
        } catch (const DirectoryBundle::NewerBundleError&) {
            throw;
        } catch (const cloudsave::SaveFileRefused&) {
            throw;
        } catch (...) {
            // Cut off by the disk: the folders may have changed, and the farm in memory must not be saved
            // over.
            savesWrittenBySync = true;
            throw;
        }
        savesWrittenBySync = true;
        if (applied.follow)
            PlayFromNowOn(*applied.follow);
        RememberBundleSeen(applied.hash);
        LogInfo("Cloud save: applied {} slot(s) from the cloud ({} bytes).", applied.slots.size(),
                payload ? payload->size() : 0);
    } catch (...) {
        applying = false;
        folderWork.Release();
        ResumeTheTimeLimit();
        throw;
    }
    applying = false;
    folderWork.Release();
    ResumeTheTimeLimit();
}

// Where the choice cannot be written, the slot is played until the game ends, and the player is told that the
// save did not go through: the next start would open another farm.
void CloudSaveBridge::PlayFromNowOn(const std::string& slot) {
    if (!ports.playSlot(slot))
        notices.OweTheSaveFailed(slot);
}

DeviceRecord& CloudSaveBridge::Record() {
    if (!record)
        record = DeviceRecord::ReadFrom(ports.folders.data);
    return *record;
}

void CloudSaveBridge::WriteRecord() {
    DeviceRecordWrites::Write(recordWrites, Record(), ports.folders.data, ports.work);
}

void CloudSaveBridge::RecordTheSync(ESyncOutcome outcome) {
    DeviceRecord& device = Record();
    device.lastSyncOutcome = std::string(NameOf(outcome));
    if (outcome >= ESyncOutcome::UpToDate && outcome <= ESyncOutcome::ResolvedConflict)
        device.lastSyncedUtcTicks = ports.work.utcNow().ticks;
    // A sync that gave way to the player stopped before the cloud answered it, so the standing keeps what
    // the syncs before it found of the cloud.
    if (gaveWay && outcome == ESyncOutcome::Canceled)
        outcomeRead = device.lastSyncOutcome;
    WriteRecord();
    RefreshStanding();
}

void CloudSaveBridge::RememberBundleSeen(std::string hash) {
    Record().bundleLastSeen = std::move(hash);
    WriteRecord();
}

} // namespace qeld
