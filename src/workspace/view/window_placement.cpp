/*
 * Answers the geometric questions that window placement asks: which windows count, what area a
 * docked chain takes, and what a moved window would cover. Chains are walked through their docked
 * links, up to find the top and down to gather rectangles, and a chain is told from the others by
 * the address of its top. The place search ranks candidate rectangles without moving anything.
 * Windows change only in the functions that move or dock a chain, which tell the workspace
 * afterwards.
 */
#include "workspace/view/window_placement.h"

#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/placement_room.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace placement {

bool IsPlaced(const Window& window) {
    return window.IsActiveAndEnabled() && !window.IsFullscreen();
}

// Compares addresses, so a docked window counts only if it is itself in the list, not because its
// chain's top is.
bool Stays(std::span<Window* const> staying, const Window& window) {
    return std::ranges::find(staying, &window) != staying.end();
}

// The walk goes only downward: given a window from the middle of a chain, it leaves out those
// above it.
Rect ChainRect(const Window& top) {
    Rect chain = WindowContainerRect(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        chain = chain.Union(WindowContainerRect(*link));
    return chain;
}

bool OnlyHeaders(const Window& top) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!link->IsMinimized())
            return false;
    }
    return true;
}

// With y upward the bar is the top strip: a window from y 100 to 400 with a header of 30 gives a
// bar from 370 to 400.
Rect TitleBarOf(const Window& window) {
    const Rect rect = window.GetRect().RectIn(window.workspace->container);
    return {{rect.min.x, rect.max.y - window.HeaderHeight()}, rect.max};
}

// Fewest covered obstacles comes first and distance between the minimum corners only breaks ties,
// so a far place covering none beats a near one covering one.
Place LeastCoveringPlace(const Rect& room, const Rect& wanted, std::span<const Rect> obstacles) {
    const auto rank = [&](const Place& place) {
        return std::pair(place.covered, glm::distance(place.rect.min, wanted.min));
    };
    // One more than any candidate can cover: with three obstacles this starts at 4, so the first
    // candidate always replaces it, and without candidates the wanted place, moved in, remains.
    Place best{MovedInto(room, wanted), obstacles.size() + 1};
    for (const Rect& candidate : PlacesBeside(obstacles, wanted, GAP)) {
        // Overlaps are counted after the move into the room, since that move can push a candidate
        // back onto an obstacle.
        const Rect rect = MovedInto(room, candidate);
        const Place place{rect,
                          static_cast<size_t>(std::ranges::count_if(
                              obstacles, [&](const Rect& obstacle) { return rect.Overlaps(obstacle); }))};
        if (rank(place) < rank(best))
            best = place;
    }
    return best;
}

const Window& ChainTop(const Window& window) {
    const Window* top = &window;
    while (top->DockedParent())
        top = top->DockedParent();
    return *top;
}

// A minimised "main" still counts here, unlike in `OpenMain`, which in turn does not ask whether
// it is fullscreen.
const Window* FramedChain(const Workspace& workspace) {
    const Window* main = workspace.GetOpenWindow("main");
    return main && IsPlaced(*main) ? &ChainTop(*main) : nullptr;
}

const Window* OpenMain(const Workspace& workspace) {
    const Window* main = workspace.GetOpenWindow("main");
    return main && !main->IsMinimized() ? main : nullptr;
}

// `top` must be the top of its chain: for a docked link no window's top would match, and its own
// chain would be listed among the others. Both lists share one order, so the same index means the
// same window.
Others OthersThan(const Workspace& workspace, const Window& top) {
    Others others;
    for (const Window* other : workspace.OpenWindows()) {
        if (IsPlaced(*other) && &ChainTop(*other) != &top) {
            others.windows.push_back(WindowContainerRect(*other));
            others.titleBars.push_back(TitleBarOf(*other));
        }
    }
    return others;
}

bool TitleBarsClearOfTheItems(const Workspace& workspace, const Window& top) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    for (const Window* link = &top; items && link; link = link->DockedChild()) {
        if (TitleBarOf(*link).Overlaps(*items))
            return false;
    }
    return true;
}

