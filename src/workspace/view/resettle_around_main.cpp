#include "engine/canvas/layout/layout.h"
#include "workspace/view/clear_place.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/main_hung_in_front.h"
#include "workspace/view/main_over_title_bars_that_stand.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/places_leaving_grabs.h"
#include "workspace/view/settled_clear.h"
#include "workspace/view/settling.h"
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
using engine::Vec2;
using namespace placement;

namespace {

// Main, folded, held in each row that leaves it clear of the title bars that stand and of the drone, the
// nearest first, as the others settle around it, all of them from where they came: where they all settle
// clear of one another's title bars, what came to the front there; none where no row does. A row whole on
// the screen may cross the room kept around the drone for its flight, clear of its body and propellers: a
// turn moves main only as far as keeps it whole, rather than on past the screen's edge to leave that room.
std::optional<std::vector<Window*>> HoldMainsRow(Workspace& workspace, const Settling& start,
                                                 std::span<Window* const> brought, const StandsHeld& held,
                                                 const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    const std::vector<Vec2> rows =
        PlacesToHangBeside(workspace, *start.framedTop, start.drawn, start.standing, start.mainWasLeft);
    const std::optional<Rect> drone = DroneSight(workspace);
    const std::optional<Rect> picture =
        drone ? std::optional(CloserToTheDrone(workspace, Sights{{*drone}}).back().kept.front())
              : std::nullopt;
    for (const Vec2& at : rows) {
        held.PutBack(workspace);
        startOrder.Restore();
        Settling hung = start;
        const Rect chain = ChainRect(*hung.framedTop);
        MoveChainBy(*hung.framedTop, at - Vec2(chain.min.x, chain.max.y));
        const Rect row = ChainRect(*hung.framedTop);
        if (drone && row.Overlaps(*drone) &&
            (!WholeOnTheScreen(workspace, row) || (picture && row.Overlaps(*picture))))
            continue;
        hung.placed.push_back(hung.framedTop);
        hung.mainHeld = true;
        SettleAll(hung, brought);
        if (SettledClear(workspace, brought, NOTHING_LEFT_OVER))
            return hung.cameToFront;
    }
    return std::nullopt;
}

// Main, left open, hung where the others find room beside it, from where they all came, in each of the ways
// of leaving their title bars, the strictest first: what came to the front there; none where no place does.
std::optional<std::vector<Window*>> HangMainBeside(Workspace& workspace, const Settling& start,
                                                   std::span<Window* const> brought, const StandsHeld& held,
                                                   const DrawingOrder& startOrder) {
    const std::vector<Vec2> clearWhole =
        PlacesToHangBeside(workspace, *start.framedTop, start.drawn, start.standing, start.mainWasLeft);
    const std::vector<Vec2> clearToItsRunButtons =
        PlacesToHangBeside(workspace, *start.framedTop, start.drawn, start.standing, start.mainWasLeft,
                           TitleBarLeft::ItsRunButtons);
    for (const Leaving leaving : WAYS_OF_LEAVING) {
        const LeftOver left = leaving.titleBars;
        for (const Vec2& at :
             left == LeftOver::HeadersBesideMainsRunButtons ? clearToItsRunButtons : clearWhole) {
            held.PutBack(workspace);
            startOrder.Restore();
            Settling hung = start;
            const Rect chain = ChainRect(*hung.framedTop);
            MoveChainBy(*hung.framedTop, at - Vec2(chain.min.x, chain.max.y));
            hung.placed.push_back(hung.framedTop);
            hung.mainPinned = true;
            hung.headersMayPile = left != LeftOver::Nothing;
            SettleAll(hung, brought);
            if (OpenMain(workspace) && SettledClear(workspace, brought, leaving))
                return hung.cameToFront;
        }
    }
    return std::nullopt;
}

// Main, left open, that finds no such place behind the windows drawn in front of it comes to the front, as
// where its title bar lies under one, and hangs there where the others find room beside it, over the bodies
// of those that stand, below their title bars: what came to the front there; none where no place does.
std::optional<std::vector<Window*>> HangMainInFront(Workspace& workspace, const Settling& start,
                                                    std::span<Window* const> brought, const StandsHeld& held,
                                                    const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    Settling inFront = start;
    ComeToFrontForNow(inFront, *inFront.framedTop);
    const DrawingOrder frontOrder(workspace);
    return HangMainBeside(workspace, inFront, brought, held, frontOrder);
}

// The window, parted from the one that it hangs under in the chain of `top`, comes into reach as a chain
// does, and main hangs where the windows `brought` all find room beside it, taking their places in turn from
// where `apart` found them, or else, as main alone does, in front of the windows that stand, over their
// bodies: what came to the front there. None, with the window docked again and the chain as
// `asDocked` holds it, where no place does.
std::optional<std::vector<Window*>> HangParted(Workspace& workspace, Settling apart, Window& top,
                                               Window& parted, std::span<Window* const> brought,
                                               std::span<Window* const> placedTops,
                                               const StandsHeld& asDocked) {
    Window& parent = *parted.DockedParent();
    parted.Undock();
    workspace.OnWindowRectChanged(top);
    // A folded header, all title bar, comes in whole where the screen is wide enough for it, as a window
    // that the game folds goes; any other link needs only a grab of its title bar.
    const WhatIsCut cut = parted.IsMinimized() && !parted.DockedChild() &&
                                  ChainRect(parted).Width() <= SafeRoom(workspace).Width()
                              ? WhatIsCut::TheWindow
                              : WhatIsCut::TheTitleBar;
    if (!InReach(workspace, parted, cut))
        MoveIntoReach(workspace, parted, cut, ScreenIn(workspace), SafeRoom(workspace));
    workspace.OnWindowRectChanged(parted);
    std::vector<Window*> tops(placedTops.begin(), placedTops.end());
    tops.push_back(&parted);
    const StandsHeld held(tops);
    const DrawingOrder order(workspace);
    apart.drawn = DrawnNow(workspace);
    if (std::optional<std::vector<Window*>> cameToFront =
            HangMainBeside(workspace, apart, brought, held, order))
        return cameToFront;
    if (std::optional<std::vector<Window*>> cameToFront =
            HangMainInFront(workspace, apart, brought, held, order))
        return cameToFront;
    held.PutBack(workspace);
    order.Restore();
    DockAgain(parted, parent);
    asDocked.PutBack(workspace);
    workspace.OnWindowRectChanged(top);
    return std::nullopt;
}

// Main, left open with headers docked under it, where no place in reach holds the chain, as a screen too
// short for their title bars below its own, keeps open where the headers leave the chain and stand apart, as
// lone headers that come in with it and take a place of their own beside it or over its body, a page left
// open under it folded first: main hangs where they and the others find room beside it. A turn back docks
// them again where they still stand as the turn left them. None, with the chain docked again as it was, where
// no place does.
std::optional<std::vector<Window*>> HangMainApartFromItsHeaders(Workspace& workspace, const Settling& start,
                                                                std::span<Window* const> brought,
                                                                std::span<Window* const> placedTops) {
    Window& main = *start.framedTop;
    Window* below = main.DockedChild();
    if (&main != OpenMain(workspace) || !below)
        return std::nullopt;
    // A page left open under main folds first, as the links of a chain that finds no room do, drawn where
    // it was.
    Window* const mains[] = {&main};
    const StandsHeld asDocked(mains);
    if (!OnlyHeaders(*below)) {
        const DrawingOrder drawn(workspace);
        MinimizeChain(*below, RoomInView(workspace).Width());
        engine::UpdateLayoutsNow();
        workspace.OnWindowRectChanged(main);
        drawn.Restore();
    }
    // Folded where the page's title bar hung, below main's body, it comes into reach as a chain does.
    std::vector<Window*> broughtApart(brought.begin(), brought.end());
    broughtApart.push_back(below);
    return HangParted(workspace, start, main, *below, broughtApart, placedTops, asDocked);
}

// Main, left open and docked under another window, where no place in reach holds the chain, as one taller
// than the screen, keeps open where it leaves the chain and stands apart, with the windows docked under it,
// as the top of a chain of its own that comes into reach with the others: main hangs where they all find room
// beside it, the window that it hung under making way for it as any other. A turn back docks it again where
// it still stands as the turn left it. None, with the chain docked again as it was, where no place does.
std::optional<std::vector<Window*>> HangMainApartFromItsChain(Workspace& workspace, const Settling& start,
                                                              std::span<Window* const> brought,
                                                              std::span<Window* const> placedTops) {
    Window& top = *start.framedTop;
    Window* main = top.DockedChild();
    while (main && main != OpenMain(workspace))
        main = main->DockedChild();
    if (!main)
        return std::nullopt;
    Window* const chain[] = {&top};
    const StandsHeld asDocked(chain);
    Settling apart = start;
    apart.framedTop = main;
    // It takes its place first, and the others make way for the whole of it.
    std::vector<Window*> broughtApart{main};
    std::ranges::copy(brought, std::back_inserter(broughtApart));
    return HangParted(workspace, apart, top, *main, broughtApart, placedTops, asDocked);
}

// Main, left open, that came to the front over the windows that came into view with it only to stand where it
// stands behind them, or to hang past the screen's edge where it stands whole on the screen behind them,
// stays drawn where the player had it, behind the windows that stand in front of it, where those that came
// with it make way for the whole of it and all settle clear of one another's title bars so, rather than lie
// over a title bar that stands for one that has yet to move. What came to the front.
std::vector<Window*> StayBehindWhereItStands(Workspace& workspace, const Settling& start,
                                             std::span<Window* const> brought, const Settling& settled,
                                             const StandsHeld& held, const DrawingOrder& startOrder,
                                             std::span<Window* const> placedTops) {
    const auto cameToFront = [&](const Settling& settling) {
        return std::ranges::find(settling.cameToFront, start.framedTop) != settling.cameToFront.end();
    };
    if (!cameToFront(settled))
        return settled.cameToFront;
    const Rect inFront = ChainRect(*start.framedTop);
    const StandsHeld settledStands(placedTops);
    const DrawingOrder settledOrder(workspace);
    held.PutBack(workspace);
    startOrder.Restore();
    Settling behind = start;
    behind.othersMakeWayForMain = true;
    SettleAll(behind, brought);
    const Rect chain = ChainRect(*start.framedTop);
    const bool standsAsInFront =
        glm::distance(chain.min, inFront.min) < HAIR && glm::distance(chain.max, inFront.max) < HAIR;
    // In front it may only have found a place hanging past the screen's edge, where behind them it stands
    // whole on the screen: a window coming into reach moves only as far as keeps it whole there.
    const bool wholeOnlyBehind = WholeOnTheScreen(workspace, chain) && !WholeOnTheScreen(workspace, inFront);
    if (OpenMain(workspace) && !cameToFront(behind) && (standsAsInFront || wholeOnlyBehind) &&
        SettledClear(workspace, brought, NOTHING_LEFT_OVER))
        return behind.cameToFront;
    settledStands.PutBack(workspace);
    settledOrder.Restore();
    return settled.cameToFront;
}

// Main, left open, that finds no place in front of the windows that stand nor where it is drawn among them,
// as one wider and taller than the room in front of a header that stands across its every row, goes behind
// them all and hangs there as main that the player left behind them does, its title bar clear of them; or
// else, where the headers that stand leave no row as tall as its title bar, with the row of its run buttons
// and a grab of it clear of them, the edges above and below under them, as the headers that came with it
// pile beside it where they find no other room. A chain in which main hangs goes so as one, each of its
// title bars keeping a grab. Where no place leaves the drone's flight clear, it leaves at least its picture
// where it bobs before it covers any of the drone. What came to the front there; none where no place does.
std::optional<std::vector<Window*>> HangMainBehind(Workspace& workspace, const Settling& start,
                                                   std::span<Window* const> brought, const StandsHeld& held,
                                                   const DrawingOrder& startOrder) {
    Window& top = *start.framedTop;
    if (!OpenMainIn(workspace, top))
        return std::nullopt;
    constexpr Leaving BESIDE_ITS_RUN_BUTTONS[] = {
        {LeftOver::Nothing, RunButtonsLeft::Clear, MainsLeft::ItsRunButtonsRow},
        {LeftOver::HeadersBesideMain, RunButtonsLeft::Clear, MainsLeft::ItsRunButtonsRow},
        {LeftOver::HeadersBesideMain, RunButtonsLeft::MayLieUnder, MainsLeft::ItsRunButtonsRow}};
    for (const TitleBarLeft clear : {TitleBarLeft::Whole, TitleBarLeft::ItsRunButtons}) {
        const std::span<const Leaving> leavings = clear == TitleBarLeft::Whole
                                                      ? std::span<const Leaving>(&NOTHING_LEFT_OVER, 1)
                                                      : std::span<const Leaving>(BESIDE_ITS_RUN_BUTTONS);
        for (const Leaving leaving : leavings) {
            for (const DroneLeft drone :
                 {DroneLeft::Whole, DroneLeft::ItsPicture, DroneLeft::AsMuchAsItCan}) {
                held.PutBack(workspace);
                startOrder.Restore();
                GoBehindTheOthers(top);
                Settling behind = start;
                behind.drawn = DrawnNow(workspace);
                if (!PlaceLeavingGrabsBehind(workspace, top, behind.drawn, behind.standing,
                                             behind.mainWasLeft, drone, clear, BehindFor::MainsChain))
                    continue;
                behind.placed.push_back(&top);
                behind.mainPinned = true;
                behind.headersMayPile = leaving.titleBars != LeftOver::Nothing;
                SettleAll(behind, brought);
                if (OpenMain(workspace) && SettledClear(workspace, brought, leaving) &&
                    !TitleBarWithoutAGrabOnTheScreen(workspace, top, DrawnNow(workspace)))
                    return behind.cameToFront;
            }
        }
    }
    startOrder.Restore();
    return std::nullopt;
}

// Main, open atop a chain whose links it came into reach with, that settled over the title bar of a window
// that stands drawn behind it, goes behind them all as one, from where it settled, its links folded as they
// settled: its own title bar whole clear of them, each link's with a grab beside them, along the screen and
// up in the counters' strip where its column holds no such place. Where no place leaves the drone's flight
// clear, it leaves at least its picture where it bobs before it covers any of the drone. What came to the
// front there; none where no place does.
std::optional<std::vector<Window*>> HangChainBehind(Workspace& workspace, const Settling& start,
                                                    std::span<Window* const> brought,
                                                    const StandsHeld& settled,
                                                    const DrawingOrder& startOrder) {
    Window& top = *start.framedTop;
    if (!OpenMainIn(workspace, top) || !top.DockedChild())
        return std::nullopt;
    constexpr Leaving LINKS_WITH_A_GRAB{LeftOver::Nothing, RunButtonsLeft::Clear,
                                        MainsLeft::ItsRunButtonsRow};
    for (const DroneLeft drone : {DroneLeft::Whole, DroneLeft::ItsPicture, DroneLeft::AsMuchAsItCan}) {
        settled.PutBack(workspace);
        startOrder.Restore();
        GoBehindTheOthers(top);
        Settling behind = start;
        behind.drawn = DrawnNow(workspace);
        if (!PlaceLeavingGrabsBehind(workspace, top, behind.drawn, behind.standing, behind.mainWasLeft, drone,
                                     TitleBarLeft::Whole, BehindFor::MainsChainAlongTheScreen))
            continue;
        behind.placed.push_back(&top);
        behind.mainPinned = true;
        SettleAll(behind, brought);
        if (OpenMain(workspace) && SettledClear(workspace, brought, LINKS_WITH_A_GRAB) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, top, DrawnNow(workspace)))
            return behind.cameToFront;
    }
    startOrder.Restore();
    return std::nullopt;
}

