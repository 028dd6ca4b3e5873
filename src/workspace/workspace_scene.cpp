/*
 * Builds the game screen's object tree and wires its parts together. One canvas holds the
 * workspace: a surface that takes the drags, a zoom layer with the panned windows inside, and a
 * fill for fullscreen editing. A second canvas holds the HUD's buttons, and a separate object
 * holds the input controls. The camera gets an anchor that reads the pan, the farm marker and the
 * scale back from the workspace, so the farm can follow the windows.
 */
#include "workspace/workspace_scene.h"

#include "engine/canvas/canvas_group.h"
#include "platform/platform_manager.h"
#include "render/camera/camera_controller.h"
#include "ui/input/touch_controller.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/input/input_boss.h"
#include "workspace/view/container_scaler.h"
#include "workspace/view/scaled_scroll_rect.h"
#include "workspace/view/world_render_gate.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// Reads the workspace afresh on each call and stores nothing, so the camera never works from an
// old pan or scale. It holds a plain reference and so must not outlive the workspace; both sit on
// the same object.
class FarmAnchor : public engine::Component, public IFarmAnchor {
public:
    explicit FarmAnchor(const Workspace& workspace) : workspace(workspace) {}

    engine::Vec2 ScrollPosition() const override { return workspace.view.ContentPosition(); }
    engine::Vec2 MarkerPosition() const override { return workspace.farmPosition.AnchoredPosition(); }
    float CanvasScaleFactor() const override { return workspace.view.CanvasScale(); }

private:
    const Workspace& workspace;
};

// The root receives the drags while the content is what moves; the content need not be below the
// root, and here it lies in another branch.
PinchAwareScrollRect& AddPanning(engine::Node root, engine::Node content, const CameraController& camera,
                                 const MainSim& sim) {
    PinchAwareScrollRect& scroll = root.Add<ScaledScrollRect>(camera, sim);
    scroll.SetContent(&content.GetRect());
    // The farm may reach far beyond the windows; the recenter button leads back from anywhere.
    scroll.movement = engine::ScrollMovement::Unrestricted;
    // The wheel zooms instead.
    scroll.wheelSensitivity = 0;
    return scroll;
}

engine::Image& AddFullscreenFill(engine::Node root) {
    // Starts inactive, so it neither covers the farm nor takes drags until it is switched on.
    const engine::Node fill = root.Child("FullscreenFill").Stretch().Active(false);
    engine::Image& image = fill.AddFill(engine::Color::WHITE);
    fill.Add<ThemedGraphic>([](const ColorTheme& theme) { return theme.code.background; });
    return image;
}

} // namespace

WorkspaceScene BuildWorkspace(engine::Object& scene, CameraController& camera, MainSim& sim,
                              WorldVisibility& visibility) {
    const engine::Node canvas = AddGameplayCanvas(scene, "EditorCanvas");
    const engine::Node root = canvas.Child("Workspace").Stretch();
    // The scroll view lies on the surface and not on the root, or drags on the fill would pan.
    const engine::Node surface = root.Child("PanSurface").Stretch().CatchRays().With<WorldSurface>();
    const engine::Node zoom = root.Child("Zoom").Size(engine::Vec2(0));
    const engine::Node windows = zoom.Child("Windows").With<engine::CanvasGroup>().With<ContainerScaler>();

    // Braces evaluate in the order written, so the farm marker is made before any window joins it
    // in the container, and the fill becomes the root's last child, after the surface and the zoom
    // layer.
    const WorkspaceParts parts{.zoomContainer = zoom.GetRect(),
                               .container = windows.GetRect(),
                               .farmPosition = windows.Child("FarmPosition").Size(engine::Vec2(0)).GetRect(),
                               .scrollRect = AddPanning(surface, windows, camera, sim),
                               .editFullscreenBackgroundFill = AddFullscreenFill(root)};
    Workspace& workspace = root.Add<Workspace>(parts, camera, sim);
    camera.anchor = &root.Add<FarmAnchor>(workspace);

    const engine::Node hud = AddGameplayCanvas(scene, "HudCanvas", HUD_ORDER);
    ButtonRow& buttons = ButtonRow::Build(hud);
    buttons.AddButton(MainButton::Plus, [&workspace] {
        // The workspace's object is inactive while the research screen is open, so that screen is
        // closed before the window is added.
        if (IsOpen(workspace.overlays.researchMenu))
            workspace.overlays.researchMenu->Close();
        workspace.AddNewWindow();
    });
    workspace.editFullscreenHideTargets.emplace_back(buttons.Owner());

    // Beside the canvases, so that they run whatever is hidden.
    engine::Object& controls = scene.CreateChild("WorkspaceControls");
    InputBoss& inputBoss = controls.Add<InputBoss>(workspace);
    // The zoom layer is listed and not the root, which carries the Workspace and the camera's
    // anchor: those stay active while the windows are hidden.
    inputBoss.UIsToHide = {zoom.GetObject(), hud.GetObject()};
    // Null except on mobile, so whoever takes the scene must check the gate before using it.
    WorldRenderGate* gate =
        PlatformManager::IsMobile() ? &controls.Add<WorldRenderGate>(workspace, visibility) : nullptr;
    return {canvas, hud, buttons, workspace, inputBoss, gate};
}

} // namespace qeld
