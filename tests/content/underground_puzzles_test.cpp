// The mechanics of the underground, played by scripts on generated worlds.
#include "content/catalogue/ground_variants.h"
#include "content/content_farm.h"
#include "content/entities/dynamite.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3i;

// The minefield's expected reward counts on 8 * 8 = 64 cells.
constexpr int SIDE = 8;

// Leaves the drone at (4, 4) on the levelled field with nothing dug in it yet, so a `dig()`
// appended by a test is the field's first. The closing newline lets callers append lines directly.
const std::string UNCOVER_MINEFIELD = R"(
jump(Unlocks.Dynamite)
dig_until([Grounds.Dynamite], 1000)
level_field(depth())
move_to(4, 4)
)";

// Leaves the drone on the uncovered map and the way to follow in `path`, which the appended lines
// use. The basalt is measured first because its answer tells where to dig for the map.
const std::string READ_MAP = R"(
import cheat_treasure
jump(Unlocks.Treasure_Map)
dig_until([Grounds.Basalt], 1000)
x, y = measure()
move_to(x, y)
dig_until([Grounds.Treasure_Map], 1000)
path = measure()
)";

// Reads the ground at the given depth in every column, whatever the column's present depth, so it
// also finds mines that are still buried.
std::vector<Vec2i> MinesAt(ContentFarm& game, int depth) {
    std::vector<Vec2i> mines;
    for (const GridManager::Cell& cell : game.grid.Cells()) {
        if (SweeperController::IsMine(*game.grid.GroundAt(Vec3i(cell.pos, depth)).groundSo))
            mines.push_back(cell.pos);
    }
    return mines;
}

std::string DigAt(Vec2i cell) {
    return fmt::format("move_to({}, {})\ndig()\n", cell.x, cell.y);
}

TEST(Minefield, CountersTellTheMinesAndSolvingPaysThemSquared) {
    ContentFarm game(SIDE, {{"dynamite", 2}});
    EXPECT_EQ(game.Play(UNCOVER_MINEFIELD + "dig()\nquick_print(measure())"), "0\n")
        << "the first dig is safe all round";
    // The first dig lowered (4, 4) by one, so the layer with the mines lies one above its new
    // depth.
    const int depth = game.grid.CellAt({4, 4}).depth - 1;
    const std::vector<Vec2i> mines = MinesAt(game, depth);
    ASSERT_EQ(mines.size(), 7);

    for (const GridManager::Cell& cell : game.grid.Cells()) {
        // One dig can open more cells than its own, so the depth is looked at anew for each cell.
        // Digging an opened cell again would lose the field, as the next test shows.
        if (cell.depth > depth || std::ranges::count(mines, cell.pos) > 0)
            continue;
        // Positions beyond the edge count for nothing, since `mines` holds only cells of the farm.
        const auto around = std::ranges::count_if(
            Neighboring8Positions(cell.pos), [&](Vec2i pos) { return std::ranges::count(mines, pos) > 0; });
        const std::string counter = game.Play(DigAt(cell.pos) + "quick_print(measure())");
        // A dig may leave nothing to measure; only a printed number is compared.
        if (counter != "None\n")
            EXPECT_EQ(counter, fmt::format("{}\n", around));
    }
    // One for each of the 57 cells without a mine and 7 * 7 for the mines make 106, times 2 is
    // 212.
    EXPECT_EQ(game.Gained("dynamite"), 2 * (64 - 7 + 7 * 7));
    EXPECT_EQ(game.grid.ComputeAverageDepth(), depth + 1);
}

TEST(Minefield, IsLostToAFuseOrToDiggingTheSoot) {
    for (const bool digsMine : {true, false}) {
        ContentFarm game(SIDE);
        game.Play(UNCOVER_MINEFIELD + "dig()");
        const int depth = game.grid.CellAt({4, 4}).depth - 1;
        // Either a mine is dug up and `wait(5)` gives its fuse time to burn, or the drone digs a
        // second time at (4, 4), where the first dig left soot.
        if (digsMine)
            EXPECT_EQ(
                game.Play(DigAt(MinesAt(game, depth).front()) + "quick_print(get_entity_type())\nwait(5)"),
                "Entities.Dynamite\n");
        else
            game.Play("dig()");
        EXPECT_EQ(game.Gained("dynamite"), 1);
        // A solved field ends at `depth + 1`, so anything deeper is the work of the blast.
        for (const GridManager::Cell& cell : game.grid.Cells())
            EXPECT_GT(cell.depth, depth + 1) << "the soot carries the blast everywhere";
    }
}

