/*
 * Plays the field puzzles on small farms: cacti, sunflowers, pumpkins, mazes, the dinosaur and the
 * special hats. Some tests run a whole program and compare what was gained with the formula for
 * the field's size. Others set plants directly on the grid, so that sizes and positions are known,
 * and look at the state of single cells. Gains are measured against the starting stock, so a cost
 * shows as a negative number.
 */
#include "content/content_farm.h"
#include "content/entities/crops/pumpkin.h"
#include "content/entities/maze/treasure.h"
#include "content/hats/hat.h"

#include <fmt/core.h>

namespace qeld {
namespace {

using engine::Vec2i;

// Ripe cacti of these sizes, the southern row first.
void PlantCacti(ContentFarm& game, std::initializer_list<int> numbers) {
    // Follows the order in which the grid lists its cells. The number belongs to the cell and is
    // written before the cactus is planted there.
    auto cell = game.grid.Cells().begin();
    for (int number : numbers) {
        cell->cactusNumber = number;
        game.Put<Growable>((cell++)->pos, "cactus").Instagrow();
    }
}

TEST(Cacti, ASortedFieldPaysItsCountSquared) {
    ContentFarm game(5, {{"cactus", 3}});
    // 25 cacti in order pay 25 * 25 = 625, and level 3 of the research makes that four times as
    // much, 2500.
    EXPECT_EQ(game.Play("import cheat_cactus\ncheat_cactus.run()"), "sorted cacti: 2500\n");
}

TEST(Cacti, TheHarvestStopsShortOfDisorder) {
    ContentFarm game(3);
    PlantCacti(game, {1, 2, 3, 2, 3, 4, 3, 4, 0});
    // The three in the north-east are out of order.
    EXPECT_EQ(game.grid.GetEntity({0, 0})->GetYield(), ItemsOf({{"cactus", 36}}));
    // A cactus out of order yields nothing itself, and the harvest from the corner must leave it
    // standing. The six others pay 6 * 6 = 36.
    EXPECT_TRUE(game.grid.GetEntity({2, 2})->GetYield().IsEmpty());
    game.Play("harvest()");
    EXPECT_EQ(game.Gained("cactus"), 36);
    EXPECT_EQ(game.grid.GetEntity({2, 1})->objectSO->objectName, "cactus");
}

TEST(Cacti, KeepTheirNumberUntilOneRipens) {
    ContentFarm game(3, {{"speed", 3}});
    // Without a pause the cactus is cut unripe, so ten plantings show one and the same size. With
    // 3 seconds between planting and harvest it ripens, and new sizes appear.
    EXPECT_EQ(game.Play(R"(
def sizes_seen(pause):
    sizes = set()
    for _ in range(10):
        plant_prepared(Entities.Cactus)
        sizes.add(measure())
        wait(pause)
        harvest()
    return len(sizes)
quick_print(sizes_seen(0), sizes_seen(3) > 1))"),
              "1 True\n");
}

TEST(Sunflowers, PayTheBonusOnlyForTheMostPetalsAmongTen) {
    ContentFarm game(4);
    std::vector<Growable*> flowers;
    for (const GridManager::Cell& cell : game.grid.Cells()) {
        flowers.push_back(&game.Put<Growable>(cell.pos, "sunflower"));
        flowers.back()->Instagrow();
    }
    // Sorted by petals, fewest first, so the largest flower left is at the back and the smallest
    // at the front.
    std::ranges::sort(flowers, {}, [](const Growable* flower) { return flower->Measure().AsNumber(); });
    const auto harvest = [&](bool largest) {
        const auto chosen = largest ? flowers.end() - 1 : flowers.begin();
        // Shared ownership keeps the flower alive while Harvest takes it off the grid. It is
        // fetched before the erase, which invalidates `chosen`.
        const auto flower = (*chosen)->shared_from_this();
        flowers.erase(chosen);
        return flower->Harvest().items.GetNumber(StringIds::PowerItemId);
    };
    std::vector<double> paid;
    // The field starts with 16 flowers. Seven are gone before the eighth harvest, so even the
    // largest then pays 1 instead of 8.
    for (bool largest : {true, false, true, true, true, true, true, true})
        paid.push_back(harvest(largest));
    // The wrong one spoils the next too, and the last is one of only nine.
    EXPECT_EQ(paid, (std::vector<double>{8, 1, 1, 8, 8, 8, 8, 1}));
}

TEST(Pumpkins, ReplantingTheDeadGivesOneGiant) {
    // A giant pays its area times its side, but the factor stops at 6: 3 * 9 = 27, 6 * 36 = 216,
    // and for side 8 just 6 * 64 = 384. Level 2 doubles each of these.
    for (const auto& [side, pumpkins] : {std::pair{3, 27}, {6, 216}, {8, 6 * 64}}) {
        ContentFarm game(side, {{"pumpkins", 2}});
        game.Play("import cheat_pumpkin\ncheat_pumpkin.run()");
        EXPECT_EQ(game.Gained("pumpkin"), 2 * pumpkins);
        // Planting each cell once costs 2 carrots a cell at this level, so a higher bill shows
        // that dead pumpkins were replanted.
        EXPECT_LT(game.Gained("carrot"), -2 * side * side) << "some should have died";
        EXPECT_EQ(std::ranges::count(game.grid.Cells(), nullptr, &GridManager::Cell::entity), side * side);
    }
}

void RipenPumpkins(ContentFarm& game, const std::vector<Vec2i>& cells) {
    for (Vec2i cell : cells) {
        // A pumpkin can die as it ripens, and the cell then holds no Pumpkin. Planting is repeated
        // until one survives.
        while (!game.grid.GetEntity<Pumpkin>(cell))
            game.Put<Pumpkin>(cell, "pumpkin").Instagrow();
    }
}

int SideAt(const ContentFarm& game, Vec2i cell) {
    return game.grid.GetEntity<Pumpkin>(cell)->group->side;
}

TEST(Pumpkins, SwallowGiantsWholeButNeverCutOne) {
    ContentFarm game(6);
    RipenPumpkins(game, GridSquare{{0, 0}, 2}.Cells());
    // These two stand beside the 2 x 2 giant. A square with them would have to cut through it, so
    // they stay single.
    RipenPumpkins(game, {{2, 0}, {2, 1}});
    EXPECT_EQ(SideAt(game, {1, 1}), 2);
    EXPECT_EQ(SideAt(game, {2, 1}), 1);

    // The last three complete a 3 x 3 square that contains the old giant whole, so all nine merge.
    // Both corners then measure the same.
    RipenPumpkins(game, {{0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(SideAt(game, {0, 0}), 3);
    EXPECT_EQ(game.grid.GetEntity({0, 0})->Measure().AsNumber(),
              game.grid.GetEntity({2, 2})->Measure().AsNumber());

    // Replacing one cell of a giant removes all of it. The far corner returns to grass, while the
    // new bush in the middle must survive the removal.
    game.grid.SetEntity(Vec2i(1, 1), "bush");
    EXPECT_EQ(game.grid.GetEntity({2, 2})->objectSO->objectName, "grass");
    EXPECT_EQ(game.grid.GetEntity({1, 1})->objectSO->objectName, "bush");
}

TEST(Pumpkins, MergeOnlyOnLevelGround) {
    ContentFarm game(4);
    // Clearing the ground under one corner makes the heights differ. The same four cells merged in
    // the test above.
    game.grid.ClearGround({0, 0}, 1, false);
    RipenPumpkins(game, GridSquare{{0, 0}, 2}.Cells());
    EXPECT_EQ(SideAt(game, {1, 1}), 1);
}

TEST(Mazes, AWallFollowerFindsTheChest) {
    for (int seed = 0; seed < 5; ++seed) {
        ContentFarm game(8, {{"mazes", 2}}, seed);
        EXPECT_EQ(game.Play("import cheat_maze\ncheat_maze.solve_maze(8)"), "");
        // The chest pays the area of 64, doubled by level 2. The price in substance doubles too: 2
        // * 8 = 16.
        EXPECT_EQ(game.Gained("gold"), 2 * 64);
        EXPECT_EQ(game.Gained("weird_substance"), -16);
        EXPECT_EQ(game.grid.GetEntity({7, 7})->objectSO->objectName, "grass");
    }
}

TEST(Mazes, TheChestMovesThreeHundredTimes) {
    ContentFarm game(4);
    // At side 2 a move of the chest costs 2. Offering 1 must be refused, or the loop ends early
    // with too low a count. Otherwise it ends when the full price is refused as well.
    EXPECT_EQ(game.Play(R"(
import cheat_maze
cheat_maze.grow_maze(2)
moves = 0
while True:
    while (get_pos_x(), get_pos_y()) != measure():
        move(DIRECTIONS[random() * 4 // 1])
    if use_item(Items.Weird_Substance, 1) or not use_item(Items.Weird_Substance, 2):
        break
    moves += 1
harvest()
quick_print(moves))"),
              "300\n");
    // The maze pays its area of 4 once for itself and once more for each of the 300 moves.
    EXPECT_EQ(game.Gained("gold"), 301 * 4);
}

TEST(Mazes, GrowOnlyOverLevelGround) {
    ContentFarm game(8);
    // The bush stands in a hole, so its neighbours are on another level and the maze cannot
    // spread. The chest ends up alone with a wall on all four sides, although 8 substance was
    // offered.
    game.Play("move_to(4, 4)\ndig()\ntill()\nplant(Entities.Bush)\nuse_item(Items.Weird_Substance, 8)");
    const auto* chest = game.grid.GetEntity<Treasure>({4, 4});
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->ToSerializeString().starts_with(
        "type = treasure,north = True,east = True,south = True,west = True"));
}

TEST(Mazes, AChestThatIsRemovedWhileItMovesStaysGone) {
    ContentFarm game(4);
    game.Play("import cheat_maze\ncheat_maze.grow_maze(4)");
    auto* chest = game.grid.GetEntity<Treasure>(game.grid.GetEntity<HedgePlant>({0, 0})->maze->treasurePos);
    EXPECT_TRUE(chest->RepositionTreasure(4).consumed);
    // The first call has begun a move that is not finished, so a second one is turned down and
    // uses nothing up.
    EXPECT_FALSE(chest->RepositionTreasure(4).consumed);
    // Removing one cell takes down the whole maze while the chest is still on its way. The second
    // that follows gives the pending move time to finish, and it must not bring anything back.
    game.grid.RemoveEntity({0, 0}, true);
    game.Advance(Duration::FromSeconds(1));
    for (const GridManager::Cell& cell : game.grid.Cells())
        EXPECT_FALSE(game.grid.GetEntity<HedgePlant>(cell.pos));
}

TEST(Dinosaur, FillsTheFieldForItsLengthSquared) {
    ContentFarm game(6, {{"dinosaurs", 2}});
    EXPECT_EQ(game.Play("import cheat_dino\ncheat_dino.grow_dinosaur()"), "");
    // The head fills one of the 36 cells, which leaves a tail of 35. Its square is paid twice at
    // level 2.
    EXPECT_EQ(game.Gained("bone"), 2 * 35 * 35);
    EXPECT_EQ(game.Gained("cactus"),
              -2 * 35 * ResourceManager::GetEntity("apple")->cost.GetNumber(StringIds::CactusItemId));
}

// A program that asks the apple's price first is told what the hat then charges, at every level of the
// research.
TEST(Dinosaur, TheApplesPriceIsWhatTheHatCharges) {
    // The price doubles with each level: 4, 8, 16, 32 and so on, so level 6 costs 128.
    const std::pair<int, double> prices[] = {{1, 4}, {2, 8}, {4, 32}, {6, 128}};
    for (const auto& [level, price] : prices) {
        ContentFarm game(6, {{"dinosaurs", level}});
        EXPECT_EQ(
            game.Play("quick_print(get_cost(Entities.Apple)[Items.Cactus])\nchange_hat(Hats.Dinosaur_Hat)"),
            fmt::format("{}\n", price))
            << "level " << level;
        // Putting the hat on lays the first apple, so exactly one price has been paid by now.
        EXPECT_EQ(game.Gained("cactus"), -price) << "level " << level;
    }
}

TEST(Dinosaur, SpeedsUpWithEachAppleAndIsBlockedByItsTailAndTheEdge) {
    ContentFarm game(6);
    // After one step north from the corner, the tail lies to the south and the edge to the west,
    // so only the east is open.
    EXPECT_EQ(game.Play(R"(
change_hat(Hats.Dinosaur_Hat)
start = get_tick_count()
move(North)
quick_print(get_tick_count() - start, can_move(South), can_move(West), can_move(East)))"),
              "388 False False True\n");
}

TEST(Dinosaur, EndsWhenAPieceOfItsTailIsLost) {
    ContentFarm game(6);
    game.Play("change_hat(Hats.Dinosaur_Hat)\nmove(North)");
    // Takes away the ground under the cell that the dinosaur has just left, where its tail lies.
    // The game must then end by itself: the straw hat is back and neither tail nor apple remains.
    game.grid.ClearGround({0, 0}, 1, false);
    EXPECT_EQ(game.farm.MainDrone().hat->hatSO->hatName, "straw_hat");
    for (const GridManager::Cell& cell : game.grid.Cells())
        EXPECT_TRUE(!cell.entity || cell.entity->objectSO->objectName == "grass");
}

TEST(Dinosaur, PlaysOnWhenItsAppleIsTakenAway) {
    // Chance decides where apples appear, so several seeds are played on the tiny field.
    for (int seed = 0; seed < 20; ++seed) {
        ContentFarm game(2, {}, seed);
        game.Play("change_hat(Hats.Dinosaur_Hat)");
        game.grid.RemoveEntity({0, 0}, true);
        EXPECT_EQ(game.Play("for step in DIRECTIONS + DIRECTIONS:\n    move(step)\nchange_hat(Hats.Cap)"),
                  "");
        // Taking the hat off pays the square of the tail's length, which is still zero here.
        EXPECT_EQ(game.Gained("bone"), 0);
    }
}

TEST(Hats, TheSpecialOnesFitOneDroneAtATime) {
    for (const std::string hat : {"Dinosaur_Hat", "Explosive_Drill_Hat"}) {
        ContentFarm game(4);
        // The main drone puts the hat on first and keeps it, so the spawned drone must fail.
        // Waiting for that drone brings its error into the result of the run.
        const std::string result =
            game.Run("def wear():\n    change_hat(Hats." + hat + ")\nwear()\nwait_for(spawn_drone(wear))");
        EXPECT_TRUE(result.ends_with("_already_used")) << result;
    }
}

} // namespace
} // namespace qeld
