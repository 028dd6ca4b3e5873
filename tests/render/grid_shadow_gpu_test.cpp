/*
 * Draws farm ground with the shadow cache on the CPU and on the GPU and compares the results texel
 * by texel. A test fills the cells, Draw hands them to the cache and renders a frame, and the
 * mismatch counters read the GPU's targets back and hold them against the CPU's buffers in the
 * cache's work. Other tests check whether the cache redraws in part, in full or not at all, and
 * when its map is ready. The fixture needs an offscreen context, and the comparing tests also need
 * float targets.
 */
#include "engine/gfx/graphics.h"
#include "engine/host/window.h"
#include "engine/scene/world.h"
#include "render/shadows/cache/grid_shadow_cache.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/packing.hpp>
#include <gtest/gtest.h>

#include <random>

namespace qeld {
namespace {

using engine::Vec2i;
using engine::Vec3i;
using engine::Vec4;
using namespace shadow_cache;

const GpuShaders SHADERS =
    GpuShaders::Named("Hidden/Grid Shadow Map", "Hidden/Grid Shadow Stamp", "Hidden/Grid Shadow Far");

// A farm of ground columns whose shadow cache draws on the CPU and the GPU at once.
class GpuShadows : public testing::Test {
protected:
    GpuShadows() {
        engine::RequireOffscreenContext();
        // An empty frame runs before FloatTargets() is asked. An answer that is still unknown
        // counts as no, which leaves the drawing to the CPU.
        graphics.BeginFrame(Vec2i(4));
        graphics.Render();
        cache.SetDrawOn(GridShadowDrawOn::Both);
        cache.UseGpu(&graphics.offscreen, SHADERS, graphics.FloatTargets().value_or(false));
    }

    // Ground heights run from -depth down to -depth - 4 in a fixed pattern: with depth 3, cell (1,
    // 0) gets -3 - 7 % 5 = -5 and cell (0, 1) gets -6.
    void Terraced(Vec2i size, int depth) {
        cells.Begin(size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x)
                cells.SetGround({x, y}, static_cast<float>(-depth - (x * 7 + y * 3) % 5));
        }
    }

    // Runs the frame's passes, then shows what both drew.
    void Draw(double now, int resolution = 2) {
        // The order matters: Update hands the GPU its passes, Render runs them, and Complete can
        // only then finish the drawing. Without the frame in between, a GPU drawing would still be
        // busy.
        cache.Update(cells, GridShadowCache::TowardSunGrid(), resolution, now);
        graphics.BeginFrame(Vec2i(4));
        graphics.Render();
        cache.Complete();
        ASSERT_FALSE(cache.IsBusy());
    }

    // Stored texels (and the padding texels over them) where the two maps differ by more than the rounding of
    // 16-bit floats.
    int MapMismatches() {
        std::vector<float> gpu;
        graphics.ReadTarget(cache.Gpu()->Map(), gpu);
        const Layout& layout = cache.CurrentLayout();
        const ShadowWork& work = cache.Work();
        const auto differs = [&](int index) {
            const engine::Vec2 cpu = UnpackDepth(work.depth[index]);
            // The tolerance grows with the value: a stored 8 may be off by 8 / 1024, about 0.0078,
            // while anything below 1/16 gets the fixed floor of 1/16384.
            for (int c = 0; c < 2; ++c) {
                // One step of a 16-bit float: the GPU may fuse a multiplication and an addition.
                const float tolerance = std::max(std::abs(cpu[c]) / 1024, 1.0f / 16384);
                // The negated comparison also counts a NaN from the GPU as a mismatch, which a
                // plain "greater than" would let through.
                if (!(std::abs(gpu[index * 4 + c] - cpu[c]) <= tolerance))
                    return true;
            }
            return false;
        };
        int mismatches = 0;
        const Vec2i center = layout.Center(cache.WindowTop());
        // Each entry of storedRows holds the first and last column of a row relative to the
        // centre, both included. Entry 0 is the row storedRowsBelow under the centre, so texels
        // outside these spans are not compared.
        for (int k = 0; k < std::ssize(layout.storedRows); ++k) {
            const Vec2i row = layout.storedRows[k];
            const int v = center.y - layout.storedRowsBelow + k;
            for (int u = center.x + row.x; u <= center.x + row.y; ++u) {
                mismatches += differs(layout.strips.Index(u, v)) ? 1 : 0;
                // Only the last row of a strip passes this test, for example rows 3 and 7 with
                // four rows a strip, so a strip's padding row is compared once, over the columns
                // stored there.
                if (Mod(v, layout.strips.stripRows) == layout.strips.stripRows - 1)
                    mismatches += differs(layout.strips.Padding(u, layout.strips.Strip(v))) ? 1 : 0;
            }
        }
        return mismatches;
    }

