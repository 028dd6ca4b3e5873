/*
 * Renders catalogue models or achievements to icon files. BuildScene prepares the light, the
 * camera and a model renderer, and Start then runs the one capture that the settings ask for. Each
 * capture puts a mesh in the shared renderer with Show, photographs it at one or more angles, lets
 * the icon style compose the layers, and writes PNG files. Camera and light stay at a fixed angle
 * while the model turns.
 */
#include "devtools/icons/create_item_textures.h"

#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "devtools/icons/caption_layer.h"
#include "engine/gfx/graphics.h"
#include "render/farm_assets.h"
#include "render/farm_stage.h"

namespace qeld {

using engine::Vec3;

namespace {

constexpr engine::Vec2i ACHIEVEMENT_SIZE{256, 256};
constexpr float BASE_CAMERA_SIZE = 0.5f;
constexpr float CAMERA_DISTANCE = 5;
constexpr int MSAA_SAMPLES = 4;

// Degrees. The camera looks at the first frame from a little above and a little to its sunny side.
constexpr float CAMERA_ELEVATION = 25;
constexpr float CAMERA_SIDE_ANGLE = 15;
// Icons are lit from further down than the farm, since it is their sides that show.
constexpr Vec3 TOWARD_LIGHT{0.45f, -0.62f, 0.64f};

// Also turns the camera and the light in BuildScene, so the first frame is seen from the same side
// whichever angle is returned here.
float FirstFrameAngle(TextureObjectType type) {
    return type == TextureObjectType::Item ? 135 : 160;
}

} // namespace

CreateItemTextures::CreateItemTextures(CaptureSettings settings, engine::Camera& captureCamera,
                                       engine::MeshRenderer& model)
    : settings(std::move(settings)),
      captureCamera(captureCamera),
      model(model),
      cameraPosition(captureCamera.GetTransform().Position()) {}

void CreateItemTextures::BuildScene(engine::Object& scene, CaptureSettings settings) {
    // Items give 135 + 15 = 150 degrees and the other types 160 + 15 = 175.
    const engine::Quat aroundModel =
        engine::AngleAxis(FirstFrameAngle(settings.textureObjectType) + CAMERA_SIDE_ANGLE, {0, 0, 1});
    engine::Shading& shading = engine::Graphics::Inst()->shading;
    shading.settings.msaaSamples = MSAA_SAMPLES;
    shading.sun = MorningSun();
    // Set after the morning sun is copied, which would otherwise overwrite it. The light turns
    // with the camera, so the shading looks alike for all types.
    shading.sun.rotation = aroundModel * engine::FromToRotation({0, 0, -1}, glm::normalize(TOWARD_LIGHT));

    auto& camera = scene.CreateChild("CaptureCamera").Add<engine::Camera>();
    const engine::Quat rotation = aroundModel * engine::FromEuler({CAMERA_ELEVATION - 90, 180, 0});
    camera.GetTransform().SetRotation(rotation);
    // Backs away from the origin along the camera's own axis. With a distance of 5 the far plane
    // lies at 10, which leaves as much depth behind the origin as in front of it.
    camera.GetTransform().SetPosition(rotation * Vec3(0, 0, -CAMERA_DISTANCE));
    camera.lens = {.orthographicSize = BASE_CAMERA_SIZE, .farClip = 2 * CAMERA_DISTANCE};
    camera.renderShadows = false;

    auto& model = scene.CreateChild("Model").Add<engine::MeshRenderer>();
    model.material = FarmAssets::Get().unclampedPaletteMaterial;
    scene.Add<CreateItemTextures>(std::move(settings), camera, model);
}

void CreateItemTextures::Start() {
    // Must come before the render target is made, because the target and the captions both take
    // their size from the settings.
    if (settings.textureObjectType == TextureObjectType::Achievements)
        settings.size = ACHIEVEMENT_SIZE;
    // A transparent background leaves the model's alpha as the shape that the icon effects work
    // from.
    captureCamera.backgroundColor = engine::Color::CLEAR;
    captureCamera.target = engine::Texture::CreateRenderTarget(settings.size);
    // The item and research captures walk the catalogue, so it has to be loaded first.
    ResourceManager::LoadAll();
    switch (settings.textureObjectType) {
    case TextureObjectType::Item: CaptureItems(); break;
    case TextureObjectType::UnlockMeshes: CaptureResearch(); break;
    case TextureObjectType::Achievements: CaptureAchievements(); break;
    }
    captureCamera.target = nullptr;
}

void CreateItemTextures::CaptureItems() {
    // The camera is not fitted here, so items keep their relative sizes in the icons.
    for (const ItemSO* item : ResourceManager::GetAllItems()) {
        if (Show(item->mesh))
            Write("ItemTextures", item->itemName, Turntable(item->iconRotation));
    }
}

void CreateItemTextures::CaptureResearch() {
    for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks()) {
        if (!Show(unlock->mesh))
            continue;
        // Needs the mesh that Show has just set, and would dereference null after a failed Show.
        FitCameraToModel();
        Write("UnlockTextures", unlock->unlockName, Turntable(unlock->iconRotation));
    }
}

