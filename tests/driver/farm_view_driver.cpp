/*
 * Shows a farm in the real farm stage without the surrounding user interface, so that tests can
 * aim the camera, find pixels and wait for shadows. ShowFarm has to come first: it creates the
 * farms, the stage and the anchor that the other methods use. The anchor stands in for the
 * interface and hands the camera the scroll that LookAt computes.
 */
#include "driver/farm_view_driver.h"

#include "core/options/option_holder.h"
#include "engine/host/window.h"
#include "render/farm/farm_painter.h"
#include "render/world_visibility.h"
#include "ui/theme/theme_manager.h"

#include <thread>

namespace qeld {

using engine::Vec3;

struct FarmViewDriver::Anchor : engine::Component, IFarmAnchor {
    engine::Vec2 ScrollPosition() const override { return scroll; }
    engine::Vec2 MarkerPosition() const override { return {}; }
    float CanvasScaleFactor() const override { return canvasScale; }

    engine::Vec2 scroll{0};
    float canvasScale = 1;
};

FarmViewDriver::FarmViewDriver(engine::DeviceProfile profile) : ScreenDriver(std::move(profile)) {}

// The view must go before the farms that it reads.
FarmViewDriver::~FarmViewDriver() {
    runtime.reset();
}

void FarmViewDriver::ShowFarm(engine::Vec2i size) {
    farm.emplace(size);
    documentationFarm.emplace(engine::Vec2i(3, 3)).layer = 7;
    Scene().Add<ThemeManager>();
    stage.emplace(BuildFarmStage(Scene(), *farm, *documentationFarm, visibility, true));
    anchor = &Scene().Add<Anchor>();
    anchor->canvasScale = stage->cameraController.ViewSpan() / CameraController::REFERENCE_SCREEN_HEIGHT;
    stage->cameraController.anchor = anchor;
    // Centers the whole farm with a margin: a size of 8 by 8 gives the point (3.5, 3.5) and 8 *
    // 1.1 + 1 = 9.8 cells.
    LookAt(Vec3(engine::Vec2(size - 1) / 2.0f, 0), static_cast<float>(std::max(size.x, size.y)) * 1.1f + 1);
    Refresh();
}

void FarmViewDriver::LookAt(Vec3 gridPoint, float cells) {
    CameraController& camera = stage->cameraController;
    camera.PlaceAtView();
    camera.zoom = camera.ZoomShowingCells(cells);
    Step();
    // Set after the frame that runs with the new zoom, so a further Step is needed before the view
    // shows it; ShowFarm gets that from Refresh.
    anchor->scroll = camera.ContentPositionFocusing(
        camera.SceneScaler().TransformPoint(GridManager::CellToLocal(gridPoint)));
}

void FarmViewDriver::Refresh() {
    const GridManager& grid = farm->Grid();
    farm->Snapshot(DesignConstants::Inst()->farmRenderer.MaxVisibleDepth(
        grid.WorldSize(), grid.ComputeAverageDepth(), static_cast<float>(grid.ComputeMaxDepth())));
    Step();
}

engine::Vec2i FarmViewDriver::PixelOf(Vec3 gridPoint) const {
    const Vec3 world =
        stage->main.sceneScaler.GetTransform().TransformPoint(GridManager::CellToLocal(gridPoint));
    return stage->main.camera.CurrentView().WorldToScreen(world);
}

void FarmViewDriver::AwaitSunShadows() {
    // Past the least time between two updates of the shadows.
    Step(10);
    const GridShadowCache* cache = stage->main.renderer.Painter().Shadows().Cache();
    // Gives up after 1000 frames, at least five seconds of sleeping, and does not report it.
    // Without a cache there is nothing to wait for.
    for (int frame = 0; frame < 1000 && cache && cache->IsBusy(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A drawing on the GPU is done once a rendered frame has run it.
        engine::RequireOffscreenContext();
        runtime->graphics.Render();
        Step();
    }
    Step();
}

} // namespace qeld