// Main, left open and taller than the room, that finds no place behind the windows that stand either, as
// where the headers that stand fill every row, comes to the front and hangs over their title bars, each
// keeping a grab, as the others that came with it make way for it: what came to the front there; none where
// no place does.
std::optional<std::vector<Window*>>
HangMainInFrontOverTheTitleBars(Workspace& workspace, const Settling& start, std::span<Window* const> brought,
                                const StandsHeld& held, const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    Settling inFront = start;
    if (!inFront.framedTop || !OpenMainIn(workspace, *inFront.framedTop) ||
        !HungInFrontOverTheTitleBars(inFront, *inFront.framedTop))
        return std::nullopt;
    inFront.placed.push_back(inFront.framedTop);
    inFront.mainPinned = true;
    SettleAll(inFront, brought);
    if (OpenMain(workspace))
        return inFront.cameToFront;
    return std::nullopt;
}

// Whether the screen holds a place for main, open and whole on it along each side where it fits, that leaves
// each title bar that stands a grab, every code window's run buttons and the drone's picture in sight, its
// own title bar and run buttons clear of the bars: in front of the windows that stand, or behind them all
// with its title bar clear of them. The windows that came into reach with it make way for it, and only those
// that stand count. Main stays where it is.
bool RoomForMainOpen(Workspace& workspace, const Settling& start) {
    Window& main = *start.framedTop;
    const Rect chain = ChainRect(main);
    Rect room = RoomInView(workspace);
    if (chain.Width() > room.Width())
        room = PastTheRightEdge(workspace, main, room);
    if (chain.Height() > room.Height())
        room.min.y = ScreenIn(workspace).min.y - (TitleBarOf(main).min.y - chain.min.y);
    DrawnAt standsDrawn = DrawnNow(workspace);
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &main && !Among(start.standing, *at.first);
    });
    const Sights inFront = BesideTitleBarsLeftWithoutAGrab(
        workspace, standsDrawn,
        GrabsKept(workspace, main, standsDrawn, End::Either, MainsKept::AGrab, placement::RunButtons::OfEach),
        start.standing);
    for (const Sights& sights : CloserToTheDrone(workspace, inFront)) {
        if (ClearPlace(room, chain, chain.Size(), OnTheScreen(workspace, sights)))
            return true;
    }
    std::vector<Rect> standingInFront;
    for (const auto& [top, at] : standsDrawn) {
        if (top != &main)
            standingInFront.push_back(ChainRect(*top));
    }
    for (const Sights& sights : CloserToTheDrone(workspace, SightsAround(workspace, main, true, false))) {
        const bool behind =
            PlaceTitleBarClearOfTheFront(main, room, OnTheScreen(workspace, sights), standingInFront);
        MoveChainBy(main, chain.min - ChainRect(main).min);
        if (behind)
            return true;
    }
    return false;
}

