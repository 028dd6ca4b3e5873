// What the camera drew of the drone and the farm, worked out once while the view holds still.
#include "workspace/view/drone_sight.h"

#include "core/design_constants.h"
#include "render/camera/camera_controller.h"
#include "sim/render_package.h"
#include "sim/runners/main_sim.h"
#include "workspace/view/placement_room.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace placement {

namespace {

// How the farm's camera drew the farm in the last frame: where the farm stood in the world at the view's
// zoom, and how the camera looked at the world. The same for every point of the farm that one step weighs.
struct CameraDrawing {
    engine::Mat4 farmToWorld;
    engine::View view;
};

CameraDrawing CameraDrawingOf(const Workspace& workspace) {
    const WorkspaceView& view = workspace.view;
    const engine::Mat4 farmToWorld = view.SceneToWorldAtZoom(view.ZoomFactor());
    return {farmToWorld, view.camera.GetCamera().CurrentView()};
}

// Where the farm's camera drew a point of the farm in the last frame, in the units of the container. Away
// from the middle of the screen the perspective moves it from where the view's focus puts it.
Vec2 CameraDrewAt(const Workspace& workspace, const CameraDrawing& drawing, Vec3 farmPoint) {
    const Vec3 world = engine::TransformPoint(drawing.farmToWorld, farmPoint);
    return workspace.container.ToLocal(Vec2(drawing.view.WorldToScreen(world)));
}

// Where the camera drew the main drone: its body from below its eyes to the top of its propellers, and the
// hubs of its propellers.
struct DroneParts {
    Rect body;
    std::array<Vec2, 4> hubs;
};

} // namespace

struct ViewSeen {
    std::optional<std::optional<Rect>> droneSight;
    std::optional<std::optional<DroneParts>> droneParts;
    std::optional<std::pair<engine::Vec2i, Rect>> farmFootprint;
};

namespace {

// What the view held still has already worked out of it, else worked out now, and kept while it holds still.
template <class Of, class WorkOut>
Of SeenOnce(const Workspace& workspace, std::optional<Of> ViewSeen::* seen, WorkOut workOut) {
    if (!workspace.viewSeen)
        return workOut();
    std::optional<Of>& kept = workspace.viewSeen->*seen;
    if (!kept)
        kept = workOut();
    return *kept;
}

std::optional<DroneParts> DronePartsDrawnNow(const Workspace& workspace) {
    const RenderPackage* snapshot = workspace.sim.GetRenderPackage();
    if (!snapshot || snapshot->droneMeshes.empty())
        return std::nullopt;
    const CameraDrawing drawing = CameraDrawingOf(workspace);
    const auto drawn = [&](Vec3 ofDrone) {
        return CameraDrewAt(workspace, drawing,
                            Vec3(snapshot->droneMeshes.front().transform * engine::Vec4(ofDrone, 1)));
    };
    // In the drone's own units.
    constexpr float SIDE = 0.6f;
    constexpr float BELOW = -0.4f;
    constexpr float ABOVE = 0.85f;
    const Vec2 corner = drawn({-SIDE, 0, BELOW});
    DroneParts parts{{corner, corner}, {}};
    for (const float x : {-SIDE, SIDE}) {
        for (const float z : {BELOW, ABOVE}) {
            const Vec2 at = drawn({x, 0, z});
            parts.body = parts.body.Union({at, at});
        }
    }
    const auto& design = DesignConstants::Inst()->farmRenderer;
    parts.hubs = {drawn(design.propellerOffset1), drawn(design.propellerOffset2),
                  drawn(design.propellerOffset3), drawn(design.propellerOffset4)};
    return parts;
}

std::optional<DroneParts> DronePartsDrawn(const Workspace& workspace) {
    return SeenOnce(workspace, &ViewSeen::droneParts, [&] { return DronePartsDrawnNow(workspace); });
}

// The main drone's body with its propellers where the camera drew it, without the room that the sight above
// leaves for its flight and for the view's next framing: what a header must not hide where the screen has no
// room for more.
std::optional<Rect> DroneDrawn(const Workspace& workspace, float margin) {
    const std::optional<DroneParts> parts = DronePartsDrawn(workspace);
    if (!parts)
        return std::nullopt;
    Rect drawn = parts->body;
    for (const Vec2& hub : parts->hubs)
        drawn = drawn.Union({hub, hub});
    return drawn.Expanded(MarginIn(workspace, margin));
}

// The drone with the room that it keeps around its cell, as the view draws it now.
std::optional<Rect> DroneSightNow(const Workspace& workspace) {
    if (!workspace.sim.GetRenderPackage())
        return std::nullopt;
    const WorkspaceView& view = workspace.view;
    const Vec3 cellPoint = view.DroneFocusLocal();
    const float cell = view.FarmCellInContainer();
    const Rect around =
        WorkspaceView::DroneAroundInContainer(-view.ContentPositionFocusingLocal(cellPoint), cell)
            .Union(WorkspaceView::DroneAroundInContainer(
                CameraDrewAt(workspace, CameraDrawingOf(workspace), cellPoint), cell));
    // The perspective may draw its nearer propellers just beyond the room kept around its cell.
    const std::optional<Rect> drawn = DroneDrawn(workspace, BOBBING);
    return drawn ? around.Union(*drawn) : around;
}

} // namespace

