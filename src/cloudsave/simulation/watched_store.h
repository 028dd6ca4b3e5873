#pragma once

#include "cloudsave/records/report.h"
#include "cloudsave/store/store_contract.h"

#include <functional>
#include <memory>

// Stores as the simulation sees them: each hands every call on to a device's real store, and watches some.
namespace qeld::cloudsave {

class ForwardingStore : public ICloudSaveStoreAdapter {
public:
    explicit ForwardingStore(std::shared_ptr<ICloudSaveStoreAdapter> inner);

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
                               engine::CancellationToken token) override {
        return inner->CommitAsync(std::move(documentName), std::move(bytes), std::move(metadata),
                                  std::move(resolving), std::move(lastSeen), std::move(setAside),
                                  std::move(token));
    }

private:
    const std::shared_ptr<ICloudSaveStoreAdapter> inner;
    engine::Subscription forwarded;
};

// Told of each commit, its bytes and whether a sync or an upload made it, before the commit reaches the
// store. It can lose the answer of a commit that landed, as a connection that drops at that moment does,
// and be without a connection, failing every call as the network does.
class CommitWatchingStore final : public ForwardingStore {
public:
    using Committing = std::function<void(std::optional<CloudSaveCall>, const SharedBytes&)>;

    CommitWatchingStore(std::shared_ptr<ICloudSaveStoreAdapter> inner, Committing committing)
        : ForwardingStore(std::move(inner)), committing(std::move(committing)) {}

    engine::Task<std::vector<CloudStoreVersion>> FetchAsync(std::string documentName,
                                                            std::shared_ptr<ICloudStoreSetAside> setAside,
                                                            engine::CancellationToken token) override;
    engine::Task<> CommitAsync(std::string documentName, SharedBytes bytes, CloudStoreWriteMetadata metadata,
                               std::optional<std::vector<CloudStoreVersion>> resolving,
                               std::optional<CloudStoreVersion> lastSeen,
                               std::shared_ptr<ICloudStoreSetAside> setAside,
                               engine::CancellationToken token) override;

    bool offline = false;

    // The next commit lands, and its caller hears of a failure of the network.
    void LoseTheNextAnswer() { loseTheNextAnswer = true; }

private:
    const Committing committing;
    bool loseTheNextAnswer = false;
};

} // namespace qeld::cloudsave
