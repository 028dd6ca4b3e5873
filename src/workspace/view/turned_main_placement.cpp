#include "workspace/view/turned_main_placement.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {
namespace placement {

namespace {

// Where a chain taller than the room may stand: down past the screen's bottom edge as far as leaves the title
// bars of its links on the screen, nowhere where the screen is too short for them all, and where it is wider,
// out to the screen's sides and on past the right one, so that its run buttons at the left end stay on the
// screen. What lies past the screen costs more than any window's body or the farm that the chain covers
// instead, so it shows as much of itself as the sights leave room for.
std::optional<std::pair<Rect, Sights>> RoomToHangPastTheEdge(const Workspace& workspace, const Window& top,
                                                             const Rect& room, Sights sights) {
    constexpr float PAST_THE_SCREEN_WEIGHT = 5;
    const Rect chain = ChainRect(top);
    const Rect screen = ScreenIn(workspace);
    const Rect titleBars = TitleBarsOf(top);
    // With no bar below the room, a title bar may lie against the screen's edge, where a finger takes it.
    Rect hung = room;
    if (room.min.y <= SafeRoom(workspace).min.y)
        hung.min.y = screen.min.y;
    // A link whose title bar hung past the edge with the body above it would be out of reach.
    if (titleBars.Height() > hung.Height())
        return std::nullopt;
    hung.min.y -= titleBars.min.y - chain.min.y;
    if (chain.Width() > room.Width()) {
        hung.min.x = screen.min.x;
        hung.max.x = std::max(screen.max.x, screen.min.x + chain.Width());
    }
    sights.spared.push_back({{hung.min, {hung.max.x, screen.min.y}}, PAST_THE_SCREEN_WEIGHT});
    sights.spared.push_back({{{screen.max.x, hung.min.y}, hung.max}, PAST_THE_SCREEN_WEIGHT});
    return std::pair{hung, std::move(sights)};
}

std::optional<std::pair<Rect, Sights>> RoomToHangIn(const Workspace& workspace, const Window& top,
                                                    const Rect& room, const Sights& sights) {
    if (ChainRect(top).Height() <= room.Height())
        return std::nullopt;
    return RoomToHangPastTheEdge(workspace, top, room, sights);
}

// What a chain that hangs past the screen's edge, drawn where it is among the others, leaves in sight of what
// lies `around` it: the drone and the title bars of the chains drawn behind it, and its own title bar clear
// of the chains drawn in front, under which its body may lie. A chain in front no taller than the body keeps
// the chain from lying just below it as well, which is as near as a rectangle in the chain's way can say so.
Sights HungBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn, const Sights& around) {
    Sights sights = OnTheScreen(workspace, around);
    const Rect screen = ScreenIn(workspace);
    // From the chain's bottom to its title bar's.
    const float body = TitleBarOf(top).min.y - ChainRect(top).min.y;
    const int place = DrawnPlace(drawn, top);
    for (const auto& [other, at] : drawn) {
        if (other == &top || !IsPlaced(*other))
            continue;
        const Rect front = ChainRect(*other).Intersection(screen);
        if (front.IsEmpty())
            continue;
        if (at < place) {
            for (const Window* link = other; link; link = link->DockedChild())
                sights.kept.push_back(TitleBarOf(*link).Intersection(screen));
            continue;
        }
        Rect over = front;
        over.max.y -= body;
        if (over.Height() <= 0)
            over = {front.min - Vec2(0, body), front.max - Vec2(0, body)};
        sights.kept.push_back(over);
    }
    return sights;
}

// The chain in the room, clear of the sights; one taller than the room hangs past the screen's bottom edge.
bool PlaceFramedIn(const Workspace& workspace, Window& top, const Rect& room, const Sights& sights) {
    if (const auto hanging = RoomToHangIn(workspace, top, room, sights))
        return PlaceClear(top, hanging->first, hanging->second);
    return PlaceClear(top, room, sights);
}

// The chain out past the margins to the screen's edges beside the bars, with the usual gap from what it
// leaves in sight, else a hair's, else none.
bool PlaceBesideTheBars(const Workspace& workspace, Window& top, const Sights& sights) {
    Sights beside = BarsKept(workspace, sights);
    for (const float gap : {beside.gap, HAIR, 0.0f}) {
        beside.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), beside))
            return true;
    }
    return false;
}

