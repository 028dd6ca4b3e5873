#include "workspace/view/workspace_view.h"

#include "core/scroll_zoom_util.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/time.h"
#include "engine/scene/tween.h"
#include "render/camera/camera_controller.h"
#include "sim/grid/grid_manager.h"
#include "sim/runners/main_sim.h"
#include "ui/input/game_input.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/container_scaler.h"
#include "workspace/view/run_framing.h"
#include "workspace/view/view_frustum.h"
#include "workspace/window/window_face.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {

// The factor for one notch of the wheel.
constexpr float ZOOM_SPEED = 1.15f;
constexpr float MIN_VISIBLE_CELLS = 3;
// Of the zoom at which windows are read. A run brings the drone into view without zooming out: half of the
// reading zoom would halve the windows with the farm, to buttons too small for a finger and text too small
// to read on a phone.
constexpr float RUN_FOCUS_ZOOM = 1;
constexpr float SHORTEST_PAN = 0.01f;
constexpr float FOLLOW_DURATION = 0.2f;

bool IsMostlyOnScreen(const engine::Rect& rect) {
    const engine::Rect seen = rect.Intersection(ScreenRect());
    return !seen.IsEmpty() && seen.Width() * seen.Height() > rect.Width() * rect.Height() / 2;
}

} // namespace

float ShiftKeepingInside(float shift, Vec2 span, Vec2 room) {
    if (span.y - span.x > room.y - room.x)
        return shift;
    return std::clamp(shift, room.x - span.x, room.y - span.y);
}

std::optional<Vec2> SolveLinear(Vec2 perX, Vec2 perY, Vec2 wanted) {
    constexpr float SMALLEST_DETERMINANT = 1e-6f;
    const glm::mat2 system(perX, perY);
    if (!(std::abs(glm::determinant(system)) >= SMALLEST_DETERMINANT))
        return std::nullopt;
    return glm::inverse(system) * wanted;
}

WorkspaceView::WorkspaceView(Workspace& workspace, CameraController& camera)
    : camera(camera), workspace(workspace) {}

float WorkspaceView::ZoomFactor() const {
    return camera.zoom;
}

float WorkspaceView::MaxZoom() const {
    return std::clamp(camera.ZoomShowingCells(MIN_VISIBLE_CELLS), MIN_ZOOM, MAX_ZOOM);
}

void WorkspaceView::SetZoom(float target) {
    if (std::isnan(target))
        return;
    // The limit depends on where the camera stands, which goes stale when the screen turns behind a cover.
    camera.PlaceAtView();
    camera.zoom = std::clamp(target, MIN_ZOOM, MaxZoom());
    workspace.zoomContainer.SetLocalScale(Vec3(camera.zoom));
    workspace.Scaler().UpdateMarginSize(camera.zoom);
}

void WorkspaceView::SetZoom(float target, Vec2 screenPivot) {
    const Vec2 before = workspace.zoomContainer.ToLocal(screenPivot);
    SetZoom(target);
    workspace.container.SetAnchoredPosition(ContentPosition() + workspace.zoomContainer.ToLocal(screenPivot) -
                                            before);
}

void WorkspaceView::Zoom(float amount) {
    if (amount != 0)
        SetZoom(ZoomFactor() * ScrollZoomUtil::StepFactor(amount, ZOOM_SPEED),
                GameInput::PointerScreenPosition());
}

void WorkspaceView::Pan(Vec2 prevScreen, Vec2 currScreen) {
    workspace.scrollRect.PanByScreenDelta(prevScreen, currScreen);
}

Vec2 WorkspaceView::ContentPosition() const {
    return workspace.container.AnchoredPosition();
}

void WorkspaceView::JumpTo(Vec2 contentPosition) {
    workspace.container.SetAnchoredPosition(contentPosition);
    workspace.scrollRect.StopMovement();
}

Vec2 WorkspaceView::FarmOffset() const {
    return ContentPosition() + workspace.farmPosition.AnchoredPosition();
}

void WorkspaceView::JumpToFarmOffset(Vec2 offset) {
    JumpTo(offset - workspace.farmPosition.AnchoredPosition());
}

float WorkspaceView::CanvasScale() const {
    return workspace.Owner().GetInParents<engine::Canvas>()->ScaleFactor();
}

engine::Mat4 WorkspaceView::SceneToWorldAtZoom(float zoom) const {
    const engine::Transform& scaler = camera.SceneScaler();
    const float scale = camera.SceneScaleAtZoom(zoom);
    // Its height is how far the view has followed the digging, and scales with the farm.
    Vec3 position = scaler.LocalPosition();
    if (scaler.LocalScale().z != 0)
        position.z *= scale / scaler.LocalScale().z;
    return scaler.Parent()->LocalToWorld() * engine::Trs(position, scaler.LocalRotation(), Vec3(scale));
}

