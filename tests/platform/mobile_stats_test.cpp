/*
 * Checks how game stats become achievement requests, without a game or a service. MobileStats
 * first reads what is stored through RequestCurrentStats, then turns each SetStat into pending
 * unlocks or step pushes, offers them through NextUnlock and NextStepPush, and is told of the
 * outcome by the accepted and failed calls. Time is passed in as plain seconds, so a wait of a
 * minute costs nothing. FlushTo writes to a preferences file in a temporary folder, which a second
 * MobileStats can read as the next run would. The last tests cover the conversion of percents to
 * steps and the table of identifiers.
 */
#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "engine/base/files/preferences.h"
#include "platform/achievements/achievement_service.h"
#include "platform/achievements/mobile_stats.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace qeld {
namespace {

using testing::ElementsAre;

class MobileStatsTest : public testing::Test {
protected:
    engine::Preferences& Preferences() { return *preferences; }
    // Plays the start of a new run: the old object is gone before another is built on the same
    // file, so what a test finds afterwards came through the file.
    void Restart() {
        preferences.reset();
        preferences.emplace(folder.path / "preferences.json");
    }

    // The order of these members matters. The stats are built from the ids, and the preferences
    // from the folder's path. The true given to the stats selects Play Games, while false is the
    // iOS side.
    const AchievementIdMap ids = AchievementIds::Map();
    MobileStats stats{true, ids};
    TempFolder folder;
    std::optional<engine::Preferences> preferences{std::in_place, folder.path / "preferences.json"};
};

// Wood stays at 50 when 20 is set, while the version may go from 3 down to 2. A negative value
// ends as the largest int, as if the counter had run over, and a stat that was never set reads as
// 0.
TEST_F(MobileStatsTest, StatsOnlyGrowButTheVersion) {
    stats.SetStat("wood", 50);
    stats.SetStat("wood", 20);
    stats.SetStat("version", 3);
    stats.SetStat("version", 2);
    stats.SetStat("flips", -5);
    EXPECT_EQ(stats.GetStat("wood"), 50);
    EXPECT_EQ(stats.GetStat("version"), 2);
    EXPECT_EQ(stats.GetStat("flips"), std::numeric_limits<int>::max());
    EXPECT_EQ(stats.GetStat("never"), 0);
}

// A flush before the stats were first read would replace what the last run stored.
TEST_F(MobileStatsTest, NothingIsWrittenBeforeTheStoredStatsWereRead) {
    Preferences().SetString("mstat_keys", "cactus,version");
    Preferences().SetInt("mstat_cactus", 700);
    Preferences().SetInt("mstat_version", 3);
    // The empty name between the two commas must be dropped on reading: only SWARM and CHAOS come
    // out.
    Preferences().SetString("mach_pending", "SWARM,,CHAOS");
    ASSERT_TRUE(Preferences().Save());

    stats.SetStat("wood", 5);
    stats.UnlockAchievement("PET_THE_PIGGY");
    // The new stat and unlock are held in memory but not reported as dirty, so a frame loop that
    // flushes when dirty leaves the file alone. Even the direct flush below must write nothing.
    EXPECT_FALSE(stats.IsDirty());
    stats.FlushTo(Preferences());
    EXPECT_EQ(Preferences().GetString("mstat_keys"), "cactus,version");

    stats.RequestCurrentStats(Preferences());
    EXPECT_EQ(stats.GetStat("cactus"), 700);
    // Reading merges instead of replacing: the unlock made before the read stays first, and the
    // stored ones follow in their order.
    EXPECT_THAT(stats.PendingUnlocks(), ElementsAre("PET_THE_PIGGY", "SWARM", "CHAOS"));
    ASSERT_TRUE(stats.IsDirty());
    stats.FlushTo(Preferences());
    EXPECT_FALSE(stats.IsDirty());

    Restart();
    MobileStats again(true, ids);
    again.RequestCurrentStats(Preferences());
    EXPECT_EQ(again.GetStat("wood"), 5);
    EXPECT_EQ(again.GetStat("cactus"), 700);
    EXPECT_THAT(again.PendingUnlocks(), ElementsAre("PET_THE_PIGGY", "SWARM", "CHAOS"));
}

TEST_F(MobileStatsTest, FlipsUnlockOneAchievementAndStepAnother) {
    stats.RequestCurrentStats(Preferences());
    // One stat feeds two achievements: a single flip completes DO_A_FLIP and is also the first
    // step of DO_1000_FLIPS.
    stats.SetStat("flips", 1);
    EXPECT_THAT(stats.PendingUnlocks(), ElementsAre("DO_A_FLIP"));
    const AchievementId* unlock = stats.NextUnlock(0);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->name, "DO_A_FLIP");
    stats.UnlockAccepted("DO_A_FLIP");
    EXPECT_TRUE(stats.WasSent("DO_A_FLIP"));

