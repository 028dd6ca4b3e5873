/*
 * Carries achievement requests to the Play Games client and turns its callbacks into tasks that
 * end in a PlatformResult. The service's methods start the client call at once, with a callback
 * that completes a CompletionSource, and return a coroutine that waits on that same source. The
 * free functions in front of them take a PlatformId, pick the identifier for the current platform
 * and forward to whichever service they are given. Reading steps takes a longer way, through the
 * client's whole list of achievements and ReadSteps.
 */
#include "platform/achievements/achievement_service.h"

#include "platform/game_service/client_answer.h"
#include "platform/game_service/play_games_client.h"
#include "platform/mobile_settings.h"
#include "platform/platform_manager.h"
#include "services/platform_id.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::CancellationToken;
using engine::CompletionSource;
using engine::Task;

// The client answers these calls with a bare bool, so a failure has no cause to pass on: it
// becomes Unknown, and the message can only name the achievement.
PlatformResult FromAnswer(bool succeeded, std::string_view id) {
    if (succeeded)
        return PlatformResult::Ok();
    return PlatformResult::Fail(PlatformError::Unknown,
                                fmt::format("Achievement operation for '{}' failed.", id));
}

// The parameters are taken by value because the coroutine can outlive its caller's frame, and the
// id is still needed for the message after the wait.
Task<PlatformResult> AwaitAnswer(CompletionSource<bool> answer, std::string id, CancellationToken token) {
    const bool succeeded = co_await AwaitClientAnswer(answer, token);
    co_return FromAnswer(succeeded, id);
}

// The callback holds its own copy of the source, while the waiting coroutine holds another. This
// works because copies share one result, so setting it here wakes the wait there.
IPlayGamesClient::Answer Into(CompletionSource<bool> answer) {
    return [answer](bool succeeded) { answer.SetResult(succeeded); };
}

constexpr std::string_view SIGN_IN_FIRST = "Sign in before showing the achievements UI.";

} // namespace

// Needs no client, only a list that has already been loaded. The caller supplies totalSteps, since
// the list gives progress as a percentage.
PlatformResultOf<AchievementSteps> ReadSteps(std::span<const LoadedAchievement> list, std::string_view id,
                                             int totalSteps) {
    // This has to be tested before the search. An empty list would otherwise end as an unknown id
    // and send the reader after the wrong problem.
    if (list.empty())
        return PlatformResult::Fail(
            PlatformError::Unknown,
            fmt::format(
                "Reading the steps of '{}' failed: Play Games listed no achievements at all, which is how "
                "it answers a load that failed, with the reason in the device log. Try again, and if it "
                "keeps failing, check that the game has achievements in Google Play Console.",
                id));
    const auto entry = std::ranges::find(list, id, &LoadedAchievement::id);
    if (entry == list.end())
        return PlatformResult::Fail(
            PlatformError::Unknown,
            fmt::format("Play Games lists no achievement '{}' for this game. Check the id "
                        "against the game's achievements in Google Play Console.",
                        id));
    // 25 percent of 1'000 steps gives 250. With 10 steps, 25 percent gives 2.5 and rounds to 2,
    // while 75 percent gives 7.5 and rounds to 8. A value that is not finite counts as 0, as
    // casting it to int would be undefined, and the inner max keeps the clamp's upper bound from
    // falling below its lower one.
    const double steps = entry->percentCompleted / 100 * totalSteps;
    // Halves go to the even neighbour, as the service rounds.
    const int current =
        std::isfinite(steps)
            ? static_cast<int>(std::clamp(std::nearbyint(steps), 0.0, double(std::max(totalSteps, 0))))
            : 0;
    // The unlocked flag is the service's own word and is not derived from the count, so the two
    // need not agree after rounding.
    return PlatformResultOf<AchievementSteps>::Ok({current, totalSteps, entry->isUnlocked});
}

// Not a coroutine itself, so the request goes out during this call, even if the task is awaited
// later. The token reaches only the wait: cancelling it does not call the request back.
Task<PlatformResult> GpgsAchievementService::UnlockAchievementAsync(std::string id, Token token) {
    CompletionSource<bool> answer;
    PlayGamesCallbacks::Ready(client).UnlockAchievement(id, Into(answer));
    return AwaitAnswer(answer, id, token);
}

Task<PlatformResult> GpgsAchievementService::ReportProgressAsync(std::string id, double percent,
                                                                 Token token) {
    CompletionSource<bool> answer;
    PlayGamesCallbacks::Ready(client).ReportProgress(id, percent, Into(answer));
    return AwaitAnswer(answer, id, token);
}

// The service keeps the total itself, so it is not passed on.
Task<PlatformResult> GpgsAchievementService::IncrementAchievementStepsAsync(std::string id, int steps, int,
                                                                            Token token) {
    CompletionSource<bool> answer;
    PlayGamesCallbacks::Ready(client).IncrementAchievement(id, steps, Into(answer));
    return AwaitAnswer(answer, id, token);
}

