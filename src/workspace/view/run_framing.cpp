#include "workspace/view/run_framing.h"

#include "workspace/screen_metrics.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

// Where the drone may stand on the screen, as shares of the room from its middle: the middle first, then
// beside and above and below it.
constexpr std::array<Vec2, 9> DRONE_SPOTS{{{0, 0},
                                           {-0.3f, 0},
                                           {0.3f, 0},
                                           {0, 0.3f},
                                           {0, -0.3f},
                                           {-0.3f, 0.3f},
                                           {0.3f, 0.3f},
                                           {-0.3f, -0.3f},
                                           {0.3f, -0.3f}}};

// As FarmFraming's least reading zoom.
constexpr float READING_SLACK = 0.05f;
// How far past the screen's edge, in pixels, a title bar still counts as whole, as the screen rounds it.
constexpr float WHOLE_SLACK = 0.5f;

Rect DroneInContainer(const WorkspaceView& view) {
    return view.DroneAroundInContainer(-view.ContentPositionFocusingLocal(view.DroneFocusLocal()));
}

// Docked windows too, which hang in their chain.
Rect InContainer(const Workspace& workspace, const Window& window) {
    return window.GetRect().RectIn(workspace.container);
}

Rect TitleBarOf(const Workspace& workspace, const Window& window) {
    const Rect rect = InContainer(workspace, window);
    return {{rect.min.x, rect.max.y - window.HeaderHeight()}, rect.max};
}

bool Holds(const Rect& room, const Rect& rect) {
    return room.Intersection(rect) == rect;
}

Rect InContainer(const Workspace& workspace, const Rect& onScreen) {
    return {workspace.container.ToLocal(onScreen.min), workspace.container.ToLocal(onScreen.max)};
}

Rect SafeAreaIn(const Workspace& workspace) {
    return InContainer(workspace, ScreenSafeArea());
}

// On the screen from end to end, with every button that it holds.
bool TitleBarWhole(const Workspace& workspace, const Window& window) {
    return Holds(InContainer(workspace, ScreenSafeArea().Expanded(WHOLE_SLACK)),
                 TitleBarOf(workspace, window));
}

// A finger can take it: its whole height on the screen, and a square of it across clear of the bars.
bool TitleBarInReach(const Workspace& workspace, const Window& window) {
    const Rect safe = SafeAreaIn(workspace);
    const Rect bar = TitleBarOf(workspace, window);
    const Rect shown = bar.Intersection(safe);
    if (shown.IsEmpty() || shown.Height() < bar.Height() * (1 - READING_SLACK))
        return false;
    const std::vector<Rect> controls = FixedControls(workspace, 0);
    const float grab = bar.Height();
    for (float x = shown.min.x; x + grab <= shown.max.x; x += grab / 2) {
        const Rect square{{x, shown.min.y}, {x + grab, shown.max.y}};
        if (std::ranges::none_of(controls, [&](const Rect& control) { return control.Overlaps(square); }))
            return true;
    }
    return false;
}

bool IsShown(const Window& window) {
    return window.Owner().IsActiveInHierarchy() && !window.IsFullscreen();
}

// The windows whose title bars a finger can take as the view stands: a run's view leaves them so.
std::vector<const Window*> WindowsInReach(const Workspace& workspace) {
    std::vector<const Window*> inReach;
    for (const Window* window : workspace.OpenWindows()) {
        if (IsShown(*window) && TitleBarInReach(workspace, *window))
            inReach.push_back(window);
    }
    return inReach;
}

// What a run's view must leave of the title bars as the player had them: those that a finger could take
// still can, and those that stood whole, buttons and all, still do.
struct TitleBarsKept {
    std::vector<const Window*> inReach;
    std::vector<const Window*> whole;

    explicit TitleBarsKept(const Workspace& workspace) : inReach(WindowsInReach(workspace)) {
        for (const Window* window : workspace.OpenWindows()) {
            if (IsShown(*window) && TitleBarWhole(workspace, *window))
                whole.push_back(window);
        }
    }

    // The move of the content, towards `wanted` and as far as it may go, that leaves the whole ones whole: a
    // move by d carries the windows, in the container's units, by d across a room that stays.
    Vec2 Limited(const Workspace& workspace, Vec2 wanted) const {
        const Rect room = SafeAreaIn(workspace);
        Vec2 least(-std::numeric_limits<float>::infinity());
        Vec2 most(std::numeric_limits<float>::infinity());
        for (const Window* window : whole) {
            const Rect bar = TitleBarOf(workspace, *window);
            least = glm::max(least, room.min - bar.min);
            most = glm::min(most, room.max - bar.max);
        }
        return glm::clamp(wanted, glm::min(least, Vec2(0)), glm::max(most, Vec2(0)));
    }

