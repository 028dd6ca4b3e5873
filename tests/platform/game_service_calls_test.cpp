#include "driver/interface_test.h"
#include "platform/achievements/achievement_service.h"
#include "platform/leaderboards/leaderboard_service.h"
#include "platform/mobile_settings.h"
#include "platform/stand_in/stand_in_game_service.h"
#include "services/platform_id.h"

namespace qeld {
namespace {

using engine::Task;

// Shared by the test and the running coroutine, so a late answer still has a place to go. An empty
// optional means that none has come yet.
template <class T>
using Answer = std::shared_ptr<std::optional<T>>;

// Also takes a cancellation, as an answer of its own.
template <class T>
Task<> Into(Task<T> task, Answer<T> answer, std::shared_ptr<bool> cancelled) {
    try {
        *answer = co_await task;
    } catch (const engine::TaskCancelled&) {
        *cancelled = true;
    }
}

// The adapters over the stand-in game service, signed in to one account, on a phone.
class GameServiceCalls : public InterfaceTest {
protected:
    GameServiceCalls() {
        // The account must be written before signing in, and the helper object must exist before
        // the first call, since answers are lost without it.
        SetService("account = ada\n");
        client.CreateHelperObject();
        client.Authenticate([](SignInStatus) {});
        Wait(0.1f);
        EXPECT_TRUE(client.IsAuthenticated());
    }

    // Replaces the whole file, so a test that changes one line must repeat the account. The
    // running client follows the change.
    void SetService(std::string_view lines) { service.Write("service.txt", lines); }
    std::string CallsLog() { return engine::FileSystem::ReadText(service.path / "calls.log"); }
    template <class T>
    Answer<T> Start(Task<T> task) {
        const Answer<T> answer = std::make_shared<std::optional<T>>();
        Into(std::move(task), answer, cancelled);
        return answer;
    }

    // The order matters: the client needs the folder's path and the adapters hold on to the
    // client, so each is built after what it uses and destroyed before it.
    TempFolder service;
    StandInGameService client{ServiceFolder(service.path), nullptr};
    GpgsAchievementService achievements{client};
    GpgsLeaderboardService leaderboards{client};
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};

TEST_F(GameServiceCalls, CallsWithBothStoresIdsResolveForThePhone) {
    const PlatformId hayFarmer{"qeld.achievement.hay_farmer", "ios.hay_farmer"};
    // Each id is a pair, and the log line at the end of the test shows that the phone sends the
    // first of the two.
    const Answer<PlatformResult> set = Start(SetAchievementStepsAsync(achievements, hayFarmer, 250, 1000));
    // A progress of 100 is complete, so the achievement reads as unlocked further down.
    const Answer<PlatformResult> progress =
        Start(ReportProgressAsync(achievements, {"qeld.achievement.do_a_flip", "ios.do_a_flip"}, 100));
    WaitUntil([&] { return set->has_value() && progress->has_value(); });
    EXPECT_TRUE((*set)->Success());
    EXPECT_TRUE((*progress)->Success());

    // Read back through the service, so the 250 steps are shown to be stored and not merely
    // accepted.
    const auto steps = Start(GetAchievementStepsAsync(achievements, hayFarmer, 1000));
    WaitUntil([&] { return steps->has_value(); });
    EXPECT_EQ((*steps)->value.currentSteps, 250);
    const auto flip = Start(achievements.GetAchievementStepsAsync("qeld.achievement.do_a_flip", 1));
    WaitUntil([&] { return flip->has_value(); });
    EXPECT_TRUE((*flip)->value.isUnlocked);
    EXPECT_THAT(CallsLog(), testing::HasSubstr("steps of qeld.achievement.hay_farmer at least 250: ok"));
}

TEST_F(GameServiceCalls, ACancelledWaitEndsAtOnceAndTheLateAnswerIsHarmless) {
    SetService("account = ada\nachievements = hold\n");
    const engine::CancellationToken token;
    const Answer<PlatformResult> unlock =
        Start(achievements.UnlockAchievementAsync("qeld.achievement.do_a_flip", token));
    // The call has to reach the service and be held there first, or the cancellation would not
    // meet a call under way.
    Wait(1);
    EXPECT_THAT(CallsLog(), testing::HasSubstr("unlock qeld.achievement.do_a_flip: held"));
    // Cancelling ends only the wait. The service keeps the held call and completes it once its
    // file says "answer", when nobody waits for it any more.
    token.Cancel();
    Step(2);
    EXPECT_TRUE(*cancelled);
    EXPECT_FALSE(unlock->has_value());
    SetService("account = ada\nachievements = answer\n");
    Wait(0.5f);
    EXPECT_THAT(CallsLog(), testing::HasSubstr("unlock qeld.achievement.do_a_flip: ok"));
}

TEST_F(GameServiceCalls, AnswersComeOnlyThroughTheHelperObject) {
    // A client of its own, for which CreateHelperObject is not called, so the service's answer has
    // no way back to the callback.
    StandInGameService fresh{ServiceFolder(service.path), nullptr};
    bool answered = false;
    fresh.UnlockAchievement("qeld.achievement.do_a_flip", [&](bool) { answered = true; });
    Wait(0.5f);
    EXPECT_FALSE(answered);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("no helper object")));
    EXPECT_THAT(CallsLog(), testing::HasSubstr("lost, no helper object"));

