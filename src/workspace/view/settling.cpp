#include "workspace/view/settling.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/comes_forward.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/headers_over_mains_body.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/places_leaving_grabs.h"
#include "workspace/view/settling_around_main.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turn_drawing_order.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

// It comes to the front, as a window that opens does, until the turn puts it back where it was drawn.
void placement::ComeToFrontForNow(Settling& settling, Window& top) {
    ComeToFront(top, settling.drawn);
    if (std::ranges::find(settling.cameToFront, &top) == settling.cameToFront.end())
        settling.cameToFront.push_back(&top);
}

namespace {

// One whose title bar the player left under a window drawn in front keeps its place among the others, yet
// where it has come into reach under one, it takes the nearest place behind them, whole on the screen, that
// leaves its title bar clear of them all and the drone in sight, where there is one, or else the drone's
// picture: it never comes forward, and a place beside the drone's flight alone would leave its title bar
// under them. False, and it stays, where there is none.
bool LeftUnderAndCovered(Settling& settling, Window& top) {
    if (!Among(settling.leftUnder, top) || !TitleBarUnderAWindowInFront(top, settling.drawn))
        return false;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    for (const DroneLeft drone : {DroneLeft::Whole, DroneLeft::ItsPicture}) {
        if (PlaceLeavingGrabsBehind(settling.workspace, top, settling.drawn, settling.standing,
                                    settling.mainWasLeft, drone) &&
            InReach(settling.workspace, top, WhatIsCut::TheWindow))
            return true;
        came.PutBack(settling.workspace);
    }
    return false;
}

// "main", docked under a page, whose chain came to the front over a title bar that stands: the page and the
// other links fold instead, and the chain goes back where it came, behind the windows in front of it, as the
// player had it, where that leaves each of its title bars clear of them. Else it stays in front as it is.
void FoldBehindForMain(Settling& settling, Window& top, const StandsHeld& cameAs, const DrawnAt& drawnBefore,
                       const std::vector<Window*>& frontBefore, int siblingBefore) {
    Workspace& workspace = settling.workspace;
    const Window* main = OpenMain(workspace);
    bool othersOpen = false;
    for (const Window* link = &top; link; link = link->DockedChild())
        othersOpen |= link != main && link->minimizable && !link->IsMinimized();
    if (!main || &top == main || &ChainTop(*main) != &top || !othersOpen)
        return;
    Window* const chain[] = {&top};
    const StandsHeld inFront(chain);
    const DrawnAt drawnInFront = settling.drawn;
    const std::vector<Window*> frontInFront = settling.cameToFront;
    const int siblingInFront = top.Owner().SiblingIndex();
    cameAs.PutBack(workspace);
    settling.drawn = drawnBefore;
    settling.cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
    MinimizeChain(top, RoomInView(workspace).Width(), main);
    engine::UpdateLayoutsNow();
    workspace.OnWindowRectChanged(top);
    if (PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft) &&
        !TitleBarUnderAWindowInFront(top, settling.drawn)) {
        // The page's buttons, folded, lie elsewhere along its title bar than they did open: they come out
        // from under the bars as those of any chain that comes into reach, where that leaves it clear.
        const StandsHeld folded(chain);
        MoveIntoReach(workspace, top, WhatIsCut::TheTitleBar, ScreenIn(workspace), SafeRoom(workspace));
        if (TitleBarUnderAWindowInFront(top, settling.drawn))
            folded.PutBack(workspace);
        return;
    }
    inFront.PutBack(workspace);
    settling.drawn = drawnInFront;
    settling.cameToFront = frontInFront;
    top.Owner().SetSiblingIndex(siblingInFront);
}

