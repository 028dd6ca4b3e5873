// The view's copy of the farm, kept from frame to frame, against one collected afresh in every frame.
#include "content/content_farm.h"
#include "sim/snapshot_cache.h"

#include <fmt/core.h>

namespace qeld {
namespace {

constexpr Duration FRAME = Duration::FromSeconds(1.0 / 30);

std::vector<MeshInstance> CollectedAfresh(const GridManager& grid) {
    std::vector<MeshInstance> meshes;
    for (const GridManager::Cell& cell : grid.Cells()) {
        if (cell.entity)
            cell.entity->GetMeshes(meshes);
    }
    return meshes;
}

// Plays `span` in frames and fails at the first frame whose kept copy differs from a fresh one.
void PlayAndCompare(ContentFarm& game, SnapshotCache& cache, Duration span) {
    for (const Duration end = game.sim.CurrentTime() + span; game.sim.CurrentTime() < end;) {
        game.Advance(FRAME);
        cache.Update(game.sim);
        const SnapshotCache::Columns& columns = cache.CellColumns();
        ASSERT_TRUE(std::ranges::equal(cache.Meshes(), CollectedAfresh(game.grid)))
            << "at " << game.sim.CurrentTime().Seconds() << " s";
        ASSERT_EQ(columns.depths.size(), game.grid.Cells().size());
        for (const GridManager::Cell& cell : game.grid.Cells()) {
            const auto index = static_cast<std::size_t>(cell.pos.x + cell.pos.y * game.grid.WorldSize().x);
            ASSERT_EQ(columns.depths[index], cell.depth);
            ASSERT_EQ(columns.waterVolumes[index], cell.waterVolume);
        }
        ASSERT_EQ(columns.averageDepth, game.grid.ComputeAverageDepth());
    }
}

// Drones that do anything at all swap, plant, grow, fertilize, water, dig, build mazes and wear the
// dinosaur's hat; afterwards the plants go on growing, and the farm comes to rest.
TEST(SnapshotCache, KeepsUpWithEveryChangeAndEveryAnimation) {
    for (int seed = 0; seed < 3; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        ContentFarm game({.unlocks = ResearchWith({{"expand", 5}, {"speed", 4}, {"mining", 4}}),
                          .items = Stock(),
                          .seed = seed});
        SnapshotCache cache;
        game.Start("import random_actions");
        PlayAndCompare(game, cache, Duration::FromSeconds(20));
        ASSERT_TRUE(game.sim.IsExecuting() && !game.sim.hasError) << game.Output();
        game.sim.StopProgramExecution();
        PlayAndCompare(game, cache, Duration::FromSeconds(30));
        game.TakeErrors();
    }
}

TEST(SnapshotCache, CountsARevisionOnlyWhenSomethingMoved) {
    ContentFarm game(4);
    SnapshotCache cache;
    game.Run("for i in range(4):\n\tplant(Entities.Bush)\n\tmove(North)");
    cache.Update(game.sim);
    const std::uint64_t growing = cache.MeshesRevision();
    game.Advance(FRAME);
    cache.Update(game.sim);
    EXPECT_GT(cache.MeshesRevision(), growing) << "the bushes grow";

    game.Advance(Duration::FromSeconds(100));
    cache.Update(game.sim);
    const std::uint64_t grown = cache.MeshesRevision();
    const std::uint64_t columns = cache.ColumnsRevision();
    for (int frame = 0; frame < 10; ++frame) {
        game.Advance(FRAME);
        cache.Update(game.sim);
    }
    EXPECT_EQ(cache.MeshesRevision(), grown);
    EXPECT_EQ(cache.ColumnsRevision(), columns);
    EXPECT_TRUE(std::ranges::equal(cache.Meshes(), CollectedAfresh(game.grid)));

    game.Run("use_item(Items.Water)");
    cache.Update(game.sim);
    EXPECT_GT(cache.ColumnsRevision(), columns);
}

} // namespace
} // namespace qeld
