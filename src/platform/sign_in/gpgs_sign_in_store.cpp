/*
 * Signs the player in through the Play Games client, first silently and then, if a caller still
 * waits, with the account chooser. The client answers by callback, and a completion source turns
 * each callback into something the coroutine can await. Read names the player only while the
 * client is authenticated.
 */
#include "platform/sign_in/gpgs_sign_in_store.h"

#include "platform/game_service/play_games_client.h"

#include <fmt/core.h>

namespace qeld {
using engine::CompletionSource;
using engine::Task;

Task<StoreAnswer> GpgsSignInStore::SignInAsync(std::shared_ptr<const ISignInAttempt> attempt) {
    client.Activate();
    const CompletionSource<SignInStatus> silent;
    PlayGamesCallbacks::Ready(client).Authenticate(
        [silent](SignInStatus status) { silent.SetResult(status); });
    const SignInStatus silentStatus = co_await silent.GetTask();
    if (silentStatus == SignInStatus::Success)
        co_return StoreAnswer{StoreAnswerKind::SignedIn};
    // Asked after the silent try, because callers can join or give up while it runs.
    if (!attempt->IsAwaited())
        co_return StoreAnswer{
            StoreAnswerKind::Failed,
            fmt::format("Google Play Games did not sign the player in silently, and the account "
                        "chooser was not opened because no caller waits on the sign-in: {}",
                        NameOf(silentStatus))};
    const CompletionSource<SignInStatus> chosen;
    PlayGamesCallbacks::Ready(client).ManuallyAuthenticate(
        [chosen](SignInStatus status) { chosen.SetResult(status); });
    const SignInStatus status = co_await chosen.GetTask();
    if (status == SignInStatus::Success)
        co_return StoreAnswer{StoreAnswerKind::SignedIn};
    // Only the chooser's cancel counts as the player's. A silent try that ends as Canceled goes on
    // to the chooser, or to Failed when nobody waits.
    if (status == SignInStatus::Canceled)
        co_return StoreAnswer{StoreAnswerKind::Canceled,
                              "The player closed the Google Play Games account chooser."};
    co_return StoreAnswer{StoreAnswerKind::Failed,
                          fmt::format("Google Play Games failed the sign-in: {}", NameOf(status))};
}

StoreReading GpgsSignInStore::Read() {
    if (!client.IsAuthenticated())
        return {};
    return {client.GetUserId(), client.GetUserDisplayName()};
}

} // namespace qeld
