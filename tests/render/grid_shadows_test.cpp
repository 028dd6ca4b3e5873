/*
 * Tests the baked light field of box meshes and the grid shadows that casters and shapes leave on
 * a farm. The light field tests check the page layout, the sorted colour ramps and single baked
 * texels. The Shadows tests use a flat farm: Begin resets it, casters or shapes are added, and
 * Apply must run before the blob texture is read, while the cells can be read straight after a
 * shape is added. Grid x runs against world x, so a caster at world x = -2 stands at grid x = 2.
 */
#include "render/farm_assets.h"
#include "render/shadows/grid_shadows.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Bounds;
using engine::Trs;
using engine::Vec2;
using engine::Vec3;
using TracedLightField::Layout;

const Bounds UNIT_BOX = Bounds::FromCenter(Vec3(0), Vec3(1));

TEST(LightField, LayoutFitsThePagesAndSurvivesOddProxies) {
    const Layout usual(4096, 44, 56);
    // Whole pages only: 4096 / 56 gives 73 columns, and 73 * 56 = 4088. The 44 * 44 = 1936 pages
    // then need 27 rows, which at 112 texels each make the height of 3024.
    EXPECT_EQ(usual.Width(), 4088);
    EXPECT_EQ(usual.Height({1, 1, 0.5f}), 3024);
    // Too small requests are raised to 2 directions and 4 texels across, which leaves 100 / 4 = 25
    // columns.
    const Layout tiny(100, 1, 3);
    EXPECT_EQ(std::tuple(tiny.directions, tiny.across, tiny.pageColumns), std::tuple(2, 4, 25));
    // A proxy without width has no finite ratio of height to width, yet it must still get the 4
    // texels that a nearly flat one gets.
    for (const Vec3& proxy : {Vec3(1, 1, 0.001f), Vec3(0, 0, 1), Vec3(0), Vec3(1e-30f, 1, 1)})
        EXPECT_EQ(usual.Up(proxy), 4);
}

TEST(LightField, RampsAreDistinctSortedAndPreferTheFirstOnATie) {
    const std::vector<Vec2> uvs{{0.5f, 0.2f}, {0.1f, 0.2f}, {0.5f, 0.2000001f}, {0.3f, 0.1f}};
    const std::vector<Vec2> ramp = TracedLightField::RampUvs(uvs);
    // Sorted by v and then by u. The v of 0.2000001 counts as equal to 0.2, so four coordinates
    // leave three entries, at positions 0, 0.5 and 1.
    EXPECT_EQ(ramp, (std::vector<Vec2>{{0.3f, 0.1f}, {0.1f, 0.2f}, {0.5f, 0.2f}}));
    EXPECT_EQ(TracedLightField::RampPositions(uvs, ramp), (std::vector{1.0f, 0.5f, 1.0f, 0.0f}));
    const std::vector<Vec2> even{{0, 0}, {1, 0}};
    EXPECT_EQ(TracedLightField::RampPositions(std::array{Vec2(0.5f, 0)}, even), std::vector{0.0f});
}

TEST(LightFieldThreads, RaysRecordWhatTheyMeet) {
    // A slab fills the lower half of the proxy's western half. The middle of nine pages looks straight down.
    const Layout layout(12, 3, 4);
    const std::array slab{Bounds{{0, 0, 0}, {0.5f, 1, 0.5f}}};
    const engine::Bitmap field = TracedLightField::Bake(slab, std::array{0.5f}, Vec3(0), Vec3(1), layout, 1);
    ASSERT_EQ(field.size, engine::Vec2i(12, 36));
    // Pages are 4 texels wide and 12 high, so this one starts at (4, 12). Its first column lies
    // over the slab, while x = 7 lies over the empty eastern half and stays zero.
    EXPECT_EQ(field.At(4, 12), engine::Color32(74, 255, 128, 255));
    EXPECT_EQ(field.At(7, 12), engine::Color32(0, 0, 0, 0));
    // The next page's rays travel toward +x, and enter the slab at once through the low side.
    EXPECT_EQ(field.At(8, 16), engine::Color32(0, 255, 128, 0));
}

TEST(LightField, TheShippedOneFitsTheGrassModel) {
    const GridShadowBoxMesh& grass = FarmAssets::Get().gridShadowBoxMeshes.front();
    ASSERT_TRUE(grass.lightField);
    const Layout layout = grass.LightFieldLayout();
    // The texture must match the layout computed from the mesh exactly, or pages would be looked
    // up in the wrong place.
    EXPECT_EQ(grass.lightField->Size(),
              engine::Vec2i(layout.Width(), layout.Height(grass.ProxyBox().Size())));
    EXPECT_NEAR(grass.ProxyBox().max.z, MeshOf(grass.mesh)->bounds.max.z, 0.001);
}

// An 8 by 8 farm at height 0 with the sun 45 degrees up, so a shadow shifts by one cell for each
// block of height.
class Shadows : public testing::Test {
protected:
    Shadows() { Begin(); }

    void Begin() {
        shadows.Begin({8, 8});
        for (int i = 0; i < 64; ++i)
            shadows.SetGround({i % 8, i / 8}, 0);
        shadows.SetSun(glm::normalize(Vec3(1, 0, 1)));
    }
    void Apply() { shadows.Apply(block, keywords, engine::Mat4(1), 1, false, 2, 0); }
    float LightAt(Vec2 gridPoint) const { return shadows.Blobs().At(gridPoint).light; }
    const ShadowCells::Cell& CellAt(int x, int y) const { return shadows.Cells().Cells()[x + 8 * y]; }

