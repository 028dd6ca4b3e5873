#include "workspace/view/run_framing.h"

#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/placement_room.h"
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
// Farther out than this share of the reading zoom, code reads under 2 mm, too small to read, and the title
// bars' buttons are too small for a finger.
constexpr float FAR_OUT_SHARE = 0.6f;
// How far past the screen's edge, in pixels, a title bar still counts as whole, as the screen rounds it.
constexpr float WHOLE_SLACK = 0.5f;
// How much of its height, in pixels, a title bar may lose past the screen's edge and still be taken whole.
constexpr float REACH_SLACK = 1;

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

// What a finger cannot take a title bar through: the bars and buttons over the windows, and of the
// counters' strip its items alone, since the strip takes no finger between them.
std::vector<Rect> ControlsOverTitleBars(const Workspace& workspace) {
    std::vector<Rect> controls;
    for (const engine::Object* control : workspace.editFullscreenHideTargets) {
        if (control && control->IsActiveInHierarchy() && !control->GetInChildren<ResourceBar>())
            if (const engine::RectTransform* rect = engine::RectOf(*control))
                controls.push_back(rect->RectIn(workspace.container));
    }
    if (const std::optional<Rect> items = placement::ResourceItemsIn(workspace))
        controls.push_back(*items);
    return controls;
}

// A finger can take it: its whole height on the screen, as the screen rounds it, and a square of it across
// clear of the bars.
bool TitleBarInReach(const Workspace& workspace, const Window& window) {
    const Rect safe = SafeAreaIn(workspace);
    const Rect bar = TitleBarOf(workspace, window);
    const Rect shown = bar.Intersection(InContainer(workspace, ScreenSafeArea().Expanded(WHOLE_SLACK)));
    const float unitsPerPixel = safe.Height() / ScreenSafeArea().Height();
    if (shown.IsEmpty() || shown.Height() < bar.Height() - REACH_SLACK * unitsPerPixel)
        return false;
    const std::vector<Rect> controls = ControlsOverTitleBars(workspace);
    const float grab = bar.Height();
    const float slack = WHOLE_SLACK * unitsPerPixel;
    // Along it, at its end, and just beside each control, where the gap that a finger takes may begin or
    // end.
    std::vector<float> starts{shown.max.x - grab};
    for (float x = shown.min.x; x + grab <= shown.max.x + slack; x += grab / 2)
        starts.push_back(x);
    for (const Rect& control : controls) {
        starts.push_back(control.max.x);
        starts.push_back(control.min.x - grab);
    }
    // One that lies against a bar or a button, as the screen rounds it, is clear of it.
    return std::ranges::any_of(starts, [&](float x) {
        const Rect square = Rect{{x, shown.min.y}, {x + grab, shown.max.y}}.Expanded(-slack);
        return x >= shown.min.x - slack && x + grab <= shown.max.x + slack &&
               std::ranges::none_of(controls, [&](const Rect& control) { return control.Overlaps(square); });
    });
}