// A chain taller than the room within the margins, that the screen holds whole between its edges and the
// bars, stands there a hair from what it leaves in sight, or touching it, clear of the title bars behind it
// or with its body under the chains in front, rather than hang past the bottom edge: a turn moves a window
// only as far as keeps it whole on the screen.
bool PlaceWholeBesideTheBars(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                             const Sights& behind, const Sights& around) {
    const Rect screen = HeaderRoomToTheEdges(workspace);
    if (ChainRect(top).Height() > screen.Height() || ChainRect(top).Width() > screen.Width())
        return false;
    for (const Sights& sights : {OnTheScreen(workspace, behind), HungBehind(workspace, top, drawn, around)}) {
        Sights beside = BarsKept(workspace, sights);
        for (const float gap : {HAIR, 0.0f}) {
            beside.gap = gap;
            if (PlaceClear(top, screen, beside))
                return true;
        }
    }
    return false;
}

// A chain taller than the room under the counters' strip, that the screen holds whole, stands there with its
// top's title bar up in the strip, beside the counters' items and the buttons, where the strip shows nothing
// else, clear of what stays in sight behind the windows drawn in front of it, or with its body under those;
// the usual gap from what it leaves in sight, else a hair's, else none. A turn moves a window only as far as
// keeps it whole on the screen, and the title bar there is in reach as any other.
bool PlaceWholeUpInTheStrip(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                            const Sights& behind) {
    const Rect screen = ScreenIn(workspace);
    if (ChainRect(top).Height() > screen.Height() || ChainRect(top).Width() > screen.Width())
        return false;
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    const Sights around = SightsAround(workspace, top, true, false);
    for (const Sights& sights : {OnTheScreen(workspace, behind), HungBehind(workspace, top, drawn, around)}) {
        Sights beside = sights;
        std::ranges::copy(bars, std::back_inserter(beside.kept));
        std::ranges::copy(bars, std::back_inserter(beside.besideAlways));
        for (const float gap : {GAP, HAIR, 0.0f}) {
            beside.gap = gap;
            if (PlaceClear(top, screen, beside))
                return true;
        }
    }
    return false;
}

// The chain behind the windows drawn in front of it, as `PlaceBehindTheFront` has it, clear of the drone's
// picture rather than of its flight: where the player left it behind them, it stays there beside the drone
// before the title bars that stand make way for it.
bool PlaceBehindTheFrontBesideTheDrone(const Workspace& workspace, Window& top, const Rect& room,
                                       const DrawnAt& drawn) {
    for (const Sights& closer : CloserToTheDrone(workspace, SightsAround(workspace, top, true, false))) {
        if (PlaceClear(top, room, HungBehind(workspace, top, drawn, closer)))
            return true;
    }
    return false;
}

// The chain out past the margins to the screen's edges beside the bars, clear of the drone's picture rather
// than of its flight, with the usual gap from what it leaves in sight, else a hair's, else none.
bool PlaceBesideTheDronesPicture(const Workspace& workspace, Window& top, const Sights& sights) {
    for (const Sights& closer : CloserToTheDrone(workspace, sights)) {
        if (PlaceBesideTheBars(workspace, top, closer))
            return true;
    }
    return false;
}

// The chain, before it lies over the drone, stays behind the windows drawn in front of it, as the player had
// it, with its title bar clear of them and its body under them: in the room, or else out past the margins
// beside the bars, a hair from the windows in front where the usual gap leaves no room there, and then beside
// the drone's picture there rather than its flight.
bool PlaceBehindTheFront(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn) {
    const Sights around = SightsAround(workspace, top, true, false);
    const Sights sights = HungBehind(workspace, top, drawn, around);
    if (PlaceClear(top, room, sights) || PlaceBesideTheBars(workspace, top, sights))
        return true;
    // The sights behind hold only what the screen shows of the drone's flight: its picture takes the flight's
    // place before they are cut to the screen.
    for (const Sights& closer : CloserToTheDrone(workspace, around)) {
        if (PlaceBesideTheBars(workspace, top, HungBehind(workspace, top, drawn, closer)))
            return true;
    }
    return false;
}

