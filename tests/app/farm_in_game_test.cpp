#include "driver/game_test.h"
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
    EXPECT_EQ(farm.GetRenderPackage()->maxDepth, 2);
}

} // namespace
} // namespace qeld
