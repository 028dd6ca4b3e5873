// The moves of "main" open in the uncovering after a turn: it never folds for room, and the player types into
// it and runs its code, so where it finds no place clear of the windows in front it keeps behind them with
// its run buttons or a grab of its title bar beside them, before it comes to the front over their title bars.

#include "workspace/view/drawing_order.h"
#include "workspace/view/making_way.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/uncovering.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qeld::placement {

namespace {

// "main" open, which came into reach behind windows that then made way onto its title bar for want of room
// elsewhere, moves up or down behind them as little as leaves its title bars whole clear of them, its body
// over no title bar drawn behind it and clear of the drone: the turn laid them so, not the player, and a grab
// of main's title bar beside them would leave the rest of it hidden where the screen holds it all in sight.
// Where the room below the counters' strip holds no such place, as when the rows between a title bar that
// stands and the strip are a shade too few for main's and a header's, main goes up under the strip beside its
// items and buttons, the last rows of a crowded screen. False, and it stays, where its column holds no such
// place.
bool TitleBarsOutFromUnderInItsColumn(Workspace& workspace, Window& main, const DrawnAt& drawn) {
    const auto inItsColumn = [&](const Rect& room, const auto& kept) {
        const Rect chain = ChainRect(main);
        if (WiderThanTheRoom(main, room) || chain.Height() > room.Height())
            return false;
        Sights sights = SightsAround(workspace, main, true, false);
        const int place = DrawnPlace(drawn, main);
        for (const auto& [other, at] : drawn) {
            for (const Window* link = other; at < place && IsPlaced(*other) && link;
                 link = link->DockedChild())
                sights.kept.push_back(TitleBarOf(*link));
        }
        const Rect column{{chain.min.x, room.min.y}, {chain.max.x, room.max.y}};
        return PlaceTitleBarClearOfTheFront(main, column, kept(std::move(sights)), InFrontOf(main, drawn));
    };
    if (inItsColumn(RoomInView(workspace), [](Sights sights) { return sights; }))
        return true;
    const RoomUnderTheStrip besideTheItems(workspace);
    return inItsColumn(HeaderRoom(workspace),
                       [&](Sights sights) { return BarsKept(workspace, std::move(sights)); });
}

// Where main has slid its run buttons out from under the windows in front, the chains that the slide brought
// over its title bar make way for it, where they find room, as those over a title bar that stands do: this
// placement put them there, not the player. Those that stand as the player left them stay.
void MakeWayForTheSlide(Workspace& workspace, std::span<Window* const> overBefore, const Window& top,
                        const DrawnAt& drawn, std::span<Window* const> standing) {
    for (Window* other : ChainsOverTitleBars(workspace, top, drawn)) {
        if (!Stays(overBefore, *other) && !Stays(standing, *other))
            MakeWayInFront(workspace, *other, drawn);
    }
}

// "main" open, taller than the room, hangs behind the windows in front of it past the screen's edge, with
// its title bar clear of those that stand as the player left them; those that this placement may move and
// that lie over its title bar there make way for it, each to a place clear of what it leaves in sight. False,
// and they all stay, where that leaves a title bar without a grab or one of them over what it keeps in sight.
bool HangClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn, std::span<Window* const> tops,
                     std::span<Window* const> standing) {
    if (top.DockedChild() || ChainRect(top).Height() <= RoomInView(workspace).Height())
        return false;
    const StandsHeld stood(tops);
    const int place = DrawnPlace(drawn, top);
    // The windows that make way are not in its way.
    DrawnAt staying = drawn;
    std::erase_if(staying, [&](const DrawnAt::value_type& at) {
        return at.second > place && !Stays(standing, *at.first);
    });
    const std::vector<const Window*> stands(standing.begin(), standing.end());
    const bool placed = PlaceFramedClear(workspace, top, staying, stands, MainWasLeft::WithinTheRightEdge);
    bool clear = placed && !TitleBarWithoutAGrabOnTheScreen(workspace, top, staying);
    for (Window* other : ChainsOverTitleBars(workspace, top, drawn)) {
        if (!clear)
            break;
        PlaceClearOrMinimized(workspace, *other, RoomInView(workspace),
                              SightsBehind(workspace, *other, drawn));
        clear = !CoversKept(ChainRect(*other), SightsBehind(workspace, *other, drawn));
    }
    if (clear && !TitleBarUnderAWindowInFront(top, drawn))
        return true;
    stood.PutBack(workspace);
    return false;
}

