#pragma once

#include "engine/base/ref.h"
#include "platform/sign_in/sign_in_store.h"

namespace qeld {

class IPlayGamesClient;

// The phone game service's sign-in: silent first, and the account chooser only while somebody waits. It
// never reports on its own, and never says that nobody is signed in.
class GpgsSignInStore : public ISignInStore {
public:
    explicit GpgsSignInStore(IPlayGamesClient& client) : client(client) {}

    StoreReading Read() override;
    engine::Task<StoreAnswer> SignInAsync(std::shared_ptr<const ISignInAttempt> attempt) override;

private:
    IPlayGamesClient& client;
};

} // namespace qeld
