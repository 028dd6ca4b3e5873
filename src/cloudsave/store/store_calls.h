#pragma once

#include "cloudsave/store/store_contract.h"
#include "cloudsave/sync/set_aside.h"
#include "engine/base/ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a cloud save service reads and writes a player's document in its store, each call under its
// deadline. On a store whose players share one cloud, each player's document has a name of its own; while
// it is empty and the save kept under the document's plain name is not yet claimed, a read falls back to
// that plain save.
namespace qeld::cloudsave {

class CloudSaveStoreCalls final : public engine::Referable {
public:
    static constexpr double DEFAULT_STORE_CALL_SECONDS = 10;

    struct Fetched {
        std::vector<CloudStoreVersion> versions;
        // The versions came from the document's plain name.
        bool fromThePlainName = false;
    };

    // `timeoutOverride` replaces the deadline on a store that sets its own only.
    CloudSaveStoreCalls(std::shared_ptr<ICloudSaveStoreAdapter> store, std::string documentName,
                        std::optional<double> timeoutOverride = {});

    // 10 s, or on a store that sets its own deadline the override, else the store's.
    static double StoreCallSecondsFor(const ICloudSaveStoreAdapter& store,
                                      std::optional<double> timeoutOverride = {});
    double StoreCallSeconds() const { return storeCallSeconds; }

    // The saved-game name of the player's document.
    std::string StoreNameOf(const std::string& playerKey) const;

    engine::Task<Fetched> FetchAsync(std::string playerKey, std::shared_ptr<SetAsideByOneCall> setAside,
                                     bool plainSaveClaimed, engine::CancellationToken token);
    // Over what a fetch answered; a save read under the plain name goes to the player's own empty document,
    // with nothing last seen and nothing to resolve.
    engine::Task<> CommitAsync(std::string playerKey, SharedBytes bytes, CloudStoreWriteMetadata metadata,
                               std::vector<CloudStoreVersion> fetched,
                               std::optional<std::vector<CloudStoreVersion>> resolving, bool fromThePlainName,
                               std::shared_ptr<SetAsideByOneCall> setAside, engine::CancellationToken token);

private:
    engine::Task<std::vector<CloudStoreVersion>> FetchUnder(std::string name,
                                                            std::shared_ptr<SetAsideByOneCall> setAside,
                                                            engine::CancellationToken token);

    const std::shared_ptr<ICloudSaveStoreAdapter> store;
    const std::string documentName;
    const double storeCallSeconds;
};

} // namespace qeld::cloudsave
