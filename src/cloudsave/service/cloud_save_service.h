#pragma once

#include "cloudsave/records/save_records.h"
#include "cloudsave/records/sync_result.h"
#include "engine/base/event.h"
#include "engine/scene/task.h"

#include <stdexcept>
#include <string>

// The game's one way to keep a save across devices: it hands the service each new payload, asks it to
// reconcile the device with the cloud, and watches its published status. A payload handed over is on the
// device once WriteAsync completes and is uploaded in the background; SyncAsync answers what the game must
// run on. Every call comes from the main thread, and events are raised there.
namespace qeld::cloudsave {

// A call on a service after its Dispose.
class ObjectDisposedError : public std::logic_error {
public:
    ObjectDisposedError(std::string objectName, const std::string& message)
        : logic_error(message), objectName(std::move(objectName)) {}

    const std::string objectName;
};

// A payload that the game handed over for the owner before a change of owner: it reached the device after the
// service had moved to another owner, or while the game had still to act on such a move, so that it still
// held the previous owner's save. The service stores none of it, and it never travels to the new owner's
// cloud; the game keeps it in its own files.
class HandedOverForAnotherOwner : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class ICloudSaveService {
public:
    virtual ~ICloudSaveService() = default;

    virtual CloudSyncStatus Status() const = 0;
    // The error of the last failed store operation; None after a successful upload or a recorded sync.
    virtual PlatformError LastError() const = 0;
    virtual engine::Event<CloudSyncStatus>& StatusChanged() = 0;
    // True while background uploads cannot run for this document.
    virtual bool UploadsStopped() const = 0;
    virtual engine::Event<bool>& UploadsStoppedChanged() = 0;
    // A background upload runs, or waits for a sync to let it run.
    virtual bool IsUploading() const = 0;
    // The store reported that another device changed this player's document.
    virtual engine::Event<>& RemoteChanged() = 0;

    // The service's clock for trying again what did not get through: the seconds to wait after that many
    // failures in a row.
    virtual double RetrySecondsAfter(int failuresInARow) const = 0;
    // The payload that the device keeps for the cloud, once the service has read it from the device: the
    // last one written here or taken from the cloud, uploaded or not. None when there is none.
    virtual engine::Task<SharedBytes> DeviceCopyAsync() = 0;

    virtual engine::Task<CloudSyncResult> SyncAsync(engine::CancellationToken token = {}) = 0;
    // The game has acted on the change of owner that a sync answered (its saves cleared for a fresh start,
    // its record of the move written): only now does the change count as told on the device. Until then
    // every sync answers it again, and so does the first one after a power cut. Never fails, and does
    // nothing after Dispose or for a change that is no longer the one waiting.
    virtual engine::Task<> RecordTheOwnerChangeToldAsync(CloudSaveOwnerChange change) = 0;
    // Completes once the payload is on the device, not once it is uploaded. It continues the playthrough.
    // Throws HandedOverForAnotherOwner for a payload that belongs to the owner before a change of owner.
    virtual engine::Task<> WriteAsync(SharedBytes payload, CloudSaveHints hints,
                                      engine::CancellationToken token = {}) = 0;
    virtual engine::Task<> WriteAsync(SharedBytes payload, CloudSavePlaythrough playthrough,
                                      CloudSaveHints hints, engine::CancellationToken token = {}) = 0;

    // The only teardown: later calls throw, running steps end at their next check, and no event follows.
    virtual void Dispose() = 0;
};

} // namespace qeld::cloudsave
