// A swarm's reads of the farm, answered within the drones' turns, and passes that look only at the drones
// that may have changed, leave everything as passes that walk every drone and carry out one request after
// another would: what the drones find and print, every drone's count, the clock, the power and the farm.
#include "content/catalogue/entity_so.h"
#include "content/entities/entity.h"
#include "running_script.h"
#include "sim/drone/drone.h"
#include "sim/farm.h"
#include "support/env_setting.h"
#include "support/test_farm.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>

namespace qeld {
namespace {

// A sanitizer's run takes many times as long, and a few swarms still show a race.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int SEEDS = 6;
#else
constexpr int SEEDS = 60;
#endif
#else
constexpr int SEEDS = 60;
#endif
constexpr Duration STRETCH = Duration::FromSeconds(40);

// Statements of a drone's loop: reads alone, reads that decide, and what ties the drones together or
// sets them apart, which is acting, computing for a while, printing, asking the time, flipping and sending
// a drone on an errand.
constexpr std::string_view STATEMENTS[] = {
    "can_harvest()",
    "n += get_pos_x() + get_pos_y()",
    "if get_entity_type() == Entities.Bush:\n            n += 1",
    "if measure() != None:\n            n += 2",
    "n += get_water() * 10",
    "if can_move(North):\n            n += 3",
    "n += num_items(Items.Hay) % 7",
    "if get_ground_type() == Grounds.Soil:\n            n += 5",
    "get_companion()",
    "if can_harvest():\n            harvest()",
    "harvest()",
    "plant(Entities.Bush)",
    "plant(Entities.Carrot)",
    "till()",
    "move(North)",
    "move(East)",
    "use_item(Items.Water)",
    "for k in range(n % 23):\n            n += k",
    "quick_print(n, get_entity_type())",
    "quick_print(i, can_harvest())",
    "quick_print(i)",
    "n += get_time() > 1000",
    "do_a_flip()",
    "h = spawn_drone(errand)\n        if h:\n            n += wait_for(h)",
    "if n % 3 == 0:\n            move(South)",
};

// One to three loops, some of which end, run by up to a dozen drones; the first drone waits for the
// others once its own loop is over.
std::string RandomSwarm(std::mt19937& random) {
    const auto below = [&](int end) { return std::uniform_int_distribution(0, end - 1)(random); };
    const int loops = 1 + below(3);
    // A short program of its own for drones spawned along the way, which end while the others run.
    std::string program = "def errand():\n    move(North)\n    can_harvest()\n    return get_pos_y()\n";
    for (int loop = 0; loop < loops; ++loop) {
        program += fmt::format("def tend{}():\n    n = {}\n    for i in range({}):\n", loop, below(5),
                               below(2) ? 1000000 : 20 + below(200));
        for (int statements = 2 + below(7); statements > 0; --statements)
            program += fmt::format("        {}\n", STATEMENTS[below(std::size(STATEMENTS))]);
        program += "    return n\n";
    }
    program += fmt::format(
        "loops = [{}]\ndrones = []\nfor i in range({}):\n"
        "    drones.append(spawn_drone(loops[i % len(loops)]))\n"
        "    move(East)\n",
        [&] {
            std::string names;
            for (int loop = 0; loop < loops; ++loop)
                names += fmt::format("{}tend{}", loop ? ", " : "", loop);
            return names;
        }(),
        1 + below(11));
    program += "found = [tend0()]\nfor drone in drones:\n    found.append(wait_for(drone))\nprint(found)\n";
    return program;
}

// Everything that the run has left, as text.
std::string Outcome(RunningScript& script) {
    const std::optional<ScriptError> error = script.TakeError();
    std::string outcome =
        fmt::format("{}\n{}\ntime {} power {:a}\n", error ? error->key : "", script.Output(),
                    script.sim.CurrentTime().nanoseconds, script.sim.farm->usedPower);
    if (const std::shared_ptr<Execution>& run = script.sim.execution) {
        outcome +=
            fmt::format("global {:a}, next {}\n", run->GlobalOpCount, run->NextExecutionTime.nanoseconds);
        for (int id = 0; id < run->NumProgramStates(); ++id) {
            if (const ProgramState* state = run->StateOf(id))
                outcome += fmt::format("drone {} at {:a}\n", id, state->OpCount);
        }
    }
    const Farm& farm = *script.sim.farm;
    for (const std::unique_ptr<Drone>& drone : farm.drones) {
        if (drone)
            outcome += fmt::format("drone {},{}\n", drone->pos.x, drone->pos.y);
    }
    for (const SerializableItem& item : farm.items.Serialize())
        outcome += fmt::format("{} {:a}\n", item.name, item.nr);
    const engine::Vec2i size = farm.grid.WorldSize();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const GridManager::Cell& cell = farm.grid.CellAt({x, y});
            outcome += fmt::format("{}:{:a} ", cell.entity ? cell.entity->objectSO->objectName : "-",
                                   cell.waterVolume);
        }
        outcome += "\n";
    }
    return outcome;
}