    const auto push = stats.NextStepPush(0);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->def->name, "DO_1000_FLIPS");
    EXPECT_EQ(push->steps, 1);
    stats.StepsAccepted(*push->def, push->steps);
    // A push carries the total and not the difference. After 1 was accepted, a second flip asks
    // for 2 steps.
    stats.SetStat("flips", 2);
    EXPECT_FALSE(stats.NextStepPush(29)) << "one push of an achievement every 30 s";
    EXPECT_EQ(stats.NextStepPush(30)->steps, 2);
}

TEST_F(MobileStatsTest, GoldFarmerIsAPlainUnlockOnlyOnPlayGames) {
    MobileStats ios(false, ids);
    for (MobileStats* each : {&stats, &ios}) {
        each->RequestCurrentStats(Preferences());
        each->SetStat("total_gold", 1000);
    }
    EXPECT_THAT(stats.PendingUnlocks(), ElementsAre("GOLD_FARMER"));
    EXPECT_THAT(ios.PendingUnlocks(), testing::IsEmpty());
    // The same 1000 gold leaves no plain unlock here and goes out as steps instead.
    EXPECT_EQ(ios.NextStepPush(0)->def->name, "GOLD_FARMER");
}

TEST_F(MobileStatsTest, TheCompletingPushIsNotHeldBackAndCountsAsSent) {
    stats.RequestCurrentStats(Preferences());
    stats.SetStat("total_carrot", 250'000);
    std::optional<MobileStats::StepPush> push;
    // The carrot total can feed other achievements too, so those are accepted until the wanted one
    // comes up. An accepted push is not offered again at the same time, so the loop ends, and it
    // ends with an empty push if the wanted one never came.
    while ((push = stats.NextStepPush(0)) && push->def->name != "BIG_CARROT_FARMER")
        stats.StepsAccepted(*push->def, push->steps);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->steps, 2);
    stats.StepsAccepted(*push->def, push->steps);

    stats.SetStat("total_carrot", 2'000'000'000);
    // Only one second has passed since the last push of this achievement, far less than the usual
    // 30. It is offered all the same because 10,000 steps complete it.
    push = stats.NextStepPush(1);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->def->name, "BIG_CARROT_FARMER");
    EXPECT_EQ(push->steps, 10'000);
    stats.StepsAccepted(*push->def, push->steps);
    EXPECT_TRUE(stats.WasSent("BIG_CARROT_FARMER"));
}

TEST_F(MobileStatsTest, AFailedUnlockWaitsAMinuteWhileStepsGoOn) {
    stats.RequestCurrentStats(Preferences());
    stats.UnlockAchievement("RUN_YOUR_FIRST_CODE");
    stats.UnlockAchievement("COMPETITIVE_FARMING");
    stats.SetStat("total_hay", 10);
    // The failure at 100 holds unlocks back until 160: at 159 there is none, at 160 the first is
    // offered again. Step pushes do not share this wait.
    stats.UnlockFailed(100);
    EXPECT_FALSE(stats.NextUnlock(159));
    EXPECT_TRUE(stats.NextStepPush(159));
    EXPECT_EQ(stats.NextUnlock(160)->name, "RUN_YOUR_FIRST_CODE");
    stats.UnlockAccepted("RUN_YOUR_FIRST_CODE");
    EXPECT_FALSE(stats.NextUnlock(160)) << "a name without an identifier is never sent";
    EXPECT_THAT(stats.PendingUnlocks(), ElementsAre("COMPETITIVE_FARMING"));
}

TEST_F(MobileStatsTest, ARestoreRaisesStatsToTheServiceSteps) {
    stats.RequestCurrentStats(Preferences());
    const auto master =
        std::ranges::find(AchievementProgressTable::All(), "CACTUS_MASTER", &AchievementProgressDef::name);
    stats.SetStat("cactus", 400);
    // The service knows 5,000 of 10,000 steps, worth 10,000,000 cacti at 2000 a step, so the local
    // 400 is raised to that.
    stats.Restored(*master, {5'000, 10'000, false});
    EXPECT_EQ(stats.GetStat("cactus"), 10'000'000);
    // Single restored achievements do not ask for a reload. The request appears when the whole
    // restore has ended, and reading it clears it, so it is acted on once.
    EXPECT_FALSE(stats.ConsumeReloadRequest());
    stats.RestoreEnded();
    EXPECT_TRUE(stats.ConsumeReloadRequest());
    EXPECT_FALSE(stats.ConsumeReloadRequest());

    stats.UnlockAchievement("SWARM");
    stats.ResetAllStats(Preferences());
    EXPECT_EQ(stats.GetStat("cactus"), 0);
    // A reset clears the numbers but keeps an unlock that was already earned and not yet sent.
    EXPECT_THAT(stats.PendingUnlocks(), ElementsAre("SWARM"));
}

// Run under ThreadSanitizer: the simulation harvests while the main thread flushes and picks requests.
TEST_F(MobileStatsTest, HarvestsOnTheSimulationThreadMeetTheFrameStep) {
    stats.RequestCurrentStats(Preferences());
    std::atomic<bool> harvesting = true;
    std::thread simulation([&] {
        for (int i = 1; harvesting; ++i) {
            stats.SetStat("total_hay", i);
            stats.SetStat("flips", i / 100);
            stats.UnlockAchievement("RUN_YOUR_FIRST_CODE");
            stats.StoreStats();
        }
    });
    const auto done = [&] {
        return stats.WasSent("RUN_YOUR_FIRST_CODE") && stats.GetStat("total_hay") > 1000;
    };
    // The time is simulated at 60 frames a second. The loop runs at least 1800 frames and then
    // goes on until the other thread has done enough, so a slow start of that thread cannot fail
    // the test.
    for (double now = 0; now < 30 || !done(); now += 1.0 / 60) {
        if (stats.IsDirty())
            stats.FlushTo(Preferences());
        // One request a frame at most, with unlocks ahead of step pushes.
        if (const AchievementId* unlock = stats.NextUnlock(now))
            stats.UnlockAccepted(unlock->name);
        else if (const auto push = stats.NextStepPush(now))
            stats.StepsAccepted(*push->def, push->steps);
    }
    // The flag must be cleared before the join, because it is the only thing that ends the
    // thread's loop.
    harvesting = false;
    simulation.join();
    EXPECT_TRUE(stats.WasSent("RUN_YOUR_FIRST_CODE"));
    EXPECT_GT(stats.GetStat("total_hay"), 0);
}

TEST(AchievementSteps, ReadFromPercentsAndClamp) {
    const auto stepsOf = [](double percent, int total) {
        // The first entry is complete and has another id, so a lookup that ignored the id would
        // give the full total.
        const LoadedAchievement list[] = {{"other", 100, true}, {"id", percent, false}};
        return ReadSteps(list, "id", total).value.currentSteps;
    };
    // Halves go to the even number: 50 % of 3 is 1.5 and gives 2, while 25 % of 2 is 0.5 and gives
    // 0.
    EXPECT_EQ(stepsOf(50, 3), 2);
    EXPECT_EQ(stepsOf(25, 2), 0);
    EXPECT_EQ(stepsOf(0.1, 1000), 1);
    EXPECT_EQ(stepsOf(250, 10), 10);
    EXPECT_EQ(stepsOf(-3, 10), 0);
    EXPECT_EQ(stepsOf(std::nan(""), 10), 0);
    // Infinity is treated like a value that is no number and gives 0. It is not clamped to the
    // total as 250 % is.
    EXPECT_EQ(stepsOf(INFINITY, 10), 0);
    // An empty list and a list without the id both fail, but with different messages.
    EXPECT_NE(ReadSteps({}, "id", 5).message,
              ReadSteps(std::vector<LoadedAchievement>{{"x", 1, false}}, "id", 5).message);
}

// The stored lists of stat names split at commas.
TEST(AchievementIds, NoItemNameHoldsAComma) {
    ResourceManager::LoadAll();
    for (const ItemSO* item : ResourceManager::GetAllItems())
        EXPECT_EQ(item->itemName.find(','), std::string::npos) << item->itemName;
}

TEST(AchievementIds, AreDistinctAndCoverTheStatAchievements) {
    std::set<std::string_view> android, ios;
    for (const AchievementId& entry : AchievementIds::All()) {
        // An insert reports false for a duplicate. Each platform has its own set, so the same text
        // may serve on both.
        EXPECT_TRUE(android.insert(entry.id.android).second && ios.insert(entry.id.ios).second) << entry.name;
        EXPECT_FALSE(entry.id.android.empty() || entry.id.ios.empty());
    }
    EXPECT_EQ(android.size(), 57);
    for (const AchievementProgressDef& def : AchievementProgressTable::All())
        EXPECT_TRUE(AchievementIds::Find(def.name)) << def.name;
}

} // namespace
} // namespace qeld
