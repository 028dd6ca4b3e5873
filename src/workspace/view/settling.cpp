#include "workspace/view/settling.h"

#include "workspace/view/comes_forward.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/drone_sight.h"
#include "workspace/view/headers_over_mains_body.h"
#include "workspace/view/main_settling.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling_around_main.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

// It comes to the front, as a window that opens does, until the turn puts it back where it was drawn.
void placement::ComeToFrontForNow(Settling& settling, Window& top) {
    ComeToFront(top, settling.drawn);
    if (std::ranges::find(settling.cameToFront, &top) == settling.cameToFront.end())
        settling.cameToFront.push_back(&top);
}

OrderHeld::OrderHeld(const Settling& settling, const Window& top)
    : drawn(settling.drawn), cameToFront(settling.cameToFront), siblingIndex(top.Owner().SiblingIndex()) {}

void OrderHeld::PutBack(Settling& settling, const Window& top) const {
    settling.drawn = drawn;
    settling.cameToFront = cameToFront;
    top.Owner().SetSiblingIndex(siblingIndex);
}

ChainHeld::ChainHeld(const Settling& settling, Window& top)
    : stands(std::array<Window*, 1>{&top}), order(settling, top) {}

void ChainHeld::PutBack(Settling& settling, const Window& top) const {
    stands.PutBack(settling.workspace);
    order.PutBack(settling, top);
}

namespace {

// Headers wider than the screen even as narrow as their buttons let them, as one folded across a phone zoomed
// in may be, find no place across it. Where they lie over another's title bar, they keep the edges that they
// reach past and move only up or down to the nearest place that leaves what must stay in sight free, over
// the drone where nothing else leaves room. False, and they stay, where they hide no more than the drone or
// find no such place.
bool PlaceAcrossTheScreen(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const Rect room = HeaderRoom(workspace);
    if (!top.IsMinimized() || !NarrowestWiderThan(top, room))
        return false;
    Sights sights = BarsKept(workspace, SightsBehindAndMain(settling, top));
    Sights droneSpared = sights;
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        std::erase(droneSpared.kept, *drone);
        droneSpared.spared.push_back({*drone});
    }
    return CoversKept(ChainRect(top), droneSpared) &&
           (PlaceClearInItsColumn(top, room, sights) || PlaceClearInItsColumn(top, room, droneSpared));
}

// It takes the nearest place behind the windows in front of it that leaves what they show in sight, or
// folds, and comes to the front where even its headers would hide its own title bars there.
void PlaceBehind(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    if (!PlaceAcrossTheScreen(settling, top))
        PlaceClearOrMinimized(workspace, top, RoomInView(workspace), SightsBehindAndMain(settling, top));
    if (ComesForward(settling, top) && !PlaceAcrossTheScreen(settling, top))
        PlaceClearOrMinimized(workspace, top, RoomInView(workspace), SightsBehindAndMain(settling, top));
}

// What of the title bars the chain may cover: none, once this placement has moved it or where its least
// move into reach laid it over one. Main open keeps to its own last places, which may spare an edge.
TitleBarEdges EdgesFor(const Settling& settling, const Window& top) {
    const bool laidOver =
        Among(settling.laidOverTitleBars, top) && !(&top == settling.framedTop && settling.mainOpen);
    return Among(settling.placed, top) || laidOver ? TitleBarEdges::Kept : TitleBarEdges::Spared;
}

// Whether the chain covers what a window must leave in sight but the drone, as another's title bar.
bool CoversATitleBar(const Workspace& workspace, const Window& top) {
    return CoversKept(ChainRect(top), SightsAround(workspace, top, false));
}

// The chains as the settling draws them, without those but `top` that came into view with it and have yet to
// take their places: they make way for it in turn.
DrawnAt DrawnWithoutThoseToCome(const Settling& settling, const Window& top) {
    DrawnAt drawn = settling.drawn;
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(settling.standing, *at.first) && !Among(settling.placed, *at.first);
    });
    return drawn;
}

// Moves the header to the nearest place in `room` that leaves the sights free, as `gives` lets it; or, where
// the room kept for the drone's flight leaves no such place, to one that covers no more of the drone than
// `droneCovered`, to within the sums' rounding. False, and it stays, where there is none.
bool PlaceClearInTheRow(Workspace& workspace, Window& top, const Rect& room, const Sights& sights,
                        float droneCovered, Gives gives) {
    if (PlaceClear(top, room, BarsKept(workspace, sights), gives))
        return true;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    const float pixel = Reach(workspace).pixel;
    if (PlaceClear(top, room, BarsKept(workspace, DroneSpared(workspace, sights)), gives) &&
        DroneSightCovered(workspace, ChainRect(top)) <= droneCovered + pixel * pixel)
        return true;
    came.PutBack(workspace);
    return false;
}