// "main", atop a chain whose other links are folded already, whose chain came to the front over a title bar
// that stands: folding frees nothing there, so it goes back behind the windows in front of it, as the player
// had it, to the nearest place that leaves main's title bar clear of them, a grab of each link's title bar
// and of each title bar that stands behind it. False, and it stays in front as it is, where there is none.
bool BehindWithItsLinksFolded(Settling& settling, Window& top, const StandsHeld& cameAs,
                              const DrawnAt& drawnBefore, const std::vector<Window*>& frontBefore,
                              int siblingBefore) {
    Workspace& workspace = settling.workspace;
    const Window* main = OpenMain(workspace);
    if (&top != main)
        return false;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild()) {
        if (link->minimizable && !link->IsMinimized())
            return false;
    }
    Window* const chain[] = {&top};
    const StandsHeld inFront(chain);
    const DrawnAt drawnInFront = settling.drawn;
    const std::vector<Window*> frontInFront = settling.cameToFront;
    const int siblingInFront = top.Owner().SiblingIndex();
    cameAs.PutBack(workspace);
    settling.drawn = drawnBefore;
    settling.cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
    const StandsHeld behind(chain);
    for (const BehindFor along : {BehindFor::MainsChain, BehindFor::MainsChainAlongTheScreen}) {
        for (const DroneLeft drone : {DroneLeft::Whole, DroneLeft::ItsParts}) {
            if (PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing,
                                        settling.mainWasLeft, drone, TitleBarLeft::Whole, along))
                return true;
            behind.PutBack(workspace);
        }
    }
    inFront.PutBack(workspace);
    settling.drawn = drawnInFront;
    settling.cameToFront = frontInFront;
    top.Owner().SetSiblingIndex(siblingInFront);
    return false;
}

// Drawn behind the windows that stand whose title bars its chain lies over, one of its own title bars would
// lie under one of them.
bool CoveredByThoseItCovers(const Window& top, const DrawnAt& drawn,
                            std::span<const Window* const> standing) {
    const Rect chain = ChainRect(top);
    return std::ranges::any_of(standing, [&](const Window* window) {
        const Window& other = ChainTop(*window);
        if (DrawnPlace(drawn, other) >= DrawnPlace(drawn, top) || !chain.Overlaps(TitleBarOf(*window)))
            return false;
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (ChainRect(other).Overlaps(TitleBarOf(*link)))
                return true;
        }
        return false;
    });
}

// "main", whose title bar lies under a window drawn in front, comes to the front and takes its place
// there. One that would lie there over a title bar that stands goes back where it came, behind the windows
// in front of it, as the player had it, and seeks a place there where its title bar is clear, where it is
// wider than the room, or else one that leaves a grab of it beside them. False where the room holds no
// place for it open.
bool PlaceFramedInFront(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const DrawnAt drawnBefore = settling.drawn;
    const std::vector<Window*> frontBefore = settling.cameToFront;
    const int siblingBefore = top.Owner().SiblingIndex();
    const Vec2 sizeBefore = top.playerSetSize;
    const float capBefore = top.automaticHeightCap;
    const Rect came = ChainRect(top);
    Window* const chain[] = {&top};
    const StandsHeld cameAs(chain);
    if (LeftUnderAndCovered(settling, top))
        return true;
    // Main that finds no place behind them, where the player saw nothing over its title bar, comes forward as
    // one that the player left clear of them does. Docked under another window, its chain in front now over a
    // title bar that stands, where drawn behind that window its own title bars would lie under it, the other
    // links fold instead, as where main came to the front over one.
    if (!ComesForward(settling, top, LeftUnder::StaysWhereSeen)) {
        if (top.DockedChild() && OverATitleBarThatStands(top, settling.drawn, settling.standing) &&
            CoveredByThoseItCovers(top, settling.drawn, settling.standing))
            FoldBehindForMain(settling, top, cameAs, drawnBefore, frontBefore, siblingBefore);
        return true;
    }
    if (!PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft))
        return false;
    if (!OverATitleBarThatStands(top, settling.drawn, settling.standing))
        return true;
    if (top.DockedChild()) {
        if (!BehindWithItsLinksFolded(settling, top, cameAs, drawnBefore, frontBefore, siblingBefore))
            FoldBehindForMain(settling, top, cameAs, drawnBefore, frontBefore, siblingBefore);
        return true;
    }
    top.playerSetSize = sizeBefore;
    top.automaticHeightCap = capBefore;
    top.UpdateSize();
    workspace.OnWindowRectChanged(top);
    MoveChainBy(top, Vec2(came.min.x, came.max.y) - Vec2(ChainRect(top).min.x, ChainRect(top).max.y));
    settling.drawn = drawnBefore;
    settling.cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
    // A place up or down that leaves its whole title bar clear, over the drone where none leaves that in
    // sight, comes before a slide that leaves only a grab of it, its run buttons under a window in front. One
    // that the player left under a window, which never comes forward, takes a grab of it in another row
    // rather than stay where it came with none. Where no place behind them leaves the drone's flight clear,
    // one beside its body and propellers, out in the margins if it must, comes before one over them.
    if (PlaceTitleBarClearBehind(workspace, top, settling.drawn, settling.standing) ||
        SlideToAGrabBehind(workspace, top, settling.drawn, SlideLeaves::ItsRunButtons) ||
        PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft) ||
        PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                                DroneLeft::ItsParts) ||
        PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                                DroneLeft::AsMuchAsItCan) ||
        SlideToAGrabBehind(workspace, top, settling.drawn) ||
        SlideToItsRunButtonsInAnotherRow(workspace, top, settling.drawn) ||
        (Among(settling.leftUnder, top) &&
         SlideToItsRunButtonsInAnotherRow(workspace, top, settling.drawn, SlideLeaves::ItsRunButtonsOrAGrab)))
        return true;
    ComesForward(settling, top);
    return PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft);
}

