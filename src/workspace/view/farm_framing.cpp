/*
 * Works out the zoom and focus at which the farm, alone or with the drone and a window, fills a
 * region of the screen, and moves the view there at once or by a pan. The farm alone is fitted by
 * projecting its footprint through the camera's perspective; with a window, it is fitted in
 * repeated passes over container bounds that change with the zoom. Both ways yield a frame: a zoom
 * already settled, and a focus given by a callable. Centring while the workspace is inactive can
 * leave a step owed, which KeepFirstWindowsInView settles later.
 */
#include "workspace/view/farm_framing.h"

#include "render/camera/camera_controller.h"
#include "sim/runners/main_sim.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/view_frustum.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/window/window_face.h"
#include "workspace/workspace.h"

namespace qeld {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// The share of the free screen that stays empty on each side.
constexpr float FARM_FRAME_MARGIN = 0.04f;
// Each step halves the open range on a logarithmic scale, so 16 steps leave the 65536th root of
// the first ratio: a range of 1 to 16 narrows to a factor of about 1.00004.
constexpr int FARM_FIT_STEPS = 16;
constexpr int FARM_CENTER_STEPS = 3;
constexpr int FRAME_FIT_PASSES = 8;
constexpr float SETTLED_ZOOM = 1e-5f;
constexpr float SAME_ZOOM = 1e-4f;
// How far below the reading zoom a framing may stay, and the view may go to fit a window across the screen:
// on an upright phone a code window's least width, margins included, is a little wider than the screen at
// the reading zoom.
constexpr float FITTING_ZOOM_SLACK = 0.05f;
// What the drone keeps free beside and below itself, propellers included, in cells of the farm: below, where
// a window hangs under it upright.
constexpr Vec2 DRONE_CLEARANCE_BESIDE_AND_BELOW_CELLS{0.15f, 0.4f};

Rect DroneWithClearance(const WorkspaceView& view) {
    const Rect drone =
        view.DroneAroundInContainer(-view.ContentPositionFocusingLocal(view.DroneFocusLocal()));
    // With y upward, the lower clearance comes off the minimum only: at a cell of 100 units the
    // drone gains 15 on each side, 40 below and nothing above.
    const Vec2 clearance = DRONE_CLEARANCE_BESIDE_AND_BELOW_CELLS * view.FarmCellInContainer();
    return {drone.min - clearance, drone.max + Vec2(clearance.x, 0)};
}

// The farm's drawn top as the camera would show it at one zoom, without moving the camera.
class FarmProjection {
public:
    FarmProjection(const WorkspaceView& view, const MainSim& farm, float zoom)
        : camera(view.camera),
          farm(farm),
          sceneToWorld(view.SceneToWorldAtZoom(zoom)),
          footprint(ViewFrustum::Footprint(farm.GetWorldSize())),
          top(TopHeight()) {}

    // In pixels from the centre of the screen.
    Rect ScreenBounds(Vec3 focus) const {
        const engine::Quat rotation = camera.GetCamera().GetTransform().Rotation();
        const Vec3 forward = rotation * Vec3(0, 0, 1);
        const Vec3 focused = engine::TransformPoint(sceneToWorld, focus);
        // Goes back from the focus along the line of sight to the plane at ViewPlaneZ, which needs
        // a camera that does not look along that plane (forward.z of 0), and lets the camera
        // controller adjust the eye from there.
        const Vec3 eye = camera.StandBack(focused - forward * (focused.z - camera.ViewPlaneZ()) / forward.z);
        // The distance in pixels at which one unit across covers one pixel: a screen 1000 high
        // with a field of view of 90 degrees gives 500, so a point 2 across at depth 10 lands 100
        // pixels from the centre.
        const float focalLength = ScreenSize().y / (2 * std::tan(glm::radians(camera.ViewFieldOfView()) / 2));

        const auto project = [&](float x, float y) {
            const Vec3 seen =
                glm::inverse(rotation) * (engine::TransformPoint(sceneToWorld, {x, y, top}) - eye);
            // A corner behind the camera would come out mirrored, and might seem to fit.
            const Vec2 pixel = focalLength * Vec2(seen) / std::max(seen.z, NEAREST_DISTANCE);
            return Rect{pixel, pixel};
        };
        const auto [min, max] = footprint;
        return project(min.x, min.y)
            .Union(project(max.x, min.y))
            .Union(project(min.x, max.y))
            .Union(project(max.x, max.y));
    }