TEST(Dynamite, SetsOffTheChargesThatItReaches) {
    const auto farDepthAfterBlast = [](bool withChain) {
        ContentFarm game(16);
        // Charges at x = 2, 4, ... 14 lead from the drone's corner to the measured cell. Without
        // the chain the condition is false at once and the row stays empty.
        for (int x = 2; withChain && x < 16; x += 2)
            game.grid.SetEntity(Vec2i(x, 0), "dynamite");
        game.Play("plant(Entities.Dynamite)\ndig()");
        // Holds in both runs, so an untouched far cell cannot be put down to a charge that never
        // went off.
        EXPECT_GT(game.grid.CellAt({0, 0}).depth, 1);
        EXPECT_EQ(game.Gained("block"), 0);
        return game.grid.CellAt({14, 0}).depth;
    };
    EXPECT_EQ(farDepthAfterBlast(false), 0);
    EXPECT_GT(farDepthAfterBlast(true), 1);
}

TEST(Dynamite, TheDrillCollectsItsCraterWhileItHasCharges) {
    ContentFarm game(16);
    // A single charge: the first dig blasts and collects, the second finds none left and goes down
    // by just one block.
    game.farm.items.SetNumber(StringIds::GetItemId("dynamite"), 1);
    game.Play("move_to(8, 8)\nchange_hat(Hats.Explosive_Drill_Hat)\ndig()");
    EXPECT_GT(game.Gained("block"), 20);
    const int depth = game.grid.CellAt({8, 8}).depth;
    game.Play("dig()");
    EXPECT_EQ(game.grid.CellAt({8, 8}).depth, depth + 1);
}

TEST(TreasureMap, PaysForEveryStepWhetherOrNotItIsWalked) {
    for (int seed = 0; seed < 6; ++seed) {
        // Seeds 0 to 5 give sides 4, 4, 8, 8, 12, 12, so each size is played once along the full
        // path and once by the shortened one.
        ContentFarm game(4 + 4 * (seed / 2), {{"treasure_map", 2}}, seed);
        const std::string route = seed % 2 == 0 ? "path" : "cheat_treasure.shorten(path)";
        // Divides the gold by the steps of the original path plus one, even when the drone took
        // the short way. A path of 9 steps must pay 10 times twice the `dropAmount`. The script
        // also checks that measuring again gives the same path.
        const std::string output = game.Play(
            READ_MAP + "start = depth()\nsame = measure() == path\ncheat_treasure.follow(" + route +
            ")\nquick_print(same, depth() - start, gain_of(Items.Gold, harvest) / (len(path) + 1))");
        EXPECT_EQ(output, fmt::format("True 6 {}\n",
                                      2 * ResourceManager::GetEntity("underground_treasure")->dropAmount));
    }
}

int BrokenBlocks(ContentFarm& game) {
    int count = 0;
    // Compares the address of the ground, not its name, and sees only the chunks that the grid
    // holds at the moment.
    for (const auto& chunk : game.grid.groundData.chunks)
        count += std::ranges::count(chunk->tiles, &ResourceManager::GetGroundVariants().groundBroken,
                                    &GroundData::Ground::groundSo);
    return count;
}

TEST(TreasureMap, BreaksWhenTheDroneStraysOrTheWayAheadIsLost) {
    for (const char* mishap :
         {"", "for x, y in all_tiles():\n    move_to(x, y)", "use_item(Items.Dynamite)"}) {
        ContentFarm game(SIDE);
        EXPECT_EQ(game.Play(READ_MAP + "dig()\n" + mishap + "\nwait(1)"), "");
        EXPECT_EQ(BrokenBlocks(game) > 0, *mishap != '\0') << mishap;
    }
}

TEST(TreasureMap, AnswersNoneWhenThereIsNoWayDown) {
    ContentFarm game(4);
    // Basalt right under the whole surface blocks each way down. The script only gets None; the
    // complaint arrives among the farm's errors.
    for (const GridManager::Cell& cell : game.grid.Cells())
        game.grid.SetGround({cell.pos, 1}, *ResourceManager::GetGround("basalt"));
    game.grid.SetGround(Vec2i(0, 0), "treasure_map");
    game.grid.RemoveEntity({0, 0}, false);
    EXPECT_EQ(game.Play("quick_print(measure())\nwait(1)"), "None\n");
    EXPECT_EQ(game.TakeErrors(), std::vector<std::string>{"Treasure Map: Failed to generate step down"});
}

