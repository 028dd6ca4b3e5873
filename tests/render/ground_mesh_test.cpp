/*
 * Tests how a farm's ground becomes coloured, shaded faces and decorations. The PlainGround tests
 * build one white chunk with Create, change single blocks or depths, and look at the faces of one
 * cell. The KeptGround tests carry a mesh and its decorations through a series of snapshots and
 * require them to equal ones built from nothing. Depth counts downwards while z points up, so a
 * floor dug to depth 1 lies at z = -1.
 */
#include "render/farm/ground/block_color.h"
#include "render/farm/ground/chunk_mesh.h"
#include "render/farm/ground/decorations.h"
#include "support/sample_farm.h"

#include <gtest/gtest.h>

#include <random>

namespace qeld {
namespace {

using engine::Color;
using engine::Vec2i;
using engine::Vec3;

constexpr float DARKEST_CORNER = 0.4f;
constexpr size_t CORNERS = 4;

GroundSO GroundColored(Color color) {
    GroundSO ground;
    ground.colorGradient.keys = {{0, color}};
    return ground;
}

// One chunk of white ground.
class PlainGround : public testing::Test {
protected:
    // Must run before Set, Dig or FacesOf, which rely on the chunk and the arrays sized here.
    // Cells are stored row by row, at x + y * size.x.
    void Create(Vec2i size) {
        package.groundData = GroundData(size);
        auto chunk = std::make_shared<GroundData::Chunk>(0, size);
        std::ranges::fill(chunk->tiles, GroundData::Ground{&white});
        package.groundData.SetChunk(0, chunk, false);
        package.cellDepths.assign(size.x * size.y, 0);
        package.cellWaterVolumes.assign(size.x * size.y, 0);
        suppression.EnsureGrid(size);
    }

    void Set(engine::Vec3i block, const GroundSO* ground) {
        package.groundData.ChunkAt(0)->GroundAt(block).groundSo = ground;
    }
    void Dig(Vec2i cell, int depth) {
        package.cellDepths[cell.x + cell.y * package.groundData.sizexy.x] = depth;
    }

    // Builds from the package and suppression as they are now, so each call sees the edits made
    // since the last.
    CellFaces FacesOf(Vec2i cell) const {
        CellFaces faces;
        faces.Build(Terrain(package, suppression), cell, DARKEST_CORNER);
        return faces;
    }