    // The focus that puts the centre of the bounds on the target, by Newton's method.
    Vec3 CenteredFocus(Vec2 target) const {
        Vec3 focus(footprint.Center(), top);
        for (int step = 0; step < FARM_CENTER_STEPS; ++step) {
            const Vec2 center = ScreenBounds(focus).Center();
            // The slopes come from moving the focus one unit along x and then along y. The
            // perspective makes them vary from place to place, hence several steps; where the two
            // slopes give no solution, the focus reached so far stands.
            const std::optional<Vec2> correction =
                SolveLinear(ScreenBounds(focus + Vec3(1, 0, 0)).Center() - center,
                            ScreenBounds(focus + Vec3(0, 1, 0)).Center() - center, target - center);
            if (!correction)
                break;
            focus += Vec3(*correction, 0);
        }
        return focus;
    }

    // Compares sizes only, which is enough because the bounds are first centred on the region's
    // own centre.
    bool Fits(const Rect& region) const {
        const Vec2 size = ScreenBounds(CenteredFocus(region.Center())).Size();
        return size.x <= region.Width() && size.y <= region.Height();
    }

private:
    static constexpr float NEAREST_DISTANCE = 0.001f;

    // Without a snapshot or any cells the farm counts as flat, at height 0.
    float TopHeight() const {
        const RenderPackage* snapshot = farm.GetRenderPackage();
        if (!snapshot || snapshot->cellDepths.empty())
            return 0;
        const float drawnTop =
            ViewFrustum::DrawnTop(sceneToWorld, DesignConstants::Inst()->farmRenderer.maxFarmRenderHeight);
        return ViewFrustum::FramedTop(snapshot->minDepth, snapshot->maxDepth, drawnTop);
    }

    const CameraController& camera;
    const MainSim& farm;
    engine::Mat4 sceneToWorld;
    Rect footprint;
    // Stays declared after farm and sceneToWorld: members are initialised in the order of
    // declaration, and TopHeight() reads both.
    float top;
};

// The largest zoom up to `closest` at which the farm fits; the smallest zoom is taken to fit.
float LargestFittingZoom(const WorkspaceView& view, const MainSim& farm, const Rect& region, float closest) {
    if (FarmProjection(view, farm, closest).Fits(region))
        return closest;
    float fitting = WorkspaceView::MIN_ZOOM;
    for (int step = 0; step < FARM_FIT_STEPS; ++step) {
        // The geometric mean splits the range by ratio: between 1 and 4 it tries 2. This relies on
        // a farm that fits at one zoom fitting at every smaller one.
        const float between = std::sqrt(fitting * closest);
        (FarmProjection(view, farm, between).Fits(region) ? fitting : closest) = between;
    }
    // The lower end has either passed the test or is MIN_ZOOM, so the result never rests on a zoom
    // that was tried and failed.
    return fitting;
}

} // namespace

void FarmFraming::CenterCameraOnFarm() {
    workspace.RefreshContainer();
    // Cleared before the onboarding layout may take over and return, so that a debt from an
    // earlier call does not outlive it.
    firstWindowsOwed = false;
    if (ScreenIsPortrait() && workspace.onboarding.TryFrameOnboardingLayout())
        return;
    JumpTo(FrameFarmIn(FarmFreeScreen()));
    firstWindowsOwed = !workspace.Owner().IsActiveInHierarchy();
    if (!firstWindowsOwed)
        workspace.onboarding.KeepInView();
}

void FarmFraming::KeepFirstWindowsInView() {
    // The exchange clears the debt before the call, so it is paid once however often this runs.
    if (std::exchange(firstWindowsOwed, false))
        workspace.onboarding.KeepInView();
}

