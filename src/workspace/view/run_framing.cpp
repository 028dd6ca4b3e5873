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
// Farther out than this share of the reading zoom, code reads under 2 mm, too small to read, and the title
// bars' buttons are too small for a finger.
constexpr float FAR_OUT_SHARE = 0.6f;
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
        MoveRange range;
        for (const Window* window : whole)
            range.KeepWhole(room, TitleBarOf(workspace, *window));
        return glm::clamp(wanted, glm::min(range.least, Vec2(0)), glm::max(range.most, Vec2(0)));
    }

    // The moves that keep them as `By` asks: those in reach under the counters, the whole ones on the screen.
    MoveRange Range(const Workspace& workspace, bool keepWhole) const {
        MoveRange range;
        const Rect underCounters = HeaderRoom(workspace);
        for (const Window* window : inReach)
            range.KeepInReach(underCounters, TitleBarOf(workspace, *window));
        if (keepWhole) {
            const Rect safe = SafeAreaIn(workspace);
            for (const Window* window : whole)
                range.KeepWhole(safe, TitleBarOf(workspace, *window));
        }
        return range;
    }

    // With `keepWhole` false, those that stood whole need only stay in reach.
    bool By(const Workspace& workspace, bool keepWhole = true) const {
        return std::ranges::all_of(
                   inReach, [&](const Window* window) { return TitleBarInReach(workspace, *window); }) &&
               (!keepWhole || std::ranges::all_of(whole, [&](const Window* window) {
                   return TitleBarWhole(workspace, *window);
               }));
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
    const float reading = std::min(runZoom, view.MaxZoom());
    const bool readable = zoom >= reading * (1 - READING_SLACK);
    if (readable && ShowsTheRun(workspace, running))
        return std::nullopt;
    // From far out nothing reads, and the run comes back to where the running window does, though that
    // cuts a title bar that stood whole, as long as a finger can still take it.
    const bool farOut = zoom < reading * FAR_OUT_SHARE;
    const Vec2 content = view.ContentPosition();
    const TitleBarsKept bars(workspace);
    std::optional<RunView> found;
    bool stays = false;
    struct Candidate {
        float zoom;
        bool keepWhole;
    };
    // From farther out the view comes back to the zoom at which windows are read, where that keeps the title
    // bars whole, and from far out where it keeps them in reach; else, from a little out, it gives way to
    // them, and the drone is sought at the zoom that the player left, as the view stands first.
    const std::array<Candidate, 2> candidates{
        {{runZoom, true}, farOut ? Candidate{runZoom, false} : Candidate{zoom, true}}};
    for (const auto [candidate, keepWhole] : candidates) {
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
            if (ShowsTheRun(workspace, running) && bars.By(workspace, keepWhole)) {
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
        for (const bool keepWhole : {true, false}) {
            MoveRange range = bars.Range(workspace, keepWhole);
            if (runningBar.Width() <= room.Width())
                range.KeepWhole(room, runningBar);
            else
                range.KeepInReach(room, runningBar);
            if (const std::optional<Vec2> move = range.Nearest(wanted)) {
                view.JumpTo(content + *move);
                if (TitleBarInReach(workspace, running) && bars.By(workspace, keepWhole)) {
                    found = RunView{view.ZoomFactor(), view.FocusedSceneLocal()};
                    break;
                }
            }
            if (!farOut)
                break;
        }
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
        const Vec2 move = bars.Limited(workspace, MovedInto(HeaderRoom(workspace), bar).min - bar.min);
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
