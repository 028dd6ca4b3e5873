#pragma once

#include "cloudsave/store/saved_games.h"
#include "cloudsave/store/store_contract.h"

namespace qeld::cloudsave {

// The store of a phone: the player's saved games on the platform's game service. Each player has a cloud of
// their own, and every fetch and commit opens the document, which settles the conflicts it meets there at
// once: the version let go goes to the set-aside, so that the device keeps it for the conflict rule. A
// commit writes only while the cloud still holds what the sync last saw.
class PlayGamesStore final : public ICloudSaveStoreAdapter {
public:
    explicit PlayGamesStore(std::shared_ptr<ISavedGamesClient> client);

    bool PlayersShareOneCloud() const override { return false; }
    bool WriteOpensTheDocument() const override { return true; }
    std::chrono::milliseconds AnswersSettleAfterSignIn() const override { return {}; }
    std::chrono::milliseconds AnswersSettleAfterRemoteChange() const override { return {}; }

    engine::Task<std::vector<CloudStoreVersion>> FetchAsync(std::string documentName,
                                                            std::shared_ptr<ICloudStoreSetAside> setAside,
                                                            engine::CancellationToken token) override;
    engine::Task<> CommitAsync(std::string documentName, SharedBytes bytes, CloudStoreWriteMetadata metadata,
                               std::optional<std::vector<CloudStoreVersion>> resolving,
                               std::optional<CloudStoreVersion> lastSeen,
                               std::shared_ptr<ICloudStoreSetAside> setAside,
                               engine::CancellationToken token) override;

    // No last-seen version, or one without bytes, matches an empty cloud; otherwise the bytes must be equal.
    static bool IsTheSaveLastSeen(const SharedBytes& current,
                                  const std::optional<CloudStoreVersion>& lastSeen);
    // The store's failure for a status, `what` being the operation's text.
    static CloudStoreException Failure(SavedGameRequestStatus status, const std::string& what);

private:
    const std::shared_ptr<ISavedGamesClient> client;
};

} // namespace qeld::cloudsave
