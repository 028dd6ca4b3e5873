/*
 * Checks how plants grow, what changes their pace and what a harvest pays. The tests place an
 * entity through the grid and question the C++ object, or play a script and read its printed text
 * and the gained items; many do both. Where a timing must be exact, the plant is a changed copy of
 * the bush, free of chance and of companions.
 */
#include "content/content_farm.h"
#include "content/entities/crops/bamboo.h"
#include "content/entities/crops/pumpkin.h"
#include "content/entities/crops/sunflower.h"
#include "content/entities/dynamite.h"
#include "content/entities/maze/hedge_plant.h"
#include "content/hats/dinosaur/dinosaur.h"

namespace qeld {
namespace {

Duration Seconds(double seconds) {
    return Duration::FromSeconds(seconds);
}

// Puts a plant of a kind made up by the test on a cell.
Growable& PlantKind(ContentFarm& game, engine::Vec2i pos, const EntitySO& kind) {
    // The cast to a reference throws `std::bad_cast` for a kind that is no `Growable`, so no test
    // goes on with a null plant. Callers declare the kind before the farm, which makes it outlive
    // the entity made from it.
    return dynamic_cast<Growable&>(*game.grid.SetEntity(pos, kind));
}

EntitySO BushThatTakes(float seconds) {
    // A copy, so that the shared catalogue row keeps its own values.
    EntitySO kind = *ResourceManager::GetEntity("bush");
    kind.meanGrowTime = seconds;
    kind.growTimeDeviationPercent = 0;
    kind.canHaveCompanion = false;
    // An odd amount shows which side gets the remainder of a split yield.
    kind.dropAmount = 5;
    return kind;
}

// Every kind that the farm makes answers a lookup by kind as a cast of the C++ type would.
TEST(Growth, EveryEntityIsOfTheKindsOfItsClass) {
    ContentFarm game(3);
    int growables = 0;
    for (const EntitySO* kind : ResourceManager::GetAllEntitites()) {
        const std::shared_ptr<Entity> made = CreateEntity(*kind, game.sim, {1, 1, 0});
        Entity* entity = made.get();
        // The argument only tells the lambda its `T`; it is null and never read. Two nulls count
        // as agreement, so the growables are counted below to prove that real matches were among
        // them.
        const auto agrees = [entity]<class T>(T*) {
            return EntityAs<T>(entity) == dynamic_cast<T*>(entity) &&
                   EntityAs<const T>(entity) == dynamic_cast<const T*>(entity);
        };
        EXPECT_TRUE(agrees(static_cast<Growable*>(nullptr))) << kind->objectName;
        EXPECT_TRUE(agrees(static_cast<Bamboo*>(nullptr))) << kind->objectName;
        EXPECT_TRUE(agrees(static_cast<Dynamite*>(nullptr))) << kind->objectName;
        EXPECT_TRUE(agrees(static_cast<Pumpkin*>(nullptr))) << kind->objectName;
        EXPECT_TRUE(agrees(static_cast<Sunflower*>(nullptr))) << kind->objectName;
        EXPECT_TRUE(agrees(static_cast<HedgePlant*>(nullptr))) << kind->objectName;
        EXPECT_TRUE(agrees(static_cast<Dinosaur*>(nullptr))) << kind->objectName;
        growables += EntityAs<Growable>(entity) != nullptr;
    }
    EXPECT_GT(growables, 5);
    EXPECT_EQ(EntityAs<Growable>(nullptr), nullptr);
}

TEST(Growth, WaterSpeedsUpWhatIsLeft) {
    const EntitySO kind = BushThatTakes(10);
    ContentFarm game(3);
    const Growable& plant = PlantKind(game, {1, 1}, kind);
    game.Advance(Seconds(5));
    EXPECT_DOUBLE_EQ(plant.GrownPercent(), 0.5);

    // Of 10 seconds 5 are left, and the water cuts them to about 1: unripe after 0.99 s, ripe by
    // 1.04 s.
    game.grid.SetWaterVolume({1, 1}, 1);
    game.Advance(Seconds(0.99));
    EXPECT_FALSE(plant.Harvestable());
    game.Advance(Seconds(0.05)); // A little of the water dries meanwhile.
    EXPECT_TRUE(plant.Harvestable());
}

TEST(Growth, NoGrowTimeMeansRipeAtOnce) {
    const EntitySO kind = BushThatTakes(0);
    ContentFarm game(3);
    EXPECT_TRUE(PlantKind(game, {0, 0}, kind).Harvestable());
}

TEST(Growth, EachNeighbouringTreeDoublesTheTime) {
    ContentFarm game(3);
    const Growable& middle = game.Put<Growable>({1, 1}, "tree");
    const Duration alone = middle.GrowTime();
    for (engine::Vec2i pos : Neighboring4Positions({1, 1}))
        game.grid.SetEntity(pos, "tree");
    // Four trees give 2^4 = 16 and three give 2^3 = 8, so removing a neighbour counts just as
    // planting one does.
    EXPECT_NEAR(middle.GrowTime() / alone, 16, 1e-6);
    game.grid.RemoveEntity({1, 0}, true);
    EXPECT_NEAR(middle.GrowTime() / alone, 8, 1e-6);
}

TEST(Growth, FertilizerSavesTwoSecondsAndSplitsTheYield) {
    const EntitySO kind = BushThatTakes(10);
    ContentFarm game(3);
    Growable& plant = PlantKind(game, {0, 0}, kind);
    plant.Fertilize(1);
    EXPECT_DOUBLE_EQ(plant.GrownPercent(), 0.2);
    EXPECT_EQ(game.Play("use_item(Items.Fertilizer, 100)\nharvest()"), "");
    EXPECT_EQ(game.Gained("wood"), 3);
    EXPECT_EQ(game.Gained("weird_substance"), 2);
}

TEST(Growth, WeirdSubstanceFlipsAPlantAndItsNeighboursWithoutWrapping) {
    ContentFarm game(3);
    game.Play("use_item(Items.Weird_Substance)\nmove(East)\nuse_item(Items.Weird_Substance)");
    std::string weird;
    // Row by row from (0, 0). The first use flips (0, 0), (1, 0) and (0, 1); the second flips (1,
    // 0), (0, 0), (2, 0) and (1, 1). The two cells hit twice are normal again, which leaves (2,
    // 0), (0, 1) and (1, 1). With wrapping, (2, 0) would be hit twice as well.
    for (const GridManager::Cell& cell : game.grid.Cells())
        weird += game.grid.GetEntity<Growable>(cell.pos)->IsWeird() ? 'w' : '.';
    EXPECT_EQ(weird, "..www....");
}

TEST(Growth, AnUnripeHarvestDestroysThePlantForNothing) {
    ContentFarm game(3);
    EXPECT_EQ(game.Play("plant(Entities.Tree)\nharvest()\nquick_print(get_entity_type())"),
              "Entities.Grass\n");
    EXPECT_EQ(game.Gained("wood"), 0);
}

TEST(Companions, MultiplyTheYieldOnTopOfItsResearch) {
    // The rows fit wood = 5 * 2^polyculture * 2^(trees - 1); the last gives 5 * 2 * 4 = 40.
    for (const auto& [polyculture, trees, wood] : {std::tuple{0, 1, 5}, {2, 1, 20}, {1, 3, 40}}) {
        ContentFarm game(8, {{"polyculture", polyculture}, {"trees", trees}});
        game.farm.Unlock("get_companion", 1);
        EXPECT_EQ(game.Play("import cheat_farming\ncheat_farming.grow_bush_with_companion()"), "");
        EXPECT_EQ(game.Gained("wood"), wood);
    }
}

TEST(Companions, AreOtherKindsOnOtherCellsEvenOfATinyFarm) {
    ContentFarm game(2);
    // The drone stays on (0, 0), so the three listed tiles are all the others. Only violations are
    // printed.
    EXPECT_EQ(game.Play(R"(
for _ in range(100):
    harvest()
    kind, tile = get_companion()
    if kind == Entities.Grass or tile not in [(0, 1), (1, 0), (1, 1)]:
        quick_print(kind, tile))"),
              "");
}

TEST(Rice, FloodsClayAndLeavesItDry) {
    ContentFarm game(6);
    const std::string output = game.Play("import cheat_rice\ncheat_rice.run()");
    EXPECT_EQ(output.find("FAIL"), std::string::npos) << output;
    EXPECT_EQ(game.Gained("rice"), ResourceManager::GetEntity("rice")->dropAmount);
}

TEST(Bamboo, StopsAtEachFlowerAndPaysTheCutSquared) {
    ContentFarm game(3, {{"bamboo", 2}});
    Bamboo& bamboo = game.Put<Bamboo>({1, 0}, "bamboo");
    int previousFlower = 0;
    for (int flower = 0; flower < 3; ++flower) {
        game.Advance(Seconds(60));
        const int height = bamboo.Height();
        EXPECT_EQ(bamboo.Measure().AsNumber(), height - 1);
        EXPECT_GE(height, previousFlower + 3);
        EXPECT_LE(height, previousFlower + 6);
        game.Play("hover(measure(East))\nmove(East)\nmove(West)");
        previousFlower = height;
    }
    EXPECT_EQ(game.Gained("bamboo"), 3 * 2);

    game.Advance(Seconds(60));
    game.Play("hover(2)\nmove(East)");
    // After the third flower the bamboo grows no further, so its last measured height still holds.
    // If that is 12, the cut at 2 takes 10 and the total is (3 + 10 * 10) * 2 = 206.
    EXPECT_EQ(game.Gained("bamboo"), (3 + (previousFlower - 2) * (previousFlower - 2)) * 2);
    game.Advance(Seconds(60));
    EXPECT_EQ(bamboo.Height(), 2) << "the drone is in the way";

    EXPECT_EQ(game.Play("move(West)\nhover(0)\nmove(East)\nquick_print(get_entity_type())"),
              "Entities.Grass\n");
}

TEST(EntityText, CarriesTheGrowth) {
    const EntitySO kind = BushThatTakes(10);
    ContentFarm game(3);
    Growable& plant = PlantKind(game, {0, 0}, kind);
    plant.SetValues({{"grown percent", "0.75"}});
    // Text that is no number is ignored, and the 0.75 set before stands.
    plant.SetValues({{"grown percent", "most"}});
    EXPECT_EQ(plant.ToSerializeString(), "type = bush,grown percent = 0.75");
    // The missing quarter of 10 seconds is exactly 2.5, so a plant is ripe at the limit itself,
    // not only past it.
    game.Advance(Seconds(2.5));
    EXPECT_TRUE(plant.Harvestable());
}

} // namespace
} // namespace qeld
