#include "render/farm_stage.h"

#include "engine/gfx/graphics.h"
#include "render/camera/mobile_graphics_tier.h"
#include "render/effects/vfx_manager.h"
#include "render/shadows/cache/grid_shadow_cache.h"
#include "sim/sim_runner.h"

namespace qeld {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// The fixed sun of the farm's shadows, in farm space.
constexpr Vec3 TOWARD_SUN{-GridShadowCache::TowardSunGrid().x, GridShadowCache::TowardSunGrid().y,
                          GridShadowCache::TowardSunGrid().z};
constexpr Vignette VIGNETTE{.intensity = 0.12f};

// Degrees. A narrow lens makes the farm look like a toy, and keeps the view rays near the 44 degrees from
// the vertical up to which traced grass is exact. The design's yFactor is -xFactor / cos(TILT).
constexpr float FIELD_OF_VIEW = 20;
constexpr float TILT = 38;
constexpr engine::Lens LENS{.fieldOfView = FIELD_OF_VIEW, .nearClip = 1, .farClip = 400};

// Cells of room around an example's farm, for its drone and its piggy bank.
constexpr Vec2 EXAMPLE_MARGIN{4.0f, 2.0f};
constexpr float EXAMPLE_FOCUS_HEIGHT = 0.55f;

// Looking north and down.
engine::Quat CameraRotation() {
    return engine::FromEuler({-TILT, 180, 0});
}

float DistanceShowing(float height) {
    return height / (2 * std::tan(glm::radians(FIELD_OF_VIEW) / 2));
}

void LookAt(engine::Camera& camera, Vec3 focus, float distance) {
    camera.GetTransform().SetLocalRotation(CameraRotation());
    camera.GetTransform().SetLocalPosition(focus - CameraRotation() * Vec3(0, 0, distance));
}

FarmView BuildFarmView(Object& scene, std::string name, const ISimRunner& runner,
                       const WorldVisibility& visibility) {
    Object& root = scene.CreateChild(std::move(name));
    root.layer = runner.RenderLayer();
    Object& sceneScaler = root.CreateChild("SceneScaler");
    auto& camera = root.CreateChild("FarmCamera").Add<engine::Camera>();
    camera.lens = LENS;
    camera.layerMask = engine::LayerBit(root.layer);
    auto& renderer = root.Add<FarmRenderer>(runner, visibility, sceneScaler, &camera);
    auto& piggyBank = sceneScaler.CreateChild("PiggyBank").Add<PiggyBank>(runner, visibility, camera);
    renderer.piggyBank = piggyBank.Owner();
    root.Add<VFXManager>(runner, visibility, renderer, piggyBank);
    return {root, sceneScaler, camera, renderer, piggyBank};
}

} // namespace

engine::Sun MorningSun() {
    return {.rotation = engine::FromToRotation({0, 0, -1}, TOWARD_SUN),
            .color = {0.80f, 0.70f, 0.52f},
            .skyColor = {0.38f, 0.44f, 0.56f},
            .groundColor = {0.30f, 0.26f, 0.27f},
            .shadowStrength = 0.85f};
}

FarmStage BuildFarmStage(Object& scene, const ISimRunner& mainRunner, const ISimRunner& documentationRunner,
                         const WorldVisibility& visibility, bool usesMobileLayout) {
    engine::Graphics::Inst()->shading.sun = MorningSun();

    const FarmView main = BuildFarmView(scene, "Farm", mainRunner, visibility);
    // From this far the floor moves exactly as fast as the windows that scroll over it.
    LookAt(main.camera, Vec3(0), DistanceShowing(DesignConstants::Inst()->cameraController.xFactor));
    auto& controller = main.camera.Owner().Add<CameraController>(main.camera, main.sceneScaler, mainRunner,
                                                                 visibility, usesMobileLayout);

    const FarmView documentation = BuildFarmView(scene, "DocumentationFarm", documentationRunner, visibility);
    documentation.camera.SetEnabled(false);

    main.root.Add<MobileGraphicsTier>(main.camera, documentation.camera, VIGNETTE, usesMobileLayout);
    return {main, controller, documentation};
}

void ShowExample(engine::Camera& camera, engine::TexturePtr picture, engine::Vec2i worldSize,
                 Vec3 cameraPosition) {
    camera.target = std::move(picture);
    camera.SetEnabled(camera.target != nullptr);
    if (!camera.target)
        return;

    const Vec2 cells(worldSize);
    const Vec2 needed = cells * Vec2(1, std::cos(glm::radians(TILT))) + EXAMPLE_MARGIN;
    const float distance = DistanceShowing(std::max(needed.y, needed.x / camera.CurrentView().Aspect()));
    const Vec3 middle(-(cells.x - 1) / 2, (cells.y - 1) / 2, EXAMPLE_FOCUS_HEIGHT);
    LookAt(camera, middle + CameraRotation() * cameraPosition, distance);
}

} // namespace qeld