// Whether one of the windows `standing` as the player left them, drawn in front of the chain, lies over the
// run buttons of a code window among its links.
bool RunButtonsUnderOneThatStands(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                  std::span<Window* const> standing) {
    const int place = DrawnPlace(drawn, top);
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && (at.second < place || !Stays(standing, *at.first));
    });
    return standsDrawn.size() > 1 && RunButtonsUnderAWindowInFront(workspace, top, standsDrawn);
}

} // namespace

// "main", which never minimises for room, keeps behind them where its run buttons come out from under them,
// put back or under one that stands, which makes no way for them; or where it finds a grab of its title bar
// beside them, or where it hangs past the screen's edge with its title bar clear of them; put back, it finds
// its way out from under them as main put back does. False for any other chain, and for main where none of
// these ways is open to it.
bool Uncovering::OpenMainStaysBehind(Window& top) {
    if (&top != FramedChain(workspace) || top.IsMinimized())
        return false;
    if ((Among(putBack, top) ? RunButtonsUnderAWindowInFront(workspace, top, drawn)
                             : RunButtonsUnderOneThatStands(workspace, top, drawn, standing)) &&
        SlideMainsRunButtonsOutFromUnder(top))
        return true;
    if (!Stays(standing, top) &&
        std::ranges::none_of(ChainsOverTitleBars(workspace, top, drawn),
                             [&](const Window* other) { return Stays(standing, *other); }) &&
        TitleBarsOutFromUnderInItsColumn(workspace, top, drawn))
        return true;
    if (SlideToAGrabBehind(workspace, top, drawn) || HangClearBehind(workspace, top, drawn, tops, standing) ||
        (top.DockedChild() && SlideUpOrDownToGrabsBehind(workspace, top, drawn, leftUnder)))
        return true;
    if (!Among(putBack, top))
        return false;
    UncoverPutBackMain(top);
    return true;
}

// Main's run buttons come out from under the windows in front first, where a slide along its row or up or
// down behind them leaves them in reach beside the windows in front, clear of the drone, but for an edge of
// it as where a placement puts an open window, and of the counters' items, which would push its title bar
// down again. Main that the turn brought into reach over the drone, rather than put back where the player
// left it, may stay over it: a grab of its title bar beside the windows in front would leave the player no
// way to run the code. False, and it stays, where none does.
bool Uncovering::SlideMainsRunButtonsOutFromUnder(Window& main) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    const std::optional<Rect> drone = DroneSight(workspace);
    const Reach reach(workspace);
    const auto overTheDrone = [&] {
        return drone && CoversKept(ChainRect(main), Cores(workspace, Sights{{*drone}}));
    };
    const bool cameOverTheDrone = !Among(putBack, main) && overTheDrone();
    const auto runButtonsClear = [&] {
        return reach.Shown(TitleBarOf(main)) && !RunButtonsUnderAWindowInFront(workspace, main, drawn) &&
               !(items && TitleBarOf(main).Overlaps(*items)) && (cameOverTheDrone || !overTheDrone());
    };
    Window* const self = &main;
    const StandsHeld held(std::span(&self, 1));
    const std::vector<Window*> overBefore = ChainsOverTitleBars(workspace, main, drawn);
    if ((SlideToAGrabBehind(workspace, main, drawn, SlideLeaves::ItsRunButtons) ||
         SlideUpOrDownToGrabsBehind(workspace, main, drawn, leftUnder, runButtonsClear)) &&
        runButtonsClear()) {
        MakeWayForTheSlide(workspace, overBefore, main, drawn, standing);
        return true;
    }
    held.PutBack(workspace);
    return false;
}

// Main put back that found no place behind the windows in front comes to the front, unless that lays it over
// a title bar that stands; still behind them, and wider than the room, which leaves it no slide along its
// row, it moves up or down behind them to the nearest row where its title bar lies clear of them. Where none
// does and its run buttons lie under one of them, it comes to the front where a place there leaves every
// title bar a grab, past the screen's right edge if it must, as a window that opens does: behind them the
// player could not run its code.
void Uncovering::UncoverPutBackMain(Window& main) {
    ComeToFrontUnlessOverAStandingTitleBar(main);
    const auto titleBarClear = [&] { return !TitleBarUnderAWindowInFront(main, drawn, leftUnder); };
    if (titleBarClear() || main.DockedChild() || !WiderThanTheRoom(main, HeaderRoom(workspace)))
        return;
    if (!SlideUpOrDownToGrabsBehind(workspace, main, drawn, leftUnder, titleBarClear) &&
        RunButtonsUnderAWindowInFront(workspace, main, drawn))
        ComeToFrontLeavingGrabs(main);
}

} // namespace qeld::placement
