/*
 * Submits scores and opens leaderboard screens through the game service client, turning its
 * callbacks into tasks with a PlatformResult. The free functions first resolve an identifier for
 * the running platform and then call the service. Submitting waits for the client's answer, while
 * showing the screen is settled at once.
 */
#include "platform/leaderboards/leaderboard_service.h"

#include "platform/game_service/client_answer.h"
#include "platform/game_service/play_games_client.h"
#include "platform/mobile_settings.h"
#include "platform/platform_manager.h"
#include "services/platform_id.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using engine::CancellationToken;
using engine::CompletionSource;
using engine::Task;

// The parameters are taken by value because the coroutine outlives the call that started it. A
// cancelled token leaves here as engine::TaskCancelled, not as a failed result.
Task<PlatformResult> AwaitSubmitted(CompletionSource<bool> answer, std::string id, CancellationToken token) {
    if (co_await AwaitClientAnswer(answer, token))
        co_return PlatformResult::Ok();
    co_return PlatformResult::Fail(PlatformError::Unknown,
                                   fmt::format("Submitting score to leaderboard '{}' failed.", id));
}

// Wraps a result that is already known, so that a function that is no coroutine can return it as a
// task.
Task<PlatformResult> Answered(PlatformResult result) {
    co_return result;
}

} // namespace

Task<PlatformResult> GpgsLeaderboardService::SubmitScoreAsync(std::string leaderboardId, std::int64_t score,
                                                              Token token) {
    CompletionSource<bool> answer;
    // The score is reported during this call, before anybody awaits the returned task. The
    // callback holds its own copy of the source, so an answer that comes after a cancelled wait
    // still has somewhere to go.
    PlayGamesCallbacks::Ready(client).ReportScore(score, leaderboardId,
                                                  [answer](bool taken) { answer.SetResult(taken); });
    return AwaitSubmitted(answer, leaderboardId, token);
}

Task<PlatformResult> GpgsLeaderboardService::ShowLeaderboardUIAsync(std::string leaderboardId, Token) {
    // Checked before the client is asked, since the client never tells how the leaderboard screen
    // fared.
    if (!client.IsAuthenticated())
        return Answered(
            PlatformResult::Fail(PlatformError::NotSignedIn, "Sign in before showing the leaderboard UI."));
    client.ShowLeaderboardUI(leaderboardId);
    return Answered(PlatformResult::Ok());
}

Task<PlatformResult> SubmitScoreAsync(ILeaderboardService& service, const PlatformId& leaderboardId,
                                      std::int64_t score, CancellationToken token) {
    return service.SubmitScoreAsync(leaderboardId.ResolveFor(PlatformManager::CurrentPlatform()), score,
                                    token);
}

Task<PlatformResult> ShowLeaderboardUIAsync(ILeaderboardService& service, const PlatformId& leaderboardId,
                                            CancellationToken token) {
    return service.ShowLeaderboardUIAsync(leaderboardId.ResolveFor(PlatformManager::CurrentPlatform()),
                                          token);
}

std::unique_ptr<ILeaderboardService> CreateLeaderboards(const MobileSettings& settings,
                                                        IPlayGamesClient& client) {
    if (!settings.enableAchievements)
        throw ServiceDisabledException("Leaderboards", "EnableAchievements");
    return std::make_unique<GpgsLeaderboardService>(client);
}

} // namespace qeld
