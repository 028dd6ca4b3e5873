#pragma once

#include "cloudsave/service/cloud_save_service.h"

#include <functional>
#include <memory>

// The service of a simulated device as its game calls it: every call goes on to the device's service, and
// the simulation hears of each write and each sync that the game's own code begins, of how each write
// ended, as the game's code does, and of each change of owner that the game acted on.
namespace qeld::cloudsave {

class WatchedService final : public ICloudSaveService {
public:
    struct Watchers {
        // A write begins; the answer hears whether the payload is on the device.
        std::function<std::function<void(bool written)>(const SharedBytes& payload)> writing;
        std::function<void(const engine::Task<CloudSyncResult>& sync)> syncing;
        std::function<void(CloudSaveOwnerChange change)> actedOnTheOwner;
    };

    WatchedService(ICloudSaveService& inner, Watchers watchers)
        : inner(inner), watchers(std::move(watchers)) {}

    CloudSyncStatus Status() const override { return inner.Status(); }
    PlatformError LastError() const override { return inner.LastError(); }
    engine::Event<CloudSyncStatus>& StatusChanged() override { return inner.StatusChanged(); }
    bool UploadsStopped() const override { return inner.UploadsStopped(); }
    engine::Event<bool>& UploadsStoppedChanged() override { return inner.UploadsStoppedChanged(); }
    bool IsUploading() const override { return inner.IsUploading(); }
    engine::Event<>& RemoteChanged() override { return inner.RemoteChanged(); }
    double RetrySecondsAfter(int failuresInARow) const override {
        return inner.RetrySecondsAfter(failuresInARow);
    }
    engine::Task<SharedBytes> DeviceCopyAsync() override { return inner.DeviceCopyAsync(); }

    engine::Task<CloudSyncResult> SyncAsync(engine::CancellationToken token = {}) override;
    engine::Task<> RecordTheOwnerChangeToldAsync(CloudSaveOwnerChange change) override;
    engine::Task<> WriteAsync(SharedBytes payload, CloudSaveHints hints,
                              engine::CancellationToken token = {}) override;
    engine::Task<> WriteAsync(SharedBytes payload, CloudSavePlaythrough playthrough, CloudSaveHints hints,
                              engine::CancellationToken token = {}) override;

    void Dispose() override { inner.Dispose(); }

private:
    ICloudSaveService& inner;
    const Watchers watchers;
};

} // namespace qeld::cloudsave