// Other windows' whole rectangles are spared even when their title bars are also kept. The drone
// goes into just one of the lists, with a weight when it is only spared.
Sights SightsAround(const Workspace& workspace, const Window& top, bool droneKept, bool titleBarsKept) {
    constexpr float SPARED_DRONE_WEIGHT = 20;
    const Others others = OthersThan(workspace, top);
    Sights sights;
    if (titleBarsKept)
        sights.kept = others.titleBars;
    for (const Rect& window : others.windows)
        sights.spared.push_back({window});
    sights.spared.push_back({FarmFootprint(workspace)});
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        if (droneKept)
            sights.kept.push_back(*drone);
        else
            sights.spared.push_back({*drone, SPARED_DRONE_WEIGHT});
    }
    return sights;
}

std::optional<float> RunButtonsReach(const Workspace& workspace, const Window& window) {
    const auto* runnable = window.Content<IRunnableWindowContent>();
    if (!runnable)
        return std::nullopt;
    // Stays empty when no button is active, which callers can tell from a reach of zero. Distances
    // run from the title bar's left edge: a bar starting at 50 with its last button ending at 170
    // gives 120.
    std::optional<float> reach;
    for (const engine::RectTransform* button : runnable->RunButtons()) {
        if (button && button->Owner().IsActiveInHierarchy())
            reach = std::max(reach.value_or(0.0f),
                             button->RectIn(workspace.container).max.x - TitleBarOf(window).min.x);
    }
    return reach;
}

} // namespace placement

using namespace placement;

Rect MovedInto(const Rect& room, const Rect& rect) {
    return FitInto(room, rect, rect.Size());
}

Rect PlaceClearOfOthers(const Rect& room, const Rect& wanted, std::span<const Rect> windows,
                        std::span<const Rect> titleBars) {
    // Even one covered window rejects this result; the second search then ignores window bodies
    // and counts title bars alone.
    if (const Place free = LeastCoveringPlace(room, wanted, windows); free.covered == 0)
        return free.rect;
    return LeastCoveringPlace(room, wanted, titleBars).rect;
}

void MoveBesideTheDrone(Workspace& workspace, Window& top, const Rect& drone, Vec2 room) {
    const Rect chain = ChainRect(top);
    const Vec2 both = chain.Union(drone).Size();
    // A chain clear of the drone still moves if the box around both is larger than the room in
    // either direction.
    if (!chain.Overlaps(drone) && both.x <= room.x && both.y <= room.y)
        return;
    const float gap = MarginIn(workspace, GAP);
    // Upright, a drone whose bottom is at 300 and a gap of 10 put the chain's top at 290, centred
    // under it. The result is not held inside the room here.
    MoveChainBy(top, ScreenIsPortrait()
                         ? Vec2(drone.Center().x - chain.Center().x, drone.min.y - gap - chain.max.y)
                         : Vec2(drone.max.x + gap - chain.min.x, drone.Center().y - chain.Center().y));
}

// Expects the top of the chain, as only this window's own position is written. A zero offset
// returns early, so the workspace hears of no change.
void MoveChainBy(Window& top, Vec2 offset) {
    if (offset == Vec2(0))
        return;
    top.GetRect().SetAnchoredPosition(top.GetRect().AnchoredPosition() + offset);
    top.workspace->OnWindowRectChanged(top);
}

void DockAgain(Window& window, Window& parent) {
    // All four flags are read before docking and written back after it, so that nothing `DockOnto`
    // does to them lasts; the workspace is told only once they are restored.
    const bool folded = window.foldedForRoom;
    const bool parentFolded = parent.foldedForRoom;
    const bool unfoldsAnew = window.unfoldsAnew;
    const bool parentUnfoldsAnew = parent.unfoldsAnew;
    window.DockOnto(&parent);
    window.foldedForRoom = folded;
    parent.foldedForRoom = parentFolded;
    window.unfoldsAnew = unfoldsAnew;
    parent.unfoldsAnew = parentUnfoldsAnew;
    window.workspace->OnWindowRectChanged(window);
}

} // namespace qeld