// The chain, taller than the room, whole beside the bars where the screen holds it so, or else hung in the
// room clear of what stays in sight behind the windows in front of it, or with its body under those; where
// the screen leaves it no room beside the drone's flight, so beside the drone's picture, as a header does:
// the drone stays in sight, and a place whole on the screen comes before one past its edge.
bool PlaceHungIn(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                 const Sights& behind) {
    const Sights around = SightsAround(workspace, top, true, false);
    const std::array<Sights, 2> behindCloser = CloserToTheDrone(workspace, behind);
    const std::array<Sights, 2> aroundCloser = CloserToTheDrone(workspace, around);
    const std::array<const Sights*, 3> behinds{&behind, &behindCloser[0], &behindCloser[1]};
    const std::array<const Sights*, 3> arounds{&around, &aroundCloser[0], &aroundCloser[1]};
    for (std::size_t closer = 0; closer < behinds.size(); ++closer) {
        if (PlaceWholeBesideTheBars(workspace, top, drawn, *behinds[closer], *arounds[closer]) ||
            PlaceFramedIn(workspace, top, room, OnTheScreen(workspace, *behinds[closer])) ||
            PlaceFramedIn(workspace, top, room, HungBehind(workspace, top, drawn, *arounds[closer])))
            return true;
    }
    return false;
}

// The chain of "main", behind the windows drawn in front of it as the player had it, whole in the room with
// its title bars clear of those of them that stand and its body over no title bar of a window that stands
// behind it: under those in front, it hides nothing of theirs. Where the room holds no such place, it goes
// out past the margins to the screen's edges beside the bars, as a header does, rather than leave the end of
// its title bar under a window in front that the margin alone keeps it from passing.
bool PlaceWholeBehindTheFront(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                              std::span<const Window* const> standing, bool droneKept) {
    if (WiderThanTheRoom(top, room) || ChainRect(top).Height() > room.Height())
        return false;
    Sights sights = SightsAround(workspace, top, droneKept, false);
    const int place = DrawnPlace(drawn, top);
    for (const Window* window : standing) {
        if (DrawnPlace(drawn, ChainTop(*window)) < place)
            sights.kept.push_back(TitleBarOf(*window));
    }
    // Those in front that came into view with it make way for it after: only those that stand hide its title
    // bar.
    std::vector<Rect> front;
    for (const auto& [other, at] : drawn) {
        if (at > place && IsPlaced(*other) && Among(standing, *other))
            front.push_back(ChainRect(*other));
    }
    // Where the drone's flight leaves it none, beside the drone's picture, as a header does.
    const std::array<Sights, 2> closer = CloserToTheDrone(workspace, sights);
    const std::array<const Sights*, 3> kept{&sights, &closer[0], &closer[1]};
    for (const Sights* around : kept) {
        if (PlaceTitleBarClearOfTheFront(top, room, *around, front))
            return true;
    }
    for (const Sights* around : kept) {
        if (PlaceTitleBarClearOfTheFront(top, HeaderRoom(workspace), BarsKept(workspace, *around), front))
            return true;
    }
    return false;
}

// The chain of "main", no wider than the room, which finds no place whole on the screen among the title bars
// that stand, hangs past the screen's bottom edge with its title bars in reach, clear of them, of the windows
// drawn in front of it and of the drone's flight, or else of its picture, before those windows make way for
// it: the player left them there, and finds its body by moving the view.
bool PlaceHungAmongThoseThatStand(const Workspace& workspace, Window& top, const Rect& room,
                                  const DrawnAt& drawn, std::span<const Window* const> standing) {
    if (WiderThanTheRoom(top, room))
        return false;
    Sights sights = SightsAround(workspace, top, true, false);
    for (const Window* window : standing)
        sights.kept.push_back(TitleBarOf(*window));
    const std::array<Sights, 2> closer = CloserToTheDrone(workspace, sights);
    for (const Sights* kept : std::array<const Sights*, 3>{&sights, &closer[0], &closer[1]}) {
        const auto hanging = RoomToHangPastTheEdge(workspace, top, room, OnTheScreen(workspace, *kept));
        if (hanging &&
            PlaceTitleBarClearOfTheFront(top, hanging->first, hanging->second, InFrontOf(top, drawn)))
            return true;
    }
    return false;
}