void FarmFraming::ShowFarmIn(const Rect& screenRegion) {
    workspace.RefreshContainer();
    JumpTo(FrameFarmIn(screenRegion));
}

void FarmFraming::RecenterOnFarm() {
    const Frame frame = FrameFarmIn(FarmFreeScreen());
    workspace.view.PanCameraTo(frame.focus, frame.zoom, WorkspaceView::DRONE_PAN_DURATION);
}

void FarmFraming::ZoomInToReadingZoom() {
    WorkspaceView& view = workspace.view;
    // A view a little short of the reading zoom is left alone: with a reading zoom of 1, one at
    // 0.96 stays and one at 0.94 zooms in.
    if (view.ZoomFactor() >= LeastReadingZoom())
        return;
    const float reading = std::min(WindowFace::ReadingZoom(), view.MaxZoom());
    // Set before the drone and the window are measured, since their bounds in the container depend
    // on the zoom.
    view.SetZoom(reading);
    const Rect drone = DroneWithClearance(view);
    // A point q of the container lies at (q + content position) × zoom from the centre, in canvas units.
    const Rect canvas = CanvasRegionFromViewportCenter(FarmFreeScreen());
    const Rect room{canvas.min / reading, canvas.max / reading};
    Rect shown = drone;
    if (Window* main = workspace.GetOpenWindow("main");
        main && main->Owner().IsActiveInHierarchy() && !main->IsFullscreen()) {
        // Moves the whole docked chain, so main is measured only afterwards.
        MoveBesideTheDrone(workspace, main->HighestDockedParent(), drone, room.Size());
        shown = shown.Union(WindowContainerRect(*main));
    }
    Vec2 content = room.Center() - shown.Center();
    // Centring the drone and main together may push the drone out where both do not fit; the shift
    // is then corrected for the drone alone, on each axis, so the window gives way.
    content.x = ShiftKeepingInside(content.x, {drone.min.x, drone.max.x}, {room.min.x, room.max.x});
    content.y = ShiftKeepingInside(content.y, {drone.min.y, drone.max.y}, {room.min.y, room.max.y});
    view.JumpTo(content);
}

float FarmFraming::LeastReadingZoom() const {
    return std::min(WindowFace::ReadingZoom(), workspace.view.MaxZoom()) * (1 - FITTING_ZOOM_SLACK);
}

Rect FarmFraming::FarmFreeScreen() const {
    const float scale = workspace.view.CanvasScale();
    // The HUD's sizes are in canvas units and the safe area in pixels, hence the scale. The bottom
    // stack takes room only on an upright screen.
    const engine::Edges hud{.bottom = ScreenIsPortrait() ? workspace.hud.portraitStack * scale : 0,
                            .top = workspace.hud.resourceStrip * scale};
    const Rect free = hud.Shrink(ScreenSafeArea());
    return engine::Edges::Symmetric(free.Width() * FARM_FRAME_MARGIN, free.Height() * FARM_FRAME_MARGIN)
        .Shrink(free);
}

float FarmFraming::FarmClosestZoom() const {
    const float shorterSide = std::min(ScreenSize().x, ScreenSize().y);
    // Dividing by the canvas scale keeps the closest view the same in pixels: twice the scale
    // gives half the zoom, until the clamp takes hold.
    return std::clamp(shorterSide * CLOSEST_ZOOM_PER_SIDE / workspace.view.CanvasScale(),
                      WorkspaceView::MIN_ZOOM, WorkspaceView::MAX_ZOOM);
}

FarmFraming::Frame FarmFraming::FrameFarmIn(const Rect& screenRegion) const {
    // Moves the origin to the middle of the screen, where FarmProjection measures from.
    const Rect region = screenRegion.Moved(-ScreenSize() / 2.0f);
    const float zoom = LargestFittingZoom(workspace.view, workspace.sim, region, FarmClosestZoom());
    return {zoom,
            [focus = FarmProjection(workspace.view, workspace.sim, zoom).CenteredFocus(region.Center())] {
                return focus;
            }};
}

