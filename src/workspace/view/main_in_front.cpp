#include "workspace/view/main_in_front.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/behind_leaving_grabs.h"
#include "workspace/view/comes_forward.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/drone_sight.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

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
void FoldBehindForMain(Settling& settling, Window& top, const ChainHeld& came) {
    Workspace& workspace = settling.workspace;
    const Window* main = OpenMain(workspace);
    bool othersOpen = false;
    for (const Window* link = &top; link; link = link->DockedChild())
        othersOpen |= link != main && link->minimizable && !link->IsMinimized();
    if (!main || &top == main || &ChainTop(*main) != &top || !othersOpen)
        return;
    const ChainHeld inFront(settling, top);
    came.PutBack(settling, top);
    MinimizeChain(top, RoomInView(workspace).Width(), main);
    engine::UpdateLayoutsNow();
    workspace.OnWindowRectChanged(top);
    if (PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft) &&
        !TitleBarUnderAWindowInFront(top, settling.drawn)) {
        // The page's buttons, folded, lie elsewhere along its title bar than they did open: they come out
        // from under the bars as those of any chain that comes into reach, where that leaves it clear.
        Window* const chain[] = {&top};
        const StandsHeld folded(chain);
        MoveIntoReach(workspace, top, WhatIsCut::TheTitleBar, ScreenIn(workspace), SafeRoom(workspace));
        if (TitleBarUnderAWindowInFront(top, settling.drawn))
            folded.PutBack(workspace);
        return;
    }
    inFront.PutBack(settling, top);
}

// "main", atop a chain whose other links are folded already, whose chain came to the front over a title bar
// that stands: folding frees nothing there, so it goes back behind the windows in front of it, as the player
// had it, to the nearest place that leaves main's title bar clear of them, a grab of each link's title bar
// and of each title bar that stands behind it. False, and it stays in front as it is, where there is none.
bool BehindWithItsLinksFolded(Settling& settling, Window& top, const ChainHeld& came) {
    Workspace& workspace = settling.workspace;
    const Window* main = OpenMain(workspace);
    if (&top != main)
        return false;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild()) {
        if (link->minimizable && !link->IsMinimized())
            return false;
    }
    const ChainHeld inFront(settling, top);
    came.PutBack(settling, top);
    Window* const chain[] = {&top};
    const StandsHeld behind(chain);
    for (const BehindFor along : {BehindFor::MainsChain, BehindFor::MainsChainAlongTheScreen}) {
        for (const DroneLeft drone : {DroneLeft::Whole, DroneLeft::ItsParts}) {
            if (PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing,
                                        settling.mainWasLeft, drone, TitleBarLeft::Whole, along))
                return true;
            behind.PutBack(workspace);
        }
    }
    inFront.PutBack(settling, top);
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

Vec2 TopLeft(const Rect& rect) {
    return Vec2(rect.min.x, rect.max.y);
}

// Main's size and where the top left corner of its chain lay as it came into reach, before it came to the
// front.
struct CameInto {
    Vec2 size;
    float heightCap;
    Vec2 topLeft;

    explicit CameInto(const Window& top)
        : size(top.playerSetSize), heightCap(top.automaticHeightCap), topLeft(TopLeft(ChainRect(top))) {}
};

// It goes back to its size and to where it came into reach, drawn where it was before it came to the front.
void BackWhereItCame(Settling& settling, Window& top, const CameInto& came, const OrderHeld& drawnBefore) {
    top.playerSetSize = came.size;
    top.automaticHeightCap = came.heightCap;
    top.UpdateSize();
    settling.workspace.OnWindowRectChanged(top);
    MoveChainBy(top, came.topLeft - TopLeft(ChainRect(top)));
    drawnBefore.PutBack(settling, top);
}

// Come forward only to lie over title bars that stand, as the screen holds no place clear of them, it goes
// back behind them where its least move brought it into reach, where its title bar keeps a grab beside them
// there, the drone stays in sight and its run buttons on the screen, and every title bar behind it keeps the
// grab it had: hidden in part there, it takes none of theirs. False, and it stays in front, where that place
// leaves no such grab.
bool BehindWhereItCameIntoReach(Settling& settling, Window& top, const ChainHeld& behind) {
    Workspace& workspace = settling.workspace;
    if (!OverATitleBarThatStands(top, settling.drawn, settling.standing))
        return false;
    const ChainHeld inFront(settling, top);
    behind.PutBack(settling, top);
    const Rect came = settling.mainCameIn;
    const std::vector<const Window*> grablessBefore = WithoutAGrabOnTheScreen(workspace, settling.drawn);
    const engine::Vec2 size = ChainRect(top).Size();
    if (engine::Approximately(size.x, came.Width()) && engine::Approximately(size.y, came.Height())) {
        MoveChainBy(top, came.min - ChainRect(top).min);
        const std::optional<Rect> drone = DroneSight(workspace);
        if (!(drone && came.Overlaps(*drone)) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, top, settling.drawn) &&
            RunButtonsOnTheScreen(workspace, top) &&
            std::ranges::all_of(WithoutAGrabOnTheScreen(workspace, settling.drawn),
                                [&](const Window* window) { return Among(grablessBefore, *window); })) {
            settling.mainPinned = true;
            return true;
        }
    }
    inFront.PutBack(settling, top);
    return false;
}

// Behind the windows in front of it, as the player had it, where it finds a place that leaves a grab of its
// title bar; else it comes forward after all, to the nearest place that leaves what must stay in sight, and
// false where the room holds none for it open.
bool BehindAsThePlayerHadIt(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const ChainHeld behind(settling, top);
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
    const bool placed =
        PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft);
    return BehindWhereItCameIntoReach(settling, top, behind) || placed;
}

} // namespace

bool placement::PlaceFramedInFront(Settling& settling, Window& top) {
    const ChainHeld before(settling, top);
    const CameInto came(top);
    if (LeftUnderAndCovered(settling, top))
        return true;
    // Main that finds no place behind them, where the player saw nothing over its title bar, comes forward as
    // one that the player left clear of them does. Docked under another window, its chain in front now over a
    // title bar that stands, where drawn behind that window its own title bars would lie under it, the other
    // links fold instead, as where main came to the front over one.
    if (!ComesForward(settling, top, LeftUnder::StaysWhereSeen)) {
        if (top.DockedChild() && OverATitleBarThatStands(top, settling.drawn, settling.standing) &&
            CoveredByThoseItCovers(top, settling.drawn, settling.standing))
            FoldBehindForMain(settling, top, before);
        return true;
    }
    if (!PlaceFramedClear(settling.workspace, top, settling.drawn, settling.standing, settling.mainWasLeft))
        return false;
    if (!OverATitleBarThatStands(top, settling.drawn, settling.standing))
        return true;
    if (top.DockedChild()) {
        if (!BehindWithItsLinksFolded(settling, top, before))
            FoldBehindForMain(settling, top, before);
        return true;
    }
    BackWhereItCame(settling, top, came, before.order);
    return BehindAsThePlayerHadIt(settling, top);
}

} // namespace qeld
