#include "engine/gfx/offscreen_passes.h"
#include "render/shadows/cache/shadow_pieces.h"
#include "render/shadows/cache/stamp_atlas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Mat4;
using engine::Vec2i;
using engine::Vec3i;
using engine::Vec4;
using namespace shadow_cache;

// Strips of 10 columns and 4 rows, each shifted 3 columns from the one below.
class Pieces : public testing::Test {
protected:
    Pieces() {
        job.strips = {10, 4, 3};
        job.records = &records;
        job.passStarts = &starts;
        job.lastStoredRow = 100;
        job.firstStoredRow = -100;
    }

    // The pieces of one pass as (rectangle, offset) pairs.
    std::vector<std::pair<Vec4, Vec4>> PiecesOf(int pass) const {
        std::vector<std::pair<Vec4, Vec4>> pieces;
        for (int k = starts[pass]; k < starts[pass + 1]; k += PASS_RECORDS[pass])
            pieces.emplace_back(records[k], records[k + 1]);
        return pieces;
    }

    std::vector<Vec4> records;
    std::array<int, PASS_COUNT + 1> starts{};
    PiecesJob job;
};

TEST_F(Pieces, SpansFoldIntoTheStripsAndTheirPaddingRows) {
    const std::vector<Vec3i> spans{
        {1, 2, 4},  // inside one strip, away from the wrap
        {2, 8, 12}, // across the texture's wrap: columns 8 and 9, then 0 to 2
        {4, 3, 5},  // the first row of strip 1, which the padding row of strip 0 repeats
        {7, 0, 1},  // the last row of strip 1: one piece, and one for the next strip's first row
    };
    job.spans = spans;
    job.Execute();
    using P = std::pair<Vec4, Vec4>;
    EXPECT_EQ(PiecesOf(CLEAR_PASS), (std::vector<P>{
                                        {{2, 1, 5, 2}, {0, 0, 0, 0}},
                                        {{8, 2, 10, 3}, {0, 0, 0, 0}},
                                        {{0, 2, 3, 3}, {10, 0, 0, 0}},
                                        {{0, 0, 3, 1}, {3, 4, 0, 0}},
                                        {{3, 4, 6, 5}, {0, 0, -1, 0}},
                                        {{7, 3, 9, 4}, {-7, 4, 0, 0}},
                                        {{7, 4, 9, 5}, {-7, 4, -1, 0}},
                                    }));
    EXPECT_EQ(starts[BOXES_PASS], starts[PASS_COUNT]);

    // A full drawing clears the whole map at once, and sends no spans.
    job.spans = {};
    job.Execute();
    EXPECT_TRUE(PiecesOf(CLEAR_PASS).empty());
}

TEST_F(Pieces, BoxesAreClippedToTheStoredRowsAndTheirTopsToTheFarm) {
    job.firstStoredRow = 0;
    job.lastStoredRow = 6;
    job.samples = {1024, 1024};
    const std::vector<Blocker> blockers{
        // A column that reaches down to where nothing is stored.
        {.a = {-0.5f, -0.5f, -100000}, .b = {0.5f, 0.5f, 1}, .texels = {0, -2600000, 3, 5}},
        // A box of a box mesh, which is stamped instead.
        {.a = {0, 0, 0}, .b = {1, 1, 1}, .texels = {0, 0, 1, 1}, .fromMesh = true},
        // Beyond the farm's samples.
        {.a = {-40, -40, 0}, .b = {-39, -39, 1}, .texels = {0, 0, 0, 0}},
    };
    // Two strips (the second wraps around) and their padding rows, nothing more.
    job.blockers = std::span(blockers).first(1);
    job.Execute();
    const auto boxes = PiecesOf(BOXES_PASS);
    ASSERT_EQ(boxes.size(), 5u);
    for (const auto& [rect, offset] : boxes) {
        EXPECT_GE(rect.y + offset.y, 0);
        EXPECT_LE(rect.w + offset.y, 8);
    }
    job.blockers = blockers;
    job.Execute();
    // The column's top over the samples whose middles it covers, from 15 to 16 in x and y.
    ASSERT_EQ(starts[TOPS_STAMPS_PASS] - starts[TOPS_BOXES_PASS], 2);
    EXPECT_EQ(records[starts[TOPS_BOXES_PASS]], Vec4(496, 496, 528, 528));
    EXPECT_EQ(records[starts[TOPS_BOXES_PASS] + 1].x, 1);
}

TEST(StampAtlas, KeysRoundTurnsAndScales) {
    const auto turned = [](float degrees, Vec3 scale = Vec3(1)) {
        return StampAtlas::KeyOf(3,
                                 glm::scale(glm::rotate(Mat4(1), glm::radians(degrees), {0, 0, 1}), scale));
    };
    EXPECT_EQ(turned(45).quarterTurns, 0);
    EXPECT_EQ(turned(135).quarterTurns, 2);
    EXPECT_EQ(turned(-90).quarterTurns, 3);
    EXPECT_EQ(turned(360), turned(0));
    EXPECT_EQ(turned(0, {0.19f, 1, 0.5f}).steps, Vec3i(2, 8, 4));
    const Mat4 broken(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(StampAtlas::KeyOf(3, broken).steps, Vec3i(std::numeric_limits<int>::min()));
}

TEST(StampAtlas, EqualPosesShareAStampAndAFullAtlasEvictsTheLeastRecentlyUsed) {
    engine::OffscreenPasses passes;
    const Layout& layout = Layout::High();
    // Room for four slots.
    StampAtlas atlas(layout, "farm/grid_shadow_stamp", {140, 250}, 1024, passes);
    ASSERT_EQ(atlas.Capacity(), 4);
    const auto mesh = std::make_shared<engine::Mesh>();
    const auto at = [](float x, float scale = 1) {
        return glm::scale(glm::translate(Mat4(1), {x, 0, 0}), Vec3(scale));
    };
    StampAtlas::Stamp first;
    StampAtlas::Stamp again;
    atlas.BeginDraw();
    ASSERT_TRUE(atlas.TryGet(1, mesh, at(0), passes, first));
    ASSERT_TRUE(atlas.TryGet(1, mesh, at(5), passes, again));
    EXPECT_EQ(first.atlas, again.atlas);
    EXPECT_EQ(atlas.Drawn(), 1);
    StampAtlas::Stamp stamp;
    EXPECT_FALSE(atlas.TryGet(1, mesh, at(0, 0), passes, stamp));
    for (int pose = 2; pose <= 4; ++pose)
        ASSERT_TRUE(atlas.TryGet(1, mesh, at(0, static_cast<float>(pose)), passes, stamp));
    // Every slot is taken by this draw.
    EXPECT_FALSE(atlas.TryGet(2, mesh, at(0), passes, stamp));

    atlas.BeginDraw();
    for (int pose = 2; pose <= 4; ++pose)
        ASSERT_TRUE(atlas.TryGet(1, mesh, at(0, static_cast<float>(pose)), passes, stamp));
    ASSERT_TRUE(atlas.TryGet(2, mesh, at(0), passes, stamp));
    EXPECT_EQ(stamp.atlas, first.atlas);
    EXPECT_EQ(atlas.Drawn(), 5);
}

} // namespace
} // namespace qeld
