/*
 * Generates ground from fixed seeds and checks what lies in its chunks. Some tests walk whole
 * loops of chunks on a farm, for sameness between runs, for gaps and for the features that a
 * leaderboard asks for. Others let a script jump and then search the columns below the drone. The
 * last group runs a single feature, described by a line of JSON, in a blank chunk, so that its
 * tiles can be counted without any other feature's.
 */
#include "content/catalogue/catalogue.h"
#include "content/content_farm.h"
#include "content/worldgen/feature_classes.h"
#include "content/worldgen/feature_context.h"
#include "script/values/operations/code_utilities.h"

#include <fmt/core.h>

#include <future>

namespace qeld {
namespace {

using engine::Vec3i;
using Chunk = GroundData::Chunk;

// The number of depths in a chunk, so `index * EXTENT` is the first depth of chunk `index`.
constexpr int EXTENT = GroundData::CHUNK_EXTENT;

// Compares names, not addresses, because the `LoneFeature` tests use copies of the catalogue's
// grounds. Tiles that no feature has filled have no ground and are passed over.
int CountOf(const Chunk& chunk, std::string_view ground) {
    return static_cast<int>(std::ranges::count_if(chunk.tiles, [&](const GroundData::Ground& tile) {
        return tile.groundSo && tile.groundSo->objectName == ground;
    }));
}

// Lists the tiles in a fixed order, chunk by chunk, so that two worlds can be compared with `==`.
// The grounds are compared by address, which works across farms because they share one catalogue.
std::vector<std::tuple<const GroundSO*, int, int>> OneLoopOf(int seed) {
    TestFarm game({.unlocks = ResearchWith({{"expand", 5}}), .seed = seed});
    std::vector<std::tuple<const GroundSO*, int, int>> tiles;
    for (int index = 0; index < game.grid.generator.GetChunkLoopSize(); ++index) {
        for (const auto& [ground, hardness, stability] : game.grid.ChunkAt(index * EXTENT)->tiles)
            tiles.emplace_back(ground, hardness, stability);
    }
    return tiles;
}

TEST(WorldGenerationThreads, OneSeedGivesOneWorld) {
    // `std::launch::async` forces real threads; the default policy might put the work off until
    // `get()`. Three worlds may thus be made at the same time, and any state shared between their
    // generators could show as a difference.
    auto first = std::async(std::launch::async, OneLoopOf, 7);
    auto second = std::async(std::launch::async, OneLoopOf, 7);
    const auto here = OneLoopOf(7);
    EXPECT_TRUE(first.get() == here);
    EXPECT_TRUE(second.get() == here);
    // Without this, a generator that ignored its seed would pass.
    EXPECT_FALSE(OneLoopOf(8) == here);
}

// The second loop covers the chunks past the point where the generator starts over. An `ASSERT`
// that fails leaves only this function, so a caller's loop goes on with its next setup.
void ExpectTwoWholeLoops(const SimulationSetup& setup) {
    ContentFarm game(setup);
    for (int index = 0; index < 2 * game.grid.generator.GetChunkLoopSize(); ++index) {
        const auto chunk = game.grid.ChunkAt(index * EXTENT);
        ASSERT_FALSE(chunk->blockPresence.HasAnyUnset());
        ASSERT_TRUE(std::ranges::all_of(
            chunk->tiles, [](const auto& tile) { return tile.groundSo && tile.hardness >= 1; }));
    }
}

TEST(WorldGeneration, FillsEveryTileAtEverySizeAndLevelWithoutComplaint) {
    const Levels maximum = AllAtMaximum();
    for (int expand = 0; expand <= maximum.at("expand"); ++expand) {
        // The largest farms take longest and differ least, so they get only the highest levels.
        for (int level = expand < 7 ? 0 : 6; level <= 6; ++level) {
            SCOPED_TRACE(fmt::format("expand {}, all else at {}", expand, level));
            Levels levels = maximum;
            // `highest` refers into `levels`, so the assignment changes the map. Research with a
            // lower maximum stays at that: at level 6 one that ends at 3 gets 3.
            for (auto& [name, highest] : levels)
                highest = name == "expand" ? expand : std::min(level, highest);
            ExpectTwoWholeLoops({.unlocks = ResearchWith(levels), .seed = expand + level});
        }
    }
}

TEST(WorldGeneration, SurvivesTheLevelsOfAnEditedSave) {
    ExpectTwoWholeLoops({.unlocks = ResearchWith({{"ore_boost", 40}, {"coal", 99}}), .seed = 1});
}

TEST(WorldGeneration, GivesEveryChunkOfALeaderboardItsFeature) {
    for (const LeaderboardSO* board : ResourceManager::GetAllLeaderboards()) {
        if (board->whitelistedGroundFeatureUnlocks.empty())
            continue;
        SCOPED_TRACE(board->leaderboardName);
        ContentFarm game({.unlocks = ResearchWith(AllAtMaximum()),
                          .seed = 1,
                          .world = {.worldSizeOverride = {8, 8},
                                    .whitelistedGroundFeatureUnlocks = board->whitelistedGroundFeatureUnlocks,
                                    .pretendedFeatureChunks = board->pretendedFeatureChunks,
                                    .pretendedChunkDepths = board->pretendedChunkDepths}});
        for (int index = 1; index < 4; ++index) {
            std::vector<std::string> researched;
            // Features without a research of their own are left out. The rest is compared as a
            // list, so each chunk must hold every wanted feature once for each time it is listed,
            // and in that order.
            for (const GeneratedFeature& entry : game.grid.ChunkAt(index * EXTENT)->features) {
                if (!entry.feature->associatedUnlockForGroundLoop.empty())
                    researched.push_back(entry.feature->name);
            }
            EXPECT_EQ(researched, board->whitelistedGroundFeatureUnlocks);
        }
    }
}

TEST(Jump, LandsJustAboveAnUntouchedStructure) {
    // Names the ground by which each structure is recognized. A feature that can be jumped to but
    // has no entry here makes `at` throw, so a new one needs its line.
    const std::map<std::string, std::string> groundOf{
        {"rice", "clay"},           {"soils", "loam"},
        {"coal", "coal"},           {"petrified_pumpkins", "petrified_pumpkin"},
        {"iron", "iron"},           {"quartz", "quartz"},
        {"mushrooms", "mushroom"},  {"dynamite", "dynamite"},
        {"treasure_map", "basalt"}, {"pyramid", "sand"}};
    for (const GroundFeature* feature : ResourceManager::GetAllGroundFeatures()) {
        const std::string& research = feature->associatedUnlockForJumpCommand;
        for (int seed = 0; seed < 3 && !research.empty(); ++seed) {
            SCOPED_TRACE(research);
            ContentFarm game(8, {}, seed);
            ASSERT_EQ(game.Play("jump(Unlocks." + CodeUtilities::ToUpperSnake(research) + ")"), "");
            const int surface = game.grid.ComputeMaxDepth();
            // An average equal to the maximum means that the drone landed on level ground.
            EXPECT_EQ(game.grid.ComputeAverageDepth(), surface);

            // Looks a little below the surface, because the structure may begin in the next chunk
            // when the surface lies at the end of one.
            const auto chunk = game.grid.ChunkAt(surface + 3);
            // Starts beyond the allowed range, so a structure that is not found fails the last
            // check.
            int shallowest = surface + EXTENT;
            for (const GridManager::Cell& cell : game.grid.Cells()) {
                // Begins at the top of the chunk and not at the surface, so that parts of the
                // structure above the landing, already cut away, would be noticed.
                for (Vec3i pos(cell.pos, chunk->startingDepth); chunk->Contains(pos); ++pos.z) {
                    if (game.GroundName(pos) == groundOf.at(research))
                        shallowest = std::min(shallowest, pos.z);
                }
            }
            EXPECT_GE(shallowest, surface);
            EXPECT_LE(shallowest, surface + 6);
        }
    }
}

TEST(Jump, RefusesResearchThatTheLoopDoesNotReach) {
    ContentFarm game(8, {{"treasure_map", 0}});
    const int seed = game.grid.groundSeed;
    EXPECT_EQ(game.Run("jump(Unlocks.Treasure_Map)"), "ERROR error_non_jumpable_unlock");
    // A refused jump must leave the present world as it is.
    EXPECT_EQ(game.grid.groundSeed, seed);
}

// One feature from a made-up row, run alone in a new chunk.
class LoneFeature : public testing::Test {
protected:
    // The rows work on copies, so whatever a feature does to its grounds stays out of the
    // catalogue that all tests share.
    LoneFeature() {
        for (const GroundSO* ground : ResourceManager::GetAllGrounds())
            grounds.Add(ground->objectName, std::make_unique<GroundSO>(*ground),
                        engine::JsonView::Parse("{}"));
    }

