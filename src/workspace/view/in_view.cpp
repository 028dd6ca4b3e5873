/*
 * Tests whether the camera or the screen still shows something, going from one kind of thing to
 * the next and stopping at the first that is seen. Windows are compared with the screen's
 * rectangle, and everything else with one frustum built from the camera's current view. The farm's
 * column, objects and drones come from the simulation's render package and are carried into the
 * world by the scene's transform before they are tested.
 */
#include "workspace/view/in_view.h"

#include "engine/gfx/graphics.h"
#include "engine/gfx/renderer.h"
#include "render/camera/camera_controller.h"
#include "render/farm_assets.h"
#include "sim/runners/main_sim.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/view_frustum.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Bounds;
using engine::Frustum;
using engine::Mat4;

namespace {

const DesignConstants::FarmRendererDesignConstants& Design() {
    return DesignConstants::Inst()->farmRenderer;
}

bool WindowInView(const Window* window) {
    return window->Owner().IsActiveInHierarchy() && !window->IsFullscreen() &&
           window->GetRect().WorldRect().Overlaps(ScreenRect());
}

bool ColumnInView(const Frustum& frustum, const engine::Transform& scene, const RenderPackage& snapshot,
                  engine::Vec2i size) {
    const float scale = scene.LocalScale().z;
    // The scene's height is divided by its scale because the column is built in the scene's own
    // units and transformed afterwards: a z of 6 at scale 2 counts as 3. A scale of zero gives 0
    // instead of a division by zero.
    const float floor =
        ViewFrustum::FogFloor(Design().EffectiveFogHeight(size), Design().EffectiveFogFade(size),
                              scale != 0 ? scene.LocalPosition().z / scale : 0);
    const int minDepth = snapshot.cellDepths.empty() ? 0 : snapshot.minDepth;
    return frustum.Touches(ViewFrustum::Column(size, minDepth, floor).Transformed(scene.LocalToWorld()));
}

bool FarmObjectsInView(const Frustum& frustum, const Mat4& sceneToWorld, const RenderPackage& snapshot) {
    const float top = ViewFrustum::DrawnTop(sceneToWorld, Design().maxFarmRenderHeight);
    return std::ranges::any_of(snapshot.farmMeshes, [&](const MeshInstance& instance) {
        const engine::MeshPtr& mesh = MeshOf(instance.mesh);
        const float height = instance.transform[3].z;
        // The height is read before the scene's transform is applied, so `top` has to be in those
        // same units. An instance without a mesh, or with a height that is not finite, never
        // counts.
        return mesh && std::isfinite(height) && height <= top &&
               frustum.Touches(mesh->bounds.Transformed(sceneToWorld * instance.transform));
    });
}

bool DronesInView(const Frustum& frustum, const Mat4& sceneToWorld, const RenderPackage& snapshot) {
    const engine::MeshPtr& body = MeshOf(FarmAssets::Get().droneMesh);
    Bounds box = body ? body->bounds : Bounds{};
    // The box grows to take in the four propeller offsets as points, so a drone can count while
    // its body alone is outside the frustum.
    for (const engine::Vec3& propeller : {Design().propellerOffset1, Design().propellerOffset2,
                                          Design().propellerOffset3, Design().propellerOffset4})
        box.Encapsulate(propeller);
    return std::ranges::any_of(snapshot.droneMeshes, [&](const DroneMesh& drone) {
        return std::isfinite(drone.transform[3].x) &&
               frustum.Touches(box.Transformed(sceneToWorld * drone.transform));
    });
}

bool FarmInView(const Frustum& frustum, const engine::Transform& scene, const MainSim& farm) {
    const RenderPackage* snapshot = farm.GetRenderPackage();
    // A farm with no package yet counts as in view; this test must come first, as the others
    // dereference the snapshot.
    return !snapshot || ColumnInView(frustum, scene, *snapshot, farm.GetWorldSize()) ||
           FarmObjectsInView(frustum, scene.LocalToWorld(), *snapshot) ||
           DronesInView(frustum, scene.LocalToWorld(), *snapshot);
}

bool RenderersInView(const Frustum& frustum, std::uint32_t layerMask) {
    return std::ranges::any_of(engine::Graphics::Inst()->Renderers(), [&](const engine::Renderer* renderer) {
        const Bounds bounds = renderer->WorldBounds();
        // Empty bounds are skipped, but flat ones still count, since the corners need to differ
        // along one axis only.
        return (layerMask & engine::LayerBit(renderer->Owner().layer)) != 0 && bounds.min != bounds.max &&
               frustum.Touches(bounds);
    });
}

} // namespace

bool AnythingInView(const Workspace& workspace) {
    if (std::ranges::any_of(workspace.OpenWindows(), WindowInView))
        return true;
    const CameraController& camera = workspace.view.camera;
    const Frustum frustum(camera.GetCamera().CurrentView());
    return FarmInView(frustum, camera.SceneScaler(), workspace.sim) ||
           RenderersInView(frustum, camera.GetCamera().layerMask);
}

engine::Vec3 ViewPlace(const Workspace& workspace) {
    // The zoom takes the z, so zooming in place changes the result too.
    return {engine::Vec2(workspace.farmPosition.Position()), workspace.ZoomFactor()};
}

} // namespace qeld
