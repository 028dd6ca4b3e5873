#pragma once

#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave/service/cloud_save_sign_in.h"

// A sign-in that a developer, the tool or the simulation steers: it is told who plays, and tells the
// service and the development store alike. Main thread only.
namespace qeld::cloudsave {

class SteeredCloudSaveSignIn final : public ICloudSaveSignIn, public IMockCloudSignIn {
public:
    // Unknown until told: the sign-in has not answered yet.
    SteeredCloudSaveSignIn() = default;

    void SignIn(std::string id) {
        playerKey = players::KeyOf(id);
        playerId = std::move(id);
        answered = true;
        changed.Raise();
    }
    void SignOut() {
        playerId.reset();
        playerKey.reset();
        answered = true;
        changed.Raise();
    }
    // As at a launch before the platform answered.
    void Forget() {
        playerId.reset();
        playerKey.reset();
        answered = false;
        changed.Raise();
    }

    std::optional<std::string> PlayerKey() const override { return playerKey; }
    double SignedInFor() const override { return 0; }
    bool AnsweredSignedOut() const override { return answered && !playerId; }
    engine::Event<>& ChangedForServices() override { return changed; }

    std::string PlayerId() const override { return playerId.value_or(""); }
    bool IsSignedIn() const override { return playerId.has_value(); }
    bool SignedOutForCertain() const override { return AnsweredSignedOut(); }

private:
    std::optional<std::string> playerId;
    // Read at every step of a service, so worked out once.
    std::optional<std::string> playerKey;
    bool answered = false;
    engine::Event<> changed;
};

} // namespace qeld::cloudsave