    // `fields` is the inside of a JSON object without its braces, put after the name. Each call
    // replaces `feature` and `chunk`, so counts never add up over calls, and both stay alive
    // afterwards for the test to read.
    std::optional<GroundFeature::Boxes> Generate(const std::string& fields, int chunkIndex = 0,
                                                 int seed = 0) {
        FeatureRow row(engine::JsonView::Parse(R"({"name": "lone", )" + fields + "}"), grounds);
        feature = CreateFeature(row);
        chunk = Chunk(chunkIndex, game.grid.WorldSize());
        FeatureContext context(game.grid, chunk, 0);
        // Replaces the context's own random numbers, so the outcome depends on the `seed`
        // argument.
        context.random = engine::Random(seed);
        return feature->Generate(context);
    }

    // The 8 by 8 farm gives the 64 columns on which the expected counts below rest.
    ContentFarm game{8, {{"ore_boost", 3}}};
    AssetTable<GroundSO> grounds{engine::JsonView::Parse("[]")};
    std::unique_ptr<GroundFeature> feature;
    Chunk chunk{0, {8, 8}};
};

TEST_F(LoneFeature, ClayCoversEveryColumnInEachShape) {
    for (const std::string shape : {"Hill", "Slope", "Noise"}) {
        for (int seed = 0; seed < 8; ++seed) {
            Generate(R"("className": "ClayFeature", "ground": "clay", "algorithm": ")" + shape + '"', 0,
                     seed);
            // Two layers on 64 columns are 128 tiles. Slope and Noise place exactly that many,
            // while a hill may be thicker.
            if (shape == "Hill")
                EXPECT_GE(CountOf(chunk, "clay"), 2 * 64);
            else
                EXPECT_EQ(CountOf(chunk, "clay"), 2 * 64) << shape;
        }
    }
    // The hill refuses the second chunk with an exception.
    EXPECT_THROW(Generate(R"("className": "ClayFeature", "ground": "clay", "algorithm": "Hill")", 1),
                 std::out_of_range);
}

TEST_F(LoneFeature, BlocksAndLayersFillTheirBoxes) {
    // Equal minimum and maximum leave no choice of size: 8 * 2 * 3 = 48 tiles.
    Generate(
        R"("className": "BlockFeature", "ground": "sand", "probability": 1, "sizeMin": [8, 2, 3], "sizeMax": [8, 2, 3])",
        2);
    EXPECT_EQ(CountOf(chunk, "sand"), 48);
    const auto boxes = Generate(
        R"("className": "FullSizeFeature", "ground": "sand", "probability": 1, "heightMin": 2, "heightMax": 2)",
        2);
    // The upper corner of a box is exclusive: depths 32 and 33 are filled, which makes 8 * 8 * 2 =
    // 128 tiles.
    EXPECT_EQ(boxes, (GroundFeature::Boxes{{{0, 0, 32}, {8, 8, 34}}}));
    EXPECT_EQ(CountOf(chunk, "sand"), 128);
}

TEST_F(LoneFeature, BoostedQuartzIsCutToTheChunk) {
    Generate(R"("className": "QuartzVeinFeature", "oreGround": "quartz")");
    EXPECT_EQ(chunk.oreCache["quartz"].size(), 4 * EXTENT);
}

TEST_F(LoneFeature, CoalLiesOnlyInItsWindow) {
    const std::string coal = R"("className": "CoalFeature", "coal": "coal", "sheetCountPerUnlock": [0, 2])";
    EXPECT_EQ(Generate(coal, 0)->size(), 2);
    // Where no coal belongs, the answer is an empty list and not `nullopt`, which the arrow could
    // not follow.
    EXPECT_TRUE(Generate(coal, 3)->empty());
}

TEST_F(LoneFeature, HardnessGoesOnFromABand) {
    Generate(R"("className": "LayeredGroundGenFeature", "bands": [
        {"start": 0, "end": 4, "ground": "limestone", "hardnessAfterTransition": "AddOne"}])");
    // The end of a band is exclusive: depths 0 to 3 are limestone, 256 tiles in all. Depth 4 is
    // the first below it and must be one harder than limestone gets.
    EXPECT_EQ(CountOf(chunk, "limestone"), 4 * 64);
    for (const GridManager::Cell& cell : game.grid.Cells())
        EXPECT_EQ(chunk.GroundAt({cell.pos, 4}).hardness, grounds.Require("limestone").maxHardness + 1);
}