    const MeshId grass{"Crops/grass"};
    const MeshId tree{"Crops/tree"};
    GridShadows shadows{FarmAssets::Get().gridShadowBoxMeshes};
    engine::PropertyBlock block;
    engine::KeywordSet keywords;
};

TEST_F(Shadows, ABlobFallsAlongTheSunAndFollowsItsCaster) {
    // The box is centred 1 above the ground at grid (2, 3), so its shadow falls one cell further,
    // around (3, 3).
    shadows.AddCaster(UNIT_BOX, Trs({-2, 3, 1}));
    Apply();
    EXPECT_LT(LightAt({3, 3}), 0.3f);
    EXPECT_EQ(LightAt({1, 3}), 1);
    EXPECT_NEAR(shadows.Blobs().At({3, 3}).casterBottom, 0.575f, 0.001);
    EXPECT_TRUE(keywords.Has("_GRID_SHADOWS_LOW"));

    Begin();
    shadows.AddCaster(UNIT_BOX, Trs({-2, 6, 1}));
    Apply();
    EXPECT_EQ(LightAt({3, 3}), 1);
    EXPECT_LT(LightAt({3, 6}), 0.3f);
}

TEST_F(Shadows, NothingIsDarkenedByHighOrLostCastersOrUnderASettingSun) {
    const auto isAllLit = [&] {
        Apply();
        // Each texel packs two 16-bit floats, the first of which is the light. Fully lit is
        // exactly 1, so no tolerance is needed.
        return std::ranges::all_of(shadows.Blobs().GetTexture()->Texels<uint32_t>(),
                                   [](uint32_t halves) { return glm::unpackHalf2x16(halves).x == 1; });
    };
    for (const Vec3& position :
         {Vec3(-1, 3, 4), Vec3(NAN), Vec3(1e30f, 0, 1), Vec3(0, -1e12f, 1), Vec3(0, 0, 3e38f)})
        shadows.AddCaster(UNIT_BOX, Trs(position));
    EXPECT_TRUE(isAllLit());

    // Harmless high casters fill the list to its limit. The extra one would darken (3, 3) as in
    // the test above, so an all lit result shows that it was dropped.
    Begin();
    for (size_t i = 0; i < GridShadows::MAX_CASTERS; ++i)
        shadows.AddCaster(UNIT_BOX, Trs({-1, 3, 4}));
    shadows.AddCaster(UNIT_BOX, Trs({-2, 3, 1}));
    EXPECT_TRUE(isAllLit());

    Begin();
    shadows.AddCaster(UNIT_BOX, Trs({-2, 3, 1}));
    // A sun on the horizon has no height, so the shift per block of height would be infinite.
    shadows.SetSun({1, 0, 0});
    EXPECT_TRUE(isAllLit());
}

TEST_F(Shadows, BoxMeshesReplaceSolidsAndSolidsMerge) {
    shadows.AddShape(tree, Trs({-2, 2, 0}));
    // The box mesh takes the cell from the tree before it and keeps it against the one after. A
    // turn of -90 degrees is stored as 3 quarter turns, the same as 270.
    shadows.AddShape(grass, Trs({-1.5f, 2, 0}, engine::FromEuler({0, 0, -90})));
    shadows.AddShape(tree, Trs({-2, 2, 0}));
    EXPECT_EQ(std::get<ShadowCells::BoxMesh>(CellAt(2, 2).caster).quarterTurns, 3);

    shadows.AddShape(tree, Trs({-5, 5, 0}));
    const float top = CellAt(5, 5).casterTop;
    // The second tree stands 2 higher in the same cell: the merged solid takes the higher top and
    // keeps the lower bottom.
    shadows.AddShape(tree, Trs({-5, 5, 2}));
    EXPECT_FLOAT_EQ(CellAt(5, 5).casterTop, top + 2);
    EXPECT_LT(CellAt(5, 5).casterBottom, 1);
    EXPECT_TRUE(CellAt(5, 5).fitted);
    EXPECT_NEAR(shadows.Cells().FittedParts().back().transform[3].x, 5, 0.5);
}

TEST_F(Shadows, SeedlingsAndLostShapesCastNothing) {
    // Growth is stepped in eighths: 0.1875 is 1.5 eighths, which rounds up to 2, or 0.25.
    EXPECT_EQ(StepGrowth(Trs({}, {}, Vec3(0.1875f)))[0].x, 0.25f);
    for (const MeshId mesh : {grass, tree}) {
        shadows.AddShape(mesh, Trs({-1, 1, 0}, {}, {1, 1, 1 / 16.0f}));
        for (const Vec3& position : {Vec3(NAN), Vec3(1e30f), Vec3(-INFINITY, 0, 0)})
            shadows.AddShape(mesh, Trs(position));
    }
    // Index 0 of the caster variant means the cell has no caster.
    EXPECT_TRUE(
        std::ranges::all_of(shadows.Cells().Cells(), [](auto& cell) { return cell.caster.index() == 0; }));
    EXPECT_EQ(shadows.Cells().StampEntries().size(), 2);
}

} // namespace
} // namespace qeld
