/*
 * Passes syncs, writes and records of a told owner change on to an inner service, and lets
 * optional hooks see each of them. The hook for a write may return a callback, which hears true
 * once the write has completed and false if it threw.
 */
#include "cloudsave/simulation/watched_service.h"

namespace qeld::cloudsave {
namespace {

// Free of the service that began it, which a kill may take away while the write waits.
engine::Task<> Answered(engine::Task<> write, std::function<void(bool)> answer) {
    try {
        co_await write;
    } catch (...) {
        // A cancelled write that throws counts as a failure too, and the caller still gets the
        // same exception after the callback has run.
        if (answer)
            answer(false);
        throw;
    }
    // Outside the try, so a callback that throws on true is not called again with false.
    if (answer)
        answer(true);
}

} // namespace

engine::Task<CloudSyncResult> WatchedService::SyncAsync(engine::CancellationToken token) {
    engine::Task<CloudSyncResult> sync = inner.SyncAsync(std::move(token));
    // The hook needs the task itself, so it runs after the inner call and hears nothing if that
    // call throws.
    if (watchers.syncing)
        watchers.syncing(sync);
    return sync;
}

engine::Task<> WatchedService::RecordTheOwnerChangeToldAsync(CloudSaveOwnerChange change) {
    if (watchers.actedOnTheOwner)
        watchers.actedOnTheOwner(change);
    return inner.RecordTheOwnerChangeToldAsync(change);
}

engine::Task<> WatchedService::WriteAsync(SharedBytes payload, CloudSaveHints hints,
                                          engine::CancellationToken token) {
    // Must come before the inner call, which moves the payload away.
    std::function<void(bool)> answer = watchers.writing ? watchers.writing(payload) : nullptr;
    return Answered(inner.WriteAsync(std::move(payload), std::move(hints), std::move(token)),
                    std::move(answer));
}

engine::Task<> WatchedService::WriteAsync(SharedBytes payload, CloudSavePlaythrough playthrough,
                                          CloudSaveHints hints, engine::CancellationToken token) {
    std::function<void(bool)> answer = watchers.writing ? watchers.writing(payload) : nullptr;
    return Answered(inner.WriteAsync(std::move(payload), playthrough, std::move(hints), std::move(token)),
                    std::move(answer));
}

} // namespace qeld::cloudsave