    bool By(const Workspace& workspace) const {
        return std::ranges::all_of(
                   inReach, [&](const Window* window) { return TitleBarInReach(workspace, *window); }) &&
               std::ranges::all_of(whole,
                                   [&](const Window* window) { return TitleBarWhole(workspace, *window); });
    }
};

// The view as it stands shows the drone clear of every window, and the running window's title bar.
bool ShowsTheRun(const Workspace& workspace, const Window& running) {
    const Rect room = RoomInView(workspace);
    const Rect drone = DroneInContainer(workspace.view);
    if (!Holds(room, drone) || !Holds(room, TitleBarOf(workspace, running)))
        return false;
    for (const Window* window : workspace.OpenWindows()) {
        if (IsShown(*window) && InContainer(workspace, *window).Overlaps(drone))
            return false;
    }
    return true;
}

} // namespace

std::optional<RunView> ViewShowingTheRun(Workspace& workspace, const Window& running, float runZoom) {
    WorkspaceView& view = workspace.view;
    const float zoom = view.ZoomFactor();
    // Farther out than this, the windows read less well than the fullscreen editor left them; as far out as
    // the start's framing may stand, they read as well.
    const bool readable = zoom >= std::min(runZoom, view.MaxZoom()) * (1 - READING_SLACK);
    if (readable && ShowsTheRun(workspace, running))
        return std::nullopt;
    const Vec2 content = view.ContentPosition();
    const TitleBarsKept bars(workspace);
    std::optional<RunView> found;
    bool stays = false;
    // From farther out the view comes back to the zoom at which windows are read, where that keeps the title
    // bars; else it gives way to them, and the drone is sought at the zoom that the player left, as the view
    // stands first.
    for (const float candidate : {runZoom, zoom}) {
        // Each candidate is tried by standing there, which puts the farm's perspective into the reckoning;
        // the view is back before anything is drawn.
        view.SetZoom(candidate);
        view.JumpTo(content);
        if (candidate == zoom && ShowsTheRun(workspace, running) && bars.By(workspace)) {
            stays = true;
            break;
        }
        // A move of the content by d moves the room, in the container's units, by -d.
        const Rect room = RoomInView(workspace);
        const Vec2 drone = DroneInContainer(view).Center();
        for (const Vec2& spot : DRONE_SPOTS) {
            view.JumpTo(content + room.Center() + spot * room.Size() - drone);
            if (ShowsTheRun(workspace, running) && bars.By(workspace)) {
                found = RunView{view.ZoomFactor(), view.FocusedSceneLocal()};
                break;
            }
        }
        if (found)
            break;
    }
    // Where no view shows the drone clear, the windows still read as well as before, with the running one's
    // title bar on the screen, where that leaves the others as they were.
    if (!found && !stays && !readable) {
        view.SetZoom(runZoom);
        view.JumpTo(content);
        // Whole on the screen where it fits, else from its title bar.
        const Rect whole = InContainer(workspace, running);
        const Rect room = SafeAreaIn(workspace);
        const Rect kept = whole.Width() <= room.Width() && whole.Height() <= room.Height()
                              ? whole
                              : TitleBarOf(workspace, running);
        view.JumpTo(content + MovedInto(room, kept).min - kept.min);
        if (bars.By(workspace))
            found = RunView{view.ZoomFactor(), view.FocusedSceneLocal()};
        view.SetZoom(zoom);
        view.JumpTo(content);
    }
    // A view that reads well may stay, but not with the running window's title bar out of reach, where a
    // chain that hangs past the screen's edge may have taken it: the view moves just enough to bring it in.
    // It moves no other title bar that stood whole off the screen for that: a player who cut the running
    // window by a zoom or a pan takes it by what shows.
    if (!found && !stays && !TitleBarInReach(workspace, running)) {
        view.JumpTo(content);
        const Rect bar = TitleBarOf(workspace, running);
        const Vec2 move = bars.Limited(workspace, MovedInto(SafeAreaIn(workspace), bar).min - bar.min);
        if (move != Vec2(0)) {
            view.JumpTo(content + move);
            found = RunView{view.ZoomFactor(), view.FocusedSceneLocal()};
        }
    }
    view.SetZoom(zoom);
    view.JumpTo(content);
    return found;
}

} // namespace qeld
