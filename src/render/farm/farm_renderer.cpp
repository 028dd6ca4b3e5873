/*
 * Turns a runner's latest snapshot into a painted farm, once per frame. Update first eases the
 * farm's height toward its target and moves the scene scaler, then gathers camera, theme, options
 * and clock into a FarmFrame and hands it to the painter with the snapshot. The move must come
 * first, because the frame's transform is read from the scaler. The camera's shadow distance comes
 * last, as painting works it out.
 */
#include "render/farm/farm_renderer.h"

#include "core/options/mobile_graphics.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/time.h"
#include "render/camera/camera_controller.h"
#include "render/farm/farm_painter.h"
#include "render/world_visibility.h"
#include "sim/runners/ui_sim.h"
#include "sim/sim_runner.h"
#include "ui/theme/theme_manager.h"

namespace qeld {
namespace {

engine::Color FogColor() {
    const ThemePtr theme = ThemeManager::Theme();
    return theme ? theme->ui.background : DesignConstants::Inst()->farmRenderer.fogColor;
}

FarmQuality CurrentQuality() {
    return {.gridShadows = MobileGraphics::GridShadowsOn(),
            .shadowsHigh = MobileGraphics::ShadowsHigh(),
            .shadowCacheResolution = MobileGraphics::ShadowCacheResolution(),
            .shadowCacheOn =
                MobileGraphics::SHADOW_CACHE_ON_GPU ? GridShadowDrawOn::Gpu : GridShadowDrawOn::Cpu,
            .tracedGrass = MobileGraphics::TRACED_GRASS_ON,
            .meshTier = MobileGraphics::MESH_DETAIL_OVERRIDE};
}

} // namespace

// With power 1, factor 2, a maximum distance of 4 and a step of 0.1 s, going from 0 to 10 has
// speed 20 and reaches 2, which the clamp lifts to 6. The next frame has speed 8 and reaches 6.8.
float EaseHeightOffset(float offset, float target, float deltaTime,
                       const DesignConstants::FarmRendererDesignConstants& design) {
    const float speed =
        std::pow(std::abs(target - offset), design.cameraFollowSpeedPower) * design.cameraFollowSpeedFactor;
    // A negative maximum would put clamp's lower bound above its upper one, which is undefined. At
    // 0 the offset jumps straight to the target.
    const float maxLag = std::max(design.cameraFollowMaxDistance, 0.0f);
    return std::clamp(engine::MoveTowards(offset, target, speed * deltaTime), target - maxLag,
                      target + maxLag);
}

FarmRenderer::FarmRenderer(const ISimRunner& simRunner, const WorldVisibility& visibility,
                           engine::Object& sceneScaler, engine::Camera* farmCamera)
    : simRunner(simRunner),
      isMainWorld(simRunner.RenderLayer() != UISim::RENDER_LAYER),
      visibility(visibility),
      sceneScaler(sceneScaler),
      farmCamera(farmCamera),
      painter(std::make_unique<FarmPainter>(*DesignConstants::Inst(), FarmAssets::Get(),
                                            *engine::Graphics::Inst())) {}

// Defined here because the header only declares FarmPainter, and unique_ptr needs the whole type
// to delete it.
FarmRenderer::~FarmRenderer() = default;

// Sizing the grid first keeps the cell from being lost: a new grid is 0 by 0 and ignores every
// cell, and a later change of size would drop the suppression.
void FarmRenderer::SuppressBlock(engine::Vec2i cell) {
    // An effect may come before this frame's drawing has seen the snapshot.
    if (const RenderPackage* package = simRunner.GetRenderPackage())
        painter->suppression.EnsureGrid(package->groundData.sizexy);
    painter->suppression.SuppressBlock(cell);
}

void FarmRenderer::ReleaseBlockSuppression(engine::Vec2i cell) {
    painter->suppression.ReleaseBlockSuppression(cell);
}

bool FarmRenderer::IsBlockSuppressed(engine::Vec2i cell) const {
    return painter->suppression.IsBlockSuppressed(cell);
}

const engine::PropertyBlock& FarmRenderer::FogProperties() const {
    return painter->FogProperties();
}

int FarmRenderer::RenderLayer() const {
    return simRunner.RenderLayer();
}

void FarmRenderer::Update() {
    const bool isCameraOff = farmCamera && !farmCamera->IsActiveAndEnabled();
    if (isCameraOff || (isMainWorld && visibility.worldHidden)) {
        hiddenLastFrame = true;
        return;
    }
    const RenderPackage* package = simRunner.GetRenderPackage();
    // Returning here leaves hiddenLastFrame as it is, so a farm that was hidden still jumps to its
    // height once there is a snapshot to draw.
    if (!package || package->cellDepths.empty())
        return;
    FollowDepth(*package, std::exchange(hiddenLastFrame, false));
    painter->Paint(*package, DescribeFrame());
    if (farmCamera)
        farmCamera->shadowDistance = painter->ShadowDistance();
}

void FarmRenderer::FollowDepth(const RenderPackage& package, bool snap) {
    const auto& design = DesignConstants::Inst()->farmRenderer;
    const float target = design.FarmDepthOffset(package.groundData.sizexy, package.averageDepth,
                                                static_cast<float>(package.maxDepth));
    renderHeightOffset =
        snap ? target : EaseHeightOffset(renderHeightOffset, target, engine::Time::DeltaTime(), design);

    engine::Transform& scaler = sceneScaler->GetTransform();
    // The offset counts levels, and the scale turns it into the parent's units: 3 levels at a
    // scale of 0.5 lift the farm by 1.5.
    scaler.SetLocalPosition(
        {engine::Vec2(scaler.LocalPosition()), renderHeightOffset * scaler.LocalScale().z});
}

FarmFrame FarmRenderer::DescribeFrame() const {
    FarmFrame frame{.sceneTransform = SceneTransform(),
                    .heightOffset = renderHeightOffset,
                    .layer = RenderLayer(),
                    .time = engine::Time::Now(),
                    .deltaTime = engine::Time::DeltaTime(),
                    .realTime = engine::Time::UnscaledNow(),
                    .fogColor = FogColor(),
                    .piggyBankBounds = PiggyBankBounds(),
                    .quality = CurrentQuality()};
    if (shadowCacheOn)
        frame.quality.shadowCacheOn = *shadowCacheOn;
    if (farmCamera)
        frame.view = farmCamera->CurrentView();
    // Other farms keep the default zoom of infinity and have no hovered block.
    if (isMainWorld) {
        frame.hoveredBlock = simRunner.HoveredBlock();
        if (const CameraController* controller = CameraController::Inst())
            frame.zoom = controller->zoom;
    }
    return frame;
}

// Joins the world boxes of the renderers under piggyBank, going through the whole list of
// renderers on each call. None if the object is unset or has no renderer under it.
std::optional<engine::Bounds> FarmRenderer::PiggyBankBounds() const {
    std::optional<engine::Bounds> all;
    for (const engine::Renderer* renderer : engine::Graphics::Inst()->Renderers()) {
        if (!piggyBank || !renderer->Owner().IsInside(*piggyBank))
            continue;
        if (all)
            all->Encapsulate(renderer->WorldBounds());
        else
            all = renderer->WorldBounds();
    }
    return all;
}

} // namespace qeld