// Main taller than the room hangs past the screen's bottom edge over the title bars behind it where each
// keeps a grab, its own title bar clear of the windows in front and its run buttons on the screen, where the
// player still runs the code. False, and it stays, where there is no such place.
bool HungOverTheTitleBarsBehind(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    if (ChainRect(top).Height() <= RoomInView(workspace).Height())
        return false;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    if (!PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft))
        return false;
    if (RunButtonsOnTheScreen(workspace, top))
        return true;
    came.PutBack(workspace);
    return false;
}

// Whether the windows that stand in front of main leave its run buttons, or every grab of its title bar on
// the screen, under them: the player could no longer run the code, or take main, where it stands.
bool MainsRunButtonsOrGrabUnderThoseThatStand(const Settling& settling, const Window& top) {
    DrawnAt standsDrawn = settling.drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(settling.standing, *at.first);
    });
    return MainsRunButtonsUnderAWindowInFront(settling.workspace, top, standsDrawn) ||
           TitleBarWithoutAGrabOnTheScreen(settling.workspace, top, standsDrawn);
}

// Main, drawn in front, taken back to the place `took` where it lay whole on the screen: false, and it
// stays where it is, where it hides there what must stay in sight or leaves its run buttons or grab under
// a window that stands.
bool WholeAndClearInFront(Settling& settling, Window& top, const StandsHeld& took) {
    Workspace& workspace = settling.workspace;
    Window* const chain[] = {&top};
    const StandsHeld hung(chain);
    took.PutBack(workspace);
    if (InReach(workspace, top, WhatIsCut::TheWindow) && BarsOverTitleBars(workspace, top).empty() &&
        !CoversKept(ChainRect(top), SightsAround(workspace, top)) &&
        !TitleBarUnderAWindowInFront(top, settling.drawn) &&
        !MainsRunButtonsOrGrabUnderThoseThatStand(settling, top)) {
        settling.mainPinned = true;
        return true;
    }
    hung.PutBack(workspace);
    return false;
}

