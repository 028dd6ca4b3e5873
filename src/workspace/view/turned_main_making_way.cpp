#include "workspace/view/turned_main_making_way.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/view/turned_main_behind_the_front.h"
#include "workspace/view/turned_main_beside_the_bars.h"
#include "workspace/view/turned_main_hung_past_the_edge.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <optional>
#include <span>

namespace qeld::placement {

namespace {

// Folds the other links of a chain in which main hangs under a page, main staying open among them, and looks
// again for a place, which it keeps where that leaves the drone's picture in sight and the title bars clear
// of the counters' items; else the links open again where they stood. False then, and where main hangs under
// a code window, whose code the player reads beside main's, or the links are folded already.
bool FoldedClearOfTheDrone(Workspace& workspace, Window& top, const DrawnAt& drawn,
                           std::span<const Window* const> standing, MainWasLeft left, WiderHangs widerHangs) {
    const Window* main = OpenMain(workspace);
    bool linksOpen = false;
    for (const Window* link = &top; link; link = link->DockedChild())
        linksOpen |= link != main && link->minimizable && !link->IsMinimized();
    if (!main || &top == main || RunButtonsReach(workspace, top) || !linksOpen)
        return false;
    Window* const self = &top;
    const StandsHeld open(std::span(&self, 1));
    MinimizeChain(top, SafeRoom(workspace).Width(), main);
    engine::UpdateLayoutsNow();
    workspace.OnWindowRectChanged(top);
    const auto droneInSight = [&] {
        const std::optional<Rect> drone = DroneSight(workspace);
        return !drone || !CoversKept(ChainRect(top), CloserToTheDrone(workspace, Sights{{*drone}}).back());
    };
    if (PlaceFramedClear(workspace, top, drawn, standing, left, widerHangs) && droneInSight() &&
        TitleBarsClearOfTheItems(workspace, top))
        return true;
    open.PutBack(workspace);
    return false;
}

// What the chain keeps in sight as the others make way: the drone, where `droneKept`, and the title bars of
// the windows that stand, or only of those open where not `headersKept`.
Sights SightsKept(const Workspace& workspace, const Window& top, std::span<const Window* const> standing,
                  bool droneKept, bool headersKept) {
    Sights sights = SightsAround(workspace, top, droneKept, false);
    for (const Window* window : standing) {
        if (headersKept || !window->IsMinimized())
            sights.kept.push_back(TitleBarOf(*window));
    }
    return sights;
}

// A place whole behind the windows drawn in front with its title bars clear, sought from where the chain
// `came`, comes before the one found, which lays a title bar of the chain under one of them; where there is
// none, it stays where it was found.
void WholeBehindTheFrontRatherThanUnder(const Workspace& workspace, Window& top, Vec2 came, const Rect& room,
                                        const DrawnAt& drawn, std::span<const Window* const> standing,
                                        bool droneKept) {
    const Vec2 found = ChainRect(top).min;
    MoveChainBy(top, came - found);
    if (!PlaceWholeBehindTheFront(workspace, top, room, drawn, standing, droneKept))
        MoveChainBy(top, found - ChainRect(top).min);
}

// Whether a title bar of the chain lies under a window that stands in front of it: those that came into view
// with it make way for it after.
bool TitleBarUnderOneThatStands(const Window& top, DrawnAt drawn, std::span<const Window* const> standing) {
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(standing, *at.first);
    });
    return TitleBarUnderAWindowInFront(top, drawn);
}

// Framed clear of the sights, where the others make way.
bool PlaceFramedAmong(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                      std::span<const Window* const> standing, const Sights& sights, bool hangs,
                      bool droneKept, bool headersKept) {
    const Vec2 came = ChainRect(top).min;
    if (!PlaceFramedIn(workspace, top, room, hangs ? OnTheScreen(workspace, sights) : sights))
        return false;
    // Where that lays its title bar under a window drawn in front, a place whole behind them with its title
    // bar clear comes first, rather than one that it must slide or come forward from.
    if (!hangs && headersKept && TitleBarUnderAWindowInFront(top, drawn))
        WholeBehindTheFrontRatherThanUnder(workspace, top, came, room, drawn, standing, droneKept);
    return true;
}

// Before the headers that stand make way for it, it may go out past the margins to the screen's edges,
// beside the bars, where it hides nothing.
bool PlaceBeforeTheHeadersMakeWay(const Workspace& workspace, Window& top, const Rect& room,
                                  const DrawnAt& drawn, std::span<const Window* const> standing,
                                  const Sights& sights, bool droneKept) {
    if (PlaceClear(top, HeaderRoom(workspace), BarsKept(workspace, sights)))
        return true;
    if (!droneKept)
        return false;
    // And before it lies over the drone, it may lie beside the drone's picture there, as close as a hair from
    // it and from the bars, or touching them: the drone's flight is left to the view. A place whole on the
    // screen behind the windows in front comes before one past its edge.
    if (PlaceBesideTheDronesPicture(workspace, top, sights))
        return true;
    // Sought behind them, only the top's title bar keeps clear of the windows in front: a page docked under
    // it that comes to lie under one of them that stands takes a place whole behind them first too.
    const Vec2 came = ChainRect(top).min;
    if (PlaceBehindTheFrontBesideTheDrone(workspace, top, room, drawn)) {
        if (TitleBarUnderOneThatStands(top, drawn, standing))
            WholeBehindTheFrontRatherThanUnder(workspace, top, came, room, drawn, standing, droneKept);
        return true;
    }
    return PlaceWholeBehindTheFront(workspace, top, room, drawn, standing, droneKept) ||
           PlaceHungAmongThoseThatStand(workspace, top, room, drawn, standing);
}

// Placed keeping the drone in sight, where `droneKept`, and the title bars of the windows that stand, or only
// of those open where not `headersKept`.
bool PlaceKeeping(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                  std::span<const Window* const> standing, bool hangs, bool droneKept, bool headersKept) {
    const Sights sights = SightsKept(workspace, top, standing, droneKept, headersKept);
    // One taller than the room that the screen holds whole between its edges and the bars stands there
    // rather than hang past the bottom edge, as the others make way for it there too.
    if (hangs && PlaceWholeBesideTheBars(workspace, top, drawn, sights, sights))
        return true;
    if (PlaceFramedAmong(workspace, top, room, drawn, standing, sights, hangs, droneKept, headersKept))
        return true;
    return !hangs && headersKept &&
           PlaceBeforeTheHeadersMakeWay(workspace, top, room, drawn, standing, sights, droneKept);
}

} // namespace

bool PlaceAsTheOthersMakeWay(Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                             std::span<const Window* const> standing, MainWasLeft left, WiderHangs widerHangs,
                             bool hangs) {
    for (const bool droneKept : {true, false}) {
        if (!droneKept && !hangs && PlaceBehindTheFront(workspace, top, room, drawn))
            return true;
        // The page that main hangs under folds before the chain lies over the drone, where that leaves room
        // beside it: the window that the player types into stays open and in sight with it.
        if (!droneKept && !hangs && FoldedClearOfTheDrone(workspace, top, drawn, standing, left, widerHangs))
            return true;
        for (const bool headersKept : {true, false}) {
            // A chain that the screen cannot hold leaves the drone in sight as it hangs past the edge, and
            // the headers that stand where the player left them find no room to make way for the whole of it.
            if (hangs && (!droneKept || !headersKept))
                continue;
            if (PlaceKeeping(workspace, top, room, drawn, standing, hangs, droneKept, headersKept))
                return true;
        }
    }
    return false;
}

} // namespace qeld::placement
