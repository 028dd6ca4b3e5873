#pragma once

#include <string>

namespace qeld {

// Who is signed in, as far as a store knows.
struct StoreReading {
    std::string playerId;
    std::string displayName;

    bool NamesAPlayer() const { return !playerId.empty(); }
};

enum class StoreAnswerKind { SignedIn, NotSignedIn, Canceled, Failed };

enum class StoreSignInScreen {
    Untold,
    Shown,    // and the player left it without signing in
    NotShown, // because the player closed it before; only the system's settings can sign in now
};

// How a store answered a request to sign in.
struct StoreAnswer {
    StoreAnswerKind kind = StoreAnswerKind::Failed;
    std::string message; // for the log
    StoreSignInScreen signInScreen = StoreSignInScreen::Untold;
};

} // namespace qeld
