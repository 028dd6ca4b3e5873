/*
 * Plays whole games on a simulated phone or tablet against a game service that is a folder on
 * disk. A test writes service.txt and account files there, launches, presses as a player would,
 * and reads calls.log to see what the service was asked. A press on achievements runs as a
 * coroutine that fills a shared optional, so the test can keep stepping frames while the chooser
 * or the list is open. Service.txt can be rewritten during a run, and several tests first start
 * the game with one behaviour and then switch to another. The remaining tests kill or restart the
 * game and check what the disk or the account brings back.
 */
#include "app/wiring/game_service_screens.h"
#include "driver/game_test.h"
#include "engine/base/files/preferences.h"
#include "platform/mobile_handler.h"
#include "platform/platform_manager.h"
#include "platform/sign_in/player_sign_in.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "ui/service/service_achievements_panel.h"

namespace qeld {
namespace {

using engine::FileSystem;
using engine::Task;

using Result = std::shared_ptr<std::optional<PlatformResult>>;

// Both parameters are taken by value, so the coroutine frame keeps its own share of the result and
// can finish long after PressAchievements has returned. The optional stays empty until the task
// ends, and that is the state the tests poll.
Task<> Into(Task<PlatformResult> task, Result result) {
    *result = co_await task;
}

// A phone signed in to the stand-in game service, whose folder the test writes.
class ServiceGame : public GameTest {
protected:
    // The folder is a member of this class, so it is built after GameTest but before this body
    // runs. The path is handed over here, ahead of any launch in a test body.
    explicit ServiceGame(engine::DeviceProfile profile) : GameTest(profile) {
        services.gameServiceFolder = service.path;
    }

    void SetService(std::string_view lines) { service.Write("service.txt", lines); }
    // The cast is to a reference, so a handler of another type throws std::bad_cast instead of
    // giving a null pointer.
    MobileHandler& Handler() { return dynamic_cast<MobileHandler&>(*PlatformManager::Handler()); }
    std::string CallsLog() { return FileSystem::ReadText(service.path / "calls.log"); }
    // Counts matches in the whole log, which the tests do not clear, so the number adds up over a
    // test. The text is matched as a plain substring: give the outcome too, as in "do_a_flip: ok",
    // where failed and accepted calls must be told apart.
    size_t Calls(std::string_view call) {
        const std::string calls = CallsLog();
        size_t count = 0;
        for (size_t at = calls.find(call); at != calls.npos; at = calls.find(call, at + 1))
            ++count;
        return count;
    }
    // Returns while the request may still be running. A result with no value means that the
    // sign-in, the chooser or the list has not ended yet.
    Result PressAchievements() {
        const Result result = std::make_shared<std::optional<PlatformResult>>();
        Into(Handler().ShowAchievementsAsync(), result);
        return result;
    }
    // Gives null until a panel exists. A closed panel can still be found, so a test for a visible
    // list has to ask IsOpen as well.
    ServiceAchievementsPanel* FindList() {
        for (const auto& child : runtime->world.Persistent().Children())
            if (auto* panel = child->GetInChildren<ServiceAchievementsPanel>())
                return panel;
        return nullptr;
    }