// Main whose run buttons the player did not leave under a window in front, whose place leaves them or every
// grab of its title bar under the windows that stand in front of it, goes back where it came into reach and
// takes the least move from there that leaves the row of its run buttons and a grab of its title bar clear
// of them and on the screen: behind them as the player had it, whole on the screen or else hanging past its
// bottom edge; or else in front of them, hanging so, where it leaves each of their title bars a grab and
// their run buttons in sight. Where there is none, it keeps the place that it took.
void RunButtonsClearOfThoseThatStand(Settling& settling, Window& top, const Settling& came,
                                     const StandsHeld& cameAs, int siblingBefore) {
    Workspace& workspace = settling.workspace;
    if (Among(settling.runButtonsLeftUnder, top) || !MainsRunButtonsOrGrabUnderThoseThatStand(settling, top))
        return;
    Window* const chain[] = {&top};
    const StandsHeld took(chain);
    const DrawnAt drawnTook = settling.drawn;
    const std::vector<Window*> frontTook = settling.cameToFront;
    const int siblingTook = top.Owner().SiblingIndex();
    const auto cameBack = [&] {
        cameAs.PutBack(workspace);
        settling.drawn = came.drawn;
        settling.cameToFront = came.cameToFront;
        top.Owner().SetSiblingIndex(siblingBefore);
    };
    const auto clear = [&] {
        return InReach(workspace, top, WhatIsCut::TheTitleBar) && BarsOverTitleBars(workspace, top).empty() &&
               !MainsRunButtonsOrGrabUnderThoseThatStand(settling, top);
    };
    cameBack();
    if (PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                                DroneLeft::Whole, TitleBarLeft::ItsRunButtons) &&
        clear()) {
        settling.mainPinned = true;
        return;
    }
    cameBack();
    ComeToFrontForNow(settling, top);
    // The grabs that it leaves the others lie where they stand, not under it where it came.
    DrawnAt others = settling.drawn;
    std::erase_if(others, [&](const DrawnAt::value_type& at) { return at.first == &top; });
    if (!top.DockedChild() && PlaceInFrontLeavingGrabs(workspace, top, others, InFrontReach::MainsTitleBar) &&
        clear()) {
        // Hanging past the screen's edge far from where it came, it would show the player little more than
        // its title bar: the place that it took, whole on the screen, hiding nothing, serves better in front.
        if (!InReach(workspace, top, WhatIsCut::TheWindow) && WholeAndClearInFront(settling, top, took))
            return;
        settling.mainPinned = true;
        return;
    }
    took.PutBack(workspace);
    settling.drawn = drawnTook;
    settling.cameToFront = frontTook;
    top.Owner().SetSiblingIndex(siblingTook);
}

// The title bars of the headers that have taken their places in front of main's body since main took its
// own: they made way for it there, drawn in front of it, and it hides nothing of them. Moved again for
// them, main would go down past the screen's edge below them, far from where it came into reach.
std::vector<Rect> HeadersThatMadeWayOverItsBody(const Settling& settling, const Window& top) {
    std::vector<Rect> titleBars;
    if (!Among(settling.placed, top))
        return titleBars;
    const int place = DrawnPlace(settling.drawn, top);
    for (const auto& [other, at] : settling.drawn) {
        if (at <= place || !Among(settling.placed, *other) || !OnlyHeaders(*other))
            continue;
        for (const Window* link = other; link; link = link->DockedChild())
            titleBars.push_back(TitleBarOf(*link));
    }
    return titleBars;
}

// The chains drawn behind main that came into view with it and have not yet taken their places.
std::vector<const Window*> YetToSettleBehind(const Settling& settling, const Window& top) {
    std::vector<const Window*> coming;
    for (const Window* window : settling.workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() && window != &top &&
            !Among(settling.standing, *window) && !Among(settling.placed, *window) &&
            DrawnPlace(settling.drawn, *window) < DrawnPlace(settling.drawn, top))
            coming.push_back(window);
    }
    return coming;
}