Vec2 WorkspaceView::ContentPositionFocusingLocal(Vec3 sceneLocal) const {
    return camera.ContentPositionFocusing(
        engine::TransformPoint(SceneToWorldAtZoom(ZoomFactor()), sceneLocal));
}

engine::Rect WorkspaceView::FarmFootprintInContainer(engine::Vec2i size) const {
    // One transform for the four corners: looking the farm and the canvas up the tree for each costs more
    // than the rest of the measure.
    const engine::Mat4 sceneToWorld = SceneToWorldAtZoom(ZoomFactor());
    const auto inContainer = [&](float x, float y) {
        const Vec2 point = -camera.ContentPositionFocusing(engine::TransformPoint(sceneToWorld, {x, y, 0}));
        return engine::Rect{point, point};
    };
    const auto [min, max] = ViewFrustum::Footprint(size);
    return inContainer(min.x, min.y)
        .Union(inContainer(max.x, min.y))
        .Union(inContainer(min.x, max.y))
        .Union(inContainer(max.x, max.y));
}

float WorkspaceView::FarmCellInContainer() const {
    const engine::Vec2i size = workspace.sim.GetWorldSize();
    return FarmFootprintInContainer(size).Width() / static_cast<float>(std::max(size.x, 1));
}

engine::Rect WorkspaceView::DroneAroundInContainer(Vec2 cellPoint) const {
    return DroneAroundInContainer(cellPoint, FarmCellInContainer());
}

engine::Rect WorkspaceView::DroneAroundInContainer(Vec2 cellPoint, float cell) {
    // In cells of the farm: the discs of the spinning propellers reach about 0.8 of a cell to either side of
    // the cell's centre, and their tops 1.5 above it, as the camera looks down on them.
    constexpr Vec2 BELOW_AND_SIDE{0.85f, 0.3f};
    constexpr Vec2 ABOVE_AND_SIDE{0.85f, 1.6f};
    return {cellPoint - BELOW_AND_SIDE * cell, cellPoint + ABOVE_AND_SIDE * cell};
}

Vec3 WorkspaceView::SceneLocalAtContentPosition(Vec2 contentPosition) const {
    const Vec2 origin = ContentPositionFocusingLocal(Vec3(0));
    const std::optional<Vec2> local =
        SolveLinear(ContentPositionFocusingLocal({1, 0, 0}) - origin,
                    ContentPositionFocusingLocal({0, 1, 0}) - origin, contentPosition - origin);
    return local ? Vec3(*local, 0) : DroneFocusLocal();
}

Vec3 WorkspaceView::DroneFocusLocal() const {
    const RenderPackage* snapshot = workspace.sim.GetRenderPackage();
    return snapshot ? GridManager::CellToLocal(snapshot->dronePos) : Vec3(0);
}

void WorkspaceView::PanCameraTo(Focus focusLocal, float zoom, float duration, Easing easing) {
    workspace.scrollRect.StopMovement();
    move = EasedMove{.startTime = Time::UnscaledNow(),
                     .duration = std::max(duration, SHORTEST_PAN),
                     .startZoom = ZoomFactor(),
                     .targetZoom = zoom,
                     .startFocus = FocusedSceneLocal(),
                     .focus = std::move(focusLocal),
                     .easing = easing ? std::move(easing) : engine::EaseOutCubic};
}

void WorkspaceView::PanCameraToDrone(const Window& running) {
    if (HoldCameraOnRun)
        return;
    if (const std::optional<RunView> shown =
            ViewShowingTheRun(workspace, running, RUN_FOCUS_ZOOM * WindowFace::ReadingZoom()))
        PanCameraTo([focus = shown->focus] { return focus; }, shown->zoom, DRONE_PAN_DURATION);
}

bool WorkspaceView::MayFollow(const Window& target) const {
    // A fullscreen window does not move with the view.
    return !AutoCameraMoveSuppressed() && !target.IsFullscreen();
}

void WorkspaceView::Follow(Window& target, ScreenGoal point, std::optional<Vec2> aim,
                           std::optional<float> zoom) {
    // A move that this cuts short still reaches its zoom, so that a run's error does not leave the windows
    // at a zoom between the fullscreen editor's and the reading one.
    float targetZoom = ZoomFactor();
    if (const auto* eased = std::get_if<EasedMove>(&move))
        targetZoom = eased->targetZoom;
    else if (const auto* follow = std::get_if<FollowMove>(&move))
        targetZoom = follow->targetZoom;
    targetZoom = std::max(zoom.value_or(0.0f), targetZoom);
    move = FollowMove{.startTime = Time::Now(),
                      .startOffset = FarmOffset(),
                      .startZoom = ZoomFactor(),
                      .targetZoom = targetZoom,
                      .target = target,
                      .point = std::move(point),
                      .aim = aim};
}

