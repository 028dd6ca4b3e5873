// Windows made to fit the room that the screen leaves them: fitted to the view, kept clear of what must stay
// in sight, and folded where a chain reaches past the screen's edge.
#include "engine/canvas/layout/layout.h"
#include "render/camera/camera_controller.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// Whether the chain of `top` lies over a title bar of the chain of `other`.
bool OverATitleBarOf(const Window& top, const Window& other) {
    const Rect chain = ChainRect(top);
    for (const Window* link = &other; link; link = link->DockedChild()) {
        if (chain.Overlaps(TitleBarOf(*link)))
            return true;
    }
    return false;
}

} // namespace

void FitWindowsToView(Workspace& workspace, float leastZoom, std::span<Window* const> staying) {
    const Rect safe = SafeRoom(workspace);
    const Vec2 room = safe.Size();
    const float zoom = workspace.ZoomFactor();
    // A window that fits at the zoom that the framing chose stays open.
    leastZoom = std::min(leastZoom, zoom);
    // The safe area, margins and all, grows in the container's units as the view zooms out.
    const float safeWidth = room.x + 2 * VIEW_MARGIN;
    const auto zoomFitting = [&](float width) { return zoom * safeWidth / (width + 2 * VIEW_MARGIN); };
    // "main", around which the start frames the farm, is the window that the player types into: it stays
    // open and whole however far out that takes the view.
    const Window* framed = FramedChain(workspace);
    float fittingZoom = zoom;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || !ChainRect(ChainTop(*window)).Overlaps(safe) || Stays(staying, *window))
            continue;
        const Vec2 size = WindowContainerRect(*window).Size();
        const Vec2 fitted = glm::max(window->minSize, room);
        const bool kept = &ChainTop(*window) == framed;
        if (!kept && window->minimizable && zoomFitting(window->minSize.x) < leastZoom) {
            if (!window->IsMinimized())
                window->SetMinimized(true);
            window->minimizedSize.x = std::min(window->minimizedSize.x, room.x);
            window->UpdateSize();
            workspace.OnWindowRectChanged(*window);
            continue;
        }
        if (const float width = std::min(size.x, fitted.x); width > room.x)
            fittingZoom =
                std::min(fittingZoom, kept ? zoomFitting(width) : std::max(leastZoom, zoomFitting(width)));
        bool shrinks = false;
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (size[axis] > fitted[axis]) {
                window->playerSetSize[axis] = fitted[axis];
                shrinks = true;
            }
        }
        if (!shrinks)
            continue;
        // Its header is as wide as the window was when it was minimised.
        if (window->IsMinimized())
            window->minimizedSize.x = std::min(window->minimizedSize.x, fitted.x);
        window->UpdateSize();
        workspace.OnWindowRectChanged(*window);
    }
    if (fittingZoom < zoom)
        workspace.view.SetZoom(fittingZoom);
}

namespace {

// The windows at the heads of their chains that are placed and may move, "main"'s first: it takes its place
// first, clear of the drone alone, and the others make way for the whole of it.
std::vector<Window*> TopsToKeepClear(const Workspace& workspace, std::span<Window* const> staying,
                                     const Window* framed) {
    std::vector<Window*> tops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() && !Stays(staying, *window))
            tops.push_back(window);
    }
    std::ranges::stable_partition(tops, [framed](const Window* top) { return top == framed; });
    return tops;
}

// The cushioned room, but for a chain as wide or tall as it, which goes without the cushion there.
Rect RoomForChain(const Rect& chain, const Rect& wholeRoom, const Rect& cushioned) {
    return {{chain.Width() > cushioned.Width() ? wholeRoom.min.x : cushioned.min.x,
             chain.Height() > cushioned.Height() ? wholeRoom.min.y : cushioned.min.y},
            {chain.Width() > cushioned.Width() ? wholeRoom.max.x : cushioned.max.x,
             chain.Height() > cushioned.Height() ? wholeRoom.max.y : cushioned.max.y}};
}

// Whether the chain stands whole on the screen, as far as it can: one larger than the screen stays cut
// wherever it goes.
bool StandsWhole(const Rect& chain, const Rect& screen) {
    constexpr float SLACK = 0.5f;
    const Rect loose = screen.Expanded(SLACK);
    return (loose.Contains(chain.min) && loose.Contains(chain.max)) || chain.Width() > screen.Width() ||
           chain.Height() > screen.Height();
}

