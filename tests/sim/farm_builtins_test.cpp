/*
 * Runs short scripts on simulated farms and compares what they print, what they cost and what
 * state they leave. Most tests go through a table of cases, with a new TestFarm for each, so that
 * no case sees another's changes. A few keep one farm over several runs on purpose, because the
 * clock, the ground or the research has to carry over. A script that fails yields "ERROR" and a
 * message as its output, which lets refusals be tested like any other result. The last test does
 * without TestFarm's runner and steps a Simulation by hand.
 */
#include "content/catalogue/resource_manager.h"
#include "script/builtins/builtin_functions.h"
#include "support/test_farm.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using testing::HasSubstr;

// ExpectOutputs compares `expected` with the whole output, while the test of the warnings only
// looks for it somewhere in the output.
struct Case {
    std::string_view code;
    std::string_view expected;
};

// Later expectations are worked out from these amounts: a carrot costs 8 hay and leaves 92 of the
// 100, and 5 of the 6 water leave 1. Change a number here and those cases must change too. The
// fixed seed keeps runs repeatable.
SimulationSetup StockedFarm() {
    return {.unlocks = ResearchWith({{"mazes", 2}, {"carrots", 3}}),
            .items = ItemsOf({{"hay", 100},
                              {"block", 100},
                              {"water", 6},
                              {"fertilizer", 2},
                              {"weird_substance", 9},
                              {"dynamite", 3},
                              {"rice", 1}}),
            .seed = 1};
}

// Each case runs on a farm of its own, and calls `p` to print.
void ExpectOutputs(std::initializer_list<Case> cases) {
    // The alias goes on a line of its own in front of the case, so the code of a case begins on
    // the second line of the program.
    for (const Case& test : cases)
        EXPECT_EQ(TestFarm(StockedFarm()).Run("p = quick_print\n" + std::string(test.code)), test.expected)
            << test.code;
}

TEST(FarmBuiltins, CompleteTheTableOnceTheCatalogueIsLoaded) {
    ResourceManager::LoadAll();
    // These are exact totals: adding or removing a builtin means changing the number here.
    EXPECT_EQ(BuiltinFunctions::Functions().size(), 60);
    EXPECT_EQ(BuiltinFunctions::Methods().size(), 5);
}

TEST(FarmBuiltins, ChargeTheirOperations) {
    // The cost depends on the arguments as well as on the function: hover(3) costs 200 but
    // hover(19) costs 1, and use_item costs 200 with water but 1 with hay.
    const std::pair<std::string_view, int> cases[] = {{"move(East)", 200},
                                                      {"harvest()", 200},
                                                      {"till()", 200},
                                                      {"clear()", 200},
                                                      {"hover(3)", 200},
                                                      {"hover(19)", 1},
                                                      {"can_move(East)", 1},
                                                      {"push(East)", 1},
                                                      {"get_time()", 0},
                                                      {"quick_print", 0},
                                                      {"do_a_flip()", 400},
                                                      {"pet_the_piggy()", 400},
                                                      {"tap()", 40},
                                                      {"dig()", 267},
                                                      {"set_world_size(4)", 200},
                                                      {"plant(Entities.Hedge)", 1},
                                                      {"use_item(Items.Hay)", 1},
                                                      {"use_item(Items.Water)", 200},
                                                      {"change_hat(Hats.Cap)", 200}};
    for (const auto& [call, ops] : cases) {
        TestFarm test(StockedFarm());
        // The count is read right after the call, so it holds the cost of that call alone. The
        // cases that expect 0 show that the assignment and the reading add nothing.
        EXPECT_EQ(test.Run("x = " + std::string(call) + "\nquick_print(get_tick_count())"),
                  std::to_string(ops))
            << call;
    }
}

TEST(FarmBuiltins, TakeHalfASecondPerActionAtSpeedOne) {
    TestFarm test;
    // A move costs 200 operations and takes half a second, which makes 400 operations a second at
    // speed one.
    test.Run("move(West)");
    EXPECT_EQ(test.sim.CurrentTime(), Duration::FromSeconds(0.5));
    test.Run("hover(99)");
    // The clock runs on from the first run. hover(99) adds 2,500,000 to the 500,000,000 of the
    // move, that is 1/400 of a second or a single operation.
    EXPECT_EQ(test.sim.CurrentTime(), Duration{502'500'000});
}