// With every line that the drones printed, in order: the output keeps only the last ones.
std::string RunSwarm(const std::string& program, int seed, bool takesShortcuts) {
    RunningScript script(program, {.seed = seed, .side = 8, .items = 1000});
    script.run->takesShortcuts = takesShortcuts;
    std::string printed;
    const std::shared_ptr<Logger::Listener> listener =
        script.logger.Subscribe({.OnEntry = [&](std::u16string_view entry, bool) {
            printed += engine::ToUtf8(entry);
            printed += '\n';
        }});
    script.Run(STRETCH);
    return Outcome(script) + printed;
}

TEST(ReadsAtOnce, ASwarmEndsAsWithEveryDroneWalkedInEveryPass) {
    const int first = EnvSetting("QELD_READS_FIRST_SEED", 1);
    for (int seed = first; seed < first + EnvSetting("QELD_READS_SEEDS", SEEDS); ++seed) {
        std::mt19937 random(seed);
        const std::string program = RandomSwarm(random);
        ASSERT_EQ(RunSwarm(program, seed, true), RunSwarm(program, seed, false)) << "seed " << seed << ":\n"
                                                                                 << program;
    }
}

// A breakpoint on a line of reads stops a swarm whose reads are answered within the drones' turns where
// passes that walk every drone stop it, and each step after it goes on from there: the drone that met it,
// the node that it stands at, every drone's count, the clock and the farm.
TEST(ReadsAtOnce, ABreakpointOnAReadStopsTheSwarmAsWithEveryDroneWalked) {
    constexpr std::string_view PROGRAM = R"(def tend():
    n = 0
    while True:
        n += get_pos_y()
        if can_harvest():
            harvest()
        plant(Entities.Bush)
        move(North)
for i in range(5):
    spawn_drone(tend)
    move(East)
tend()
)";
    // Where the main drone's node begins at each stop, and everything else that the run has left.
    const auto stops = [&](bool takesShortcuts) {
        RunningScript script(PROGRAM, {.seed = 3, .side = 8, .items = 1000});
        script.run->takesShortcuts = takesShortcuts;
        script.Run(Duration::FromSeconds(3));
        script.file.SetBreakpointLines({4});
        std::vector<std::pair<int, std::string>> seen;
        for (int step = 0; step < 8; ++step) {
            script.Run(STRETCH);
            const Node* node = script.run->MainState->CurrentExecutingNode;
            seen.emplace_back(node ? node->Span().start : -1,
                              fmt::format("main {}\n{}", script.sim.farm->mainDroneId, Outcome(script)));
            script.sim.NextExecutionStep();
        }
        return seen;
    };
    const auto walked = stops(false);
    EXPECT_EQ(stops(true), walked);
    const auto line = static_cast<int>(PROGRAM.find("        if can_harvest():"));
    EXPECT_THAT(walked.front().first, testing::AllOf(testing::Gt(line), testing::Lt(line + 25)));
    EXPECT_NE(walked[1].second, walked[2].second);
}

// A drone that calls a builtin not yet researched stops at that call with the research error, as in a pass
// that walks every drone, also where a read that could be answered within its turn follows: it runs no
// further, prints nothing after it, and the clock stops where it did.
TEST(ReadsAtOnce, ADroneStopsAtABuiltinNotYetResearchedThoughAReadFollows) {
    constexpr std::string_view PROGRAM = R"(def tend():
    for i in range(30):
        can_harvest()
        if i == 20:
            measure()
            quick_print("after", i)
        can_harvest()
spawn_drone(tend)
move(East)
tend()
)";
    const auto run = [&](bool takesShortcuts) {
        TestFarm farm({.unlocks = ResearchWith({{"measure", 0}}), .seed = 1});
        farm.Start(PROGRAM);
        farm.sim.execution->takesShortcuts = takesShortcuts;
        farm.Advance(Duration::FromSeconds(100), true);
        const std::optional<ScriptError> error = farm.TakeError();
        return fmt::format("{}\n{}\ntime {}", error ? error->key : "", farm.Output(),
                           farm.sim.CurrentTime().nanoseconds);
    };
    const std::string walked = run(false);
    EXPECT_EQ(run(true), walked);
    EXPECT_THAT(walked, testing::StartsWith("error_missing_x_unlock\n"));
    // The log shows the line of the call that failed, and nothing that the drone would have printed after it.
    EXPECT_THAT(walked, testing::HasSubstr("In: tend\nmeasure()\n"));
    EXPECT_THAT(walked, testing::Not(testing::HasSubstr("after")));
}

// A builtin's global called without arguments is called as what it holds at that moment, with the arguments
// that this one takes: a read answered within the turn, then others, then one that needs an argument and
// fails there.
TEST(ReadsAtOnce, ABuiltinsGlobalIsCalledAsWhatItHolds) {
    RunningScript script(R"(can_move(North)
move(East)
for next in [get_pos_y, can_harvest, can_move, None]:
    quick_print(get_pos_x())
    get_pos_x = next
)");
    EXPECT_EQ(script.Finish(), "error_wrong_number_args");
    EXPECT_THAT(script.Output(), testing::StartsWith("1\n0\nFalse\nError: "));
}

} // namespace
} // namespace qeld
