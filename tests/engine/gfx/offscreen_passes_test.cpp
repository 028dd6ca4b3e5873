/*
 * Draws into float targets on a real graphics context and reads the texels back. The fixture
 * writes a small shader into a temporary asset folder, whose quads overlap by one texel with known
 * values and depths. Steps are queued on the offscreen list, and a rendered frame or a read of the
 * target brings their results.
 */
#include "engine/base/files/assets.h"
#include "engine/gfx/graphics.h"
#include "engine/host/window.h"
#include "engine/scene/world.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld::engine {
namespace {

// Instance i is a quad over texels (i, 0) to (i + 2, 1) of the target: a value of 10 + i at depth 0.5 - i
// / 8.
constexpr std::string_view QUADS_SHADER = R"(uniform vec4 _TargetSize;
uniform vec4 _Offset;
#ifdef VERTEX
flat out float value;
void main() {
    int corner = gl_VertexID % 6;
    vec2 at = vec2(corner == 1 || corner == 2 || corner == 4 ? 2.0 : 0.0,
                   corner == 2 || corner == 4 || corner == 5 ? 1.0 : 0.0);
    float i = float(gl_InstanceID);
    value = 10.0 + i + _Offset.x;
    vec2 texel = at + vec2(i, 0.0);
    gl_Position = vec4(texel * _TargetSize.zw * 2.0 - 1.0, (0.5 - i / 8.0) * 2.0 - 1.0, 1.0);
}
#else
flat in float value;
out vec4 result;
void main() {
    result = vec4(value, -value, 0.0, 1.0);
}
#endif
)";

class OffscreenPassesTest : public testing::Test {
protected:
    OffscreenPassesTest() {
        RequireOffscreenContext();
        std::filesystem::create_directories(shaders);
        // The shader has to be on disk before a material first asks for it by name.
        FileSystem::Write(shaders / "quads.glsl", QUADS_SHADER);
        Assets::SetRoot(shaders.parent_path());
        graphics.BeginFrame(Vec2i(8));
        graphics.Render();
    }
    // The asset root outlives the fixture, so it is put back before the temporary folder goes.
    ~OffscreenPassesTest() override { Assets::SetRoot(shippedAssets); }

    MaterialPtr Quads(Material material) {
        material.shader = "quads";
        // Without culling, the direction in which the quad's corners run does not matter.
        material.cull = CullMode::None;
        return std::make_shared<Material>(std::move(material));
    }

    // The first channel of each texel of row 0.
    std::vector<float> RowOf(const TexturePtr& target) {
        std::vector<float> texels;
        graphics.ReadTarget(target, texels);
        std::vector<float> row;
        // The texels come back with four floats each, even for a target of one channel, hence the
        // step of 4.
        for (int x = 0; x < target->Size().x; ++x)
            row.push_back(texels[x * 4]);
        return row;
    }

    // Members are built in this order: the root is saved before the constructor's body changes it,
    // and the shader path needs the folder above it.
    const Path shippedAssets = Assets::Root();
    TempFolder folder;
    const Path shaders = folder.path / "Shaders";
    Graphics graphics;
    World world;
};

TEST_F(OffscreenPassesTest, FloatTargetsKeepTheNearestDrawOrTheLargestValue) {
    ASSERT_EQ(graphics.FloatTargets(), true) << "this GPU draws into no float targets";
    // The last argument asks for a depth buffer, which the depth test needs; the target for the
    // largest value does without.
    const TexturePtr depthTested = Texture::CreateRenderTarget(
        {.size = {6, 1}, .format = TextureFormat::Rg16F, .filter = TextureFilter::Point}, true);
    const TexturePtr largest = Texture::CreateRenderTarget(
        {.size = {6, 1}, .format = TextureFormat::R32F, .filter = TextureFilter::Point}, false);
    PropertyBlock offset;
    // A quarter is exact in a 16-bit float, so the sums can be compared without a tolerance.
    offset.Set("_Offset", Vec4(0.25f, 0, 0, 0));
    graphics.offscreen.Clear(depthTested, {-1, -1, 0, 0});
    // Instance i covers texels i and i + 1, so texel 1 is drawn by 0 and 1. Instance 1 is nearer,
    // at 0.375 against 0.5, and leaves 11.25; texels 4 and 5 keep the clear value.
    graphics.offscreen.DrawQuads(depthTested, Quads({.depthCompare = DepthCompare::Less}), offset, 3);
    // The blend compares with what is already there, so the clear value must lie below everything
    // drawn.
    graphics.offscreen.Clear(largest, {-100, 0, 0, 0});
    graphics.offscreen.DrawQuads(largest, Quads({.blend = BlendMode::Max, .depthTest = false}), {}, 3);
    // Instances draw in order: a later one is nearer, and also larger.
    EXPECT_THAT(RowOf(depthTested), testing::ElementsAre(10.25f, 11.25f, 12.25f, 12.25f, -1, -1));
    EXPECT_THAT(RowOf(largest), testing::ElementsAre(10, 11, 12, 12, -100, -100));

    // Drawn once more without a clear, the depth keeps the earlier draws in front.
    graphics.offscreen.DrawQuads(depthTested, Quads({.depthCompare = DepthCompare::Less}), {}, 1);
    // The redrawn instance 0 would write 10. At texel 0 its depth equals the stored one and is not
    // less, and at texel 1 it lies behind, so both values stay.
    EXPECT_THAT(RowOf(depthTested), testing::ElementsAre(10.25f, 11.25f, 12.25f, 12.25f, -1, -1));
}

TEST_F(OffscreenPassesTest, StepsWaitForARenderedFrameAndShareOwnershipOfTheirTargets) {
    auto target = Texture::CreateRenderTarget({.size = {4, 1}, .format = TextureFormat::R32F}, false);
    // A second pointer to the same texture, to read it once the first has been dropped.
    const TexturePtr seen = target;
    graphics.offscreen.Clear(target, {7, 0, 0, 0});
    // The mark stands for the steps queued so far, here the clear.
    const uint64_t mark = graphics.offscreen.Mark();
    EXPECT_FALSE(graphics.offscreen.HasRun(mark));
    target.reset();
    graphics.BeginFrame(Vec2i(8));
    // Beginning a frame does not run the steps; Render does.
    EXPECT_FALSE(graphics.offscreen.HasRun(mark));
    graphics.Render();
    EXPECT_TRUE(graphics.offscreen.HasRun(mark));
    EXPECT_TRUE(graphics.offscreen.Empty());
    EXPECT_THAT(RowOf(seen), testing::Each(7.0f));
}

} // namespace
} // namespace qeld::engine