TEST(FarmBuiltins, MoveAndSenseAcrossTheEdges) {
    // The world is 4 wide and wraps: from 0, 0 a move West lands on x = 3, and a move North then
    // gives y = 1. The arguments of `p` are evaluated from left to right, so get_hover() reports
    // the 0 set just before it, and the refused hover(-1) comes after.
    ExpectOutputs({
        {"move(West)\nmove(North)\np(get_pos_x(), get_pos_y(), get_world_size())", "3 1 4"},
        {"till()\nmove(West)\np(get_ground_type(East), get_entity_type(East), get_entity_type(None))",
         "Grounds.Soil None Entities.Grass"},
        {"dig()\nmove(South)\np(get_pos_z(), get_pos_z(North), measure())", "0 -1 None"},
        {"p(len(get_companion()))\ntill()\np(get_companion())", "2\nNone"},
        {"p(hover(True), hover(0), get_hover(), hover(-1))\ntill()\np(get_hover())", "True True 0 False\n1"},
        {"print(1, 'a')\nprint()\np(get_time())", "1 a\n\n2"},
    });
}

TEST(FarmBuiltins, FarmAndSpendItems) {
    // Amounts are cut to whole numbers, so 5.7 water uses 5 and leaves 1. Asking for 3 dynamite
    // uses up just one, which leaves 2. With Weird_Substance the bush may become either of two
    // entities, so the case accepts both and checks that 6 of the 9 are gone.
    ExpectOutputs({
        {"till()\np(plant(Entities.Carrot), num_items(Items.Hay), can_harvest(), plant(Entities.Bush))",
         "True 92 False False"},
        {"till()\ntill()\np(get_ground_type(), get_entity_type())", "Grounds.Grassland Entities.Grass"},
        {"plant(Entities.Bush)\np(swap(East), get_entity_type(), get_entity_type(East))",
         "True Entities.Grass Entities.Bush"},
        {"use_item(Items.Water, 5.7)\np(get_water() > 0.9, num_items(Items.Water))", "True 1"},
        {"plant(Entities.Bush)\np(use_item(Items.Fertilizer, 2), can_harvest())", "True True"},
        {"p(use_item(Items.Dynamite, 3), num_items(Items.Dynamite), get_pos_z() < 0)", "True 2 True"},
        {"plant(Entities.Bush)\nuse_item(Items.Weird_Substance, 6)\n"
         "p(get_entity_type() in [Entities.Hedge, Entities.Treasure], num_items(Items.Weird_Substance))",
         "True 3"},
        {"p(get_cost(Entities.Carrot), get_cost(Unlocks.Loops))", "{Items.Hay:8} {}"},
        {"p(get_cost(Unlocks.Speed) == get_cost(Unlocks.Speed, 0), unlock(Unlocks.Speed), "
         "unlock(Unlocks.Loops))",
         "True True False"},
        {"p(num_unlocked(Unlocks.Carrots), num_unlocked(Items.Hay), num_unlocked(Hats.Top_Hat))", "3 1 0"},
    });
}

TEST(FarmBuiltins, RunDronesOnTheirOwnCopies) {
    // A drone appends to its own copy of `l`, so the caller still prints [1]. The limit of 4
    // counts the main drone: three spawns succeed and the fourth gives None. In the case that
    // prints 402, the move and the clear cost 200 each, and the two readings before
    // get_tick_count() add 2. In the last case both drones print 1, as they act side by side on
    // one clock.
    ExpectOutputs({
        {"l = [1]\ndef f(n):\n\tl.append(n)\n\treturn l\nh = spawn_drone(f, 2)\np(wait_for(h), l, "
         "has_finished(h))",
         "[1,2] [1] True"},
        {"def f():\n\twhile True:\n\t\tmove(East)\nh = spawn_drone(f)\nspawn_drone(f)\nspawn_drone(f)\n"
         "p(spawn_drone(f), num_drones(), max_drones(), has_finished(h))\nclear()\np(num_drones(), "
         "wait_for(h))",
         "None 4 4 False\n1 None"},
        // The slot of the cleared drone is in use again when the program waits for it.
        {"def f(n):\n\tdo_a_flip()\n\treturn n\na = spawn_drone(f, 1)\nclear()\nb = spawn_drone(f, 2)\n"
         "p(wait_for(a), wait_for(b))",
         "None 2"},
        {"def f():\n\tmove(East)\n\tclear()\n\tp(num_drones(), get_pos_x(), get_tick_count())\n"
         "spawn_drone(f)\nwhile True:\n\tmove(North)",
         "1 0 402"},
        {"def f():\n\tmove(East)\n\tp(get_time())\nspawn_drone(f)\nmove(North)\np(get_time())", "1\n1"},
    });
}

