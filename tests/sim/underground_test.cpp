/*
 * Digs, fills and probes the ground of a small farm, then checks the depths, items, script output
 * and snapshots that follow. The fixture is a test case and a TestFarm in one, so a test can set
 * blocks straight into `grid`, run a script with `Run` and read the result from the same grid.
 * Depth grows downwards from 0, and negative depths lie above the surface. The later tests turn to
 * GroundData, which keeps the ground in chunks by depth, and to copies of it that must follow its
 * changes without sharing its chunks.
 */
#include "content/catalogue/ground_so.h"
#include "content/catalogue/hat_so.h"
#include "content/hats/hat.h"
#include "sim/grid/block_raycast.h"
#include "support/test_farm.h"

#include <gmock/gmock.h>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3i;
using testing::ElementsAre;

// A farm of 5 x 5 on plain dirt.
class Underground : public testing::Test, public TestFarm {
protected:
    Underground()
        : TestFarm({.unlocks = ResearchWith(),
                    .items = ItemsOf({{"block", 10}, {"coal", 10}, {"iron", 10}}),
                    .seed = 1,
                    .world = {.worldSizeOverride = {5, 5}, .fullyGenerateUnderground = false}}) {}

    using TestFarm::Run;

    // The chunk's ore cache is filled by hand, since the block is set directly. The ground is set
    // first, because the chunk is then used without a null check. A second call for one position
    // lists it twice.
    void Put(Vec3i pos, std::string_view name, int hardness = 1, int stability = 100) {
        grid.SetGround(pos, {ResourceManager::GetGround(name), hardness, stability});
        grid.ChunkAt(pos.z)->oreCache[std::string(name)].push_back(pos);
    }

    // Fills only the first chunk, so a test that uses this has to dig less deep than CHUNK_EXTENT.
    void FillWith(std::string_view name, int stability) {
        for (const GridManager::Cell& cell : grid.Cells()) {
            for (int depth = 0; depth < GroundData::CHUNK_EXTENT; ++depth)
                Put({cell.pos, depth}, name, 1, stability);
        }
    }

    std::vector<int> DepthsOfRow(int y) const {
        std::vector<int> depths;
        for (int x = 0; x < grid.WorldSize().x; ++x)
            depths.push_back(grid.CellAt({x, y}).depth);
        return depths;
    }
};

// The block goes in at the drone's present depth, because the first dig has already lowered it by
// one when the second round starts. Hardness 3 must take 3 seconds in both rounds, and the two
// quartz blocks give their drops twice.
TEST_F(Underground, DiggingTakesTheHardnessInSecondsAtAnySpeed) {
    const ItemBlock before = farm.items;
    sim.diggingSpeedFactor = 1;
    for (const char* speed : {"1", "0.5"}) {
        Put({0, 0, farm.MainDrone().Depth()}, "quartz", 3);
        EXPECT_EQ(Run(std::string("set_execution_speed(") + speed +
                      ")\nt = get_time()\ndig()\nquick_print(get_time() - t)"),
                  "3");
    }
    EXPECT_EQ(farm.items, before + ResourceManager::GetGround("quartz")->GetDrops(farm) * 2);
    EXPECT_EQ(farm.MainDrone().hat->hatSO->hatName, "mining_hat");
}

TEST_F(Underground, GeneratesChunksAsTheHoleDeepensAndDropsEmptyOnes) {
    Run("for i in range(100):\n\tdig()");
    EXPECT_EQ(farm.MainDrone().Depth(), 100);
    EXPECT_EQ(grid.maxUncoveredDepth, 100);
    EXPECT_TRUE(grid.TryGetExistingGroundAt({0, 0, 100}));
    EXPECT_GT(grid.groundData.startChunkIndex, 0);
    EXPECT_FALSE(grid.ChunkAt(-20)->IsBlockPresent({0, 0, -20}));
}

// With stability 2 a wall may stand at most 2 above the hole beside it, so a hole 7 deep pulls its
// neighbours down to 5, 3 and 1. The next column stays at 0, as a step of 1 holds. If cave-ins
// wrapped, row 4 would lie beside row 0 and its first column would sink to 5.
TEST_F(Underground, CavesInUntilEachWallHolds) {
    FillWith("clay", 2);
    grid.ClearGroundWithCaveins({0, 0}, 7);
    EXPECT_THAT(DepthsOfRow(0), ElementsAre(7, 5, 3, 1, 0));
    EXPECT_THAT(DepthsOfRow(4), testing::Each(0)) << "a cave-in does not wrap";
}

// Stability 100 would hold any wall here, yet the four direct neighbours of a hole 4 deep are cut
// to 3. The cut goes no further: the columns diagonal to the hole stay at 0 although they stand 3
// above those neighbours.
TEST_F(Underground, CutsLooseGroundBesideAHoleWhateverItsStability) {
    FillWith("dirt", 100);
    grid.ClearGroundWithCaveins({2, 2}, 4);
    EXPECT_THAT(DepthsOfRow(2), ElementsAre(0, 3, 4, 3, 0));
    EXPECT_THAT(DepthsOfRow(1), ElementsAre(0, 0, 3, 0, 0));
}