// A lone header that its least move into reach brought in across the screen's bottom or top edge over
// another's title bar, which going on to that edge would leave clear, and that finds no place in view clear
// of every title bar, lies out in the row along that edge: it takes the nearest place there that leaves the
// bars, a grab of each other title bar and every code window's run buttons in sight, as a header coming to
// the front over the others does, clear of the windows in front of it that stand or have taken their places,
// and of main where the others make way for the whole of it; the drone too, or where the room kept for its
// flight leaves no such place, no more of it than where it came in. It takes a place on the screen, narrowed
// as far as its buttons and the start of its name where it fits nowhere whole, where the row holds one, and
// only where it holds none a code window's hanging past the right edge as far as leaves its run buttons on
// the screen. It stays there as the others settle. False, and it stays, where there is none.
bool OutAlongTheEdgeItCameAcross(Settling& settling, Window& top) {
    const auto row =
        std::ranges::find(settling.rowsAlongTheEdge, &top, &std::pair<const Window*, Rect>::first);
    if (row == settling.rowsAlongTheEdge.end())
        return false;
    Workspace& workspace = settling.workspace;
    const DrawnAt drawn = DrawnWithoutThoseToCome(settling, top);
    Sights sights = GrabsKept(workspace, top, drawn, End::Either, MainsKept::AGrab, RunButtons::OfEach);
    std::ranges::copy(InFrontOf(top, drawn), std::back_inserter(sights.kept));
    if (MainKept(settling))
        sights.kept.push_back(ChainRect(*settling.framedTop));
    const float droneCovered = DroneSightCovered(workspace, ChainRect(top));
    if (!PlaceClearInTheRow(workspace, top, row->second, sights, droneCovered, Gives::HeaderWidth) &&
        !PlaceClearInTheRow(workspace, top, PastTheRightEdge(workspace, top, row->second), sights,
                            droneCovered, Gives::Size))
        return false;
    settling.outAtTheEdge.push_back(&top);
    return true;
}

// It takes the nearest place behind the windows in front of it that leaves what they show in sight, or
// folds; where that finds none clear of every title bar, the place out along the edge that it came in across
// serves where there is one.
void PlaceBehindOrAlongTheEdge(Settling& settling, Window& top) {
    const ChainHeld cameIn(settling, top);
    PlaceBehind(settling, top);
    if (!Among(settling.laidOverTitleBars, top) || !HidesSights(settling.workspace, top, TitleBarEdges::Kept))
        return;
    const ChainHeld behind(settling, top);
    cameIn.PutBack(settling, top);
    if (!OutAlongTheEdgeItCameAcross(settling, top))
        behind.PutBack(settling, top);
}

// Where the screen holds no room for it beside main open, main goes as any other window does after all, and
// it takes its place again.
void MainMakesWayAfterAll(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    settling.mainOpen = false;
    PlaceClearOrMinimized(workspace, *settling.framedTop, RoomInView(workspace),
                          SightsBehind(workspace, *settling.framedTop, settling.drawn));
    PlaceBehind(settling, top);
}

// A chain other than main that hides what must stay in sight, or lies over main's body where main has taken
// its place, makes way for the whole of main; where main leaves it no room, main makes way after all.
void SettleBesideMain(Settling& settling, Window& top, TitleBarEdges edges) {
    Workspace& workspace = settling.workspace;
    const bool overFramed = MainKept(settling) &&
                            CoversKept(ChainRect(top), Cores(workspace, {{ChainRect(*settling.framedTop)}}));
    if (!HidesSights(workspace, top, edges) && !overFramed)
        return;
    // Headers that an earlier pass laid over main's body, clear of every title bar, go back there where the
    // place behind that they take now lies over another's title bar, as where the nearest place clear of main
    // lies over an end of one.
    Window* const chain[] = {&top};
    const StandsHeld overMainsBody(chain);
    const bool clearOverMainsBody = overFramed && OnlyHeaders(top) && !CoversATitleBar(workspace, top);
    settling.placed.push_back(&top);
    PlaceBehindOrAlongTheEdge(settling, top);
    if (Among(settling.outAtTheEdge, top))
        return;
    if (clearOverMainsBody && !InMainsWay(settling, top) && CoversATitleBar(workspace, top)) {
        overMainsBody.PutBack(workspace);
        ComeToFrontForNow(settling, top);
        return;
    }
    if (settling.mainHeld || !InMainsWay(settling, top) || OverMainsBody(settling, top) ||
        PiledOverMainsBody(settling, top))
        return;
    MainMakesWayAfterAll(settling, top);
}

// Where the chain hides what must stay in sight, it makes way: main first, and the others for the whole of
// main, which folds as they do only where it leaves them no room. One that lies out along an edge stays.
void Settle(Settling& settling, Window& top) {
    const TitleBarEdges edges = EdgesFor(settling, top);
    if (&top == settling.framedTop && settling.mainOpen) {
        if (settling.mainPinned || PlaceMain(settling, top, edges))
            return;
        // Where the room holds no place for it open, it goes as any other window does after all.
        settling.mainOpen = false;
    }
    if ((&top == settling.framedTop && settling.mainHeld) || Among(settling.outAtTheEdge, top))
        return;
    SettleBesideMain(settling, top, edges);
}

} // namespace

// Once more for one that found no room while those in front of it still stood where they came, as a window
// that folds leaves room behind it, and for one that took a place and that a window behind it has come under
// since, finding no room of its own: the one in front hides no edge of its title bar. A third time for one
// that settled over the drone while another stood where it finds room once that moves on. Headers still over
// the drone or over a title bar after that lie over main's body instead, where they find room there.
void placement::SettleAll(Settling& settling, std::span<Window* const> brought) {
    for (int pass = 0; pass < 3; ++pass) {
        for (Window* top : brought)
            Settle(settling, *top);
    }
    for (Window* top : brought)
        OffTheDroneOverMainsBody(settling, *top);
    for (Window* top : brought)
        OffATitleBarOverMainsBody(settling, *top);
}

} // namespace qeld
