#pragma once

#include "cloudsave/service/cloud_save_sign_in.h"
#include "platform/sign_in/player_sign_in.h"

namespace qeld {

// The game's one sign-in as the cloud save service reads it. It must outlive the service.
class CloudSaveSignInOf final : public cloudsave::ICloudSaveSignIn {
public:
    explicit CloudSaveSignInOf(PlayerSignIn& signIn) : signIn(signIn) {}

    std::optional<std::string> PlayerKey() const override { return signIn.PlayerKey(); }
    double SignedInFor() const override { return signIn.SignedInFor(); }
    bool AnsweredSignedOut() const override { return signIn.State() == SignInState::SignedOut; }
    engine::Event<>& ChangedForServices() override { return signIn.ChangedForServices(); }

private:
    PlayerSignIn& signIn;
};

} // namespace qeld
