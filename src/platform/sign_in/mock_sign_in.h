#pragma once

#include "platform/sign_in/sign_in_store.h"

#include <vector>

namespace qeld {

enum class MockSignInAnswer { SignedIn, Canceled, Failed, NotSignedIn, NeedsSettings, FailedWhileSignedIn };

enum class MockSignInShape {
    GameCenter, // reports changes on its own; its sign-in sheet, once closed, is not shown again
    PlayGames,  // never reports
};

// A sign-in store that needs no platform, so that a development build or a test can play every answer
// of a real one. The game itself never creates it.
class MockSignIn {
public:
    static constexpr std::string_view DEFAULT_PLAYER_ID = "mock-player";
    static constexpr std::string_view DEFAULT_DISPLAY_NAME = "Mock Player";

    explicit MockSignIn(std::string playerId = std::string(DEFAULT_PLAYER_ID),
                        std::string displayName = std::string(DEFAULT_DISPLAY_NAME));

    MockSignInAnswer answer = MockSignInAnswer::SignedIn;
    MockSignInShape shape = MockSignInShape::GameCenter;
    // Calls wait until Release.
    bool holdsAnswers = false;

    StoreReading Read() const;
    engine::Task<StoreAnswer> SignInAsync();
    // Answers every held call in order, each as the mock stands now.
    void Release();
    size_t HeldCalls() const { return held.size(); }

    // In the GameCenter shape these report; in the PlayGames shape they only change the state.
    void SignIn();
    void SignOut();
    void SetPlayer(std::string playerId, std::string displayName);
    void ReturnToForeground();
    void Report(const StoreAnswer& answer);

    engine::Event<const StoreAnswer&> Reported;

private:
    StoreAnswer AnswerCall();
    void ReportIfGameCenter(const StoreAnswer& answer);

    std::string playerId;
    std::string displayName;
    bool signedIn = false;
    bool sheetClosed = false;
    std::vector<engine::CompletionSource<StoreAnswer>> held;
};

// Hands a mock to a PlayerSignIn as its store.
class MockSignInStore : public ISignInStore {
public:
    explicit MockSignInStore(MockSignIn& mock);

    StoreReading Read() override { return mock.Read(); }
    engine::Task<StoreAnswer> SignInAsync(std::shared_ptr<const ISignInAttempt>) override {
        return mock.SignInAsync();
    }

private:
    MockSignIn& mock;
    engine::Subscription reports;
};

} // namespace qeld
