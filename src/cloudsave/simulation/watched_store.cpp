#include "cloudsave/simulation/watched_store.h"

#include "cloudsave/sync/set_aside.h"
#include "cloudsave/sync/sync_trace.h"

namespace qeld::cloudsave {

ForwardingStore::ForwardingStore(std::shared_ptr<ICloudSaveStoreAdapter> inner) : inner(std::move(inner)) {
    forwarded = this->inner->remoteChanged.Subscribe(
        [this](const std::vector<std::string>& names) { remoteChanged.Raise(names); });
}

namespace {

CloudStoreException NoConnection() {
    return CloudStoreException(PlatformError::NetworkError, "There is no connection.", true);
}

} // namespace

engine::Task<std::vector<CloudStoreVersion>>
CommitWatchingStore::FetchAsync(std::string documentName, std::shared_ptr<ICloudStoreSetAside> setAside,
                                engine::CancellationToken token) {
    if (offline)
        throw NoConnection();
    co_return co_await ForwardingStore::FetchAsync(std::move(documentName), std::move(setAside),
                                                   std::move(token));
}

engine::Task<> CommitWatchingStore::CommitAsync(std::string documentName, SharedBytes bytes,
                                                CloudStoreWriteMetadata metadata,
                                                std::optional<std::vector<CloudStoreVersion>> resolving,
                                                std::optional<CloudStoreVersion> lastSeen,
                                                std::shared_ptr<ICloudStoreSetAside> setAside,
                                                engine::CancellationToken token) {
    // Every call of a service lends its own set-aside, which knows the call's trace.
    if (offline)
        throw NoConnection();
    const auto* lent = dynamic_cast<const SetAsideByOneCall*>(setAside.get());
    committing(lent && lent->Trace() ? std::optional(lent->Trace()->Call()) : std::nullopt, bytes);
    const bool loseTheAnswer = std::exchange(loseTheNextAnswer, false);
    co_await ForwardingStore::CommitAsync(std::move(documentName), std::move(bytes), std::move(metadata),
                                          std::move(resolving), std::move(lastSeen), std::move(setAside),
                                          std::move(token));
    if (loseTheAnswer)
        throw CloudStoreException(PlatformError::NetworkError, "The commit landed and its answer was lost.",
                                  true);
}

} // namespace qeld::cloudsave