// Digging takes the blue block off again, so the red one is on top at height 1 and the west column
// is at 0. The push swaps these heights. The green block then brings the drone's column back to 1,
// level with the west, and a push needs a lower column.
TEST_F(Underground, PushesTheTopBlockIntoALowerColumnOnly) {
    FillWith("clay", 100);
    // No frame comes between the dig and the push, so the drone's picture is still at the old depth.
    EXPECT_EQ(
        Run("place(Grounds.Block_Red)\nplace(Grounds.Block_Blue)\ndig()\n"
            "quick_print(can_push(West), push(West), get_ground_type(West), get_pos_z(), get_pos_z(West))\n"
            "place(Grounds.Block_Green)\nquick_print(can_push(West), push(West), get_stability(), "
            "get_hardness())"),
        "True True Grounds.Block_Red 0 1\nFalse False 200 1");
}

// On dirt both sands fall away, which leaves height 0. On limestone the first stays and the
// second, resting on open sand, does not, which leaves height 1.
TEST_F(Underground, KeepsSandOnlyOnLimestoneOrWalledInSand) {
    Put({1, 0, 0}, "limestone");
    EXPECT_EQ(Run("for i in "
                  "range(2):\n\tplace(Grounds.Sand)\n\tplace(Grounds.Sand)\n\tquick_print(get_pos_z())"
                  "\n\tmove(East)"),
              "0\n1");
    // Four placements cost four of the ten blocks, also where the sand did not stay.
    EXPECT_EQ(Count("block"), 6);
}

// Iron answers with a direction and quartz with a distance. From {0, 0, 0} to the quartz at {3, 0,
// 4} it is 5; two steps east it is the root of 1 + 16, printed as 4.12. The first two ores lie too
// deep to be found.
TEST_F(Underground, ProspectsForTheNearestOreInRange) {
    const std::string prospect = "quick_print(prospect_iron(), prospect_quartz())";
    Put({4, 4, 40}, "iron");
    Put({0, 0, 33}, "quartz");
    EXPECT_EQ(Run(prospect), "None None");

    Put({2, 3, 5}, "iron");
    Put({3, 0, 4}, "quartz");
    EXPECT_EQ(Run(prospect), "East 5");
    EXPECT_EQ(Run("move(East)\nmove(East)\n" + prospect), "North 4.12");

    // Clearing to depth 6 takes away the iron at depth 5, and the quartz in another column is
    // still found.
    grid.ClearGround({2, 3}, 6, false);
    EXPECT_EQ(Run(prospect), "None 4.12");
    EXPECT_EQ(Count("coal"), 6);
}

TEST_F(Underground, RaysHitTheFirstBlockOnTheirWay) {
    // Blocks lie at negative x and z in the scene: grid x 3 is at -3, and depth 2 spans z from -2
    // to -3. The origins below are written before the scene's shift and scale, which `cast`
    // applies to them but not to the direction.
    const engine::Mat4 sceneScale = engine::Trs({10, 0, 0}, {}, engine::Vec3(2));
    const auto cast = [&](engine::Vec3 origin, engine::Vec3 direction, int maxDepth) {
        const auto hit = RaycastBlocks(
            grid.groundData, {engine::TransformPoint(sceneScale, origin), direction}, sceneScale, maxDepth);
        return hit ? std::optional(hit->block) : std::nullopt;
    };
    grid.ClearGround({3, 1}, 4, false);

    EXPECT_EQ(cast({-3, 1, 9}, {0, 0, -1}, 50), Vec3i(3, 1, 4));
    // The column is open down to 4, so its first block is at depth 4, and a maximum depth of 4
    // leaves that one out.
    EXPECT_EQ(cast({-3, 1, 9}, {0, 0, -1}, 4), std::nullopt);
    EXPECT_EQ(cast({-2, -6, -2.5f}, {0, 1, 0}, 50), Vec3i(2, 0, 2));
    EXPECT_EQ(cast({-5, 1, 9}, {0, 0, -1}, 50), std::nullopt);
    EXPECT_EQ(cast({-3, 1, 9}, {0, 0, 0}, 50), std::nullopt);
}