std::optional<Rect> DroneSight(const Workspace& workspace) {
    return SeenOnce(workspace, &ViewSeen::droneSight, [&] { return DroneSightNow(workspace); });
}

float DroneSightCovered(const Workspace& workspace, const Rect& rect) {
    const std::optional<Rect> drone = DroneSight(workspace);
    if (!drone)
        return 0;
    const Rect over = rect.Intersection(*drone);
    return over.IsEmpty() ? 0.0f : over.Width() * over.Height();
}

std::optional<Rect> DronePicture(const Workspace& workspace) {
    const std::optional<Rect> drawn = DroneDrawn(workspace, BOBBING);
    return drawn ? drawn : DroneSight(workspace);
}

Rect FarmFootprint(const Workspace& workspace) {
    const engine::Vec2i size = workspace.sim.GetWorldSize();
    const auto workOut = [&] { return std::pair(size, workspace.view.FarmFootprintInContainer(size)); };
    const auto [seenOf, footprint] = SeenOnce(workspace, &ViewSeen::farmFootprint, workOut);
    return seenOf == size ? footprint : workspace.view.FarmFootprintInContainer(size);
}

ViewHeldStill::ViewHeldStill(Workspace& workspace)
    : workspace(workspace), seen(workspace.viewSeen ? nullptr : std::make_unique<ViewSeen>()) {
    if (seen)
        workspace.viewSeen = seen.get();
}

ViewHeldStill::~ViewHeldStill() {
    if (seen)
        workspace.viewSeen = nullptr;
}

std::array<Sights, 2> CloserToTheDrone(const Workspace& workspace, const Sights& sights) {
    const std::optional<Rect> sight = DroneSight(workspace);
    // The drone gives places beside it however many title bars lie nearer to where the window was: the
    // strip between it and the lowest of them may be the only one left.
    const auto narrowed = [&](float margin) {
        Sights closer = sights;
        const std::optional<Rect> drawn = DroneDrawn(workspace, margin);
        if (sight && drawn && std::ranges::find(closer.kept, *sight) != closer.kept.end()) {
            std::ranges::replace(closer.kept, *sight, *drawn);
            closer.besideAlways.push_back(*drawn);
        }
        return closer;
    };
    return {narrowed(BOBBING), narrowed(0)};
}

Sights BesideTheDronesParts(const Workspace& workspace, const Sights& sights) {
    const std::optional<Rect> sight = DroneSight(workspace);
    const std::optional<DroneParts> parts = DronePartsDrawn(workspace);
    Sights beside = sights;
    if (!sight || !parts || std::ranges::find(beside.kept, *sight) == beside.kept.end())
        return beside;
    std::erase(beside.kept, *sight);
    beside.kept.push_back(parts->body);
    const float hub = MarginIn(workspace, HAIR);
    for (const Vec2& at : parts->hubs)
        beside.kept.push_back(Rect{at, at}.Expanded(hub));
    return beside;
}

} // namespace placement
} // namespace qeld
