#pragma once

#include "engine/base/event.h"

#include <optional>
#include <string>

namespace qeld {

enum class SignInOutcome;

// Notices owed to the player after something happened out of sight, shown by the title when it can. Each
// is taken once. They are not kept across runs. Main thread only.
class CloudSaveNotices {
public:
    // A sign-in that the player started and that did not end signed in, unless the player gave it up.
    void OweForTheSignIn(SignInOutcome outcome);
    void OweTheSaveFailed(std::string saveName);

    bool AnyOwed() const { return signInFailed || saveFailed.has_value(); }
    bool TakeSignInFailed() { return std::exchange(signInFailed, false); }
    std::optional<std::string> TakeSaveFailed() { return std::exchange(saveFailed, std::nullopt); }
    void Reset();

    engine::Event<> signInFailedOwed;
    engine::Event<> saveFailedOwed;

    static std::u16string SignInFailedMessage();

private:
    bool signInFailed = false;
    std::optional<std::string> saveFailed;
};

} // namespace qeld