    // The CPU keeps bytes and the GPU floats from 0 to 1 in the first of four channels. Half a
    // byte step is allowed, so a CPU value of 128 accepts 127.5 to 128.5.
    int FarMismatches() {
        std::vector<float> gpu;
        graphics.ReadTarget(cache.Gpu()->Far(), gpu);
        const std::span<const uint8_t> cpu = cache.Work().far;
        int mismatches = 0;
        for (size_t i = 0; i < cpu.size(); ++i)
            mismatches += std::abs(gpu[i * 4] * 255 - cpu[i]) > 0.5f ? 1 : 0;
        return mismatches;
    }

    engine::World world;
    // Must stay declared before the cache, which holds a pointer to graphics.offscreen: members
    // are destroyed in reverse order, so the cache goes first.
    engine::Graphics graphics;
    ShadowCells cells;
    GridShadowCache cache{{}};
};

TEST_F(GpuShadows, TheGpuDrawsTheGroundsShadowsAsTheCpuDoes) {
    ASSERT_EQ(graphics.FloatTargets(), true) << "this GPU draws into no float targets";
    for (const auto& [side, depth, resolution] :
         {std::tuple(6, 0, 2), std::tuple(12, 3, 2), std::tuple(22, 200, 2), std::tuple(8, 5, 4)}) {
        SCOPED_TRACE(testing::Message()
                     << side << " cells a side, " << depth << " deep, resolution " << resolution);
        // Terraces end at -depth - 4, so the pit dug below at -depth - 9 lies at least 5 under
        // every other column.
        Terraced({side, side}, depth);
        // A pit, and a cell without ground beside a column.
        cells.SetGround({2, 2}, static_cast<float>(-depth - 9));
        cells.SetGround({side - 1, 0}, ShadowCells::NO_GROUND);
        Draw(0, resolution);
        EXPECT_EQ(&cache.CurrentLayout(), resolution > 3 ? &Layout::Ultra() : &Layout::High());
        EXPECT_EQ(cache.DrawnOn(), GridShadowDrawOn::Both);
        EXPECT_EQ(MapMismatches(), 0);
        EXPECT_EQ(FarMismatches(), 0);
    }
}

TEST_F(GpuShadows, AfterRandomDigsAndWindowMovesBothPathsEqualAFullRedraw) {
    ASSERT_EQ(graphics.FloatTargets(), true);
    Terraced({12, 12}, 0);
    Draw(0);
    std::mt19937 random(7);
    double now = 0;
    for (int step = 0; step < 6; ++step) {
        for (int dig = 0; dig < 3; ++dig) {
            const Vec2i cell(random() % 12, random() % 12);
            // Each dig lowers the ground by 1 to 3, and the same cell may be hit again.
            cells.SetGround(cell, cells.GroundAt(engine::Vec2(cell)) - 1 - static_cast<float>(random() % 3));
        }
        // Every other step a pillar rises, and the window follows it by a few blocks.
        if (step % 2 == 1)
            cells.SetGround({11, 11}, static_cast<float>(2 * step));
        Draw(now += 1);
        // A full redraw here would hide errors of the partial ones, because the final comparison
        // would then set one full drawing against another.
        EXPECT_FALSE(cache.LastDrawn().full) << step;
    }
    EXPECT_EQ(MapMismatches(), 0);
    EXPECT_EQ(FarMismatches(), 0);
    // A copy, since the forced redraw writes to the same buffer. The two CPU results must agree
    // bit for bit, with none of the tolerance the GPU gets.
    const std::vector<uint32_t> incremental = cache.Work().depth;
    cache.RedrawNext();
    Draw(now += 1);
    EXPECT_TRUE(cache.LastDrawn().full);
    EXPECT_EQ(MapMismatches(), 0);
    EXPECT_EQ(incremental, cache.Work().depth);
}

TEST_F(GpuShadows, AChangeOfWhereRedrawsAndShowsNothingUntilDone) {
    Terraced({6, 6}, 0);
    Draw(0);
    ASSERT_TRUE(cache.Ready());
    cache.SetDrawOn(GridShadowDrawOn::Cpu);
    // The cells are unchanged, so the new place to draw is the sole reason for this redraw.
    cache.Update(cells, GridShadowCache::TowardSunGrid(), 2, 1);
    EXPECT_FALSE(cache.Ready());
    cache.Complete();
    EXPECT_TRUE(cache.Ready());
    EXPECT_EQ(cache.DrawnOn(), GridShadowDrawOn::Cpu);
    EXPECT_TRUE(cache.LastDrawn().full);

    // Without float targets the GPU's drawing falls back to the CPU.
    cache.SetDrawOn(GridShadowDrawOn::Gpu);
    cache.UseGpu(&graphics.offscreen, SHADERS, false);
    cache.Update(cells, GridShadowCache::TowardSunGrid(), 2, 2);
    // The fallback ends up on the CPU, which has already drawn these cells, so Update starts
    // nothing and the map stays ready.
    EXPECT_FALSE(cache.IsBusy());
    EXPECT_TRUE(cache.Ready());
    EXPECT_EQ(cache.DrawnOn(), GridShadowDrawOn::Cpu);

    cache.UseGpu(&graphics.offscreen, SHADERS, true);
    cache.Update(cells, GridShadowCache::TowardSunGrid(), 2, 3);
    EXPECT_FALSE(cache.Ready());
    // A drawing on the GPU is done once a frame has run its passes.
    cache.Complete();
    EXPECT_TRUE(cache.IsBusy());
    graphics.Render();
    cache.Complete();
    EXPECT_TRUE(cache.Ready());
    EXPECT_EQ(cache.DrawnOn(), GridShadowDrawOn::Gpu);
}

TEST_F(GpuShadows, ANewPoseOfAMeshRedrawsItsStampOnTheGpuOnly) {
    // Only the plant's turn differs between two calls. It takes a whole quarter turn to count,
    // since stamps are keyed by quarter turns and 45 degrees would round to none.
    const auto planted = [&](float degrees) {
        Terraced({6, 6}, 0);
        cells.AddStamp(MeshId("Crops/sunflower_10"),
                       glm::rotate(glm::translate(engine::Mat4(1), Vec3(-2, 2, 0)), glm::radians(degrees),
                                   Vec3(0, 0, 1)));
    };
    for (const GridShadowDrawOn where : {GridShadowDrawOn::Cpu, GridShadowDrawOn::Gpu}) {
        cache.SetDrawOn(where);
        planted(0);
        Draw(10 * static_cast<int>(where));
        planted(90);
        cache.Update(cells, GridShadowCache::TowardSunGrid(), 2, 10 * static_cast<int>(where) + 1);
        // The CPU traces no stamps, so their poses leave its drawing alone.
        EXPECT_EQ(cache.IsBusy(), where == GridShadowDrawOn::Gpu);
        // Finishes what the GPU may have pending, so that the next round starts with an idle
        // cache.
        graphics.Render();
        cache.Complete();
    }
    // Drawn() keeps counting across drawings, so the poses at 0 and 90 degrees add one stamp each.
    EXPECT_GE(cache.Gpu()->Stamps().Drawn(), 2);

    // A mesh that lies nowhere, or is scaled beyond measure, casts nothing.
    const int drawn = cache.Gpu()->Stamps().Drawn();
    Terraced({6, 6}, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    cells.AddStamp(MeshId("Crops/sunflower_10"), glm::translate(engine::Mat4(1), Vec3(nan, 2, 0)));
    cells.AddStamp(MeshId("Crops/sunflower_10"), glm::scale(engine::Mat4(1), Vec3(1e30f)));
    // Forces a drawing, so that an unchanged count means both meshes were turned away and not that
    // the cache skipped the work.
    cache.RedrawNext();
    Draw(100);
    EXPECT_EQ(cache.Gpu()->Stamps().Drawn(), drawn);
    EXPECT_TRUE(cache.Ready());
}

} // namespace
} // namespace qeld
