#pragma once

#include "cloudsave/device/device_records.h"
#include "engine/base/event.h"
#include "engine/scene/task.h"
#include "services/platform_result.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What a cloud save service asks of the store that holds its document.
//
// A store holds, per document name, nothing, one current version, or (on services that keep competing
// writes) several competing versions, each a cloud envelope that the store never looks inside. A store that
// settles a conflict on its own while it opens a document hands every version it lets go to the set-aside
// lent to that call, so that the device keeps it; the set-aside is the one thing a store may call from
// another thread. Stores complete their calls, and raise RemoteChanged, on the main thread.
namespace qeld::cloudsave {

// What a commit tells the store beside the bytes.
struct CloudStoreWriteMetadata {
    std::optional<std::chrono::milliseconds> playedTime;
    std::optional<std::string> description;
};

// The one way a store call fails.
class CloudStoreException : public std::runtime_error {
public:
    CloudStoreException(PlatformError error, const std::string& message, bool isTransient,
                        bool cloudMovedSinceFetch = false)
        : runtime_error(message),
          error(error),
          isTransient(isTransient),
          cloudMovedSinceFetch(cloudMovedSinceFetch) {}

    // The commit was refused because the cloud changed after the version it was based on.
    static CloudStoreException CloudMoved(const std::string& message) {
        return {PlatformError::Unavailable, message, true, true};
    }

    PlatformError error;
    // The same call may succeed later without any change on the device.
    bool isTransient;
    bool cloudMovedSinceFetch;
};

// Lent by the service to one store call.
class ICloudStoreSetAside {
public:
    virtual ~ICloudStoreSetAside() = default;

    // One round of the store's own settling: the version it dropped, and the one it kept in its place.
    virtual void HandOver(const std::optional<CloudStoreVersion>& letGo,
                          const std::optional<CloudStoreVersion>& keptInItsPlace) = 0;
    // A round settled without the bytes of one side.
    virtual void ReportUnreadable(const std::optional<CloudStoreVersion>& kept) = 0;
};

class ICloudSaveStoreAdapter {
public:
    virtual ~ICloudSaveStoreAdapter() = default;

    // Every player of the device shares one cloud space. Never changes.
    virtual bool PlayersShareOneCloud() const = 0;
    // Every fetch and commit opens the document and settles what it meets there.
    virtual bool WriteOpensTheDocument() const = 0;
    // How long after a sign-in, or a remote change it reported, the store may still answer from before.
    virtual std::chrono::milliseconds AnswersSettleAfterSignIn() const = 0;
    virtual std::chrono::milliseconds AnswersSettleAfterRemoteChange() const = 0;
    // How long a call may take before the service abandons it, for a store that sets its own deadline;
    // none keeps the service's.
    virtual std::optional<double> CallSeconds() const { return std::nullopt; }

    // Called once by the service that owns the store, as its last act; later calls may fail.
    virtual void Dispose() {}

    // The saved-game names whose documents another device changed.
    engine::Event<const std::vector<std::string>&> remoteChanged;

    // The versions under the name, current first; an empty list when the cloud holds nothing there.
    virtual engine::Task<std::vector<CloudStoreVersion>>
    FetchAsync(std::string documentName, std::shared_ptr<ICloudStoreSetAside> setAside,
               engine::CancellationToken token) = 0;
    // Makes `bytes` the one current version. `resolving`: the fetched versions it settles; `lastSeen`: the
    // first version of that fetch.
    virtual engine::Task<> CommitAsync(std::string documentName, SharedBytes bytes,
                                       CloudStoreWriteMetadata metadata,
                                       std::optional<std::vector<CloudStoreVersion>> resolving,
                                       std::optional<CloudStoreVersion> lastSeen,
                                       std::shared_ptr<ICloudStoreSetAside> setAside,
                                       engine::CancellationToken token) = 0;
};

} // namespace qeld::cloudsave
