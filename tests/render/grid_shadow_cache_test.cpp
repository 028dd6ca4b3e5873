/*
 * Tests the cached map of sun shadows from its parts up to the whole. The first tests pin the
 * layout's numbers, the shape intersections and the spans of texels to redraw. The later ones fill
 * ShadowCells from a table of column heights, hand them to GridShadowCache::Update and read the
 * outcome once Complete has run or the cache is no longer busy. Results are held against something
 * worked out separately: a ray marched step by step, a fresh cache drawn from nothing, or a copy
 * of the texels shown before.
 */
#include "render/shadows/cache/grid_shadow_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <tuple>
#include <unordered_set>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3;
using namespace shadow_cache;

// The texture texels that the stored texels of a window land on.
int DistinctTexelsOfAWindow(const Layout& layout, int windowTop) {
    const Vec2i center = layout.Center(windowTop);
    // One flag for each texel of the texture. If two stored texels wrapped onto the same place,
    // the second would not be counted and the total would fall short of storedTexels.
    std::vector<bool> used(static_cast<size_t>(layout.Width()) * layout.Height());
    int distinct = 0;
    for (int k = 0; k < std::ssize(layout.storedRows); ++k) {
        const Vec2i row = layout.storedRows[k];
        for (int du = row.x; du <= row.y; ++du) {
            // Row k = 0 lies storedRowsBelow rows under the centre. Both ends of a row are
            // included, and a row whose first texel exceeds its last is skipped.
            const int index = layout.strips.Index(center.x + du, center.y - layout.storedRowsBelow + k);
            distinct += used[index] ? 0 : 1;
            used[index] = true;
        }
    }
    return distinct;
}

TEST(ShadowLayout, HighStoresItsWindowOnDistinctTexelsAtAnyCentre) {
    const Layout& high = Layout::High();
    EXPECT_EQ(high.storedRowsBelow, 1343);
    EXPECT_EQ(high.storedTexels, 3850174);
    // Rows are counted from the centre: this one holds three texels, 318 to 320, and row 0 holds
    // 1924. Row 1343 is empty, which shows as a start beyond its end.
    EXPECT_EQ(high.StoredRow(-1342), Vec2i(318, 320));
    EXPECT_EQ(high.StoredRow(0), Vec2i(-962, 961));
    EXPECT_GT(high.StoredRow(1343).x, high.StoredRow(1343).y);
    EXPECT_EQ(high.TraceCenter(), Vec2i(-310, 744));
    EXPECT_NEAR(high.texelsPerUnit, 44.2267f, 1e-3f);
    EXPECT_NEAR(high.tilt, 0.0311134f, 1e-6f);
    // Both round towards minus infinity, unlike C++'s own operators, which give -1 % 1995 = -1 and
    // -1 / 2047 = 0. Texels left of or below zero depend on this to wrap correctly.
    EXPECT_EQ(Mod(-1, 1995), 1994);
    EXPECT_EQ(FloorDiv(-1, 2047), -1);
    EXPECT_EQ(high.strips.Strip(2047), 1);
    // One window top on either side of zero, so that negative centres are wrapped too.
    for (const int windowTop : {1, -200})
        EXPECT_EQ(DistinctTexelsOfAWindow(high, windowTop), 3850174) << windowTop;
}

TEST(ShadowLayout, UltraStoresItsWindowOnDistinctTexels) {
    const Layout& ultra = Layout::Ultra();
    // The scale and the trace centre are twice those of High, but the stored texels are not four
    // times as many, nor the rows twice. They can't be derived by doubling.
    EXPECT_EQ(ultra.storedTexels, 15370126);
    EXPECT_EQ(ultra.TraceCenter(), Vec2i(-620, 1488));
    EXPECT_NEAR(ultra.texelsPerUnit, 88.4534f, 1e-3f);
    EXPECT_EQ(ultra.storedRowsBelow, 2683);
    // 2683 rows below the centre, 2683 above and the centre row itself.
    EXPECT_EQ(ultra.storedRows.size(), 5367u);
    EXPECT_EQ(DistinctTexelsOfAWindow(ultra, -37), ultra.storedTexels);
}