// The steps are a target for the whole achievement here, whereas IncrementAchievementStepsAsync
// passes on an amount to add.
Task<PlatformResult> GpgsAchievementService::SetAchievementStepsAsync(std::string id, int steps, int,
                                                                      Token token) {
    CompletionSource<bool> answer;
    PlayGamesCallbacks::Ready(client).SetStepsAtLeast(id, steps, Into(answer));
    return AwaitAnswer(answer, id, token);
}

namespace {

// Waits for the client's list and copies it into the plain form that ReadSteps takes.
Task<PlatformResultOf<AchievementSteps>> AwaitSteps(CompletionSource<std::vector<ClientAchievement>> loaded,
                                                    std::string id, int totalSteps, CancellationToken token) {
    std::vector<LoadedAchievement> list;
    // The id is moved out of the client's entry, which must not be read for it afterwards.
    for (ClientAchievement& entry : co_await AwaitClientAnswer(loaded, token))
        list.push_back({std::move(entry.id), entry.percentCompleted, entry.completed});
    co_return ReadSteps(list, id, totalSteps);
}

// A player who closes the screen has seen it, so that counts as success like Valid does.
Task<PlatformResult> AwaitScreen(CompletionSource<UIStatus> closed, CancellationToken token) {
    const UIStatus status = co_await AwaitClientAnswer(closed, token);
    if (status == UIStatus::Valid || status == UIStatus::UserClosedUI)
        co_return PlatformResult::Ok();
    // The sign-in can still be refused after the check made before opening, so this gives the same
    // error and text as that check.
    if (status == UIStatus::NotAuthorized)
        co_return PlatformResult::Fail(PlatformError::NotSignedIn, std::string(SIGN_IN_FIRST));
    co_return PlatformResult::Fail(PlatformError::Unknown,
                                   fmt::format("Showing the achievements UI failed: {}", NameOf(status)));
}

// Wraps a result that is already known, for a method that returns a task but is not a coroutine.
Task<PlatformResult> Answered(PlatformResult result) {
    co_return result;
}

} // namespace

// Loads the full list even for one achievement, then lets ReadSteps pick the entry out of it.
Task<PlatformResultOf<AchievementSteps>>
GpgsAchievementService::GetAchievementStepsAsync(std::string id, int totalSteps, Token token) {
    CompletionSource<std::vector<ClientAchievement>> loaded;
    PlayGamesCallbacks::Ready(client).LoadAchievements(
        [loaded](std::vector<ClientAchievement> list) { loaded.SetResult(std::move(list)); });
    return AwaitSteps(loaded, id, totalSteps, token);
}

Task<PlatformResult> GpgsAchievementService::ShowAchievementsUIAsync(Token token) {
    // Without a sign-in the client is never asked to open the screen, and the task answers at
    // once.
    if (!client.IsAuthenticated())
        return Answered(PlatformResult::Fail(PlatformError::NotSignedIn, std::string(SIGN_IN_FIRST)));
    CompletionSource<UIStatus> closed;
    PlayGamesCallbacks::Ready(client).ShowAchievementsUI(
        [closed](UIStatus status) { closed.SetResult(status); });
    return AwaitScreen(closed, token);
}

namespace {

// The reference comes from the id passed in, so it is meant to be used within the same call, as
// the functions below do.
const std::string& Resolved(const PlatformId& id) {
    return id.ResolveFor(PlatformManager::CurrentPlatform());
}

} // namespace

// This and the functions below differ from the service's methods in taking a PlatformId, so
// callers need not know which platform they run on.
Task<PlatformResult> UnlockAchievementAsync(IAchievementService& service, const PlatformId& id,
                                            CancellationToken token) {
    return service.UnlockAchievementAsync(Resolved(id), token);
}

Task<PlatformResult> ReportProgressAsync(IAchievementService& service, const PlatformId& id, double percent,
                                         CancellationToken token) {
    return service.ReportProgressAsync(Resolved(id), percent, token);
}

Task<PlatformResult> IncrementAchievementStepsAsync(IAchievementService& service, const PlatformId& id,
                                                    int steps, int totalSteps, CancellationToken token) {
    return service.IncrementAchievementStepsAsync(Resolved(id), steps, totalSteps, token);
}

Task<PlatformResult> SetAchievementStepsAsync(IAchievementService& service, const PlatformId& id, int steps,
                                              int totalSteps, CancellationToken token) {
    return service.SetAchievementStepsAsync(Resolved(id), steps, totalSteps, token);
}

Task<PlatformResultOf<AchievementSteps>> GetAchievementStepsAsync(IAchievementService& service,
                                                                  const PlatformId& id, int totalSteps,
                                                                  CancellationToken token) {
    return service.GetAchievementStepsAsync(Resolved(id), totalSteps, token);
}

// A disabled feature throws instead of returning null, so a returned service can be used without a
// check. The service goes on calling the client, which therefore has to outlive it.
std::unique_ptr<IAchievementService> CreateAchievements(const MobileSettings& settings,
                                                        IPlayGamesClient& client) {
    if (!settings.enableAchievements)
        throw ServiceDisabledException("Achievements", "EnableAchievements");
    return std::make_unique<GpgsAchievementService>(client);
}

} // namespace qeld