TEST(Pyramid, ARestoredOneBecomesASunflower) {
    for (int seed = 0; seed < 3; ++seed) {
        ContentFarm game(6, {{"pyramid", 3}}, seed);
        const std::string output =
            game.Play("import cheat_pyramid\njump(Unlocks.Pyramid)\ncheat_pyramid.run()");
        EXPECT_NEAR(game.Gained("power"), 25, 0.1) << output; // The harvest itself burns a little.
    }
}

TEST(Pyramid, TakesAnyMixOfColoursButNotSandAmongThem) {
    for (const std::string corner : {"Block_Green", "Sand"}) {
        ContentFarm game(4);
        game.grid.SetGround(Vec2i(0, 0), "limestone");
        game.grid.controllers.pyramid.AddPyramid({{{0, 0}, 3}, -1});
        // The raw string begins with the bracket that closes `place(`. The loop fills the rest of
        // the 3 by 3 layer, red and blue by column, and visits (1, 1) twice: once for the layer
        // and once for the tip. Only the corner differs between the two runs.
        const std::string top = game.Play("place(Grounds." + corner + R"()
for x, y in neighbours(1, 1)[1:] + [(1, 1), (1, 1)]:
    move_to(x, y)
    place([Grounds.Block_Red, Grounds.Block_Blue][x % 2])
quick_print(get_entity_type()))");
        EXPECT_EQ(top, corner == "Sand" ? "None\n" : "Entities.Sunflower\n");
    }
}

TEST(Mushrooms, PopInPairsOfOneColour) {
    ContentFarm game(SIDE, {{"mushrooms", 3}});
    const std::string output =
        game.Play("import cheat_mushroom\njump(Unlocks.Mushrooms)\ncheat_mushroom.run()");
    EXPECT_GT(game.Gained("mushroom"), 0);
    // Each popped pair pays 4, so 24 mushrooms must go with the line "pairs: 6".
    EXPECT_TRUE(output.ends_with(fmt::format("pairs: {}\n", game.Gained("mushroom") / 4))) << output;

    const double before = game.Gained("mushroom");
    // Pushes the first mushroom that has another to its east, without comparing colours. Finding
    // the pushed colour on top there, with nothing gained, shows that the two were stacked.
    EXPECT_EQ(game.Play(R"(
def push_one():
    for x, y in all_tiles():
        move_to(x, y)
        if can_push(East) and measure(East) != None:
            color = measure()
            return push(East) and measure(East) == color
quick_print(push_one()))"),
              "True\n")
        << "two colours only stack";
    EXPECT_EQ(game.Gained("mushroom"), before);
}

TEST(RandomActions, OfSeveralDronesLeaveTheFarmSound) {
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        ContentFarm game({.unlocks = ResearchWith({{"expand", 5}, {"speed", 4}, {"mining", 4}}),
                          .items = Stock(),
                          .seed = seed});
        // A run can jump only once.
        for (int run = 0; run < 6; ++run) {
            game.Start("import random_actions");
            game.Advance(Duration::FromSeconds(40), true);
            // The script must still be running: an early end would test nothing and an error is a
            // failure.
            ASSERT_TRUE(game.sim.IsExecuting() && !game.sim.hasError) << game.Output();
            game.sim.StopProgramExecution();
            game.Advance(Duration::FromSeconds(1));

            std::vector<MeshInstance> meshes;
            for (const GridManager::Cell& cell : game.grid.Cells()) {
                // Each column's depth must point at a block that is really there, whatever was
                // dug, placed or blown up.
                ASSERT_TRUE(game.grid.ChunkAt(cell.depth)->IsBlockPresent(cell.TopBlock()));
                if (!cell.entity)
                    continue;
                // An entity stores its own position, which has to follow when drones swap or move
                // it.
                ASSERT_EQ(cell.entity->Pos(), cell.pos);
                // The meshes and the yield are not looked at; the calls only have to get through
                // on whatever state the play has left.
                cell.entity->GetMeshes(meshes);
                cell.entity->GetYield();
            }
        }
        // The mechanics may well complain of such play, but nothing may throw.
        for (const std::string& message : game.TakeErrors())
            EXPECT_TRUE(message.starts_with("Treasure Map") || message.starts_with("SweeperController") ||
                        message.starts_with("MushroomController") || message.starts_with("JumpToFeature"))
                << message;
    }
}

} // namespace
} // namespace qeld