TEST(GroundData, TrimsTopChunksOnlyWhenItGrowsLongerThanEver) {
    const auto solid = [](int index) {
        auto chunk = std::make_shared<GroundData::Chunk>(index, Vec2i(1, 1));
        chunk->blockPresence.SetAll(true);
        return chunk;
    };
    GroundData store({1, 1});
    store.SetChunk(3, solid(3), false);
    store.SetChunk(2, solid(2), true);
    EXPECT_EQ(store.startChunkIndex, 0);
    EXPECT_EQ(store.ChunkAt(0), nullptr);

    // Chunk 2 fitted into the length that chunk 3 had already given the store, so nothing was
    // trimmed. Chunk 4 makes it longer, and the empty places 0 and 1 go.
    store.SetChunk(4, solid(4), true);
    EXPECT_EQ(store.startChunkIndex, 2);
    EXPECT_EQ(GroundData::ChunkIndexOf(-16), -1);
    // The index rounds down: with 16 blocks to a chunk, plain integer division would put -17 into
    // chunk -1 as well.
    EXPECT_EQ(GroundData::ChunkIndexOf(-17), -2);
}

TEST_F(Underground, SnapshotsShareNothingWithTheLiveStore) {
    GroundData snapshot;
    snapshot.CopyFrom(grid.groundData);
    const GroundData::Chunk* firstCopy = snapshot.ChunkAt(0);

    // Clears the marks left from building the farm, so that only the column dug next is marked in
    // the second copy.
    grid.groundData.positionsDirty.SetAll(false);
    grid.ClearGround({1, 2}, 1, false);
    EXPECT_TRUE(snapshot.IsBlockPresent({1, 2, 0}));

    snapshot.CopyFrom(grid.groundData);
    EXPECT_FALSE(snapshot.IsBlockPresent({1, 2, 0}));
    EXPECT_TRUE(snapshot.positionsDirty[1 + 2 * 5]);
    EXPECT_FALSE(snapshot.positionsDirty[0]);
    // The second copy writes into the chunk that the snapshot already holds.
    EXPECT_EQ(snapshot.ChunkAt(0), firstCopy);
}

// A change marked in one chunk is copied, and the chunks beside it, unmarked, are left as they were taken.
TEST(GroundData, ASnapshotCopiesOnlyTheChunksMarkedChanged) {
    GroundData live({1, 1});
    for (int index : {0, 1}) {
        live.SetChunk(index, std::make_shared<GroundData::Chunk>(index, Vec2i(1, 1)), false);
        live.ChunkAt(index * GroundData::CHUNK_EXTENT)->blockPresence.SetAll(true);
    }
    GroundData snapshot;
    snapshot.CopyFrom(live);
    ASSERT_TRUE(snapshot.IsBlockPresent({0, 0, 3}));

    live.ChunkAt(3)->SetBlockPresent({0, 0, 3}, false); // unmarked: no snapshot hears of it
    live.ChunkAt(20)->SetBlockPresent({0, 0, 20}, false);
    live.MarkPositionChanged({0, 0, 20});
    live.MarkPositionChanged({4, 0, 3}); // outside the grid, so nothing
    snapshot.CopyFrom(live);
    // Still present here though gone from the live store, which shows that chunk 0 was not copied
    // again.
    EXPECT_TRUE(snapshot.IsBlockPresent({0, 0, 3}));
    EXPECT_FALSE(snapshot.IsBlockPresent({0, 0, 20}));
    EXPECT_TRUE(snapshot.positionsDirty[0]);

    live.SetChunk(2, std::make_shared<GroundData::Chunk>(2, Vec2i(1, 1)), false);
    snapshot.CopyFrom(live);
    EXPECT_TRUE(snapshot.IsBlockPresent({0, 0, 3}));
    EXPECT_FALSE(snapshot.IsBlockPresent({0, 0, 40}));
    // Nothing was set in chunk 2, so an absent block alone would not tell a copied chunk from a
    // lacking one.
    ASSERT_NE(snapshot.ChunkAt(40), nullptr);
}

// The view takes turns with several snapshots, and the live store forgets its marks after each.
TEST_F(Underground, EverySnapshotCatchesUpWithAChangeMadeWhileAnotherWasTaken) {
    GroundData first;
    GroundData second;
    first.CopyFrom(grid.groundData);
    second.CopyFrom(grid.groundData);

    grid.ClearGround({3, 1}, 1, false);
    first.CopyFrom(grid.groundData);
    // `second` has not seen the dig yet, so it must learn of it by something other than these
    // marks.
    grid.groundData.positionsDirty.SetAll(false);
    second.CopyFrom(grid.groundData);
    first.CopyFrom(grid.groundData);
    EXPECT_FALSE(first.IsBlockPresent({3, 1, 0}));
    EXPECT_FALSE(second.IsBlockPresent({3, 1, 0}));
    EXPECT_TRUE(second.IsBlockPresent({1, 1, 0}));

    // A newly generated store replaces the old one and is whole at {3, 1}, so the snapshot has to
    // lose its hole.
    grid.groundData = GroundData(grid.groundData.sizexy);
    grid.EnsureChunksThroughDepth(0);
    first.CopyFrom(grid.groundData);
    EXPECT_TRUE(first.IsBlockPresent({3, 1, 0}));
}

} // namespace
} // namespace qeld
