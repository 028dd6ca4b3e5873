#include "platform/achievements/achievement_service.h"

#include "platform/game_service/play_games_client.h"
#include "platform/mobile_settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace qeld {
namespace {

using engine::CompletionSource;
using engine::Task;

PlatformResult FromAnswer(bool succeeded, std::string_view id) {
    if (succeeded)
        return PlatformResult::Ok();
    return PlatformResult::Fail(PlatformError::Unknown,
                                fmt::format("Achievement operation for '{}' failed.", id));
}

// The callback may come after the waiter has gone, so it only fills the shared source.
Task<PlatformResult> AwaitAnswer(CompletionSource<bool> answer, std::string id) {
    const bool succeeded = co_await answer.GetTask();
    co_return FromAnswer(succeeded, id);
}

IPlayGamesClient::Answer Into(CompletionSource<bool> answer) {
    return [answer](bool succeeded) { answer.SetResult(succeeded); };
}

constexpr std::string_view SIGN_IN_FIRST = "Sign in before showing the achievements UI.";

} // namespace

PlatformResultOf<AchievementSteps> ReadSteps(std::span<const LoadedAchievement> list, std::string_view id,
                                             int totalSteps) {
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
    const double steps = entry->percentCompleted / 100 * totalSteps;
    // Halves go to the even neighbour, as the service rounds.
    const int current =
        std::isfinite(steps)
            ? static_cast<int>(std::clamp(std::nearbyint(steps), 0.0, double(std::max(totalSteps, 0))))
            : 0;
    return PlatformResultOf<AchievementSteps>::Ok({current, totalSteps, entry->isUnlocked});
}

Task<PlatformResult> GpgsAchievementService::UnlockAchievementAsync(std::string id) {
    CompletionSource<bool> answer;
    client.UnlockAchievement(id, Into(answer));
    return AwaitAnswer(answer, id);
}

Task<PlatformResult> GpgsAchievementService::IncrementAchievementStepsAsync(std::string id, int steps, int) {
    CompletionSource<bool> answer;
    client.IncrementAchievement(id, steps, Into(answer));
    return AwaitAnswer(answer, id);
}

Task<PlatformResult> GpgsAchievementService::SetAchievementStepsAsync(std::string id, int steps, int) {
    CompletionSource<bool> answer;
    client.SetStepsAtLeast(id, steps, Into(answer));
    return AwaitAnswer(answer, id);
}

namespace {

Task<PlatformResultOf<AchievementSteps>> AwaitSteps(CompletionSource<std::vector<ClientAchievement>> loaded,
                                                    std::string id, int totalSteps) {
    std::vector<LoadedAchievement> list;
    for (ClientAchievement& entry : co_await loaded.GetTask())
        list.push_back({std::move(entry.id), entry.percentCompleted, entry.completed});
    co_return ReadSteps(list, id, totalSteps);
}

Task<PlatformResult> AwaitScreen(CompletionSource<UIStatus> closed) {
    const UIStatus status = co_await closed.GetTask();
    if (status == UIStatus::Valid || status == UIStatus::UserClosedUI)
        co_return PlatformResult::Ok();
    if (status == UIStatus::NotAuthorized)
        co_return PlatformResult::Fail(PlatformError::NotSignedIn, std::string(SIGN_IN_FIRST));
    co_return PlatformResult::Fail(PlatformError::Unknown,
                                   fmt::format("Showing the achievements UI failed: {}", NameOf(status)));
}

Task<PlatformResult> Answered(PlatformResult result) {
    co_return result;
}

} // namespace

Task<PlatformResultOf<AchievementSteps>> GpgsAchievementService::GetAchievementStepsAsync(std::string id,
                                                                                          int totalSteps) {
    CompletionSource<std::vector<ClientAchievement>> loaded;
    client.LoadAchievements(
        [loaded](std::vector<ClientAchievement> list) { loaded.SetResult(std::move(list)); });
    return AwaitSteps(loaded, id, totalSteps);
}

Task<PlatformResult> GpgsAchievementService::ShowAchievementsUIAsync() {
    if (!client.IsAuthenticated())
        return Answered(PlatformResult::Fail(PlatformError::NotSignedIn, std::string(SIGN_IN_FIRST)));
    CompletionSource<UIStatus> closed;
    client.ShowAchievementsUI([closed](UIStatus status) { closed.SetResult(status); });
    return AwaitScreen(closed);
}

std::unique_ptr<IAchievementService> CreateAchievements(const MobileSettings& settings,
                                                        IPlayGamesClient& client) {
    if (!settings.enableAchievements)
        throw ServiceDisabledException("Achievements", "EnableAchievements");
    return std::make_unique<GpgsAchievementService>(client);
}

} // namespace qeld