// Whole and clear of the bars and buttons over the windows, where each of its own buttons takes a tap.
bool TitleBarClearOfTheControls(const Workspace& workspace, const Window& window) {
    if (!TitleBarWhole(workspace, window))
        return false;
    const float slack = WHOLE_SLACK * SafeAreaIn(workspace).Height() / ScreenSafeArea().Height();
    const Rect bar = TitleBarOf(workspace, window).Expanded(-slack);
    return std::ranges::none_of(ControlsOverTitleBars(workspace),
                                [&](const Rect& control) { return control.Overlaps(bar); });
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

// The moves of the content, in the container's units, that keep title bars in a room: a move by d carries
// the windows by d across a room that stays.
struct MoveRange {
    Vec2 least{-std::numeric_limits<float>::infinity()};
    Vec2 most{std::numeric_limits<float>::infinity()};

    // Whole in the room.
    void KeepWhole(const Rect& room, const Rect& bar) {
        least = glm::max(least, room.min - bar.min);
        most = glm::min(most, room.max - bar.max);
    }

    // Its whole height in the room, and a square of it across.
    void KeepInReach(const Rect& room, const Rect& bar) {
        const float grab = std::min(bar.Height(), bar.Width());
        least = glm::max(least, Vec2(room.min.x - bar.max.x + grab, room.min.y - bar.min.y));
        most = glm::min(most, Vec2(room.max.x - bar.min.x - grab, room.max.y - bar.max.y));
    }

    // The move nearest `wanted` that keeps them all, if any does.
    std::optional<Vec2> Nearest(Vec2 wanted) const {
        if (glm::any(glm::greaterThan(least, most)))
            return std::nullopt;
        return glm::clamp(wanted, least, most);
    }
};

// What a run's view must leave of the title bars as the player had them: those that a finger could take
// still can, and those that stood whole, buttons and all, still do, out from under the bars and buttons
// where they stood clear of them.
struct TitleBarsKept {
    std::vector<const Window*> inReach;
    std::vector<const Window*> whole;
    std::vector<const Window*> clear;

    explicit TitleBarsKept(const Workspace& workspace) : inReach(WindowsInReach(workspace)) {
        for (const Window* window : workspace.OpenWindows()) {
            if (IsShown(*window) && TitleBarWhole(workspace, *window))
                whole.push_back(window);
            if (IsShown(*window) && TitleBarClearOfTheControls(workspace, *window))
                clear.push_back(window);
        }
    }

    // The move of the content, towards `wanted` and as far as it may go, that leaves the whole ones whole and
    // those in reach in reach on the screen: a move by d carries the windows, in the container's units, by d
    // across a room that stays.
    Vec2 Limited(const Workspace& workspace, Vec2 wanted) const {
        const Rect room = SafeAreaIn(workspace);
        MoveRange range;
        for (const Window* window : inReach)
            range.KeepInReach(room, TitleBarOf(workspace, *window));
        for (const Window* window : whole)
            range.KeepWhole(room, TitleBarOf(workspace, *window));
        return glm::clamp(wanted, glm::min(range.least, Vec2(0)), glm::max(range.most, Vec2(0)));
    }

    // The moves that keep them as `By` asks: those in reach under the counters, the whole ones on the screen.
    MoveRange Range(const Workspace& workspace) const {
        MoveRange range;
        const Rect underCounters = HeaderRoom(workspace);
        for (const Window* window : inReach)
            range.KeepInReach(underCounters, TitleBarOf(workspace, *window));
        const Rect safe = SafeAreaIn(workspace);
        for (const Window* window : whole)
            range.KeepWhole(safe, TitleBarOf(workspace, *window));
        return range;
    }

    bool By(const Workspace& workspace) const {
        return std::ranges::all_of(
                   inReach, [&](const Window* window) { return TitleBarInReach(workspace, *window); }) &&
               std::ranges::all_of(whole,
                                   [&](const Window* window) { return TitleBarWhole(workspace, *window); }) &&
               std::ranges::all_of(clear, [&](const Window* window) {
                   return TitleBarClearOfTheControls(workspace, *window);
               });
    }
};

// The room under the counters, less the bars there that the title bar would come under, each with the margin
// that windows keep from them: beside them, a finger can take it.
Rect RoomInReach(const Workspace& workspace, const Rect& bar) {
    Rect room = HeaderRoom(workspace);
    const float margin = placement::MarginIn(workspace, placement::VIEW_MARGIN);
    for (const Rect& control : ControlsOverTitleBars(workspace)) {
        if (control.Overlaps(MovedInto(room, bar)))
            room = TrimAround(room, control.Expanded(margin));
    }
    return room;
}

// The running window's title bar whole on the screen, where a finger can take it, with the others' as they
// must be.
bool BroughtBack(const Workspace& workspace, const Window& window, const TitleBarsKept& bars) {
    return TitleBarWhole(workspace, window) && TitleBarInReach(workspace, window) && bars.By(workspace);
}

// Where another's title bar stops the move short along one axis, against a bar that it stood clear of, the
// rest of the move along the other may still be free, and bring the running window's title bar whole on the
// screen: the view stands at `shorter` with the rest of one axis's move where that does, else at `shorter`.
Vec2 TheRestAlongOneAxis(Workspace& workspace, const Window& window, const TitleBarsKept& bars, Vec2 content,
                         Vec2 move, Vec2 shorter) {
    for (const engine::Axis axis : engine::BOTH_AXES) {
        Vec2 longer = shorter;
        longer[axis] = move[axis];
        workspace.view.JumpTo(content + longer);
        if (BroughtBack(workspace, window, bars))
            return longer;
    }
    workspace.view.JumpTo(content + shorter);
    return shorter;
}

// The move of the content that brings the window's title bar, as near as the others' let it, whole ones whole
// and those in reach in reach, into the room under the counters and beside the bars. The view stands there
// after.
Vec2 MoveTowardsHeaderRoom(Workspace& workspace, const Window& window, const TitleBarsKept& bars) {
    const Vec2 content = workspace.view.ContentPosition();
    const Rect bar = TitleBarOf(workspace, window);
    const Vec2 move = bars.Limited(workspace, MovedInto(RoomInReach(workspace, bar), bar).min - bar.min);
    // The limits keep the others' title bars on the screen, where the bars and buttons may still come over
    // the last end of one that a finger takes: the move then stops short of that.
    constexpr int STEPS = 20;
    for (int step = STEPS; step > 0; --step) {
        const Vec2 shorter = move * (static_cast<float>(step) / STEPS);
        workspace.view.JumpTo(content + shorter);
        if (bars.By(workspace)) {
            if (shorter != move && !BroughtBack(workspace, window, bars))
                return TheRestAlongOneAxis(workspace, window, bars, content, move, shorter);
            return shorter;
        }
    }
    workspace.view.JumpTo(content);
    return Vec2(0);
}

// The view nearest the one that stands, from the zoom as it is outwards, no farther than a share of the
// reading zoom, that shows the window's title bar whole, where a finger can take it, and leaves the others
// that stood whole so. Where the player stands farther out already, where code reads too small either way, it
// may go one step farther, which may be all that title bars lying against opposite edges need to fit between.
std::optional<RunView> ViewWithTitleBarWhole(Workspace& workspace, const Window& window,
                                             const TitleBarsKept& bars, float reading) {
    constexpr float STEP = 0.95f;
    WorkspaceView& view = workspace.view;
    const float zoom = view.ZoomFactor();
    const Vec2 content = view.ContentPosition();
    const float across = zoom * HeaderRoom(workspace).Width() / TitleBarOf(workspace, window).Width();
    const float readsStill = reading * FAR_OUT_SHARE;
    const float farthest = zoom < readsStill ? zoom * STEP : readsStill;
    for (float tried = std::min(zoom, across); tried >= farthest; tried *= STEP) {
        view.SetZoom(tried);
        view.JumpTo(content);
        MoveTowardsHeaderRoom(workspace, window, bars);
        if (BroughtBack(workspace, window, bars))
            return RunView{view.ZoomFactor(), view.FocusedSceneLocal()};
    }
    view.SetZoom(zoom);
    view.JumpTo(content);
    return std::nullopt;
}

// The zooms at which the drone is sought: the one at which windows are read first; from farther out, those on
// the way there, nearest it first, where coming in all the way would cut a title bar that stood whole; and
// last the zoom that the player left.
std::vector<float> ZoomsToTry(float zoom, float runZoom) {
    constexpr float STEP = 0.85f;
    std::vector<float> zooms{runZoom};
    for (float between = runZoom * STEP; between > zoom; between *= STEP)
        zooms.push_back(between);
    zooms.push_back(zoom);
    return zooms;
}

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

// Where the drone search ends: on a view that shows the drone clear, or on the player's own, which does
// already; or on neither.
struct DroneSought {
    std::optional<RunView> found;
    bool stays = false;
};

// The first of the zooms to try, at the first spot around the room's centre, from which the drone shows clear
// of every window, with the running window's title bar and the others' as they must be.
DroneSought SeekTheDrone(Workspace& workspace, const Window& running, const TitleBarsKept& bars, float zoom,
                         float runZoom, Vec2 content) {
    WorkspaceView& view = workspace.view;
    for (const float candidate : ZoomsToTry(zoom, runZoom)) {
        // Each candidate is tried by standing there, which puts the farm's perspective into the reckoning;
        // the view is back before anything is drawn.
        view.SetZoom(candidate);
        view.JumpTo(content);
        if (candidate == zoom && ShowsTheRun(workspace, running) && bars.By(workspace))
            return {.stays = true};
        // A move of the content by d moves the room, in the container's units, by -d.
        const Rect room = RoomInView(workspace);
        const Vec2 drone = DroneInContainer(view).Center();
        for (const Vec2& spot : DRONE_SPOTS) {
            view.JumpTo(content + room.Center() + spot * room.Size() - drone);
            if (ShowsTheRun(workspace, running) && bars.By(workspace))
                return {.found = RunView{view.ZoomFactor(), view.FocusedSceneLocal()}};
        }
    }
    return {};
}

// Where no view shows the drone clear, the windows still read as well as before, with the running one's
// title bar on the screen, where that leaves the others as they were.
std::optional<RunView> ReadableWithTheRunningBar(Workspace& workspace, const Window& running,
                                                 const TitleBarsKept& bars, float runZoom, Vec2 content) {
    WorkspaceView& view = workspace.view;
    view.SetZoom(runZoom);
    view.JumpTo(content);
    // Whole on the screen where it fits, else from its title bar, and under the counters either way,
    // where a finger can take it.
    const Rect whole = InContainer(workspace, running);
    const Rect room = HeaderRoom(workspace);
    const Rect kept = whole.Width() <= room.Width() && whole.Height() <= room.Height()
                          ? whole
                          : TitleBarOf(workspace, running);
    // As near that as keeps its title bar there, and the others' as they must be.
    const Vec2 wanted = MovedInto(room, kept).min - kept.min;
    const Rect runningBar = TitleBarOf(workspace, running);
    MoveRange range = bars.Range(workspace);
    if (runningBar.Width() <= room.Width())
        range.KeepWhole(room, runningBar);
    else
        range.KeepInReach(room, runningBar);
    if (const std::optional<Vec2> move = range.Nearest(wanted)) {
        view.JumpTo(content + *move);
        if (TitleBarInReach(workspace, running) && bars.By(workspace))
            return RunView{view.ZoomFactor(), view.FocusedSceneLocal()};
    }
    return std::nullopt;
}

// Where the framing gives way, the running window's title bar, with its run controls, still comes back
// whole on the screen where a finger takes it, also from along a bar's edge that it lies under: the view
// moves just enough to bring it in, and goes out as far as it fits across where the player's zoom or an
// unfolding for the editor left it wider, or where the others' title bars leave it no room. It moves no
// other title bar that stood whole off the screen for that, and goes no farther out than code reads;
// failing that, it brings it as far in as they let it.
std::optional<RunView> RunningBarBroughtBack(Workspace& workspace, const Window& running,
                                             const TitleBarsKept& bars, float reading, float zoom) {
    if (const std::optional<RunView> whole = ViewWithTitleBarWhole(workspace, running, bars, reading))
        return whole;
    if (MoveTowardsHeaderRoom(workspace, running, bars) != Vec2(0))
        return RunView{zoom, workspace.view.FocusedSceneLocal()};
    return std::nullopt;
}

} // namespace

std::optional<RunView> ViewShowingTheRun(Workspace& workspace, const Window& running, float runZoom) {
    WorkspaceView& view = workspace.view;
    const float zoom = view.ZoomFactor();
    // Farther out than this, the windows read less well than the fullscreen editor left them; as far out as
    // the start's framing may stand, they read as well.
    const float reading = std::min(runZoom, view.MaxZoom());
    const bool readable = zoom >= reading * (1 - READING_SLACK);
    if (readable && ShowsTheRun(workspace, running))
        return std::nullopt;
    const Vec2 content = view.ContentPosition();
    const TitleBarsKept bars(workspace);
    auto [found, stays] = SeekTheDrone(workspace, running, bars, zoom, runZoom, content);
    if (!found && !stays && !readable)
        found = ReadableWithTheRunningBar(workspace, running, bars, runZoom, content);
    view.SetZoom(zoom);
    view.JumpTo(content);
    if (!found && !stays && !(TitleBarWhole(workspace, running) && TitleBarInReach(workspace, running)))
        found = RunningBarBroughtBack(workspace, running, bars, reading, zoom);
    view.SetZoom(zoom);
    view.JumpTo(content);
    return found;
}

} // namespace qeld
