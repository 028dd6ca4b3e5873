/*
 * Turns a drag on the farm into scroll positions: the press casts a ray and keeps where it hit,
 * and each move solves for the eye position that sees that point under the pointer.
 */
#include "workspace/view/scaled_scroll_rect.h"

#include "render/camera/camera_controller.h"
#include "sim/runners/main_sim.h"

namespace qeld {

void ScaledScrollRect::BeginPointerDrag(engine::PointerEvent& event) {
    PinchAwareScrollRect::BeginPointerDrag(event);
    const engine::Transform& scene = camera.SceneScaler();
    const engine::Ray ray = camera.GetCamera().CurrentView().ScreenPointToRay(event.position);
    // A miss or a pointer that is not primary clears the last grab, so DragPointer leaves the
    // whole drag to the base class.
    const auto hit = event.IsPrimary() ? sim.Raycast(ray, scene.LocalToWorld()) : std::nullopt;
    grabbed = hit ? std::optional(scene.InverseTransformPoint(hit->hitPosition)) : std::nullopt;
}

void ScaledScrollRect::DragPointer(engine::PointerEvent& event) {
    if (!grabbed) {
        PinchAwareScrollRect::DragPointer(event);
        return;
    }
    const engine::View view = camera.GetCamera().CurrentView();
    const engine::Vec3 direction = view.ScreenPointToRay(event.position).direction;
    const engine::Vec3 point = camera.SceneScaler().TransformPoint(*grabbed);
    // The eye goes where that ray, traced back from the grabbed point, reaches the camera's height.
    const float distance = (point.z - view.position.z) / direction.z;
    // With the point at z 0, the eye at z -10 and direction.z 0.5, distance is 20. A ray with
    // direction.z 0 gives no finite distance, and one heading away from the point's height a
    // negative one; the view then stays put.
    if (std::isfinite(distance) && distance > 0)
        SetContentPosition(camera.EyeToScrollPos(point - direction * distance));
}

} // namespace qeld