TEST(FarmBuiltins, UndoSpeedAndSizeWhenTheRunEnds) {
    TestFarm test({.unlocks = ResearchWith({{"speed", 2}, {"expand", 4}})});
    // Both drones loop without end, so the run is still going when the changed speed and size are
    // checked.
    test.Start("def f():\n\twhile "
               "True:\n\t\tmove(West)\nspawn_drone(f)\nset_execution_speed(0.5)\nset_world_size(3)\nf()");
    test.Advance(Duration::FromSeconds(10));
    EXPECT_EQ(test.sim.SpeedFactor(), 0.5);
    EXPECT_EQ(test.grid.WorldSize(), engine::Vec2i(3, 3));

    test.sim.StopProgramExecution();
    // Speed and size go back to what the research grants, 2.25 and 6 by 6, and not to the basic
    // values. The spawned drone is gone as well, which leaves one.
    EXPECT_EQ(test.sim.SpeedFactor(), 2.25);
    EXPECT_EQ(test.grid.WorldSize(), engine::Vec2i(6, 6));
    EXPECT_EQ(test.farm.drones.size(), 1);
}

TEST(FarmBuiltins, RefuseWhatTheyCannotTake) {
    // Some cases need a step that succeeds first: the first jump to Iron passes and the second is
    // refused, and `place` is repeated until the stack is too high. The modulo by zero raises no
    // error itself; its result is refused as an unlock level by simulate.
    ExpectOutputs({
        {"harvest(1)", "ERROR error_expected_no_args"},
        {"prospect_iron(1)", "ERROR error_wrong_number_args"},
        {"measure(North, South)", "ERROR error_wrong_number_args"},
        {"get_hardness(None)", "ERROR error_wrong_args"},
        {"get_cost(Unlocks.Speed, 1, 2)", "ERROR error_wrong_number_args"},
        {"num_unlocked(Grounds.Soil)", "ERROR error_wrong_args"},
        {"use_item(Items.Water, 0.5)", "ERROR error_negative_use_item"},
        {"spawn_drone()", "ERROR error_wrong_number_args"},
        {"spawn_drone(harvest)", "ERROR error_spawn_drone_builtin"},
        {"change_hat(Hats.Wizard_Hat)", "ERROR error_missing_x_unlock"},
        {"jump(Unlocks.Loops)", "ERROR error_non_jumpable_unlock"},
        {"jump(Unlocks.Iron)\njump(Unlocks.Iron)", "ERROR error_can_only_jump_once"},
        {"while True:\n\tplace(Grounds.Block_Red)", "ERROR error_place_too_high"},
        {"simulate('f', [1], {}, {}, 0, 1)", "ERROR error_invalid_sim_unlocks"},
        {"simulate('f', [(Unlocks.Loops, 2)], {}, {}, 0, 1)", "ERROR error_invalid_sim_unlocks"},
        {"x = 1\nx %= 0\nsimulate('f', {Unlocks.Speed: x}, {}, {}, 0, 1)", "ERROR error_invalid_sim_unlocks"},
        {"simulate('f', [], {1: 1}, {}, 0, 1)", "ERROR error_invalid_sim_items"},
        {"simulate('f', [], {}, {1: 1}, 0, 1)", "ERROR error_invalid_sim_globals"},
        {"def f():\n\tsimulate()\nwait_for(spawn_drone(f))",
         "ERROR simulate can only be called from the main execution"},
    });
}

// A call site that the machine has come to know takes the arguments that its builtin takes, and refuses
// the others as the builtin does, whatever the earlier calls passed. Each case runs in a spawned drone, which
// the run does not highlight, so that its calls soon take the machine's quick way.
TEST(FarmBuiltins, CheckTheArgumentsOfEveryCall) {
    // Three good calls come before the bad one, so the call site is already known when the odd
    // argument or function arrives. The last case switches functions at one site: can_move leaves
    // y alone and move raises it, hence 0, 1, 1, 2.
    const Case cases[] = {
        {"for d in [North, North, North, 1]:\n\tcan_move(d)", "ERROR error_wrong_args"},
        {"for e in [Entities.Bush, Entities.Bush, Entities.Bush, Items.Hay]:\n\tplant(e)\n\tmove(North)",
         "ERROR error_wrong_args"},
        {"for d in [North, North, North, None]:\n\tget_hardness(d)", "ERROR error_wrong_args"},
        {"for f in [can_move, can_move, can_move, get_pos_y]:\n\tf(North)", "ERROR error_expected_no_args"},
        {"plant(Entities.Bush)\nfor d in [East, None, East, None]:\n\tp(get_entity_type(d))",
         "Entities.Grass\nEntities.Bush\nEntities.Grass\nEntities.Bush"},
        {"for f in [can_move, move, can_move, move]:\n\tp(f(North), get_pos_y())",
         "True 0\nTrue 1\nTrue 1\nTrue 2"},
    };
    for (const Case& test : cases) {
        std::string body(test.code);
        // Moves the case one level deeper, into the body of `f`. The search resumes behind the
        // newline just handled, so none is indented twice; the first line gets its tab from the
        // string below.
        for (std::size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at + 1))
            body.insert(at + 1, "\t");
        // The main program waits for the drone, so the drone's prints and its error end up in the
        // output of this run.
        const std::string code = "p = quick_print\ndef f():\n\t" + body + "\nwait_for(spawn_drone(f))";
        EXPECT_EQ(TestFarm(StockedFarm()).Run(code), test.expected) << test.code;
    }
}