    const GroundSO white = GroundColored(Color::WHITE);
    RenderPackage package;
    BlockSuppression suppression;
};

TEST_F(PlainGround, ALoneColumnIsATopAndFourWallsThatFaceOutward) {
    Create({1, 1});
    const CellFaces faces = FacesOf({0, 0});
    ASSERT_EQ(faces.vertices.size(), 5 * CORNERS);
    // The cross product of two edges must equal the stored normal, which fixes the winding of each
    // triangle. The column reaches from 0 down to -16, so (0, 0, -8) is its middle and a normal
    // pointing away from it points outward.
    for (size_t i = 0; i < faces.triangles.size(); i += 3) {
        const auto corner = [&](size_t k) { return faces.vertices[faces.triangles[i + k]]; };
        const Vec3 facing =
            glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        EXPECT_EQ(glm::normalize(facing), corner(0).normal);
        EXPECT_GT(glm::dot(corner(0).position - Vec3(0, 0, -8), corner(0).normal), 0);
    }
}

TEST_F(PlainGround, AWallIsSplitWhereItsColourChangesAndIsGreyWithoutGround) {
    Create({1, 1});
    Set({0, 0, 5}, nullptr);
    const CellFaces faces = FacesOf({0, 0});
    // Without ground at layer 5 each wall has three spans: layers 0 to 4, layer 5, and 6 to 15.
    // With the top that makes 13 quads. Quad 0 is the top and quad 1 the first span, so the grey
    // one starts at vertex 8.
    ASSERT_EQ(faces.vertices.size(), (1 + 4 * 3) * CORNERS);
    const engine::Vertex& secondSpan = faces.vertices[2 * CORNERS];
    EXPECT_EQ(secondSpan.position.z, -5);
    EXPECT_EQ(secondSpan.color.r, 128);
}

TEST_F(PlainGround, CornersDarkenWithTheBlocksAroundThem) {
    Create({3, 3});
    for (const Vec2i& cell : {Vec2i(1, 1), Vec2i(2, 1), Vec2i(1, 0), Vec2i(2, 0), Vec2i(0, 2)})
        Dig(cell, 1);
    // North-west is shut in by two sides although its diagonal is dug; south-east is open.
    const CellFaces floor = FacesOf({1, 1});
    const auto brightness = [&](int corner) { return floor.vertices[corner].color.r / 255.0f; };
    EXPECT_NEAR(brightness(0), DARKEST_CORNER, 0.01);
    // Each standing block around a corner takes away a third of the range from 1 to 0.4, or 0.2.
    // Here a side and the diagonal stand, giving 0.6, while two standing sides count as all three.
    EXPECT_NEAR(brightness(1), 0.6, 0.01);
    EXPECT_NEAR(brightness(2), 1, 0.01);
    // The quad is cut between corners 1 and 3, which are equally bright, and not from the darkest
    // corner to the open one.
    EXPECT_EQ(floor.triangles, (std::vector<uint32_t>{0, 1, 3, 1, 2, 3}));
}

TEST_F(PlainGround, ASuppressedBlockIsLeftOutUnlessItLiesBelowTheLoadedGround) {
    Create({2, 1});
    Dig({1, 0}, 16);
    // Cell (2, 0) lies outside the 2 by 1 grid, and suppressing it must do no harm.
    for (const Vec2i& cell : {Vec2i(0, 0), Vec2i(1, 0), Vec2i(2, 0)})
        suppression.SuppressBlock(cell);
    const Terrain terrain(package, suppression);
    EXPECT_EQ(FacesOf({0, 0}).vertices.front().position.z, -1);
    // The chunk's layers are 0 to 15, so at depth 16 there is no block left to suppress and the
    // depth does not become 17.
    EXPECT_EQ(terrain.GetRenderDepth({1, 0}), 16);
    EXPECT_TRUE(FacesOf({1, 0}).vertices.empty());

    suppression.ReleaseBlockSuppression({0, 0});
    suppression.ClearChanges();
    // Releasing a block that is already released must not count as a change.
    suppression.ReleaseBlockSuppression({0, 0});
    EXPECT_FALSE(suppression.HasChanged());
    // The terrain was made before the release, so it reads the suppression afresh and keeps no
    // copy.
    EXPECT_EQ(terrain.GetRenderDepth({0, 0}), 0);
}

TEST_F(PlainGround, MatchingGroundTakesTheMeanOfTheNearestSpreadingRing) {
    Create({5, 1});
    GroundSO ore = GroundColored(Color::BLACK);
    ore.matchSurroundingGroundColor = true;
    Set({2, 0, 0}, &ore);
    // No ground nearby may spread its colour yet, so the ore falls back to its own black.
    EXPECT_EQ(TryGetBlockColor(package.groundData, {2, 0, 0}), Color::BLACK);

    GroundSO red = GroundColored({1, 0, 0});
    GroundSO blue = GroundColored({0, 0, 1});
    red.isWhitelistedToSpreadGroundColor = blue.isWhitelistedToSpreadGroundColor = true;
    Set({0, 0, 0}, &red);
    Set({4, 0, 0}, &blue);
    // Red and blue both lie 2 cells away, in the same ring, so they weigh the same. Layer 16 is
    // below the chunk and has no colour at all.
    EXPECT_EQ(TryGetBlockColor(package.groundData, {2, 0, 0}), Color(0.5f, 0, 0.5f));
    EXPECT_EQ(TryGetBlockColor(package.groundData, {2, 0, 16}), std::nullopt);
}

TEST_F(PlainGround, ATileWithoutGroundGetsNoDecoration) {
    Create({1, 1});
    Set({0, 0, 0}, nullptr);
    Decorations decorations;
    decorations.Update(Terrain(package, suppression), SnapshotKind::Unrelated);
    EXPECT_TRUE(std::ranges::empty(decorations.Placements()));
}

TEST(DecorationRotation, PointsOutOfTheFaceAndKeepsWallDecorationsUpright) {
    for (const Wall& wall : WALLS) {
        const engine::Quat rotation = GetDecorationRotation(wall.face, 0);
        // The x is negated because grid x runs against world x. The decoration's own z must point
        // out of the wall and its y upward.
        EXPECT_LT(glm::distance(rotation * Vec3(0, 0, 1), Vec3(-wall.toNeighbor.x, wall.toNeighbor.y, 0)),
                  1e-5);
        EXPECT_LT(glm::distance(rotation * Vec3(0, 1, 0), Vec3(0, 0, 1)), 1e-5);
    }
}

// Lists decorations so that their order doesn't matter. The probe point lies off all axes, so a
// different turn shows up as well as a different position.
std::multiset<std::pair<MeshId, std::vector<float>>> Listed(const Decorations& decorations) {
    std::multiset<std::pair<MeshId, std::vector<float>>> all;
    for (const auto& [mesh, placements] : decorations.Placements()) {
        for (const Decorations::Placement& placed : placements) {
            const Vec3 probe = engine::TransformPoint(placed.transform, {0.1f, 0.2f, 0.3f});
            all.insert({mesh, {probe.x, probe.y, probe.z}});
        }
    }
    return all;
}

// Makes one of six kinds of change with equal odds. Some do nothing, such as releasing a cell that
// isn't suppressed, and those must leave the kept ground correct too.
void ChangeAtRandom(GridManager& grid, BlockSuppression& suppression, std::mt19937& random) {
    const Vec2i cell(random() % grid.WorldSize().x, random() % grid.WorldSize().y);
    const int depth = grid.CellAt(cell).depth;
    switch (random() % 6) {
    case 0: grid.ClearGroundWithCaveins(cell, depth + 1 + static_cast<int>(random() % 4)); break;
    case 1: grid.SetGround(cell, "soil"); break;
    case 2: grid.SetWaterVolume(cell, static_cast<double>(random() % 5) / 4); break;
    // One layer above the present ground: at depth 3 the block goes into layer 2.
    case 3: grid.SetGround({cell, depth - 1}, *ResourceManager::GetGround("block_red")); break;
    case 4: suppression.SuppressBlock(cell); break;
    default: suppression.ReleaseBlockSuppression(cell);
    }
}

TEST(KeptGround, EqualsAFullRebuildAfterEveryRandomChange) {
    SampleFarm farm({5, 4});
    BlockSuppression suppression;
    suppression.EnsureGrid({5, 4});
    ChunkMesh kept(DARKEST_CORNER);
    Decorations keptDecorations;
    std::mt19937 random(7);

    for (int step = 0; step < 120; ++step) {
        const Terrain terrain(farm.Snapshot(), suppression);
        // The first update has nothing to build on. Later ones are marked as successors, which
        // lets the kept objects reuse what they hold.
        const SnapshotKind kind = step == 0 ? SnapshotKind::Unrelated : SnapshotKind::Successor;
        kept.Update(terrain, kind);
        keptDecorations.Update(terrain, kind);
        // Cleared only after both kept objects have updated, and before the next change, so that
        // each round reports just its own changes.
        suppression.ClearChanges();

        ChunkMesh fresh(DARKEST_CORNER);
        Decorations freshDecorations;
        fresh.Update(terrain, SnapshotKind::Unrelated);
        freshDecorations.Update(terrain, SnapshotKind::Unrelated);
        ASSERT_TRUE(std::ranges::equal(kept.GetMesh()->Vertices(), fresh.GetMesh()->Vertices())) << step;
        ASSERT_TRUE(std::ranges::equal(kept.GetMesh()->Indices(), fresh.GetMesh()->Indices())) << step;
        ASSERT_TRUE(Listed(keptDecorations) == Listed(freshDecorations)) << step;

        ChangeAtRandom(farm.Grid(), suppression, random);
    }
}

TEST(KeptGround, DecorationsOfAFarmThatShrankAreBuiltAfresh) {
    SampleFarm large({6, 6});
    SampleFarm small({3, 2});
    BlockSuppression suppression;
    suppression.EnsureGrid({6, 6});
    Decorations kept;
    kept.Update(Terrain(large.Snapshot(), suppression), SnapshotKind::Unrelated);
    // Without decorations on the large farm, there would be nothing stale to find afterwards.
    ASSERT_FALSE(Listed(kept).empty());

    suppression.EnsureGrid({3, 2});
    const Terrain smaller(small.Snapshot(), suppression);
    // Passed as a successor although the size differs, so the decorations have to notice the new
    // size themselves.
    kept.Update(smaller, SnapshotKind::Successor);
    Decorations fresh;
    fresh.Update(smaller, SnapshotKind::Unrelated);
    EXPECT_TRUE(Listed(kept) == Listed(fresh));
}

} // namespace
} // namespace qeld
