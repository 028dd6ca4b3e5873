/*
 * Once a frame, LateUpdate works out from the covering window, the open overlays and the time
 * since the last input which savings apply, and three setters carry them out. Each setter compares
 * the wish with its stored state and touches the camera or the display on a change alone, so
 * asking again every frame costs little. OnDisable takes all three savings back.
 */
#include "workspace/view/world_render_gate.h"

#include "engine/device/device.h"
#include "engine/scene/time.h"
#include "render/camera/camera_controller.h"
#include "render/world_visibility.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"
#include "ui/input/input_module.h"
#include "ui/options/display_options.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr double IDLE_SECONDS_BEFORE_FPS_DROP = 5;
constexpr int IDLE_FPS = 10;
constexpr double IDLE_SECONDS_BEFORE_RENDER_INTERVAL = 3;
constexpr int IDLE_RENDER_FRAME_INTERVAL = 2;

void LogChange(std::string_view measure, bool engaged) {
    engine::LogInfo("WorldRenderGate: idle {} {}", measure, engaged ? "engaged" : "released");
}

} // namespace

WorldRenderGate::WorldRenderGate(Workspace& workspace, WorldVisibility& visibility)
    : workspace(workspace), visibility(visibility) {}

void WorldRenderGate::LateUpdate() {
    const Window* covering = Window::CoveringFullscreenWindow();
    const Overlays& overlays = workspace->overlays;
    SetWorldHidden(covering || IsOpen(overlays.menu) || IsOpen(overlays.researchMenu));

    const double idle = engine::Time::UnscaledNow() - CustomStandaloneInputModule::LastInputTime();
    const bool resting = covering && idle >= IDLE_SECONDS_BEFORE_RENDER_INTERVAL && !IsBusy();
    if (SetFpsDropped(resting && idle >= IDLE_SECONDS_BEFORE_FPS_DROP))
        LogChange("fps drop", fpsDropped);
    // Resting implies a covering window, so the dereference holds. Over a code window, the render
    // interval goes to 2 after 3 idle seconds; at 5 the cap of 10 frames replaces it and the
    // interval returns to 1, so fpsDropped must be settled first.
    if (SetRenderIntervalDropped(resting && !fpsDropped && covering->Content<ICodeWindowContent>()))
        LogChange("render interval", renderIntervalDropped);
}

void WorldRenderGate::OnDisable() {
    SetWorldHidden(false);
    SetFpsDropped(false);
    SetRenderIntervalDropped(false);
}

bool WorldRenderGate::IsBusy() const {
    return (videoPlaying && videoPlaying()) || (workspace && workspace->sim.IsExecuting()) ||
           (UISim::Inst() && UISim::Inst()->IsExecuting()) || Window::CurrentKeyboardPx() != 0;
}

// The saved mask doubles as the record that the camera is blanked. Without the early return, a
// second hiding call would save the 0 written by the first, and showing the world again would
// restore nothing.
void WorldRenderGate::SetWorldHidden(bool hidden) {
    visibility.worldHidden = hidden;
    if (hidden == savedCullingMask.has_value())
        return;
    std::uint32_t& mask = workspace->view.camera.GetCamera().layerMask;
    if (hidden)
        savedCullingMask = std::exchange(mask, 0);
    else
        mask = *std::exchange(savedCullingMask, std::nullopt);
}

bool WorldRenderGate::SetFpsDropped(bool dropped) {
    if (std::exchange(fpsDropped, dropped) == dropped)
        return false;
    if (dropped) {
        engine::Device::Inst()->display.vSyncCount = 0;
        engine::Device::Inst()->display.targetFrameRate = IDLE_FPS;
    } else {
        DisplayOptions::ApplyConfiguredFrameLimit();
    }
    return true;
}

bool WorldRenderGate::SetRenderIntervalDropped(bool dropped) {
    if (std::exchange(renderIntervalDropped, dropped) == dropped)
        return false;
    engine::Device::Inst()->display.renderFrameInterval = dropped ? IDLE_RENDER_FRAME_INTERVAL : 1;
    return true;
}

} // namespace qeld