// The chain, taller than the room, hung so that its title bars lie in the room clear of the bars and of the
// chains drawn in front that stand where they are, as the others make way for it, and its body over no title
// bar of the chains drawn behind, hiding as little of the drone as it can. Sought as the place of the title
// bars alone, from the top's down to the last link's, from which the body hangs: a chain in front may lie
// over the body, whatever its height.
bool PlaceHungOverTheDrone(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                           std::span<const Window* const> standing) {
    const Rect chain = ChainRect(top);
    const Rect titleBar = TitleBarsOf(top);
    if (chain.Height() <= room.Height())
        return false;
    const float body = titleBar.min.y - chain.min.y;
    // What lies under the body hides as the title bar above it would.
    const auto underTheBody = [&](const Rect& rect) {
        return Rect{rect.min, {rect.max.x, rect.max.y + body}};
    };
    const Rect screen = ScreenIn(workspace);
    Sights sights;
    std::ranges::copy(BarsOverWindows(workspace), std::back_inserter(sights.kept));
    const int place = DrawnPlace(drawn, top);
    for (const auto& [other, at] : drawn) {
        if (other == &top || !IsPlaced(*other))
            continue;
        if (at > place) {
            if (Among(standing, *other))
                sights.kept.push_back(ChainRect(*other));
            continue;
        }
        // Those that came into reach with it make way for it after.
        if (!Among(standing, *other))
            continue;
        for (const Window* link = other; link; link = link->DockedChild())
            sights.kept.push_back(underTheBody(TitleBarOf(*link).Intersection(screen)));
    }
    if (const std::optional<Rect> drone = DroneSight(workspace))
        sights.spared.push_back({underTheBody(*drone)});
    std::erase_if(sights.kept, [](const Rect& kept) { return kept.IsEmpty(); });
    // With no bar below the room, the title bar may lie against the screen's edge, where a finger takes it.
    Rect titleBarRoom = room;
    if (room.min.y <= SafeRoom(workspace).min.y)
        titleBarRoom.min.y = screen.min.y;
    if (chain.Width() > room.Width()) {
        titleBarRoom.min.x = screen.min.x;
        titleBarRoom.max.x = std::max(room.max.x, screen.min.x + chain.Width());
    }
    const std::optional<Rect> found = ClearPlace(titleBarRoom, titleBar, titleBar.Size(), sights);
    if (!found)
        return false;
    MoveChainBy(top, found->min - titleBar.min);
    return true;
}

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