void FarmFraming::JumpTo(const Frame& frame) {
    // The zoom goes first, because a frame's focus may be worked out only when asked for, from
    // bounds that depend on the zoom in force.
    workspace.view.SetZoom(frame.zoom);
    workspace.view.JumpTo(workspace.view.ContentPositionFocusingLocal(frame.focus()));
}

FarmFraming::Frame FarmFraming::FrameFarmAndWindow(Window* window, std::function<Rect()> regionPx,
                                                   float maxZoom) {
    const float zoom = FarmAndWindowFitZoom(window, CanvasRegionFromViewportCenter(regionPx()),
                                            std::min(maxZoom, workspace.view.MaxZoom()));
    // The zoom is fixed now, but region and bounds are read again at each call, so the focus
    // follows a window that has moved since. The callable holds this object and must not outlive
    // it.
    return {zoom, [this, window = engine::Ref(window), regionPx = std::move(regionPx), zoom] {
                const Vec2 regionCenter = CanvasRegionFromViewportCenter(regionPx()).Center();
                // Solves (q + content) × zoom = region centre for the content position: a region
                // centre at 100, a zoom of 2 and bounds centred on 30 give 20, and (30 + 20) × 2
                // is 100.
                return workspace.view.SceneLocalAtContentPosition(regionCenter / zoom -
                                                                  FarmAndWindowBounds(window).Center());
            }};
}

float FarmFraming::FarmAndWindowFitZoom(const Window* window, const Rect& region, float maxZoom) {
    // The bounds depend on the camera's zoom, so that alone is tried out and then put back.
    float& zoom = workspace.view.camera.zoom;
    const float actual = zoom;
    for (int pass = 0; pass < FRAME_FIT_PASSES; ++pass) {
        // The floor of one unit keeps empty bounds from dividing by zero. A region of 1000 by 600
        // over bounds of 500 by 400 gives 2 and 1.5, and the smaller is taken.
        const Vec2 room = region.Size() / glm::max(FarmAndWindowBounds(window).Size(), Vec2(1));
        const float fit = engine::Clamp(std::min(room.x, room.y), WorkspaceView::MIN_ZOOM, maxZoom);
        if (std::abs(fit - std::exchange(zoom, fit)) < SETTLED_ZOOM)
            break;
    }
    // Hands back the last zoom tried, settled or not, while restoring the real one; leaving the
    // loop by any other way would leave the camera at a trial zoom.
    return std::exchange(zoom, actual);
}

Rect FarmFraming::FarmAndWindowBounds(const Window* window) const {
    const Rect farm = workspace.onboarding.OnboardingFarmBounds().Union(DroneWithClearance(workspace.view));
    // A null, inactive, fullscreen or minimized window adds nothing, and the farm and drone are
    // framed alone.
    const bool counts =
        window && window->Owner().IsActiveInHierarchy() && !window->IsFullscreen() && !window->IsMinimized();
    return counts ? farm.Union(WindowContainerRect(*window)) : farm;
}

bool FarmFraming::IsFramedAt(float zoom, Vec3 focusLocal) const {
    const WorkspaceView& view = workspace.view;
    const float unitsAway =
        glm::distance(view.ContentPositionFocusingLocal(focusLocal), view.ContentPosition());
    // The distance is turned into pixels: 0.3 units at zoom 2 and canvas scale 1.5 make 0.9, which
    // still counts as framed.
    return std::abs(zoom - view.ZoomFactor()) < SAME_ZOOM &&
           unitsAway * view.ZoomFactor() * view.CanvasScale() < 1;
}

Rect FarmFraming::FarmAndWindowScreenRect(const Window* window) const {
    const Rect bounds = FarmAndWindowBounds(window);
    return {workspace.container.ToWorld(bounds.min), workspace.container.ToWorld(bounds.max)};
}

Rect FarmFraming::CanvasRegionFromViewportCenter(const Rect& px) const {
    // On a screen 1000 wide at scale 2, pixel 700 becomes (700 - 500) / 2 = 100 canvas units.
    const Rect centered = px.Moved(-ScreenSize() / 2.0f);
    const float scale = workspace.view.CanvasScale();
    return {centered.min / scale, centered.max / scale};
}

} // namespace qeld