// Main that its least move into reach laid over no title bar that it did not lie over where the player left
// it hides no more there than it did: the title bars under it are those that the player left under it, and
// what lies over its own title bars lies behind it, as the player left those too. It stays where it came,
// as near as it can be to where the player left it, and the others that came in with it make way for it.
bool HidesOnlyAsLeft(const Settling& settling, const Window& top, TitleBarEdges edges,
                     std::span<const Rect> madeWay) {
    if (&top != settling.framedTop || Among(settling.laidOverTitleBars, top) ||
        settling.behindMainsTitleBarsAsLeft.empty() || ChainRect(top) != settling.mainCameIn)
        return false;
    std::vector<const Window*> asLeft = YetToSettleBehind(settling, top);
    const int place = DrawnPlace(settling.drawn, top);
    const Rect chain = ChainRect(top);
    const Reach reach(settling.workspace);
    const float pixel = reach.pixel;
    // Along a title bar that it lay over, it covers no more of its length than it did, and leaves it a grab.
    const auto coversNoMore = [&](const Window& behind) {
        for (const Window* link = &behind; link; link = link->DockedChild()) {
            const Rect titleBar = TitleBarOf(*link);
            const auto along = [&](const Rect& over) {
                return over.Overlaps(titleBar)
                           ? std::min(over.max.x, titleBar.max.x) - std::max(over.min.x, titleBar.min.x)
                           : 0.0f;
            };
            if (along(chain) > along(settling.mainAsLeft) + pixel)
                return false;
        }
        return true;
    };
    for (const Window* behind : settling.behindMainsTitleBarsAsLeft) {
        if (Among(asLeft, *behind))
            continue;
        if (DrawnPlace(settling.drawn, *behind) > place || !Among(settling.standing, *behind) ||
            !coversNoMore(*behind) || !LinksWithoutAGrabInFront(*behind, settling.drawn, reach).empty())
            return false;
        asLeft.push_back(behind);
    }
    return !HidesSights(settling.workspace, top, edges, madeWay, asLeft);
}

// Main, where it hides what must stay in sight, takes the nearest place that leaves it in sight, in front
// where its title bar lies under a window; where that leaves its run buttons under the windows that stand,
// the least move that clears them. One taller than the room that finds none there hangs over the title bars
// behind it rather than fold, the window that the player types into open. False where the room holds no
// place for it open.
bool PlaceMain(Settling& settling, Window& top, TitleBarEdges edges) {
    const std::vector<Rect> madeWay = HeadersThatMadeWayOverItsBody(settling, top);
    if (!HidesSights(settling.workspace, top, edges, madeWay))
        return true;
    settling.placed.push_back(&top);
    // Where it hides only the title bars of chains behind it that came into view with it and have yet to take
    // their places, it stays where it came into reach, and they make way for the whole of it. One in front
    // that lies over its title bar it makes way for itself, as for any window in front.
    if (!HidesSights(settling.workspace, top, edges, madeWay, YetToSettleBehind(settling, top)))
        return true;
    if (HidesOnlyAsLeft(settling, top, edges, madeWay)) {
        settling.mainStaysAsLeft = true;
        return true;
    }
    Window* const chain[] = {&top};
    const StandsHeld cameAs(chain);
    const Settling came = settling;
    const int siblingBefore = top.Owner().SiblingIndex();
    if (PlaceFramedClear(settling.workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                         settling.widerHangs)) {
        if (!PlaceFramedInFront(settling, top))
            return false;
        RunButtonsClearOfThoseThatStand(settling, top, came, cameAs, siblingBefore);
        return true;
    }
    return HungOverTheTitleBarsBehind(settling, top);
}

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

