/*
 * Drives PlayerSignIn over a scripted store and follows the way from a store answer to outcomes,
 * state and events. Ask starts a request at once and leaves its result in a shared optional, which
 * stays empty until the request is answered. The mock either answers immediately or holds its
 * calls until Release, and frames have to be stepped before an answer becomes visible.
 */
#include "driver/screen_test.h"
#include "platform/sign_in/mock_sign_in.h"
#include "platform/sign_in/player_sign_in.h"

namespace qeld {
namespace {

using engine::Task;

using Outcome = std::shared_ptr<std::optional<SignInOutcome>>;

// Both parameters are taken by value, so the coroutine keeps the task and the result slot alive
// after the caller has gone on.
Task<> Into(Task<SignInOutcome> task, Outcome outcome) {
    *outcome = co_await task;
}

class SignIn : public ScreenTest {
protected:
    Outcome Ask() {
        const Outcome outcome = std::make_shared<std::optional<SignInOutcome>>();
        Into(signIn->SignInAsync(), outcome);
        return outcome;
    }

    MockSignIn mock;
    // The store works on mock, which is therefore declared first and destroyed last. The
    // subscriptions come after signIn, so they end before it does.
    std::optional<PlayerSignIn> signIn{std::in_place, std::make_unique<MockSignInStore>(mock), nullptr};
    int playerChanges = 0;
    int changes = 0;
    engine::Subscription players = signIn->PlayerChanged().Subscribe([this](auto&) { ++playerChanges; });
    engine::Subscription changed = signIn->Changed().Subscribe([this] { ++changes; });
};

TEST_F(SignIn, CallersWhoAskTogetherShareOneStoreCall) {
    mock.holdsAnswers = true;
    const Outcome first = Ask();
    const Outcome second = Ask();
    // The store is called inside Ask, before any frame is stepped, and the second request joins
    // the call of the first.
    EXPECT_EQ(mock.HeldCalls(), 1);
    Step();
    EXPECT_EQ(signIn->State(), SignInState::SigningIn);
    mock.Release();
    Step(3);
    EXPECT_EQ(*first, SignInOutcome::SignedIn);
    EXPECT_EQ(*second, SignInOutcome::SignedIn);
    EXPECT_EQ(signIn->Player()->playerId, MockSignIn::DEFAULT_PLAYER_ID);
    EXPECT_EQ(signIn->PlayerKey()->size(), 64);
    EXPECT_EQ(playerChanges, 1);

    const int changesBefore = changes;
    const Outcome again = Ask();
    Step();
    EXPECT_EQ(*again, SignInOutcome::SignedIn);
    EXPECT_EQ(changes, changesBefore) << "no store call and no event while signed in";
}

TEST_F(SignIn, AnAnswerGivenAtOnceIsPublishedOnTheNextFrame) {
    const Outcome outcome = Ask();
    EXPECT_EQ(signIn->State(), SignInState::Unknown);
    Step(2);
    EXPECT_EQ(signIn->State(), SignInState::SignedIn);
    EXPECT_EQ(*outcome, SignInOutcome::SignedIn);
}

TEST_F(SignIn, StoreAnswersBecomeOutcomes) {
    struct Case {
        MockSignInAnswer answer;
        MockSignInShape shape;
        SignInOutcome outcome;
        SignInState state;
    };
    // The same Canceled leaves Unknown in the PlayGames shape but SignedOut in the GameCenter
    // shape, while FailedWhileSignedIn counts as a success.
    const Case cases[] = {
        {MockSignInAnswer::Canceled, MockSignInShape::PlayGames, SignInOutcome::Canceled,
         SignInState::Unknown},
        {MockSignInAnswer::Canceled, MockSignInShape::GameCenter, SignInOutcome::Canceled,
         SignInState::SignedOut},
        {MockSignInAnswer::NeedsSettings, MockSignInShape::GameCenter, SignInOutcome::NeedsSettings,
         SignInState::SignedOut},
        {MockSignInAnswer::Failed, MockSignInShape::PlayGames, SignInOutcome::Failed, SignInState::Unknown},
        {MockSignInAnswer::FailedWhileSignedIn, MockSignInShape::PlayGames, SignInOutcome::SignedIn,
         SignInState::SignedIn},
    };
    for (const Case& c : cases) {
        MockSignIn store;
        store.answer = c.answer;
        store.shape = c.shape;
        // Each case gets a new object, since one that is already signed in would answer without
        // asking its store.
        PlayerSignIn each(std::make_unique<MockSignInStore>(store), nullptr);
        const Outcome outcome = std::make_shared<std::optional<SignInOutcome>>();
        Into(each.SignInAsync(), outcome);
        Step(3);
        EXPECT_EQ(*outcome, c.outcome) << static_cast<int>(c.answer);
        EXPECT_EQ(each.State(), c.state) << static_cast<int>(c.answer);
    }
}

TEST_F(SignIn, EachWaiterHasItsOwnDeadlineAndTheCallGoesOn) {
    mock.holdsAnswers = true;
    const Outcome early = Ask();
    Wait(10);
    const Outcome late = Ask();
    // The total is now 15.5: early has passed its deadline, while late has waited just 5.5. Ten
    // more bring late to 15.5 as well.
    Wait(5.5f);
    EXPECT_EQ(*early, SignInOutcome::TimedOut);
    EXPECT_FALSE(late->has_value());
    EXPECT_EQ(signIn->State(), SignInState::SigningIn);
    Wait(10);
    EXPECT_EQ(*late, SignInOutcome::TimedOut);
    // With the last waiter gone the state falls back to Unknown, though the mock still holds the
    // call.
    EXPECT_EQ(signIn->State(), SignInState::Unknown);
    mock.Release();
    Step(3);
    EXPECT_TRUE(signIn->IsSignedIn()) << "the store call went on";
}

// A store answer that comes after Dispose finds nothing to change.
TEST_F(SignIn, DisposalAnswersEveryWaiterAndALateAnswerDoesNothing) {
    mock.holdsAnswers = true;
    const Outcome waiting = Ask();
    Step();
    signIn->Dispose();
    Step();
    EXPECT_EQ(*waiting, SignInOutcome::Canceled);
    // Counted after the disposal, so that events raised by the disposal itself do not matter.
    const int changesBefore = changes;
    mock.Release();
    mock.SignOut();
    Step(3);
    EXPECT_EQ(changes, changesBefore);
    // A request made after Dispose is answered too, so its caller is not left waiting.
    const Outcome after = Ask();
    Step();
    EXPECT_EQ(*after, SignInOutcome::Canceled);
}

TEST_F(SignIn, AReportedPlayerAndABlankNameArePublished) {
    mock.SetPlayer("p-1", "   ");
    mock.SignIn();
    Step(2);
    EXPECT_TRUE(signIn->IsSignedIn());
    // A name of blanks is published as no name, so a reader has to check displayName even while
    // signed in.
    EXPECT_FALSE(signIn->Player()->displayName);
    mock.SetPlayer("p-1", "Ada");
    Step(2);
    EXPECT_EQ(signIn->Player()->displayName, "Ada");
    EXPECT_EQ(playerChanges, 1) << "a new name alone is no new player";
    mock.SignOut();
    Step(2);
    EXPECT_EQ(signIn->State(), SignInState::SignedOut);
    EXPECT_THROW(mock.SetPlayer("", "nobody"), std::invalid_argument);
}

} // namespace
} // namespace qeld