// A chain taller than the room that "main" does not head folds, all but "main", into headers no wider than
// the safe room, and comes back into reach before it looks for a place.
void FoldTallerThanTheRoom(Workspace& workspace, Window& top, const Rect& room) {
    if (const Window* main = OpenMain(workspace); &top != main && ChainRect(top).Height() > room.Height()) {
        MinimizeChain(top, SafeRoom(workspace).Width(), main);
        WidenTopIntoReach(workspace, top);
        engine::UpdateLayoutsNow();
        workspace.OnWindowRectChanged(top);
    }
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

// Framed clear of the sights, where the others make way.
bool PlaceFramedAmong(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                      std::span<const Window* const> standing, const Sights& sights, bool hangs,
                      bool droneKept, bool headersKept) {
    const Vec2 came = ChainRect(top).min;
    if (!PlaceFramedIn(workspace, top, room, hangs ? OnTheScreen(workspace, sights) : sights))
        return false;
    // Where that lays its title bar under a window drawn in front, a place whole behind them with its title
    // bar clear comes first, rather than one that it must slide or come forward from.
    if (hangs || !headersKept || !TitleBarUnderAWindowInFront(top, drawn))
        return true;
    const Vec2 found = ChainRect(top).min;
    MoveChainBy(top, came - found);
    if (!PlaceWholeBehindTheFront(workspace, top, room, drawn, standing, droneKept))
        MoveChainBy(top, found - ChainRect(top).min);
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
    return PlaceBesideTheDronesPicture(workspace, top, sights) ||
           PlaceBehindTheFrontBesideTheDrone(workspace, top, room, drawn) ||
           PlaceWholeBehindTheFront(workspace, top, room, drawn, standing, droneKept) ||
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

// Placed as the others make way for it, keeping first the drone and all their title bars in sight, then only
// the open ones', then the drone no longer.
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

// Clear of the title bars that stand, and of the drone where `droneKept`, else hiding the least of it.
Sights ClearOfThoseThatStand(std::span<const Window* const> standing, const std::optional<Rect>& drone,
                             bool droneKept) {
    Sights sights;
    for (const Window* window : standing)
        sights.kept.push_back(TitleBarOf(*window));
    if (drone && droneKept)
        sights.kept.push_back(*drone);
    else if (drone)
        sights.spared.push_back({*drone});
    return sights;
}

// One that no width of it fits across the room, where it came over a title bar that stands behind it, goes
// up or down to the nearest place clear of the title bars that stand and of the drone, over the others'
// bodies if need be, or else to the one clear of those title bars that hides the least of the drone: the
// player left it near there.
bool PlaceUpOrDownClearOfThoseThatStand(const Workspace& workspace, Window& top, const Rect& room,
                                        std::span<const Window* const> standing, WiderHangs widerHangs) {
    const std::optional<Rect> drone = DroneSight(workspace);
    for (const bool droneKept : {true, false}) {
        if (PlaceClearInItsColumn(top, room, ClearOfThoseThatStand(standing, drone, droneKept)))
            return true;
    }
    // Where no place in its column holds it whole, it hangs past the screen's bottom edge with its title bar
    // on the screen, as one taller than the room does, rather than lie over one that stands.
    for (const bool droneKept : {true, false}) {
        const auto hanging = widerHangs == WiderHangs::UnderAMovedView
                                 ? RoomToHangPastTheEdge(workspace, top, room,
                                                         ClearOfThoseThatStand(standing, drone, droneKept))
                                 : std::nullopt;
        if (hanging && PlaceClearInItsColumn(top, hanging->first, hanging->second))
            return true;
    }
    return false;
}

// One taller than the room stays where the turn brought it into reach where its title bar there lies clear
// of the windows drawn in front and its body over no title bar behind it: beside the counters, above the
// room, or over the drone, which no place of it leaves in sight.
bool StaysWhereItCame(const Workspace& workspace, const Window& top, const DrawnAt& drawn, bool hangs) {
    return !hangs || !CoversKept(ChainRect(top), HungBehind(workspace, top, drawn,
                                                            SightsAround(workspace, top, false, false)));
}

// Whether a link docked under the top, but "main", is open and may fold.
bool HasOpenLinksToFold(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMain(workspace);
    bool linksOpen = false;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        linksOpen |= link != main && link->minimizable && !link->IsMinimized();
    return linksOpen;
}

// The links docked under the top fold, but "main", and widen back into reach.
void FoldTheLinks(Workspace& workspace, Window& top, const Rect& room) {
    MinimizeChain(*top.DockedChild(), room.Width(), OpenMain(workspace));
    WidenLinksIntoReach(top, HeaderRoom(workspace));
    workspace.OnWindowRectChanged(top);
}

// Where every place that it may hang in hides the drone, it hangs where it hides the least of it, which the
// player finds again by moving the view: folded, the window that the player types into would be lost from
// sight instead. Where the room holds no such place, as behind windows that the player left over all of it,
// it goes out past the margins to the screen's edges beside the bars, and then on past the right edge as far
// as leaves the start of its title bar, with its run buttons, on the screen.
bool PlaceHungWhereItHidesTheLeastOfTheDrone(const Workspace& workspace, Window& top, const Rect& room,
                                             const DrawnAt& drawn, std::span<const Window* const> standing,
                                             MainWasLeft left) {
    if (PlaceHungOverTheDrone(workspace, top, room, drawn, standing) ||
        (left == MainWasLeft::PastTheRightEdge &&
         PlaceHungOverTheDrone(workspace, top, PastTheRightEdge(workspace, top, room), drawn, standing)))
        return true;
    const Rect header = HeaderRoom(workspace);
    return PlaceHungOverTheDrone(workspace, top, header, drawn, standing) ||
           PlaceHungOverTheDrone(workspace, top, PastTheRightEdge(workspace, top, header), drawn, standing);
}

} // namespace

Rect PastTheRightEdge(const Workspace& workspace, const Window& top, const Rect& room) {
    Rect past = room;
    // Of a chain in which main hangs under a header, its run buttons are the ones to keep on the screen.
    const Window* main = OpenMainIn(workspace, top);
    if (const std::optional<float> reach = RunButtonsReach(workspace, main ? *main : top)) {
        const float shown = *reach + MarginIn(workspace, GAP);
        past.max.x = std::max(room.max.x, ScreenIn(workspace).max.x - shown + ChainRect(top).Width());
    }
    return past;
}

bool OverATitleBarThatStands(const Window& top, const DrawnAt& drawn,
                             std::span<const Window* const> standing) {
    const Rect chain = ChainRect(top);
    return std::ranges::any_of(standing, [&](const Window* window) {
        return DrawnPlace(drawn, ChainTop(*window)) < DrawnPlace(drawn, top) &&
               chain.Overlaps(TitleBarOf(*window));
    });
}

bool PlaceFramedClear(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> standing, MainWasLeft left, WiderHangs widerHangs) {
    const Rect room = RoomInView(workspace);
    FoldTallerThanTheRoom(workspace, top, room);
    const bool hangs = ChainRect(top).Height() > room.Height();
    const Sights behind = SightsBehind(workspace, top, drawn);
    if (hangs ? PlaceHungIn(workspace, top, room, drawn, behind)
              : PlaceFramedIn(workspace, top, room, behind))
        return true;
    if (PlaceAsTheOthersMakeWay(workspace, top, room, drawn, standing, left, widerHangs, hangs))
        return true;
    // A chain that the screen cannot hold and that finds no such place hangs past the screen's right edge
    // too, where the player left it so, as far as leaves the start of its title bar, with its run buttons, on
    // the screen.
    if (hangs && left == MainWasLeft::PastTheRightEdge &&
        PlaceHungIn(workspace, top, PastTheRightEdge(workspace, top, room), drawn, behind))
        return true;
    const bool overAStandingTitleBar = OverATitleBarThatStands(top, drawn, standing);
    if (overAStandingTitleBar && WiderThanTheRoom(top, room) &&
        PlaceUpOrDownClearOfThoseThatStand(workspace, top, room, standing, widerHangs))
        return true;
    const bool staysWhereItCame = StaysWhereItCame(workspace, top, drawn, hangs);
    // One whose docked links leave it no such place, where it came over a title bar that stands or cannot
    // stay where it came, folds them, but "main", as a chain docked under a page does, and looks again.
    if ((overAStandingTitleBar || !staysWhereItCame) && HasOpenLinksToFold(workspace, top)) {
        FoldTheLinks(workspace, top, room);
        return PlaceFramedClear(workspace, top, drawn, standing, left);
    }
    // The room holds it whole but finds no place clear for it: it stays where it came, and where folding its
    // links has left their title bars past the screen's edge, it moves as little as brings them into reach.
    if (staysWhereItCame) {
        if (!hangs && !InReach(workspace, top, WhatIsCut::TheTitleBar))
            MoveIntoReach(workspace, top, WhatIsCut::TheTitleBar, ScreenIn(workspace), SafeRoom(workspace));
        return true;
    }
    // One that only the strip of counters keeps from standing whole on the screen stands up in it before it
    // hides the drone.
    if (hangs && PlaceWholeUpInTheStrip(workspace, top, drawn, behind))
        return true;
    return PlaceHungWhereItHidesTheLeastOfTheDrone(workspace, top, room, drawn, standing, left);
}

} // namespace placement
} // namespace qeld