// Where the chain hides what must stay in sight, it makes way: main first, and the others for the whole of
// main, which folds as they do only where it leaves them no room.
void Settle(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    // Main open keeps to its own last places, which may spare an edge.
    const bool laidOver =
        Among(settling.laidOverTitleBars, top) && !(&top == settling.framedTop && settling.mainOpen);
    const TitleBarEdges edges =
        Among(settling.placed, top) || laidOver ? TitleBarEdges::Kept : TitleBarEdges::Spared;
    if (&top == settling.framedTop && settling.mainOpen) {
        if (settling.mainPinned || PlaceMain(settling, top, edges))
            return;
        // Where the room holds no place for it open, it goes as any other window does after all.
        settling.mainOpen = false;
    }
    if (&top == settling.framedTop && settling.mainHeld)
        return;
    const bool overFramed = MainKept(settling) &&
                            CoversKept(ChainRect(top), Cores(workspace, {{ChainRect(*settling.framedTop)}}));
    if (!HidesSights(workspace, top, edges) && !overFramed)
        return;
    // Headers that an earlier pass laid over main's body, clear of every title bar, go back there where the
    // place behind that they take now lies over another's title bar, as where the nearest place clear of main
    // lies over an end of one.
    const auto overATitleBar = [&] {
        return CoversKept(ChainRect(top), SightsAround(workspace, top, false));
    };
    Window* const chain[] = {&top};
    const StandsHeld overMainsBody(chain);
    const bool clearOverMainsBody = overFramed && OnlyHeaders(top) && !overATitleBar();
    settling.placed.push_back(&top);
    PlaceBehind(settling, top);
    if (clearOverMainsBody && !InMainsWay(settling, top) && overATitleBar()) {
        overMainsBody.PutBack(workspace);
        ComeToFrontForNow(settling, top);
        return;
    }
    // Where the screen holds no room for it beside main open, main goes as any other window does
    // after all, and it takes its place again.
    if (settling.mainHeld || !InMainsWay(settling, top) || OverMainsBody(settling, top) ||
        PiledOverMainsBody(settling, top))
        return;
    settling.mainOpen = false;
    PlaceClearOrMinimized(workspace, *settling.framedTop, RoomInView(workspace),
                          SightsBehind(workspace, *settling.framedTop, settling.drawn));
    PlaceBehind(settling, top);
}

// Main alone hangs as it would behind them, leaving a grab of each title bar behind it; rather than fold, it
// may hang past the screen's right edge too.
template <typename Check>
bool HungInFrontAlone(Settling& settling, Window& top, const Check& noOthersRunButtonsCovered) {
    Workspace& workspace = settling.workspace;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    for (const auto [left, drone] : {std::pair(settling.mainWasLeft, DroneLeft::Whole),
                                     std::pair(settling.mainWasLeft, DroneLeft::AsMuchAsItCan),
                                     std::pair(MainWasLeft::PastTheRightEdge, DroneLeft::Whole),
                                     std::pair(MainWasLeft::PastTheRightEdge, DroneLeft::AsMuchAsItCan)}) {
        if (PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, left, drone) &&
            RunButtonsOnTheScreen(workspace, top) && noOthersRunButtonsCovered())
            return true;
        came.PutBack(workspace);
    }
    return false;
}

// A chain in which main hangs, under a header or over the headers docked below it, moves as one, leaving a
// grab of each title bar that stands and the title bar of each of its own links in reach. The others that
// came in with it make way for it after, so only those that stand count, and their grabs are sought beside
// one another alone: the chain leaves the place where it came.
bool HungInFrontAsAChain(Settling& settling, Window& top) {
    DrawnAt standsDrawn = settling.drawn;
    std::erase_if(standsDrawn,
                  [&](const DrawnAt::value_type& at) { return !Among(settling.standing, *at.first); });
    return PlaceInFrontLeavingGrabs(settling.workspace, top, standsDrawn, InFrontReach::MainsTitleBar);
}

} // namespace

// The window that the player types into stays open, in front where nothing else leaves it a place.
bool placement::HungInFrontOverTheTitleBars(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    if (ChainRect(top).Height() <= RoomInView(workspace).Height() || !OpenMainIn(workspace, top))
        return false;
    const DrawnAt drawnBefore = settling.drawn;
    const std::vector<Window*> frontBefore = settling.cameToFront;
    const int siblingBefore = top.Owner().SiblingIndex();
    const std::vector<const Window*> buttonsUnderBefore = RunButtonsThemselvesUnder(workspace);
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    ComeToFrontForNow(settling, top);
    const auto noOthersRunButtonsCovered = [&] {
        return std::ranges::all_of(RunButtonsThemselvesUnder(workspace),
                                   [&](const Window* under) { return Among(buttonsUnderBefore, *under); });
    };
    if (top.DockedChild() ? HungInFrontAsAChain(settling, top) && noOthersRunButtonsCovered()
                          : HungInFrontAlone(settling, top, noOthersRunButtonsCovered))
        return true;
    came.PutBack(workspace);
    settling.drawn = drawnBefore;
    settling.cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
    return false;
}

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