// Moves each chain that covers what it must keep in sight to a clear place in the room of the view, or
// failing that minimises it or has it hide as little as it can.
class SightsKeeper {
public:
    SightsKeeper(Workspace& workspace, Crowded crowded);

    void KeepClear(Window& window) const;

private:
    Sights SightsAroundChain(const Window& window, bool droneKept) const;
    bool HidesTheDroneLeast(Window& window, const Rect& room, const Rect& chain, bool whole) const;
    void PlaceCrowded(Window& window, const Rect& room, const Sights& sights) const;

    // In the order that they are measured: the room once the camera stands at the view, and what stands in
    // it after.
    Workspace& workspace;
    const Crowded crowded;
    const Rect screen;
    const Rect wholeRoom;
    const Rect cushioned;

public:
    // "main"'s chain, which the others keep clear of.
    const Window* const framed;

private:
    const bool mainOpen;
};

// Kept from the room's edges, so that the slightly different framing of the next start leaves the window
// uncut where it was put.
constexpr float CUSHION = 24;

// The room is measured after the camera stands at the view, since the drone is sought where the camera will
// draw it, after a framing that moved the view this frame.
Rect RoomAtTheView(Workspace& workspace) {
    workspace.view.camera.PlaceAtView();
    return RoomInView(workspace);
}

SightsKeeper::SightsKeeper(Workspace& workspace, Crowded crowded)
    : workspace(workspace),
      crowded(crowded),
      screen(ScreenIn(workspace)),
      wholeRoom(RoomAtTheView(workspace)),
      cushioned(wholeRoom.Expanded(-MarginIn(workspace, CUSHION))),
      framed(FramedChain(workspace)),
      mainOpen(OpenMain(workspace)) {}

Sights SightsKeeper::SightsAroundChain(const Window& window, bool droneKept) const {
    const bool first = &window == framed;
    Sights sights = SightsAround(workspace, window, droneKept, !first);
    if (framed && !first)
        sights.kept.push_back(ChainRect(*framed));
    return sights;
}

void SightsKeeper::KeepClear(Window& window) const {
    const Sights sights = SightsAroundChain(window, true);
    const Rect chain = ChainRect(window);
    const Rect room = RoomForChain(chain, wholeRoom, cushioned);
    // One wholly beyond the screen was put there by the player, who pans to it.
    if (!chain.Overlaps(screen))
        return;
    const bool whole = StandsWhole(chain, screen);
    // A header, which moves at once, keeps clear of the whole drone.
    const Sights covered = window.IsMinimized() ? sights : Cores(workspace, sights);
    if ((whole && !CoversKept(chain, covered)) || PlaceClear(window, room, sights))
        return;
    if (HidesTheDroneLeast(window, room, chain, whole))
        return;
    PlaceCrowded(window, room, sights);
}

// A window in sight that only hides the drone, and has no room beside it, hides as little of it as it can,
// and so does the chain of "main" that a turn moved where the edge cuts it or its other links are folded:
// minimised, the window that the player types into would be lost from sight instead. A restored one stays as
// the player left it.
bool SightsKeeper::HidesTheDroneLeast(Window& window, const Rect& room, const Rect& chain, bool whole) const {
    const bool first = &window == framed;
    const Sights titleBars = SightsAroundChain(window, false);
    if (((whole && !window.IsMinimized()) || (first && mainOpen && crowded == Crowded::CoverLeast)) &&
        !CoversKept(chain, Cores(workspace, titleBars))) {
        PlaceClear(window, room, titleBars);
        return true;
    }
    return false;
}

void SightsKeeper::PlaceCrowded(Window& window, const Rect& room, const Sights& sights) const {
    PlaceClearOrMinimized(workspace, window, room, sights, crowded);
    // Headers drawn in front of main open, with no room beside it, lie over its body clear of every title
    // bar rather than over its name and buttons.
    if (&window != framed && mainOpen && crowded == Crowded::CoverLeast && OnlyHeaders(window) &&
        DrawnPlace(DrawnNow(workspace), window) > DrawnPlace(DrawnNow(workspace), *framed) &&
        OverATitleBarOf(window, *framed))
        PlaceHeadersClear(workspace, window, room, SightsAround(workspace, window));
}

} // namespace