// Main, left open, that takes from a title bar that stands its last grab wherever it stays open, where the
// screen holds no place for it open, folds as a window with no room does, and settles as main that the
// player left folded: where the others all settle clear of one another's title bars around it, or else in a
// row of its own where they do. What came to the front; none where there is such a place, or where its
// folded title bar still takes that grab.
std::optional<std::vector<Window*>> FoldMainIntoARow(Workspace& workspace, const Settling& start,
                                                     std::span<Window* const> brought,
                                                     std::span<Window* const> placedTops,
                                                     const StandsHeld& held, const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    if (RoomForMainOpen(workspace, start))
        return std::nullopt;
    MinimizeChain(*start.framedTop, RoomInView(workspace).Width());
    engine::UpdateLayoutsNow();
    const StandsHeld foldedHeld(placedTops);
    Settling folded = start;
    folded.mainOpen = false;
    Settling settled = folded;
    SettleAll(settled, brought);
    if (SettledClear(workspace, brought, NOTHING_LEFT_OVER))
        return settled.cameToFront;
    const StandsHeld settledStands(placedTops);
    const DrawingOrder settledOrder(workspace);
    if (const std::optional<std::vector<Window*>> cameToFront =
            HoldMainsRow(workspace, folded, brought, foldedHeld, startOrder))
        return cameToFront;
    // As main left folded, it stands as it settled, the stair that follows giving each header a grab.
    settledStands.PutBack(workspace);
    settledOrder.Restore();
    if (LaidOverATitleBarThatStands(workspace, start, Taken::AGrabBesideThoseThatStand))
        return std::nullopt;
    return settled.cameToFront;
}

