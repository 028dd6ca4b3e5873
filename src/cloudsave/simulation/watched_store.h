#pragma once

#include "cloudsave/records/report.h"
#include "cloudsave/store/store_contract.h"

#include <functional>
#include <memory>

// A device's store as the simulation sees it: it is told of each commit, and whether a sync or an upload
// made it, before the commit reaches the store.
namespace qeld::cloudsave {

class CommitWatchingStore final : public ICloudSaveStoreAdapter {
public:
    using Committing = std::function<void(CloudSaveCall)>;

    CommitWatchingStore(std::shared_ptr<ICloudSaveStoreAdapter> inner, Committing committing);

    bool PlayersShareOneCloud() const override { return inner->PlayersShareOneCloud(); }
    bool WriteOpensTheDocument() const override { return inner->WriteOpensTheDocument(); }
    std::chrono::milliseconds AnswersSettleAfterSignIn() const override {
        return inner->AnswersSettleAfterSignIn();
    }
    std::chrono::milliseconds AnswersSettleAfterRemoteChange() const override {
        return inner->AnswersSettleAfterRemoteChange();
    }
    void Dispose() override { inner->Dispose(); }

    engine::Task<std::vector<CloudStoreVersion>> FetchAsync(std::string documentName,
                                                            std::shared_ptr<ICloudStoreSetAside> setAside,
                                                            engine::CancellationToken token) override {
        return inner->FetchAsync(std::move(documentName), std::move(setAside), std::move(token));
    }
    engine::Task<> CommitAsync(std::string documentName, SharedBytes bytes, CloudStoreWriteMetadata metadata,
                               std::optional<std::vector<CloudStoreVersion>> resolving,
                               std::optional<CloudStoreVersion> lastSeen,
                               std::shared_ptr<ICloudStoreSetAside> setAside,
                               engine::CancellationToken token) override;

private:
    const std::shared_ptr<ICloudSaveStoreAdapter> inner;
    const Committing committing;
    engine::Subscription forwarded;
};

} // namespace qeld::cloudsave