    TempFolder service;
};

class PhoneService : public ServiceGame {
protected:
    PhoneService() : ServiceGame(engine::DeviceProfile::Phone()) {}
};

class TabletService : public ServiceGame {
protected:
    TabletService() : ServiceGame(engine::DeviceProfile::Tablet()) {}
};

TEST_F(PhoneService, SignsInOnceAtStartHoweverManyWait) {
    SetService("account = ada Ada Farmer\nsilent sign in = on\n");
    LaunchAndPlay();
    WaitUntil([&] { return Handler().IsSignedIn(); });
    const Result shown = PressAchievements();
    // Waits for the list and not for the result, because the result comes only when the list is
    // closed with Back below.
    WaitUntil([&] { return FindList() && FindList()->IsOpen(); });
    EXPECT_EQ(Calls("silent sign in"), 1);
    EXPECT_EQ(Handler().AccountName(), "Ada Farmer");
    // The id table test in mobile_stats_test.cpp counts the same 57 distinct Android identifiers.
    EXPECT_EQ(FindList()->RowCount(), 57);
    SaveScreenshot("service_achievements_phone");
    Tap("Back");
    WaitUntil([&] { return shown->has_value(); });
    EXPECT_TRUE((*shown)->Success());
}

TEST_F(PhoneService, TheChooserSignsInAndOnlyTheNextPressShowsTheList) {
    service.Write("accounts/ben/account.txt", "name = Ben Baker\n");
    // With cancel in place during the launch, no chooser is left standing open before the press.
    // The switch to ask then lets the press below bring it up.
    SetService("account = none\nchooser = cancel\n");
    LaunchAndPlay();
    SetService("account = none\nchooser = ask\n");
    const Result signIn = PressAchievements();
    WaitUntil([&] { return ShowsText("Ben Baker"); });
    Wait(0.5f);
    SaveScreenshot("service_chooser_phone");
    Tap("Ben Baker");
    WaitUntil([&] { return signIn->has_value(); });
    EXPECT_TRUE((*signIn)->Success()) << (*signIn)->ToString() << CallsLog();
    EXPECT_TRUE(Handler().IsSignedIn());
    // The press that signed in has already succeeded here, yet it must not have opened the list.
    // That takes a press of its own.
    EXPECT_FALSE(FindList() && FindList()->IsOpen());

    const Result shown = PressAchievements();
    WaitUntil([&] { return FindList() && FindList()->IsOpen(); });
    // A press while the list is open ends by itself with Unavailable. The earlier press stays
    // unanswered until Escape closes the list, and then it still reports success.
    const Result again = PressAchievements();
    WaitUntil([&] { return again->has_value(); });
    EXPECT_EQ((*again)->error, PlatformError::Unavailable);
    Press(KeyCode::Escape);
    WaitUntil([&] { return shown->has_value(); });
    EXPECT_TRUE((*shown)->Success());
}

// The title's button: a first press only signs in, the next shows the list, and one more while the list is
// open shows no second list.
TEST_F(PhoneService, TheTitleButtonSignsInFirstAndThenShowsTheListOnce) {
    service.Write("accounts/ben/account.txt", "name = Ben Baker\n");
    SetService("account = none\nchooser = cancel\n");
    Launch();
    Wait(1);
    SetService("account = none\nchooser = ask\n");
    Tap("Achievements");
    WaitUntil([&] { return ShowsText("Ben Baker"); });
    Wait(0.5f);
    Tap("Ben Baker");
    WaitUntil([&] { return Handler().IsSignedIn(); });
    Wait(0.5f);
    EXPECT_FALSE(FindList() && FindList()->IsOpen());
    EXPECT_TRUE(FindReachable("Play"));

    // The point is read while the title is uncovered, so the second tap can strike the same spot
    // with the list lying over it.
    const engine::Vec2 button = PointOf("Achievements");
    Tap(button);
    WaitUntil([&] { return FindList() && FindList()->IsOpen(); });
    Tap(button);
    Wait(0.5f);
    EXPECT_EQ(Calls("show achievements"), 1) << CallsLog();
    Tap("Back");
    WaitUntil([&] { return !FindList()->IsOpen(); });
    Wait(0.5f);
    Tap("Achievements");
    WaitUntil([&] { return FindList()->IsOpen(); });
    // The log still holds the first showing, so 2 means exactly one more call after the list was
    // closed and the button pressed again.
    EXPECT_EQ(Calls("show achievements"), 2) << CallsLog();
}

TEST_F(PhoneService, ACanceledChooserSignsNobodyIn) {
    SetService("account = none\nchooser = cancel\n");
    LaunchAndPlay();
    const Result pressed = PressAchievements();
    WaitUntil([&] { return pressed->has_value(); });
    EXPECT_EQ((*pressed)->error, PlatformError::UserCanceled);
    EXPECT_FALSE(Handler().IsSignedIn());
    // No panel may exist at all here, which is stricter than a panel that is closed.
    EXPECT_FALSE(FindList());
}

TEST_F(PhoneService, AHeldSignInTimesOutAndStillSignsInLater) {
    SetService("account = ada\nsilent sign in = hold\n");
    LaunchAndPlay();
    const Result pressed = PressAchievements();
    // The press is still waiting after 14.5 s and must end within the 2 s that follow, so the
    // deadline has to lie between 14.5 and 16.5 s.
    Wait(14.5f);
    EXPECT_FALSE(pressed->has_value());
    WaitUntil([&] { return pressed->has_value(); }, 2);
    EXPECT_EQ((*pressed)->error, PlatformError::NotSignedIn);
    EXPECT_EQ((*pressed)->message, "TimedOut");
    // The timeout ended the press but not the sign-in. Once the service answers, the player is
    // signed in after all, and no list pops up for the press that was given up.
    SetService("account = ada\nsilent sign in = on\n");
    WaitUntil([&] { return Handler().IsSignedIn(); });
    EXPECT_FALSE(FindList());
}

// The host draws no frames while the window is minimised, and the first frame after it is long.
TEST_F(PhoneService, TheSignInDeadlineStandsStillWhileMinimised) {
    SetService("account = ada\nsilent sign in = hold\n");
    LaunchAndPlay();
    const Result pressed = PressAchievements();
    Wait(10);
    GoToBackground();
    // The two flags are set by hand so that the very next frame can be one step of 60 s. The
    // deadline may count 10 s before and 4 s after it, 14 s together. Had the long frame counted,
    // the press would have ended already.
    runtime->SetPaused(false);
    runtime->SetFocused(true);
    runtime->Step(60);
    Wait(4);
    EXPECT_FALSE(pressed->has_value()) << "the minute asleep counted";
    WaitUntil([&] { return pressed->has_value(); }, 2);
    EXPECT_EQ((*pressed)->message, "TimedOut");
}

TEST_F(PhoneService, StatsWaitForTheServiceAndReachItOneRequestAtATime) {
    SetService("account = ada\nachievements = fail\n");
    LaunchAndPlay();
    WaitUntil([&] { return Handler().IsSignedIn(); });
    // A thousand harvests of one fill the 1000 steps of HAY_FARMER. The service should then accept
    // one call that carries the total of 1000, not a thousand calls of one step.
    for (int i = 0; i < 1000; ++i)
        Achievements::CollectItem(0, 1, Duration::FromSeconds(i), Duration(), true, true);
    Achievements::IncrementStat("flips", 1);
    Wait(2);
    EXPECT_GT(Calls("unlock qeld.achievement.do_a_flip: failed"), 0);
    SetService("account = ada\nachievements = answer\n");
    // A failed unlock is held back for a minute, as AFailedUnlockWaitsAMinuteWhileStepsGoOn shows
    // with plain numbers, so 65 s leaves room for the next try.
    Wait(65);
    EXPECT_EQ(Calls("unlock qeld.achievement.do_a_flip: ok"), 1);
    EXPECT_EQ(Calls("steps of qeld.achievement.hay_farmer at least 1000: ok"), 1);
    EXPECT_TRUE(Handler().Stats().WasSent("HAY_FARMER"));
    EXPECT_GT(Calls("steps of qeld.achievement.do_1000_flips at least 1: ok"), 0);
}

// The phone ends a minimised game without warning: what the pause wrote is all that is left.
TEST_F(PhoneService, AGameKilledRightAfterMinimisingKeepsItsSaveAndItsStats) {
    SetService("account = ada\nachievements = fail\n");
    LaunchAndPlay();
    WaitUntil([&] { return Handler().IsSignedIn(); });
    const int hay = StringIds::GetItemId("hay");
    MainSim::Inst()->SetupSim(MainSim::Inst()->GetProgress().unlocks, ItemBlock(hay, 37), false);
    Achievements::CollectItem(hay, 37, MainSim::Inst()->GetCurrentTime(), Duration(), true, true);
    Achievements::IncrementStat("flips", 1);
    Wait(2);
    ASSERT_GT(Calls("unlock qeld.achievement.do_a_flip: failed"), 0) << CallsLog();
    // The first flip has had two seconds in which it could be stored. This second one comes a
    // single frame before minimising, so the pause itself has to write it.
    Achievements::IncrementStat("flips", 1);
    Step();
    const int hayStat = Handler().GetStat("hay");
    // Without a value above zero, the comparison after the relaunch would also pass if the stat
    // had been lost.
    ASSERT_GT(hayStat, 0);

    // Heard after the autosave's own handler: the save is on the disk, the stats are not yet.
    const std::filesystem::path save = data.path / "Saves" / "Save0" / "save.json";
    using WriteTime = std::optional<std::filesystem::file_time_type>;
    // Empty while there is no save file, so a first save can be told from a rewritten one.
    const auto writeTime = [&] { return exists(save) ? WriteTime(last_write_time(save)) : WriteTime(); };
    const WriteTime savedBefore = writeTime();
    WriteTime savedAtRequest;
    int flipsStoredAtRequest = -1;
    const auto request = Handler().PlatformRequestSave.Subscribe([&] {
        savedAtRequest = writeTime();
        // Opens the file anew instead of asking the running game, so the number is what a kill at
        // this moment would leave behind.
        flipsStoredAtRequest = engine::Preferences(data.path / "preferences.json").GetInt("mstat_flips");
    });
    GoToBackground();
    Kill();
    // Empty if the request never came or if no save existed when it did. It has to be checked
    // before the flips, because their starting value of -1 would pass the "less than 2" test
    // without the handler having run.
    ASSERT_TRUE(savedAtRequest) << "no save before the stats";
    EXPECT_TRUE(!savedBefore || *savedAtRequest > *savedBefore);
    EXPECT_LT(flipsStoredAtRequest, 2);
    // No frame is stepped between minimising and the kill, so both flips and the unlock that kept
    // failing must have been written while the game went to the background.
    const engine::Preferences stored(data.path / "preferences.json");
    EXPECT_EQ(stored.GetInt("mstat_flips"), 2);
    EXPECT_THAT(stored.GetString("mach_pending"), testing::HasSubstr("DO_A_FLIP"));

    Launch();
    EXPECT_EQ(Handler().GetStat("hay"), hayStat);
    EXPECT_EQ(Handler().GetStat("flips"), 2);
    EXPECT_THAT(Handler().Stats().PendingUnlocks(), testing::Contains("DO_A_FLIP"));
    Tap("Play");
    // The 37 hay come from the save file, whereas the stats above come from the preferences. Both
    // have to survive the kill.
    WaitUntil([&] { return MainSim::Inst() && MainSim::Inst()->GetNumItem(hay) == 37; });
}

TEST_F(TabletService, ANewInstallTakesOverWhatTheAccountKept) {
    service.Write("accounts/ada/achievements.txt", "qeld.achievement.cactus_master = 5000\n");
    SetService("account = ada\n");
    LaunchAndPlay();
    // The account holds 5000 steps and the stat becomes 10,000,000, so each step stands for 2000
    // cacti.
    WaitUntil([&] { return Handler().GetStat("cactus") == 10'000'000; });
    EXPECT_EQ(Handler().GetStat("version"), 3);
    Wait(6);
    Quit();
    Launch();
    // Read straight after the second launch, with no wait for the service.
    EXPECT_EQ(Handler().GetStat("cactus"), 10'000'000);
}

TEST_F(TabletService, TheListShowsProgressOnATablet) {
    service.Write("accounts/ada/achievements.txt",
                  "qeld.achievement.do_1000_flips = 1\nqeld.achievement.hay_farmer = done\n");
    SetService("account = ada\n");
    LaunchAndPlay();
    WaitUntil([&] { return Handler().IsSignedIn(); });
    const Result shown = PressAchievements();
    WaitUntil([&] { return FindList() && FindList()->IsOpen(); });
    EXPECT_TRUE(ShowsText("done"));
    // One flip of 1000 is 0.1 %, which keeps its decimal, while a whole 50 is written without one.
    EXPECT_EQ(FormatPercent(0.1), u"0.1 %");
    EXPECT_EQ(FormatPercent(50), u"50 %");
    SaveScreenshot("service_achievements_tablet");
    Tap("Back");
    WaitUntil([&] { return shown->has_value(); });
}

TEST_F(TabletService, TheChooserAndTheReviewSheetFitATablet) {
    SetService("account = none\nchooser = cancel\n");
    LaunchAndPlay();
    IServiceScreens& screens = *runtime->world.Persistent().GetInChildren<GameServiceScreens>();
    // The outer optional tells whether the callback ran and the inner one whether an account was
    // picked. Cancel must give a filled outer and an empty inner, so the two are checked one after
    // the other.
    std::optional<std::optional<ServiceAccount>> chosen;
    screens.ChooseAccount({{"ada", "Ada Farmer"}, {"ben", "Ben Baker"}},
                          [&](std::optional<ServiceAccount> account) { chosen = account; });
    Wait(0.5f);
    SaveScreenshot("service_chooser_tablet");
    Tap("Cancel");
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(*chosen);

    bool closed = false;
    screens.ShowReviewSheet([&] { closed = true; });
    Wait(0.5f);
    SaveScreenshot("service_review_tablet");
    Tap("Close");
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace qeld