void KeepSightsClear(Workspace& workspace, Crowded crowded, std::span<Window* const> staying) {
    const SightsKeeper keeper(workspace, crowded);
    for (Window* window : TopsToKeepClear(workspace, staying, keeper.framed))
        keeper.KeepClear(*window);
}

namespace {

// Main, open in a chain that the screen is too short for even with the other links folded, keeps open where
// the headers docked under it leave the chain and stand apart, as lone headers that take a place of their own
// beside it or over its body: a turn back docks them again where they still stand as the turn left them.
// False, with the chain as it was, where main still reaches too low without them.
bool HeadersUnderMainStandApart(Workspace& workspace, Window& top, const Window& main,
                                const std::function<bool()>& tooLow) {
    Window* open = &top;
    while (open && open != &main)
        open = open->DockedChild();
    Window* below = open ? open->DockedChild() : nullptr;
    if (!below || !OnlyHeaders(*below))
        return false;
    const Rect bottom = ChainRect(*below);
    below->Undock();
    if (tooLow()) {
        DockAgain(*below, *open);
        return false;
    }
    // Where it hung, as far up as brings it onto the screen, from where the others make way for it.
    MoveChainBy(*below, MovedInto(HeaderRoom(workspace), bottom).min - bottom.min);
    workspace.OnWindowRectChanged(*below);
    return true;
}

} // namespace

void FoldLinksOutOfReach(Workspace& workspace, std::span<Window* const> staying,
                         std::span<Window* const> cameIntoView) {
    // A hair of the sums that brought a title bar to the screen's edge.
    constexpr float REACH_SLACK = 0.5f;
    // How far the chain reaches below what the screen shows.
    const auto hangsBelow = [&](const Window& top, Reaches reaches = Reaches::InSight) {
        engine::UpdateLayoutsNow();
        const Rect chain = ChainRect(top);
        return std::max(0.0f, LowestInSight(workspace, chain, reaches) - chain.min.y);
    };
    // Up as far as the top's title bar stays under the counters.
    const auto liftUp = [&](Window& top) {
        const float room = HeaderRoom(workspace).max.y - TitleBarOf(top).max.y;
        if (const float lift = std::min(hangsBelow(top), room); lift > 0)
            MoveChainBy(top, {0, lift});
        return hangsBelow(top) > 0;
    };
    const float roomWidth = SafeRoom(workspace).Width();
    // Main stays open where the other links folded bring every title bar into reach.
    const Window* main = OpenMain(workspace);
    // A chain put back whole stands as the player left it. Its top alone may have been put back and have
    // taken on windows since, which the last turn did not see; turning back returns them all the same. One
    // put back under another view came into it as one laid out anew does, and where that left a title bar of
    // it below what the screen shows, as a chain that the view has made taller than the screen, it makes room
    // as such a one: the player never saw it so.
    const auto putBackWhole = [&](const Window& top) {
        for (const Window* link = &top; link; link = link->DockedChild()) {
            const Rect titleBar = TitleBarOf(*link);
            if (!Stays(staying, *link) ||
                (Stays(cameIntoView, *link) &&
                 titleBar.min.y < LowestInSight(workspace, titleBar, Reaches::ToTheEdge) - REACH_SLACK))
                return false;
        }
        return true;
    };
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent() || !top->DockedChild() || putBackWhole(*top) ||
            !liftUp(*top))
            continue;
        MinimizeChain(*top->DockedChild(), roomWidth, main);
        // Even their headers reach too low under an open top: the whole chain shows only its headers, but
        // main. Where the others folded leave main still too low, past the screen's edge, the headers docked
        // under it stand apart, which may bring it up into reach; where even that does not, it is taller than
        // the screen leaves it and hangs open past the bottom edge, its title bar in reach, as the window
        // that the player types into never folds for room, and they stand apart all the same rather than hang
        // out of reach below it.
        if (liftUp(*top)) {
            MinimizeChain(*top, roomWidth, main);
            const auto stillTooLow = [&] { return liftUp(*top) && hangsBelow(*top, Reaches::ToTheEdge) > 0; };
            if (main && stillTooLow() && !HeadersUnderMainStandApart(workspace, *top, *main, stillTooLow)) {
                HeadersUnderMainStandApart(workspace, *top, *main, [] { return false; });
                liftUp(*top);
            }
        }
        workspace.OnWindowRectChanged(*top);
    }
}

} // namespace qeld
