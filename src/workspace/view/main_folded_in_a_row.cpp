#include "workspace/view/main_folded_in_a_row.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/clear_place.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/main_hung_beside.h"
#include "workspace/view/main_over_title_bars_that_stand.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settled_clear.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// The room that main may take open: past the screen's right edge too where it is wider than the room, and
// down past the bottom edge, its title bar on the screen, where it is taller.
Rect RoomForMain(const Workspace& workspace, const Window& main, const Rect& chain) {
    Rect room = RoomInView(workspace);
    if (chain.Width() > room.Width())
        room = PastTheRightEdge(workspace, main, room);
    if (chain.Height() > room.Height())
        room.min.y = ScreenIn(workspace).min.y - (TitleBarOf(main).min.y - chain.min.y);
    return room;
}

// In front of the windows that stand, leaving each of their title bars a grab, every code window's run
// buttons and the drone's picture in sight.
bool RoomInFrontOfThoseThatStand(const Workspace& workspace, const Settling& start, const Rect& room,
                                 const Rect& chain, const DrawnAt& standsDrawn) {
    const Window& main = *start.framedTop;
    const Sights inFront = BesideTitleBarsLeftWithoutAGrab(
        workspace, standsDrawn,
        GrabsKept(workspace, main, standsDrawn, End::Either, MainsKept::AGrab, placement::RunButtons::OfEach),
        start.standing);
    for (const Sights& sights : CloserToTheDrone(workspace, inFront)) {
        if (ClearPlace(room, chain, chain.Size(), OnTheScreen(workspace, sights)))
            return true;
    }
    return false;
}

// Behind all the windows that stand, with its title bar clear of them. Main stays where it is.
bool RoomBehindThemAll(Workspace& workspace, Window& main, const Rect& room, const Rect& chain,
                       const DrawnAt& standsDrawn) {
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

// Whether the screen holds a place for main, open and whole on it along each side where it fits, that leaves
// each title bar that stands a grab, every code window's run buttons and the drone's picture in sight, its
// own title bar and run buttons clear of the bars: in front of the windows that stand, or behind them all
// with its title bar clear of them. The windows that came into reach with it make way for it, and only those
// that stand count. Main stays where it is.
bool RoomForMainOpen(Workspace& workspace, const Settling& start) {
    Window& main = *start.framedTop;
    const Rect chain = ChainRect(main);
    const Rect room = RoomForMain(workspace, main, chain);
    DrawnAt standsDrawn = DrawnNow(workspace);
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &main && !Among(start.standing, *at.first);
    });
    return RoomInFrontOfThoseThatStand(workspace, start, room, chain, standsDrawn) ||
           RoomBehindThemAll(workspace, main, room, chain, standsDrawn);
}

} // namespace

std::optional<std::vector<Window*>> placement::FoldMainIntoARow(Workspace& workspace, const Settling& start,
                                                                std::span<Window* const> brought,
                                                                std::span<Window* const> placedTops,
                                                                const StandsHeld& held,
                                                                const DrawingOrder& startOrder) {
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

} // namespace qeld