TEST(ShadowLayout, TexelsAndRaysMeetTheirSolids) {
    // The axes scale by 32, so 0.5 / 32 comes to half a texel, and the rectangle reaches from -1
    // to 1 around it.
    EXPECT_EQ(Texels(Vec3(0.5f / 32), Vec3(0.5f / 32), {32, 0, 0}, {0, 32, 0}), TexelRect(-1, -1, 1, 1));
    EXPECT_EQ(Union(NO_TEXELS, NO_TEXELS), NO_TEXELS);
    float into = 0;
    float outOf = 0;
    // The ray passes at distance 3 and misses. Both results are still 0 afterwards.
    EXPECT_FALSE(Sphere({0, 3, -5}, {0, 0, 1}, into, outOf));
    EXPECT_EQ(std::pair(into, outOf), std::pair(0.0f, 0.0f));
    ASSERT_TRUE(Intersect(3, 0, {0.5f, 0, -5}, {0, 0, 1}, into, outOf));
    EXPECT_EQ(std::pair(into, outOf), std::pair(4.0f, 6.0f));
    // The results count in lengths of the direction, which is not normalised: entry at z -1 is 4
    // away, and a direction of length 2 makes that 2.
    ASSERT_TRUE(Intersect(2, 0, {0, 0, -5}, {0, 0, 2}, into, outOf));
    EXPECT_EQ(std::pair(into, outOf), std::pair(2.0f, 3.0f));
    ASSERT_TRUE(Intersect(4, 0.5f, {0, 0, -5}, {0, 0, 1}, into, outOf));
    EXPECT_EQ(std::pair(into, outOf), std::pair(4.0f, 6.0f));
}

TEST(ShadowSpans, DirtyRowsMergeAndAScrollAddsOnlyNewTexels) {
    const std::vector<Vec2i> rows{{-2, 2}, {-3, 3}, {-2, 2}};
    std::vector<engine::Vec3i> spans;
    SpanScratch scratch;
    // A span is row, first, last. In row 0 the first rectangle is cut to -3..0 and joins the
    // touching 1..1, while 3..9 is cut to 3..3 and stays apart because 2 is clean. Row 1 is met by
    // the first rectangle only, row -1 by none.
    BuildSpans(std::vector<TexelRect>{{-10, 0, 0, 5}, {1, 0, 1, 0}, {3, 0, 9, 0}}, rows, {0, 0}, {0, 0}, 1,
               false, spans, scratch);
    EXPECT_EQ(spans, (std::vector<engine::Vec3i>{{0, -3, 1}, {0, 3, 3}, {1, -2, 0}}));
    // The centre moves from 0 to 1 with nothing dirty. Row 0 then covers -2..4 where it had -3..3,
    // so only texel 4 is new. The earlier spans are replaced, not added to.
    BuildSpans({}, rows, {1, 0}, {0, 0}, 1, true, spans, scratch);
    EXPECT_EQ(spans, (std::vector<engine::Vec3i>{{-1, 3, 3}, {0, 4, 4}, {1, 3, 3}}));
}

// A farm of `side` cells of flat ground at height 0, with some columns raised.
class CacheFarm : public testing::Test {
protected:
    // Column i is cell (i % side, i / side), so the same key means another cell on another farm:
    // 40 is (8, 1) on side 32 and (4, 3) on side 12. The heights persist between calls.
    void Build(int side) {
        cells.Begin({side, side});
        for (int i = 0; i < side * side; ++i)
            cells.SetGround({i % side, i / side}, heights.contains(i) ? heights[i] : ground);
    }
    // Update may leave work running. Complete finishes it, so that the results can be read
    // straight afterwards.
    void Draw(double now) {
        cache.Update(cells, GridShadowCache::TowardSunGrid(), 2, now);
        cache.Complete();
    }

    std::unordered_map<int, float> heights;
    float ground = 0;
    ShadowCells cells;
    GridShadowCache cache{{}};
};

// Whether the sun ray from `point` meets a raised column, worked out directly.
bool RayBlocked(Vec3 point, int side, const std::unordered_map<int, float>& heights, float ground) {
    // The march begins a little way off the point, so that the surface it rests on does not count
    // as a hit.
    for (float t = 0.02f; t < 60; t += 0.01f) {
        const Vec3 p = point + GridShadowCache::TowardSunGrid() * t;
        // Cells are centred on whole numbers, so cell 0 spans -0.5 to 0.5.
        const int x = static_cast<int>(std::floor(p.x + 0.5f));
        const int y = static_cast<int>(std::floor(p.y + 0.5f));
        // Outside the farm the march goes on. A probe may start there, as 11.45 + 0.06 lies beyond
        // the edge at 11.5, and its ray can still enter the farm.
        if (x < 0 || y < 0 || x >= side || y >= side)
            continue;
        const auto found = heights.find(x + y * side);
        if (p.z < (found == heights.end() ? ground : found->second))
            return true;
    }
    return false;
}

