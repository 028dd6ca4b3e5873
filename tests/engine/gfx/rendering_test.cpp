/*
 * Draws small scenes offscreen and compares single pixels read back from the screen. The fixture
 * points the assets at a temporary folder with a shader of its own, begins one frame and sets up
 * an orthographic camera. Tests queue draws in the world list, the overlay list or both, then call
 * Render. The queued draws stay in place from one Render to the next within that frame, so a test
 * can change a setting and render the same scene again.
 */
#include "engine/base/files/assets.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/renderer.h"
#include "engine/host/window.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace qeld::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr int SIDE = 64;

// Instance colour times picture, plus glow, darkened by the sun's shadow. The shadow comes after
// the glow, so a fully shadowed pixel is black whatever its other inputs. SWAPPED exchanges red
// and green, which makes the chosen variant visible in one pixel.
constexpr std::string_view FLAT_SHADER = R"(#include "engine/instance.glsl"
#include "engine/lighting.glsl"
#ifdef VERTEX
out vec4 color;
out vec3 position;
out vec2 uv;
void main() {
    color = instanceColor;
    position = InstanceToWorld(vertexPosition);
    uv = vertexUv;
    gl_Position = _ViewProjection * vec4(position, 1.0);
}
#else
uniform sampler2D _Picture;
uniform vec4 _Glow;
in vec4 color;
in vec3 position;
in vec2 uv;
out vec4 result;
void main() {
    result = color * texture(_Picture, uv) + _Glow;
    result.rgb *= SunShadow(position, vec3(0.0, 0.0, -1.0));
#ifdef SWAPPED
    result = result.grba;
#endif
}
#endif
)";

// From (0, 0) to (1, 1), facing -z.
MeshPtr Square() {
    const Vec3 normal(0, 0, -1);
    auto mesh = std::make_shared<Mesh>();
    // Seen from -z, with x to the right and y up, both triangles run clockwise. The uv of each
    // vertex equals its x and y, so a picture's first row lies along the bottom edge.
    mesh->Set(std::array<Vertex, 4>{{{{0, 0, 0}, normal, {0, 0}},
                                     {{0, 1, 0}, normal, {0, 1}},
                                     {{1, 1, 0}, normal, {1, 1}},
                                     {{1, 0, 0}, normal, {1, 0}}}},
              std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3});
    return mesh;
}

// A small screen whose camera shows x and y from 0 to SIDE, one unit a pixel, and shaders of the test's own.
class Rendering : public testing::Test {
protected:
    Rendering() {
        RequireOffscreenContext();
        std::filesystem::create_directories(shaders);
        // The test's shader includes files under engine/, which must resolve beside it in the
        // temporary folder. The link lends it the shipped ones.
        std::filesystem::create_directory_symlink(shippedAssets / "Shaders/engine", shaders / "engine");
        FileSystem::Write(shaders / "flat.glsl", FLAT_SHADER);
        Assets::SetRoot(shaders.parent_path());

        graphics.BeginFrame(Vec2i(SIDE));
        // This is half the height in view: 32 units up and down from a camera at (32, 32) gives 0
        // to 64 on both axes.
        camera.lens.orthographicSize = SIDE / 2;
        camera.renderShadows = false;
        camera.GetTransform().SetPosition({SIDE / 2, SIDE / 2, -10});
    }
    // The root outlives the fixture, and the next test takes its shippedAssets from it, so it has
    // to be put back.
    ~Rendering() override { Assets::SetRoot(shippedAssets); }

    void Draw(DrawList& list, Vec3 corner, float side, Color32 color, RenderParams params = {}) {
        params.material = params.material ? params.material : flat;
        // The unit square grows from its lower left corner, so the draw covers corner to corner +
        // side at the corner's z.
        list.DrawInstanced(square, params, std::array{Trs(corner, {}, Vec3(side))}, 0,
                           std::array{Color::From(color)});
    }

    Bitmap Render() {
        graphics.Render();
        return graphics.ReadScreen();
    }

    // Read before the constructor's body moves the root. Members are initialised in the order they
    // stand in, so folder must precede shaders, and world must precede camera.
    const Path shippedAssets = Assets::Root();
    TempFolder folder;
    const Path shaders = folder.path / "Shaders";
    LogCapture log;
    Graphics graphics;
    World world;
    Camera& camera = world.ActiveScene().CreateChild("Camera").Add<Camera>();
    const MeshPtr square = Square();
    const std::shared_ptr<Material> flat = std::make_shared<Material>(Material{.shader = "flat"});
};