// Whether the chain lies no further past any of the screen's edges than where the player left it, or within
// them: main that hangs behind the others to leave them their grabs takes no more of itself off the screen.
bool NoFurtherPastTheEdges(const Rect& chain, const Rect& asLeft, const Rect& screen) {
    const auto past = [&](const Rect& rect) {
        return std::array{screen.min.x - rect.min.x, rect.max.x - screen.max.x, screen.min.y - rect.min.y,
                          rect.max.y - screen.max.y};
    };
    const auto now = past(chain);
    const auto before = past(asLeft);
    for (std::size_t edge = 0; edge < now.size(); ++edge) {
        if (now[edge] > std::max(before[edge], 0.0f) + HAIR)
            return false;
    }
    return true;
}

} // namespace

BroughtIntoView placement::ResettleAroundMain(Workspace& workspace, const Settling& start,
                                              const Settling& settled, std::span<Window* const> brought,
                                              std::span<Window* const> placedTops, const StandsHeld& held,
                                              const DrawingOrder& startOrder) {
    // Main, folded, whose first place left the others that came with it no room clear of the title bars,
    // takes a row of its own where they all settle clear of one another, as at the screen's edge, below
    // the others that stand.
    if (start.framedTop && !start.mainOpen && OnlyHeaders(*start.framedTop) &&
        !SettledClear(workspace, brought, NOTHING_LEFT_OVER)) {
        const StandsHeld settledStands(placedTops);
        const DrawingOrder settledOrder(workspace);
        if (const std::optional<std::vector<Window*>> cameToFront =
                HoldMainsRow(workspace, start, brought, held, startOrder))
            return {*cameToFront};
        settledStands.PutBack(workspace);
        settledOrder.Restore();
        return {settled.cameToFront};
    }
    if (!start.framedTop || !start.mainOpen)
        return {settled.cameToFront};
    // Main that came into reach over the title bar of a window that stands, drawn behind it, goes behind
    // them all where that leaves it a grab, rather than have the player's window make way for it; so does
    // main atop a chain, as that chain settled, where drawn back behind that window it would lose its own run
    // buttons.
    if (OpenMain(workspace) == start.framedTop && LaidOverATitleBarThatStands(workspace, start) &&
        (!start.framedTop->DockedChild() || OverATitleBarThatWouldHideItsRunButtons(workspace, start))) {
        const StandsHeld settledStands(placedTops);
        const DrawingOrder settledOrder(workspace);
        if (const std::optional<std::vector<Window*>> behind =
                start.framedTop->DockedChild()
                    ? HangChainBehind(workspace, start, brought, settledStands, startOrder)
                    : HangMainBehind(workspace, start, brought, held, startOrder);
            behind &&
            NoFurtherPastTheEdges(ChainRect(*start.framedTop), start.mainAsLeft, Reach(workspace).screen))
            return {*behind, start.framedTop};
        settledStands.PutBack(workspace);
        settledOrder.Restore();
    }
    if (OpenMain(workspace)) {
        const std::vector<Window*> cameToFront =
            StayBehindWhereItStands(workspace, start, brought, settled, held, startOrder, placedTops);
        // Where it still takes the last grab of a title bar that stands, it folds rather.
        if (OpenMain(workspace) != start.framedTop || start.framedTop->DockedChild() ||
            !LaidOverATitleBarThatStands(workspace, start, Taken::AGrabBesideThoseThatStand))
            return {cameToFront};
        const StandsHeld stayed(placedTops);
        const DrawingOrder stayedOrder(workspace);
        if (const std::optional<std::vector<Window*>> folded =
                FoldMainIntoARow(workspace, start, brought, placedTops, held, startOrder))
            return {*folded};
        stayed.PutBack(workspace);
        stayedOrder.Restore();
        return {cameToFront};
    }
    // Main, left open, has folded where the place that it took first left the others no room: it hangs
    // instead where they all find room beside it, clear of one another's title bars, if there is such a
    // place; or else where only headers are left over one another's title bars, in front of its body, as the
    // player's zoom may leave a screen too short for a row of its own for each, which the stair that follows
    // gives them a grab of each, its own title bar clear of them all; or else behind the windows that stand
    // in front of it, as the player had it, where they leave clear the start of its title bar with its run
    // buttons; or else, where no place in front of those that stand is left to it, behind them all.
    const StandsHeld folded(placedTops);
    const DrawingOrder foldedOrder(workspace);
    held.PutBack(workspace);
    startOrder.Restore();
    std::optional<std::vector<Window*>> cameToFront =
        HangMainBeside(workspace, start, brought, held, startOrder);
    if (!cameToFront)
        cameToFront = HangMainApartFromItsHeaders(workspace, start, brought, placedTops);
    if (!cameToFront)
        cameToFront = HangMainApartFromItsChain(workspace, start, brought, placedTops);
    if (!cameToFront && !start.framedTop->DockedChild())
        cameToFront = HangMainInFront(workspace, start, brought, held, startOrder);
    if (cameToFront)
        return {*cameToFront};
    if (const std::optional<std::vector<Window*>> behind =
            HangMainBehind(workspace, start, brought, held, startOrder))
        return {*behind, start.framedTop};
    // In front of the title bars, it leaves each that stands a grab, else it stays folded.
    if (const std::optional<std::vector<Window*>> inFront =
            HangMainInFrontOverTheTitleBars(workspace, start, brought, held, startOrder);
        inFront && !LaidOverATitleBarThatStands(workspace, start, Taken::AGrabBesideThoseThatStand))
        return {*inFront};
    folded.PutBack(workspace);
    foldedOrder.Restore();
    return {settled.cameToFront};
}

} // namespace qeld
