/*
 * Turns a JSON scene into a trimmed bitmap. RenderDiorama sets up the context, light and camera,
 * then one painter walks the block layers and the tree of models and adds draws to the list that
 * the capture afterwards renders. The picture is taken larger than asked for, shrunk by the same
 * factor, and trimmed last, so that the trim judges the averaged alpha.
 */
#include "capture/diorama.h"

#include "capture/shrink.h"
#include "engine/base/files/json_view.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/resources/graphics_assets.h"
#include "engine/host/window.h"
#include "engine/scene/world.h"
#include "render/camera/shader_grading.h"
#include "render/farm_stage.h"

namespace qeld {

using namespace engine;

namespace {

constexpr int SUPERSAMPLING = 3;
// How far behind the camera's focus things still cast shadows.
constexpr float SHADOW_REACH = 5;
constexpr Vec3 UP{0, 0, 1};

// Negates east and keeps north and up: [2, 1, 0] becomes (-2, 1, 0). Places from the scene file
// pass through here but angles don't, so turns apply in the mirrored space.
Vec3 ToFarmSpace(Vec3 place) {
    return {-place.x, place.y, place.z};
}

// The upper face of a block around the origin.
MeshPtr BlockFace() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::array<Vertex, 4>{{{{-0.5f, -0.5f, 0.5f}, UP},
                                     {{0.5f, -0.5f, 0.5f}, UP},
                                     {{0.5f, 0.5f, 0.5f}, UP},
                                     {{-0.5f, 0.5f, 0.5f}, UP}}},
              std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3});
    return mesh;
}

RenderParams Shadowed(MaterialPtr material) {
    return {.material = std::move(material), .shadowCasting = ShadowCasting::On, .receiveShadows = true};
}

class DioramaPainter {
public:
    explicit DioramaPainter(DrawList& draws) : draws(draws) {}

    void PaintLayer(const JsonView& blocks, const std::vector<std::string>& rows, int depth) {
        for (size_t row = 0; row < rows.size(); ++row) {
            for (size_t column = 0; column < rows[row].size(); ++column) {
                // The first row is the northernmost, so of 3 rows, row 0 gets y 2 and row 2 gets y
                // 0. The center lies half a block under the top, which puts the top of layer 0 at
                // height 0 and that of layer 1 at -1.
                const Vec3 center(column, rows.size() - 1 - row, -0.5 - depth);
                if (rows[row][column] != ' ')
                    PaintBlock(blocks[rows[row].substr(column, 1)], ToFarmSpace(center));
            }
        }
    }

    void PaintModels(const JsonView& models, const Mat4& parent) {
        for (const JsonView& model : models.Items()) {
            // Parts inherit the whole transform, scale included: under a parent of scale 2, a part
            // at [1, 0, 0] lies 2 blocks from it.
            const Mat4 transform =
                parent * Trs(ToFarmSpace(model.Get("at", Vec3(0))), FromEuler(model.Get("turn", Vec3(0))),
                             Vec3(model.Get("scale", 1.0f)));
            PaintMesh(model["mesh"], transform);
            PaintModels(model["parts"], transform);
        }
    }

private:
    void PaintBlock(const JsonView& block, Vec3 center) {
        const auto color = block["color"].As<Color>();
        PaintFace(color, block["top"], Trs(center));
        // A wall is the upper face tipped about x and then turned about the vertical, so one mesh
        // serves five sides. The bottom is not drawn.
        for (const float side : {0.0f, 90.0f, 180.0f, 270.0f})
            PaintFace(color, block["walls"], Trs(center, AngleAxis(side, UP) * AngleAxis(90, {1, 0, 0})));
    }

    void PaintFace(Color color, const JsonView& decoration, const Mat4& transform) {
        // One instance per call: the colour travels with the instance, so blocks of different
        // colours share the plain material.
        draws.DrawInstanced(face, plain, std::array{transform}, 0, std::array{color});
        PaintMesh(decoration, transform);
    }

    void PaintMesh(const JsonView& name, const Mat4& transform) {
        // A model may leave out its mesh and still place its parts, as a plain group.
        if (name.Exists())
            draws.Draw(LoadMesh(name.As<std::string>()), palette, transform);
    }

    // Held by reference, so the list must outlive the painter.
    DrawList& draws;
    const MeshPtr face = BlockFace();
    const RenderParams palette = Shadowed(LoadMaterial("UnclampedPalette"));
    const RenderParams plain =
        Shadowed(std::make_shared<Material>(Material{.shader = "farm_lit", .keywords = {"LOOSE_BLOCK"}}));
};

void Aim(Camera& camera, const JsonView& view) {
    const auto distance = view["distance"].As<float>();
    const Quat rotation =
        AngleAxis(view["turn"].As<float>(), UP) * FromEuler({-view["tilt"].As<float>(), 180, 0});
    camera.GetTransform().SetLocalRotation(rotation);
    // Steps back from the focus along the rotated z axis, so tilt and turn swing the camera around
    // the focus.
    camera.GetTransform().SetLocalPosition(ToFarmSpace(view["focus"].As<Vec3>()) -
                                           rotation * Vec3(0, 0, distance));
    // The clip planes follow the distance: at 20, only what lies between 10 and 40 from the camera
    // is drawn.
    camera.lens = {
        .fieldOfView = view["fieldOfView"].As<float>(), .nearClip = distance / 2, .farClip = distance * 2};
    camera.shadowDistance = distance + SHADOW_REACH;
}

Bitmap Trimmed(const Bitmap& picture) {
    // The bounds start inside out, so the first visible pixel sets both. The end is exclusive: a
    // lone pixel at (3, 4) gives first (3, 4), end (4, 5) and a picture of 1 by 1.
    Vec2i first = picture.size;
    Vec2i end(0);
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            if (picture.At(x, y).a > 0) {
                first = glm::min(first, Vec2i(x, y));
                end = glm::max(end, Vec2i(x, y) + 1);
            }
        }
    }
    // If nothing is visible, the difference is negative, and the clamp makes the result empty.
    Bitmap trimmed(glm::max(end - first, 0));
    for (int y = 0; y < trimmed.size.y; ++y)
        std::copy_n(&picture.At(first.x, first.y + y), trimmed.size.x, &trimmed.At(0, y));
    return trimmed;
}

} // namespace

Bitmap RenderDiorama(const Path& sceneFile) {
    const JsonView scene = JsonView::Parse(FileSystem::ReadText(sceneFile), sceneFile.string());
    RequireOffscreenContext();
    Graphics graphics;
    World world;
    graphics.shading.sun = MorningSun();
    ShaderGrading::Apply(true, std::nullopt);

    auto& camera = world.ActiveScene().CreateChild("Camera").Add<Camera>();
    camera.backgroundColor = Color::CLEAR;
    // A size of 200 renders at 600 a side, and Shrink brings it back to 200.
    camera.target = Texture::CreateRenderTarget(Vec2i(scene["size"].As<int>() * SUPERSAMPLING));
    Aim(camera, scene["camera"]);

    DioramaPainter painter(graphics.world);
    for (int depth = 0; const JsonView& layer : scene["layers"].Items())
        painter.PaintLayer(scene["blocks"], layer.As<std::vector<std::string>>(), depth++);
    painter.PaintModels(scene["models"], Mat4(1));
    return Trimmed(Shrink(graphics.Capture(camera), SUPERSAMPLING));
}

} // namespace qeld