void CreateItemTextures::CaptureAchievements() {
    constexpr std::string_view FOLDER = "AchievementIcons";
    for (const AchievementSO& achievement : settings.achievements) {
        if (!Show(achievement.mesh))
            continue;
        FitCameraToModel();
        // One still at the first angle of the turntable. Picture and caption have the same size,
        // so their pixels line up when the style combines them.
        const IconLayer picture = Photograph({0, 0, FirstFrameAngle(settings.textureObjectType)});
        const IconLayer text = CaptionLayer(achievement.iconText, settings.size);
        Write(FOLDER, achievement.name, settings.style.AchievementIcon(picture, text));
        Write(FOLDER, achievement.name + "_gray", settings.style.GrayAchievementIcon(picture, text));
    }
}

bool CreateItemTextures::Show(MeshId mesh) {
    model.mesh = MeshOf(mesh);
    return model.mesh != nullptr;
}

void CreateItemTextures::FitCameraToModel() {
    const engine::Bounds& bounds = model.mesh->bounds;
    const float magnitude = glm::length(bounds.Extents());
    // With a scale of 0.5 and a default magnitude of 1, a model of magnitude 3 gets 0.5 * 2 + 0.5
    // = 1.5. A model of the default magnitude gets 0.5.
    captureCamera.lens.orthographicSize =
        settings.cameraSizeBoundsScale * (magnitude - settings.defaultObjectBoundsMagnitude) +
        BASE_CAMERA_SIZE;
    // Starts from the stored position, so the shifts of successive models don't add up. Only the
    // height is followed, since the model turns about the vertical axis.
    captureCamera.GetTransform().SetPosition(cameraPosition + Vec3(0, 0, bounds.Center().z));
}

IconLayer CreateItemTextures::Photograph(Vec3 rotation) {
    model.GetTransform().SetRotation(engine::FromEuler(rotation));
    return IconLayer::FromRendered(engine::Graphics::Inst()->Capture(captureCamera));
}

engine::Bitmap CreateItemTextures::Turntable(Vec3 iconRotation) {
    std::vector<IconLayer> frames;
    for (int i = 0; i < settings.frameCount; ++i) {
        // With 60 frames the steps are 6 degrees and the last frame stands at 354, so the loop
        // closes without showing the first angle twice.
        const float turn = 360 * static_cast<float>(i) / static_cast<float>(settings.frameCount);
        frames.push_back(
            Photograph(iconRotation + Vec3(0, 0, turn + FirstFrameAngle(settings.textureObjectType))));
    }
    return settings.style.CreateTextureAtlas(frames);
}

void CreateItemTextures::Write(std::string_view folder, const std::string& name,
                               const engine::Bitmap& icon) const {
    engine::FileSystem::CreateFolders(settings.outputFolder / folder);
    engine::FileSystem::Write(settings.outputFolder / folder / (name + ".png"), engine::EncodePng(icon));
}

} // namespace qeld