TEST_F(Rendering, TheCameraShowsTheNearestFrontFaceOnItsLayers) {
    Draw(graphics.world, {0, 0, 1}, 16, RED);
    Draw(graphics.world, {0, 0, 2}, 32, GREEN);
    // Nearest of all and as large as the screen, it would hide both squares if the camera showed
    // layer 7.
    Draw(graphics.world, {0, 0, 0}, SIDE, RED, {.layer = 7});
    // Half a turn about y maps x to 64 - x, so the square covers the whole screen with its back to
    // the camera. The black pixel at (8, 40) shows that it is culled.
    graphics.world.Draw(square, {.material = flat}, Trs({SIDE, 0, 0}, FromEuler({0, 180, 0}), Vec3(SIDE)));
    const Bitmap screen = Render();
    EXPECT_EQ(screen.At(8, 8), RED);
    EXPECT_EQ(screen.At(24, 8), GREEN);
    EXPECT_EQ(screen.At(8, 40), BLACK);
}

TEST_F(Rendering, TheLargestTextureSideIsKnownOnceAFrameIsRendered) {
    EXPECT_EQ(graphics.LargestTextureSide(), std::nullopt);
    Render();
    // The least that OpenGL ES 3.0 allows.
    EXPECT_GE(graphics.LargestTextureSide().value_or(0), 2048);
}

TEST_F(Rendering, TransparentDrawsWaitForTheOpaqueOnes) {
    Draw(graphics.world, {0, 0, 1}, SIDE, {255, 0, 0, 128},
         {.material = std::make_shared<Material>(Material{.shader = "flat", .blend = BlendMode::Alpha})});
    Draw(graphics.world, {0, 0, 2}, SIDE, GREEN);
    // The half-clear red was queued first but is blended last: red is 255 * 128 / 255 = 128, and
    // 255 - 128 = 127 of the green remains.
    EXPECT_EQ(Render().At(8, 8), Color32(128, 127, 0, 255));
}

TEST_F(Rendering, TheOverlayIsOrderedScissoredAndSharpAtAnyRenderScale) {
    graphics.shading.settings = {.renderScale = 0.5f, .msaaSamples = 4};
    // At z -5 it is nearer to the camera than both overlay draws, yet it must end up beneath them.
    Draw(graphics.world, {0, 0, -5}, SIDE, {0, 0, 255, 255});
    Draw(graphics.overlay, {0, 0, 0}, 33, RED);
    // The overlay goes by the order of drawing, not by depth: green has the larger z but covers
    // red inside its scissor, which spans x 0 to 4. The red edge at 33 is odd, so at half scale it
    // would cut through a block of two pixels.
    Draw(graphics.overlay, {0, 0, 0.5f}, SIDE, GREEN, {.scissor = PixelRect{0, 10, 5, 5}});
    const Bitmap screen = Render();
    EXPECT_EQ(screen.At(4, 10), GREEN);
    EXPECT_EQ(screen.At(5, 10), RED);
    EXPECT_EQ(screen.At(32, 0), RED);
    EXPECT_EQ(screen.At(33, 0), Color32(0, 0, 255, 255));
}

TEST_F(Rendering, MultisamplingAndRenderScaleSoftenAnEdge) {
    Draw(graphics.world, {0.4f, 0, 0}, 10, RED);
    // The edge lies at 10.4, short of the pixel's centre at 10.5, so a single sample misses it.
    EXPECT_EQ(Render().At(10, 4), BLACK);
    graphics.shading.settings.msaaSamples = 4;
    // The tolerance admits one, two or three covered samples out of four, as their places may
    // differ between drivers.
    EXPECT_NEAR(Render().At(10, 4).r, 128, 65);
    graphics.shading.settings = {.renderScale = 0.5f};
    // At half size the edge is at 5.2, so pixel 4 is red and pixel 5 black. Screen pixel 9 has its
    // centre at 4.75 there, a quarter of the way from 4.5 to 5.5, and blends to 0.75 * 255 = 191.
    EXPECT_NEAR(Render().At(9, 4).r, 191, 2);
}

