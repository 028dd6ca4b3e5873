/*
 * Two checks on the whole game: a program with two drones leaves hay, its printed word and a dug
 * hole behind, and an unlocked achievement announces its hat through the simulation's event.
 */
#include "content/catalogue/hat_so.h"
#include "driver/game_test.h"
#include "sim/achievements.h"
#include "sim/runners/main_sim.h"
#include "support/test_farm.h"

namespace qeld {
namespace {

TEST_F(DesktopGame, DronesFarmAndDigWhileTheFramesGoBy) {
    MainSim& farm = *MainSim::Inst();
    farm.SetupSim(ResearchWith({{"speed", 4}}), {}, false);
    CodeFile file("work", uR"(
def tend():
    for i in range(4):
        harvest()
        plant(Entities.Tree)
        move(North)
move(East)
spawn_drone(tend)
move(East)
move(East)
dig()
dig()
print("done")
)");
    farm.StartMainExecution(ParseOrFail(file), false);
    WaitUntil([&] { return farm.GetLogger().GetOutputString() == u"done"; });
    Wait(0.8f);
    SaveScreenshot("farm_at_work");

    EXPECT_GT(farm.GetNumItem(StringIds::GetItemId("hay")), 0);
    // The main drone digs twice on the same tile, which makes the deepest hole 2.
    EXPECT_EQ(farm.GetRenderPackage()->maxDepth, 2);
}

TEST_F(PhoneGame, AnAchievementsHatGoesToThePlayersFarm) {
    std::vector<std::string> announced;
    const engine::Subscription subscription =
        MainSim::Inst()->hatUnlocked.Subscribe([&](const HatSO& hat) { announced.push_back(hat.hatName); });
    Achievements::UnlockAchievement("CAUSE_A_RUNTIME_ERROR");
    Wait(0.5f);
    // Comparing the whole list also fails when the hat is announced twice.
    EXPECT_EQ(announced, std::vector<std::string>{"traffic_cone"});
}

} // namespace
} // namespace qeld