TEST_F(CacheFarm, ItsShadowsAgreeWithTheSunsRaysAlsoDeepDown) {
    // The same cache is used for both depths, so the second round also covers moving from a farm
    // at height 0 to one 200 below.
    for (const float depth : {0.0f, -200.0f}) {
        ground = depth;
        heights = {{5 + 6 * 12, depth + 3}, {6 + 6 * 12, depth + 1}, {2 + 9 * 12, depth + 6}};
        Build(12);
        Draw(depth == 0 ? 0 : 10);
        ASSERT_TRUE(cache.Ready());
        std::mt19937 random(5);
        std::uniform_real_distribution<float> along(-0.45f, 11.45f);
        const auto blocked = [&](Vec3 point) { return RayBlocked(point, 12, heights, ground); };
        int shaded = 0;
        int checked = 0;
        for (int i = 0; i < 4000; ++i) {
            Vec3 point(along(random), along(random), 0);
            // On top of the ground of its cell: points inside a column count as lit.
            const auto found = heights.find(static_cast<int>(std::floor(point.x + 0.5f)) +
                                            static_cast<int>(std::floor(point.y + 0.5f)) * 12);
            // The small lift keeps the point above its own column's top instead of exactly on it.
            point.z = (found == heights.end() ? ground : found->second) + 0.001f;
            const bool inShadow = blocked(point);
            // Near an edge of a shadow the texels may go either way.
            bool nearEdge = false;
            for (const Vec3& step :
                 {Vec3(0.06f, 0, 0), Vec3(-0.06f, 0, 0), Vec3(0, 0.06f, 0), Vec3(0, -0.06f, 0)})
                nearEdge = nearEdge || blocked(point + step) != inShadow;
            // The position within the cell, from 0 to 1. At x 2.49 it is 0.99, only 0.01 from the
            // border, so the point is skipped.
            const Vec3 inCell = glm::fract(point + 0.5f);
            if (nearEdge || std::min({inCell.x, inCell.y, 1 - inCell.x, 1 - inCell.y}) < 0.02f)
                continue;
            ++checked;
            shaded += inShadow ? 1 : 0;
            EXPECT_EQ(LitAt(cache.Work(), point), !inShadow) << point.x << ", " << point.y << ", " << point.z;
        }
        // Guards against a test that checks next to nothing: enough points must be in shadow, and
        // few of the 4000 may be skipped.
        EXPECT_GT(shaded, 100) << depth;
        EXPECT_GT(checked, 3000) << depth;
    }
}

