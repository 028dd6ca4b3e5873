// The late game's mechanics in the whole game, each up to its most telling moment. The screenshots are for a
// person to look at.

#include "driver/game_test.h"
#include "driver/late_game.h"
#include "editor/window/code_window.h"
#include "sim/runners/main_sim.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

using engine::DeviceProfile;

// The moment has come when its code ends or prints "now".
struct Scenario {
    // Part of the test's name and of the screenshots' names, so it holds only letters, digits and
    // underscores.
    const char* name;
    const char* code;
    // Seconds played between the cue and the first screenshot.
    float secondsLater = 0.1f;
};

// The test appends a print of the cue to each program. A scenario prints it itself only when its
// moment comes earlier, as in the maze, or when its code never ends, as in the swarm.
const Scenario SCENARIOS[] = {{"swarm", R"(from cheat_stress_farming import *
def tend(row):
	while True:
		visit(row_tiles(row), farm_tile)
		quick_print("now")
for row in range(1, max_drones()):
	spawn_drone(tend, row)
tend(0))"},
                              {"goo", R"(from cheat_stress_farming import *
set_world_size(6)
for x, y in all_tiles():
	move_to(x, y)
	plant_prepared(CROPS[x])
	if y < 4:
		use_item(Items.Fertilizer, 5))",
                               1},
                              {"maze", R"(from cheat_maze import *
set_world_size(12)
grow_maze(12)
quick_print("now")
set_execution_speed(2)
follow_right_wall())",
                               1},
                              {"dinosaur", R"(from cheat_dino import *
set_world_size(6)
change_hat(Hats.Dinosaur_Hat)
for step in range(200):
	move(next_direction(6)))"},
                              {"deep_dig", R"(from cheat_mining_utils import *
set_world_size(8)
change_hat(Hats.Mining_Hat)
move_to(4, 3)
dig_to(90))",
                               2},
                              {"mushrooms", R"(from cheat_mushroom import *
set_world_size(6)
scout([Grounds.Mushroom])
level_field(depth())
dig_holes()
do_a_flip()
for x, y in all_tiles():
	move_to(x, y)
	if pop_here():
		quick_print("now")
		do_a_flip())"},
                              {"pyramid", R"(from cheat_pyramid import *
set_world_size(8)
scout([Grounds.Sand, Grounds.Limestone], columns_every(5))
dig_until([Grounds.Limestone], depth() + 16)
rebuild())"},
                              {"bamboo", R"(from cheat_bamboo import *
set_world_size(5)
for x in range(3):
	plant_prepared(Entities.Bamboo)
	move(East)
wait(6)
cut_at(1))",
                               0.3f},
                              {"dynamite", R"(from cheat_mining_utils import *
set_world_size(8)
move_to(4, 4)
use_item(Items.Dynamite))"}};

class LateGame : public GameTest, public testing::WithParamInterface<std::tuple<Scenario, const char*>> {
protected:
    // value() throws for a name without a profile, so a misspelt device fails instead of playing
    // on another one.
    LateGame() : GameTest(DeviceProfile::Named(std::get<1>(GetParam())).value()) {}

    void Center() { Scene().GetInChildren<Workspace>()->framing.CenterCameraOnFarm(); }

    // Keeps the farm's thread in step with the frames, so that the picture shows the moment meant.
    void PlayUntilTheCue() {
        MainSim& sim = *MainSim::Inst();
        WaitUntil(
            [&] {
                sim.FinishSimulationStretch();
                // Centered on every round, because most scenarios change the size of the world
                // while they run.
                Center();
                // A program that stops early ends the wait at once instead of using up the 300
                // seconds.
                return !sim.IsExecuting() ||
                       sim.GetLogger().GetOutputString().find(u"now") != std::u16string::npos;
            },
            PATIENCE_SECONDS);
    }

    static constexpr float PATIENCE_SECONDS = 300;
};

TEST_P(LateGame, PlaysBothWaysUp) {
    const auto& [scenario, device] = GetParam();
    // The endless loop keeps a sound program executing after the cue. If execution has ended when
    // the wait is over, the program failed, and the assertion after PlayUntilTheCue reports it.
    LateGameSave save{scenario.code + std::string("\nquick_print('now')\nwhile True:\n\tpass")};
    save.programs.push_back("cheat_pyramid");
    // The save has to be on disk before the launch, which reads it.
    save.WriteTo(data);
    LaunchAndPlay();
    CodeWindow& main = CodeWindowNamed(*this, "main");
    ASSERT_TRUE(main.StartExecution(false));

    PlayUntilTheCue();
    ASSERT_TRUE(MainSim::Inst()->IsExecuting());
    Wait(scenario.secondsLater);
    SaveScreenshot(fmt::format("late_{}_{}", scenario.name, device));
    Rotate();
    // The turn changes the shape of the screen, so the farm is centered again and one frame drawn
    // before the second picture.
    Center();
    Step();
    SaveScreenshot(fmt::format("late_{}_{}_turned", scenario.name, device));
}

using LateTabletGame = GameTest;

TEST_F(LateTabletGame, SteppingHaltsTheWholeSwarm) {
    LateGameSave save = LateGameSave::Swarm();
    // Put in front of the swarm's program, so the world has its size before any drone is spawned.
    save.main = "set_world_size(6)\n" + save.main;
    save.WriteTo(data);
    LaunchAndPlay();
    CodeWindow& main = CodeWindowNamed(*this, "main");
    main.PressExecuteOrStop();
    // Measured in the farm's own time, so the swarm has worked for two seconds however fast the
    // frames go by.
    WaitUntil([&] { return MainSim::Inst()->GetCurrentTime() > Duration::FromSeconds(2); });
    main.PressStepByStepButton();
    WaitUntil([&] { return MainSim::Inst()->IsPaused(); });
    // Read once the pause has taken hold. A single drone that went on would move this clock during
    // the second that follows, so the times must be exactly equal.
    const Duration haltedAt = MainSim::Inst()->GetCurrentTime();
    Wait(1);
    Scene().GetInChildren<Workspace>()->framing.CenterCameraOnFarm();
    Step();
    SaveScreenshot("late_paused");
    EXPECT_EQ(MainSim::Inst()->GetCurrentTime(), haltedAt);
}

INSTANTIATE_TEST_SUITE_P(Of, LateGame,
                         testing::Combine(testing::ValuesIn(SCENARIOS), testing::Values("tablet", "phone")),
                         [](const auto& info) {
                             // Nine scenarios on two devices make 18 tests, with names such as
                             // goo_phone.
                             return fmt::format("{}_{}", std::get<0>(info.param).name,
                                                std::get<1>(info.param));
                         });

} // namespace
} // namespace qeld