    // Wrapping the same client in an adapter gives it the helper object. It never signed in, so
    // the answer is a refusal, but it arrives.
    GpgsAchievementService adapter{fresh};
    const Answer<PlatformResult> shown = Start(adapter.ShowAchievementsUIAsync());
    WaitUntil([&] { return shown->has_value(); });
    EXPECT_EQ((*shown)->error, PlatformError::NotSignedIn)
        << "the helper object was made, and the call answered";
}

TEST_F(GameServiceCalls, LeaderboardsKeepTheFastestScoreAndFailAsTheLineSays) {
    // 120 is stored, 90 is faster and replaces it, and 150 does not. The answers are not kept, so
    // the wait below gives the calls their time.
    for (const std::int64_t score : {120, 90, 150})
        Start(SubmitScoreAsync(leaderboards, {"qeld.leaderboard.hay", "ios.hay"}, score));
    Wait(1);
    EXPECT_EQ(engine::FileSystem::ReadText(service.path / "accounts/ada/leaderboards.txt"),
              "qeld.leaderboard.hay = 90\n");

    SetService("account = ada\nleaderboards = fail\n");
    const Answer<PlatformResult> failed = Start(leaderboards.SubmitScoreAsync("qeld.leaderboard.hay", 80));
    WaitUntil([&] { return failed->has_value(); });
    EXPECT_EQ((*failed)->error, PlatformError::Unknown);
    EXPECT_EQ((*failed)->message, "Submitting score to leaderboard 'qeld.leaderboard.hay' failed.");

    // The file still says "fail" for leaderboards, yet showing them succeeds, because being signed
    // in is enough for this call.
    const Answer<PlatformResult> shown = Start(leaderboards.ShowLeaderboardUIAsync("qeld.leaderboard.hay"));
    Step();
    EXPECT_TRUE((*shown)->Success()) << "answered at once, whatever the screen does";
    // Signing in belongs to the client, not to the folder: this one reads the same account file
    // but never authenticated.
    StandInGameService signedOut{ServiceFolder(service.path), nullptr};
    GpgsLeaderboardService refused{signedOut};
    const Answer<PlatformResult> notShown = Start(refused.ShowLeaderboardUIAsync("qeld.leaderboard.hay"));
    Step();
    EXPECT_EQ((*notShown)->error, PlatformError::NotSignedIn);
}

TEST_F(GameServiceCalls, LeaderboardsShareTheAchievementsSwitch) {
    MobileSettings settings{.enableAchievements = false};
    // Leaderboards have no setting of their own, so the refusal must name both the service and the
    // achievements switch that turned it off.
    try {
        CreateLeaderboards(settings, client);
        ADD_FAILURE() << "created with achievements off";
    } catch (const ServiceDisabledException& refused) {
        EXPECT_THAT(refused.what(), testing::HasSubstr("Leaderboards"));
        EXPECT_THAT(refused.what(), testing::HasSubstr("EnableAchievements"));
    }
    settings.enableAchievements = true;
    EXPECT_TRUE(CreateLeaderboards(settings, client));
}

} // namespace
} // namespace qeld
