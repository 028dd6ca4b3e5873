/*
 * Imitates a sign-in store in memory. The public `answer` decides how a call ends and whether the
 * player is then signed in, which Read shows; `shape` decides whether changes are reported. Calls
 * are answered at once, or held until Release. MockSignInStore passes the calls on and repeats the
 * mock's reports as its own.
 */
#include "platform/sign_in/mock_sign_in.h"

#include <stdexcept>

namespace qeld {
namespace {

using engine::Task;

StoreAnswer NoSheet() {
    return {StoreAnswerKind::NotSignedIn,
            "The mock Game Center showed no sheet, since the player closed it before.",
            StoreSignInScreen::NotShown};
}

void RequirePlayer(std::string_view playerId) {
    if (playerId.empty())
        throw std::invalid_argument(
            "The mock needs a player id to sign in. To play nobody signed in, call SignOut.");
}

Task<StoreAnswer> Answered(StoreAnswer answer) {
    co_return answer;
}

} // namespace

MockSignIn::MockSignIn(std::string playerId, std::string displayName)
    : playerId(std::move(playerId)), displayName(std::move(displayName)) {
    // The parameter of the same name has been moved from, so the member is checked.
    RequirePlayer(this->playerId);
}

StoreReading MockSignIn::Read() const {
    return signedIn ? StoreReading{playerId, displayName} : StoreReading{};
}

Task<StoreAnswer> MockSignIn::SignInAsync() {
    if (!holdsAnswers)
        return Answered(AnswerCall());
    return held.emplace_back().GetTask();
}

void MockSignIn::Release() {
    // The list is emptied before the first answer, so a call that arrives while the results go out
    // waits for the next Release and does not disturb this loop.
    for (const auto& call : std::exchange(held, {}))
        call.SetResult(AnswerCall());
}

StoreAnswer MockSignIn::AnswerCall() {
    // Each answer sets the state anew, so Canceled or Failed also signs out a player who was
    // signed in before.
    signedIn = answer == MockSignInAnswer::SignedIn || answer == MockSignInAnswer::FailedWhileSignedIn;
    switch (answer) {
    case MockSignInAnswer::SignedIn: return {StoreAnswerKind::SignedIn};
    case MockSignInAnswer::Canceled:
        if (shape == MockSignInShape::PlayGames)
            return {StoreAnswerKind::Canceled, "The player closed the mock sign-in."};
        // The first cancel in the GameCenter shape answers with the sheet shown, the second and
        // later ones with no sheet.
        if (std::exchange(sheetClosed, true))
            return NoSheet();
        return {StoreAnswerKind::NotSignedIn, "The player closed the mock Game Center sheet.",
                StoreSignInScreen::Shown};
    case MockSignInAnswer::NotSignedIn:
        return {StoreAnswerKind::NotSignedIn, "The mock store answered that nobody is signed in."};
    // Marks the sheet as closed, so a later Canceled shows none either.
    case MockSignInAnswer::NeedsSettings: sheetClosed = true; return NoSheet();
    case MockSignInAnswer::FailedWhileSignedIn:
        return {StoreAnswerKind::Failed,
                "The mock store failed with no network while it read the player as signed in."};
    case MockSignInAnswer::Failed: return {StoreAnswerKind::Failed, "The mock store failed the sign-in."};
    }
    return {StoreAnswerKind::Failed};
}

void MockSignIn::ReportIfGameCenter(const StoreAnswer& report) {
    if (shape == MockSignInShape::GameCenter)
        Reported.Raise(report);
}

void MockSignIn::SignIn() {
    // Set before the report, because a listener may call Read while it handles it.
    signedIn = true;
    ReportIfGameCenter({StoreAnswerKind::SignedIn});
}

void MockSignIn::SignOut() {
    signedIn = false;
    ReportIfGameCenter({StoreAnswerKind::NotSignedIn, "The player signed out in the mock store's settings."});
}

void MockSignIn::SetPlayer(std::string id, std::string name) {
    // Checked before anything is assigned, so a refused id leaves the old player in place.
    RequirePlayer(id);
    playerId = std::move(id);
    displayName = std::move(name);
    if (signedIn)
        ReportIfGameCenter({StoreAnswerKind::SignedIn});
}

void MockSignIn::ReturnToForeground() {
    if (signedIn)
        ReportIfGameCenter({StoreAnswerKind::SignedIn});
}

void MockSignIn::Report(const StoreAnswer& report) {
    ReportIfGameCenter(report);
}

// The subscription is a member because its callback holds `this`, and the two have to end
// together.
MockSignInStore::MockSignInStore(MockSignIn& mock)
    : mock(mock),
      reports(mock.Reported.Subscribe([this](const StoreAnswer& answer) { Reported.Raise(answer); })) {}

} // namespace qeld