TEST(FarmBuiltins, PlantOnlyTheKindsThatResearchHasGranted) {
    // One farm serves all three runs. The second plants without tilling because the ground is
    // still tilled from the first.
    TestFarm test({.unlocks = ResearchWith({{"cactus", 0}}), .items = ItemsOf({{"pumpkin", 3}}), .seed = 1});
    EXPECT_EQ(test.Run("till()\nplant(Entities.Cactus)"), "ERROR error_missing_x_unlock");
    test.farm.Unlock("cactus", 1);
    EXPECT_EQ(test.Run("plant(Entities.Cactus)\nquick_print(get_entity_type())"), "Entities.Cactus");
    test.farm.Unlock("cactus", 0);
    // The cactus from the run before stands on this tile, so it is harvested first; the refusal
    // then comes from the missing research and not from an occupied tile.
    EXPECT_EQ(test.Run("harvest()\nplant(Entities.Cactus)"), "ERROR error_missing_x_unlock");
}

TEST(FarmBuiltins, WarnInWordsWhenTheyDoNothing) {
    // These calls don't stop the program; they print a sentence, of which each case gives a
    // telling part. The amounts matter here too: 7 water is one more than the stock holds.
    // swap(West) is refused at x = 0, although a move West wraps around.
    const Case cases[] = {
        {"plant(Entities.Carrot)", "doesn't grow on"},
        {"till()\nplant(Entities.Pumpkin)", "enough items to plant"},
        {"swap(West)", "across the edge"},
        {"dig()\nswap(East)", "couldn't be swapped"},
        {"use_item(Items.Water, 7)", "don't have enough"},
        {"place(Grounds.Iron)", "can't be placed"},
        {"prospect_iron()", "prospect for iron"},
        {"prospect_quartz()", "prospect for quartz"},
        {"plant(Entities.Bush)\nuse_item(Items.Weird_Substance)", "the bush is only flipped"},
        {"simulate('f', Unlocks, {}, {}, 0, 1)", "only the game's own farm"},
        {"simulate('f', 'x', {}, {}, 0, 1)", "{Unlocks.Speed: 2}"},
    };
    for (const Case& warning : cases) {
        TestFarm test(StockedFarm());
        // The return value is dropped because the warning is read from Output() afterwards.
        test.Run(warning.code);
        EXPECT_THAT(test.Output(), HasSubstr(warning.expected)) << warning.code;
    }
}

TEST(FarmBuiltins, KeepLeaderboardsToTheirOwnTrade) {
    // The flag alone decides which trade the farm has: without the generated underground digging
    // is refused, and with it planting and jumping are. The leaderboard type stays the same.
    const auto run = [](bool underground, std::string_view code) {
        return TestFarm({.unlocks = ResearchWith(),
                         .world = {.fullyGenerateUnderground = underground},
                         .leaderboardType = LeaderboardType::farm_resources})
            .Run(code);
    };
    EXPECT_EQ(run(false, "dig()"), "ERROR error_dig_not_allowed");
    EXPECT_EQ(run(true, "plant(Entities.Bush)"), "ERROR error_plant_not_allowed");
    EXPECT_EQ(run(true, "jump(Unlocks.Iron)"), "ERROR error_jump_not_allowed");
}

TEST(FarmBuiltins, WorkWithoutARunner) {
    // With a null runner, everything the program does has to work without one. The calls include a
    // swap across the edge, so a warning is given on this path too.
    Simulation sim(nullptr, StockedFarm());
    CodeFile file("main",
                  u"print(1)\npet_the_piggy()\ntap()\nuse_item(Items.Water)\nswap(West)\ndig()\nclear()");
    sim.StartProgramExecution(std::make_shared<Execution>(sim, ParseOrFail(file)));

    engine::Monitor monitor;
    // RunNextStep takes the lock by reference, so it is acquired before the first step and the
    // same one is passed each time.
    std::unique_lock lock(monitor);
    // The body is empty because the condition does the work: each call advances the program, and
    // false ends the loop.
    while (sim.RunNextStep(TestFarm::TIME_LIMIT, lock, true)) {
    }
    EXPECT_FALSE(sim.IsExecuting());
}

} // namespace
} // namespace qeld