TEST_F(CacheFarm, SmallChangesEndAsAFullRedrawWould) {
    for (const int side : {6, 12, 22, 32}) {
        std::mt19937 random(side);
        heights.clear();
        Build(side);
        Draw(0);
        double now = 0;
        for (int step = 0; step < 6; ++step) {
            const int cell = std::uniform_int_distribution<int>(0, side * side - 1)(random);
            // Heights run from -9 to 7, so both pits and towers appear, and a cell drawn twice by
            // chance is simply changed again.
            heights[cell] = static_cast<float>(std::uniform_int_distribution<int>(-9, 7)(random));
            Build(side);
            now += 1;
            Draw(now);
        }
        // Had the last draw been a full one, the comparison below would only set two full redraws
        // against each other.
        EXPECT_FALSE(cache.LastDrawn().full);
        const std::vector<uint32_t> partial = cache.Work().depth;
        const std::vector<uint8_t> partialFar = cache.Work().far;

        GridShadowCache fresh{{}};
        fresh.Update(cells, GridShadowCache::TowardSunGrid(), 2, 0);
        fresh.Complete();
        // The window's top decides where a texel is stored, so the indices below fit both maps
        // only if the tops agree.
        ASSERT_EQ(fresh.WindowTop(), cache.WindowTop());
        const Layout& layout = fresh.CurrentLayout();
        const Vec2i center = layout.Center(fresh.WindowTop());
        int differ = 0;
        // The depths are compared only where the layout stores texels. The far values are compared
        // as a whole.
        for (int k = 0; k < std::ssize(layout.storedRows); ++k) {
            for (int du = layout.storedRows[k].x; du <= layout.storedRows[k].y; ++du) {
                const int index = layout.strips.Index(center.x + du, center.y - layout.storedRowsBelow + k);
                differ += partial[index] != fresh.Work().depth[index] ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << side;
        EXPECT_EQ(partialFar, fresh.Work().far) << side;
    }
}

TEST_F(CacheFarm, ADigTracesLittleAndAnIdleFarmNothing) {
    Build(32);
    Draw(0);
    const int full = cache.LastDrawn().texels;
    EXPECT_EQ(full, 3850174);
    // Nothing has changed, so nothing is drawn, and LastDrawn still reports the first, full draw.
    Draw(1);
    EXPECT_EQ(cache.LastDrawn().texels, full);
    EXPECT_FALSE(cache.IsBusy());
    heights[40] = -1;
    Build(32);
    Draw(2);
    EXPECT_FALSE(cache.LastDrawn().full);
    // A single column one unit deep must cost fewer than 38501 texels, and below fewer than 326860
    // bytes out of about 16.3 million.
    EXPECT_LT(cache.LastDrawn().texels, full / 100);
    EXPECT_LT(cache.LastDrawn().bytesUploaded, size_t(1995) * 2048 * 4 / 50);
}

TEST_F(CacheFarm, AFarTooLargeOrASunAskewIsNotShown) {
    Build(33);
    Draw(0);
    EXPECT_FALSE(cache.Ready());
    Build(4);
    // The farm is small enough now, but a sun straight overhead is refused as well. The same cells
    // are accepted as soon as the usual direction is given, so a refusal does not last.
    cache.Update(cells, Vec3(0, 0, 1), 2, 0);
    EXPECT_FALSE(cache.Ready());
    Draw(0);
    EXPECT_TRUE(cache.Ready());
}

TEST_F(CacheFarm, TheFineLayoutGivesWayToTheCoarseOnADeviceWithSmallTextures) {
    Build(6);
    // (side, resolution) -> the layout drawn, or none.
    const std::tuple<int, int, const Layout*> cases[] = {{4096, 4, &Layout::Ultra()},
                                                         {2048, 4, &Layout::High()},
                                                         {2048, 2, &Layout::High()},
                                                         {1024, 2, nullptr}};
    // Resolution 4 gets the fine layout only with a side of 4096. At 2048 it falls back to High,
    // and at 1024 not even High fits, so the cache never becomes ready.
    for (const auto& [side, resolution, layout] : cases) {
        GridShadowCache small{{}};
        small.LimitTextureSide(side);
        small.Update(cells, GridShadowCache::TowardSunGrid(), resolution, 0);
        small.Complete();
        EXPECT_EQ(small.Ready(), layout != nullptr) << side;
        if (layout) {
            // Addresses are compared: the layouts are shared objects, not copies made for each
            // cache.
            EXPECT_EQ(&small.CurrentLayout(), layout) << side;
            EXPECT_EQ(small.DepthTexture()->Size(), Vec2i(layout->Width(), layout->Height())) << side;
        }
    }
}

TEST_F(CacheFarm, AFullRedrawGoesUpBehindTheShownMapASliceAFrame) {
    Build(12);
    Draw(0);
    const engine::TexturePtr before = cache.DepthTexture();
    // A copy is needed, since comparing the texture with itself would not show texels overwritten
    // in place.
    const std::vector<std::byte> shownTexels(before->Texels().begin(), before->Texels().end());
    heights[40] = 5;
    Build(12);
    // One changed column would lead to a partial draw. This asks for a full one at the next
    // Update.
    cache.RedrawNext();
    int busyFrames = 0;
    // Complete is left out on purpose, so the work is spread over frames. The sleep gives it time
    // to advance, and the limit of 10000 ends the loop if it never finishes.
    for (double now = 1; busyFrames < 10000; now += 0.01) {
        cache.Update(cells, GridShadowCache::TowardSunGrid(), 2, now);
        if (!cache.IsBusy())
            break;
        ++busyFrames;
        ASSERT_EQ(cache.DepthTexture(), before);
        ASSERT_TRUE(std::ranges::equal(before->Texels(), shownTexels));
        ASSERT_TRUE(cache.Ready());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const size_t mapBytes = before->Texels().size();
    // At most one slice goes up in a frame, so a map of ten slices keeps the cache busy for at
    // least ten frames.
    EXPECT_GE(busyFrames, static_cast<int>(mapBytes / GridShadowCache::SLICE_BYTES));
    EXPECT_TRUE(cache.LastDrawn().full);
    EXPECT_EQ(cache.LastDrawn().bytesUploaded, mapBytes + cache.FarTexture()->Texels().size());
    // The new map was filled in a second texture, and the cache changes over once it is complete.
    ASSERT_NE(cache.DepthTexture(), before);
    EXPECT_TRUE(std::ranges::equal(cache.DepthTexture()->Texels<uint32_t>(), cache.Work().depth));

    // A dig goes into the map that is shown; the next full redraw into the other one again.
    heights[41] = -2;
    Build(12);
    const engine::TexturePtr after = cache.DepthTexture();
    Draw(2);
    EXPECT_FALSE(cache.LastDrawn().full);
    EXPECT_EQ(cache.DepthTexture(), after);
    EXPECT_TRUE(std::ranges::equal(after->Texels<uint32_t>(), cache.Work().depth));
    cache.RedrawNext();
    Draw(3);
    // The two textures take turns, so a second full redraw brings back the one shown at the start.
    EXPECT_EQ(cache.DepthTexture(), before);
}

TEST_F(CacheFarm, DisposingWithAnUpdateInFlightIsHarmless) {
    Build(22);
    auto inFlight = std::make_unique<GridShadowCache>(BoxMeshBoxes{});
    inFlight->Update(cells, GridShadowCache::TowardSunGrid(), 4, 0);
    // Confirms that work is still running when the cache is destroyed. After that the test asks
    // only that reset() returns without a crash or a hang.
    EXPECT_TRUE(inFlight->IsBusy());
    inFlight.reset();
}

} // namespace
} // namespace qeld