TEST_F(Rendering, ValuesComeFromTheMostSpecificSourceAndKeywordsPickAVariant) {
    graphics.shading.globals.Set("_Glow", Vec4(1, 0, 0, 0));
    PropertyBlock own;
    own.Set("_Glow", Vec4(0, 1, 0, 0));
    // Black squares leave the glow as the only light: the first takes the global red, the second
    // the green of its own block.
    Draw(graphics.world, {0, 0, 0}, 8, BLACK);
    Draw(graphics.world, {8, 0, 0}, 8, BLACK, {.properties = &own});
    EXPECT_EQ(Render().At(4, 4), RED);
    EXPECT_EQ(Render().At(12, 4), GREEN);
    graphics.shading.keywords.Set("SWAPPED", true);
    EXPECT_EQ(Render().At(4, 4), GREEN);
}

TEST_F(Rendering, OnlyWhatChangedIsUploadedAgain) {
    const auto texture = Texture::FromBitmap(Bitmap({2, 2}, RED), {.filter = TextureFilter::Point});
    flat->properties.Set("_Picture", texture);
    Draw(graphics.overlay, Vec3(0), SIDE, {255, 255, 255, 255});
    Render();
    const RenderStats warm = graphics.Stats();
    Render();
    // The counters run on from one Render to the next, so equal values mean that the second one
    // uploaded nothing.
    EXPECT_EQ(graphics.Stats().meshUploads, warm.meshUploads);
    EXPECT_EQ(graphics.Stats().textureUploads, warm.textureUploads);

    // Replaces only texel (1, 1). Each texel covers 32 pixels, so (48, 48) turns green while (48,
    // 16), in texel (1, 0), stays red.
    texture->Write({1, 1, 1, 1}, std::as_bytes(std::span(&GREEN, 1)));
    const Bitmap screen = Render();
    EXPECT_EQ(screen.At(48, 48), GREEN);
    EXPECT_EQ(screen.At(48, 16), RED);
}

TEST_F(Rendering, ACameraDrawsIntoATextureThatTheOverlayShows) {
    camera.target = Texture::CreateRenderTarget({16, 16});
    auto& model = world.ActiveScene().CreateChild("Model").Add<MeshRenderer>();
    model.mesh = square;
    model.material = flat;
    model.GetTransform().SetLocalScale(Vec3(SIDE / 2));
    PropertyBlock picture;
    picture.Set("_Picture", camera.target);
    // The model fills the lower left quarter of the camera's view, hence pixels 32 to 48 of the
    // picture shown here. Pixel (4, 4) stays black because the camera no longer draws to the
    // screen.
    Draw(graphics.overlay, {32, 32, 0}, 32, RED, {.properties = &picture});
    const Bitmap screen = Render();
    EXPECT_EQ(screen.At(36, 36), RED);
    EXPECT_EQ(screen.At(36, 60), BLACK);
    EXPECT_EQ(screen.At(4, 4), BLACK);
}

TEST_F(Rendering, AnUnseenCasterShadowsWhatReceivesShadows) {
    camera.renderShadows = true;
    graphics.shading.sun.rotation = FromEuler({0, 45, 0});
    Draw(graphics.world, {0, 0, 8}, SIDE, RED, {.receiveShadows = true});
    // The light slants 45 degrees towards +x, so over a depth of 8 the shadow moves 8 to the
    // right, from 16..24 to 24..32. Pixel (20, 20), straight behind the caster, stays red because
    // the caster itself is not drawn.
    Draw(graphics.world, {16, 16, 0}, 8, GREEN, {.shadowCasting = ShadowCasting::ShadowsOnly});
    EXPECT_EQ(Render().At(28, 20), BLACK);
    EXPECT_EQ(Render().At(20, 20), RED);
    camera.renderShadows = false;
    EXPECT_EQ(Render().At(28, 20), RED);
}

TEST_F(Rendering, ABrokenShaderIsLoggedOnceWithFileAndLineAndTheRestIsDrawn) {
    FileSystem::Write(shaders / "broken.glsl", "// Fine.\n#include \"mistake.glsl\"\n");
    // The mistake is on the third line of an included file, after an include of its own, so lines
    // must be counted per file.
    FileSystem::Write(shaders / "mistake.glsl", "#include \"engine/color.glsl\"\n\nfloat x = nonsense;\n");
    for (const char* shader : {"broken", "missing"})
        Draw(graphics.world, Vec3(0), SIDE, GREEN,
             {.material = std::make_shared<Material>(Material{shader})});
    Draw(graphics.world, {0, 0, 1}, SIDE, RED);
    Render();
    // The second Render meets both bad shaders again but must add no errors. Their draws are
    // nearer than the red one and would cover it if anything were drawn for them.
    EXPECT_EQ(Render().At(4, 4), RED);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("mistake.glsl:3"), HasSubstr("missing.glsl")));
}

} // namespace
} // namespace qeld::engine