TEST_F(LoneFeature, MushroomsNeverRestOnTheirOwnColour) {
    const BoundingBoxInt box =
        Generate(
            R"("className": "MushroomFeature", "probability": 1, "heightMin": 5, "heightMax": 5, "typesMax": 1)")
            ->front();
    for (const GridManager::Cell& cell : game.grid.Cells()) {
        // Starts one below the top of the box, so that the tile above is still inside it. Tiles
        // left unfilled would fail too, since two nulls are equal.
        for (int depth = box.min.z + 1; depth < box.max.z; ++depth)
            EXPECT_NE(chunk.GroundAt({cell.pos, depth}).groundSo,
                      chunk.GroundAt({cell.pos, depth - 1}).groundSo);
    }
}

TEST_F(LoneFeature, StonePumpkinsWearTheirSkinOnTheOutside) {
    const Vec3i corner =
        Generate(R"("className": "PetrifiedPumpkinsFeature", "skipSpawnChance": 0, "largePumpkinChance": 0,
        "topCornerMesh": "Grounds/petrified_top_corner", "straightMesh": "Grounds/petrified_straight")")
            ->back()
            .min;
    // Turns "no decoration" into `nullopt`, which differs from a rotation of 0.
    const auto rotationAt = [&](Vec3i offset, FaceDirection face) {
        const auto decoration = chunk.GroundAt(corner + offset).groundSo->SampleDecoration(0, 0, 0, face, 0);
        return decoration ? std::optional(decoration->rotation) : std::nullopt;
    };
    // Offsets 0 and 2 are opposite corners of a pumpkin 3 wide, so the same corner piece is turned
    // by 180 degrees. The tile at (1, 0, 1) lies in the middle of one side: its outer face wears a
    // mesh, the face towards the inside none.
    EXPECT_EQ(rotationAt({2, 2, 0}, FaceDirection::Top), 0);
    EXPECT_EQ(rotationAt({0, 0, 0}, FaceDirection::Top), 180);
    EXPECT_EQ(rotationAt({1, 0, 1}, FaceDirection::South), -90);
    EXPECT_EQ(rotationAt({1, 0, 1}, FaceDirection::North), std::nullopt);
    // Depth grows downwards, so this is the tile resting on the pumpkin's corner.
    EXPECT_EQ(chunk.GroundAt(corner - Vec3i(0, 0, 1)).stability, 0);
}

} // namespace
} // namespace qeld