void WorkspaceView::HoldInPlace(Window& target, ScreenGoal point) {
    if (!IsPanningCamera())
        return;
    if (const std::optional<Vec2> now = point())
        Follow(target, std::move(point), *now);
    else
        move = {};
}

void WorkspaceView::MoveCameraTo(Window& target, bool alwaysMoveWindow) {
    if (!MayFollow(target))
        return;
    ScreenGoal center = [&target] { return target.GetRect().WorldRect().Center(); };
    if (alwaysMoveWindow || !IsMostlyOnScreen(target.GetRect().WorldRect()))
        Follow(target, std::move(center));
    else
        HoldInPlace(target, std::move(center));
}

void WorkspaceView::MoveCameraTo(Window& target, ScreenGoal point) {
    if (!MayFollow(target))
        return;
    const std::optional<Vec2> now = point();
    if (now && !ScreenRect().Contains(*now))
        Follow(target, std::move(point));
    else
        HoldInPlace(target, std::move(point));
}

void WorkspaceView::MoveCameraTo(Window& target, ScreenGoal point, const engine::Rect& seen) {
    if (!MayFollow(target))
        return;
    const std::optional<Vec2> now = point();
    if (now && !seen.Contains(*now))
        Follow(target, std::move(point), seen.Center());
    else
        HoldInPlace(target, std::move(point));
}

void WorkspaceView::ZoomCameraTo(Window& target, ScreenGoal point, float leastZoom) {
    const float zoom = std::min(leastZoom, MaxZoom());
    if (zoom <= ZoomFactor()) {
        MoveCameraTo(target, std::move(point));
        return;
    }
    if (!MayFollow(target))
        return;
    // A point in sight stays where it is, and so does what lies around it, such as the drone.
    const std::optional<Vec2> now = point();
    Follow(target, std::move(point), now && ScreenRect().Contains(*now) ? now : std::nullopt, zoom);
}

void WorkspaceView::CenterCameraOn(Window& target, ScreenGoal point, std::optional<engine::Vec2> aim) {
    if (MayFollow(target))
        Follow(target, std::move(point), aim);
}

void WorkspaceView::SuppressAutoCameraMove(float seconds) {
    move = {};
    suppressAutoCameraMoveUntil = Time::Now() + seconds;
}

bool WorkspaceView::AutoCameraMoveSuppressed() const {
    return Time::Now() < suppressAutoCameraMoveUntil;
}

Window* WorkspaceView::FollowedWindow() const {
    const FollowMove* follow = std::get_if<FollowMove>(&move);
    return follow ? follow->target.Get() : nullptr;
}

void WorkspaceView::DropFollowMove() {
    if (std::holds_alternative<FollowMove>(move))
        move = {};
}

void WorkspaceView::Advance() {
    const auto* eased = std::get_if<EasedMove>(&move);
    const auto* follow = std::get_if<FollowMove>(&move);
    if ((eased && !Advance(*eased)) || (follow && !Advance(*follow))) {
        move = {};
    }
}

bool WorkspaceView::Advance(const EasedMove& eased) {
    const float t =
        engine::Clamp01(static_cast<float>(Time::UnscaledNow() - eased.startTime) / eased.duration);
    const float progress = engine::Clamp01(eased.easing(t));
    // Evenly in the logarithm, which is how a change of zoom is felt.
    SetZoom(eased.startZoom * std::pow(eased.targetZoom / eased.startZoom, progress));
    JumpTo(ContentPositionFocusingLocal(engine::Lerp(eased.startFocus, eased.focus(), progress)));
    return t < 1;
}

bool WorkspaceView::Advance(const FollowMove& follow) {
    const float progress =
        engine::Clamp01(static_cast<float>(Time::Now() - follow.startTime) / FOLLOW_DURATION);
    if (!follow.target || follow.target->Owner().IsDestroyed() || follow.target->IsFullscreen()) {
        SetZoom(follow.targetZoom);
        return false;
    }
    SetZoom(follow.startZoom * std::pow(follow.targetZoom / follow.startZoom, progress));
    if (const std::optional<Vec2> point = follow.point()) {
        const engine::RectTransform& space = workspace.zoomContainer;
        const Vec2 aim = follow.aim ? space.ToLocal(*follow.aim) : Vec2(0);
        Vec2 shift = aim - space.ToLocal(*point);
        // A window that fits across the screen stays wholly on it, with the point still in sight.
        const engine::Rect window = follow.target->GetRect().WorldRect();
        const engine::Rect safe = ScreenSafeArea();
        shift.x = ShiftKeepingInside(shift.x, {space.ToLocal(window.min).x, space.ToLocal(window.max).x},
                                     {space.ToLocal(safe.min).x, space.ToLocal(safe.max).x});
        JumpToFarmOffset(engine::Lerp(follow.startOffset, FarmOffset() + shift, progress));
    }
    return progress < 1;
}

} // namespace qeld
