#include "workspace/view/turned_main_placement.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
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

// The title bars of the chain, from the top's down to the last link's.
Rect TitleBarsOf(const Window& top) {
    Rect titleBars = TitleBarOf(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        titleBars = titleBars.Union(TitleBarOf(*link));
    return titleBars;
}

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

// What of the sights the screen shows: past it, a chain hides nothing.
Sights OnTheScreen(const Workspace& workspace, Sights sights) {
    const Rect screen = ScreenIn(workspace);
    for (Rect& kept : sights.kept)
        kept = kept.Intersection(screen);
    std::erase_if(sights.kept, [](const Rect& kept) { return kept.IsEmpty(); });
    return sights;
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

// Which end of a title bar behind the chain keeps a grab.
enum class GrabAt {
    Left,
    Right,
};

// The first grab of the title bar from that end on what the screen shows of it, beside the bars and the
// chains drawn in front of it but that of `skipped`; none where it has none.
std::optional<Rect> GrabFrom(const Workspace& workspace, const Window& link, const DrawnAt& drawn, GrabAt end,
                             const Window* skipped = nullptr) {
    const Reach reach(workspace);
    const Rect titleBar = TitleBarOf(link);
    const std::optional<Rect> shown = reach.Shown(titleBar);
    if (!shown)
        return std::nullopt;
    const auto seen = [&](const Rect& rect) {
        return end == GrabAt::Left ? rect : Rect{{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
    };
    std::vector<Rect> over = BarsOverWindows(workspace);
    const int place = DrawnPlace(drawn, ChainTop(link));
    for (const auto& [other, at] : drawn) {
        if (other != skipped && at > place && IsPlaced(*other))
            over.push_back(ChainRect(*other));
    }
    for (Rect& rect : over)
        rect = seen(rect);
    const std::optional<Rect> grab = GrabOf(seen(titleBar), seen(*shown), over, reach.pixel);
    return grab ? std::optional(seen(*grab)) : std::nullopt;
}

bool HasAGrabBeside(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                    const Window* skipped = nullptr) {
    return GrabFrom(workspace, link, drawn, GrabAt::Left, skipped) ||
           GrabFrom(workspace, link, drawn, GrabAt::Right, skipped);
}

// The windows `standing` in chains drawn behind that of `top` whose title bars have a grab beside the others.
std::vector<const Window*> GrabbedBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                         std::span<const Window* const> standing) {
    std::vector<const Window*> grabbed;
    for (const Window* window : standing) {
        if (DrawnPlace(drawn, ChainTop(*window)) < DrawnPlace(drawn, top) &&
            HasAGrabBeside(workspace, *window, drawn, &top))
            grabbed.push_back(window);
    }
    return grabbed;
}

// What the chain leaves in sight behind the windows drawn in front of it: the drone, and the grab from that
// end of each title bar behind it that keeps one.
Sights GrabsLeftBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                       std::span<const Window* const> grabbed, GrabAt end) {
    Sights sights = OnTheScreen(workspace, SightsAround(workspace, top, true, false));
    for (const Window* link : grabbed) {
        if (const std::optional<Rect> grab = GrabFrom(workspace, *link, drawn, end, &top))
            sights.kept.push_back(*grab);
    }
    return sights;
}

// As below, where only a part of its title bars, as the row of its run buttons, must lie clear of the chains
// in front. It is sought as a place of that part: what the rest of the chain must not cover, the part keeps
// that far from, and the room's edges that much nearer.
bool PlaceTitleBarPartClearOfTheFront(Window& top, const Rect& room, Sights sights,
                                      std::span<const Rect> front, const Rect& part) {
    const Rect chain = ChainRect(top);
    // How far the chain reaches past the part on each side.
    const Vec2 before = part.min - chain.min;
    const Vec2 after = chain.max - part.max;
    const auto spread = [&](Rect& rect) {
        rect.min -= after;
        rect.max += before;
    };
    for (Rect& kept : sights.kept)
        spread(kept);
    for (auto& [left, right] : sights.keptEither) {
        left.min.x -= after.x;
        right.min.x -= after.x;
    }
    for (Rect& beside : sights.besideAlways)
        spread(beside);
    for (Spared& spared : sights.spared)
        spread(spared.rect);
    std::ranges::copy(front, std::back_inserter(sights.kept));
    const Rect partRoom{room.min + before, room.max - after};
    if (part != TitleBarsOf(top) && (partRoom.Width() < part.Width() || partRoom.Height() < part.Height()))
        return false;
    const std::optional<Rect> place = ClearPlace(partRoom, part, part.Size(), sights);
    if (!place)
        return false;
    MoveChainBy(top, place->min - part.min);
    return true;
}

// Moves the chain to the nearest place in the room that leaves the sights free and its title bars clear of
// the chains drawn in front of it, over whose bodies it lies. It is sought as a place of the title bars, from
// the top's down to the last link's, below which the body hangs: what the body must not cover, the title bars
// keep that far above.
bool PlaceTitleBarClearOfTheFront(Window& top, const Rect& room, Sights sights, std::span<const Rect> front) {
    return PlaceTitleBarPartClearOfTheFront(top, room, std::move(sights), front, TitleBarsOf(top));
}

// The chain of "main", behind the windows drawn in front of it as the player had it, whole in the room with
// its title bars clear of them and its body over no title bar of a window that stands behind it: under those
// in front, it hides nothing of theirs. Where the room holds no such place, it goes out past the margins to
// the screen's edges beside the bars, as a header does, rather than leave the end of its title bar under a
// window in front that the margin alone keeps it from passing.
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
    const std::vector<Rect> front = InFrontOf(top, drawn);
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

} // namespace

Rect PastTheRightEdge(const Workspace& workspace, const Window& top, const Rect& room) {
    Rect past = room;
    if (const std::optional<float> reach = RunButtonsReach(workspace, top)) {
        const float shown = *reach + MarginIn(workspace, GAP);
        past.max.x = std::max(room.max.x, ScreenIn(workspace).max.x - shown + ChainRect(top).Width());
    }
    return past;
}

bool PlaceLeavingGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                             std::span<const Window* const> standing, MainWasLeft left, DroneLeft drone,
                             TitleBarLeft clear) {
    constexpr float PAST_THE_SCREEN_WEIGHT = 5;
    if (top.DockedChild())
        return false;
    const Rect came = ChainRect(top);
    const bool cameWithItsRunButtonsCut = !RunButtonsOnTheScreen(workspace, top);
    const std::vector<const Window*> grabbed = GrabbedBehind(workspace, top, drawn, standing);
    // Where only the row of its run buttons must lie clear, the windows that came in with it make way for it
    // after all, and only those that stand count.
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(standing, *at.first);
    });
    const std::vector<Rect> front =
        clear == TitleBarLeft::Whole ? InFrontOf(top, drawn) : InFrontOf(top, standsDrawn);
    // Where the room holds no such place, it hangs past the screen's bottom edge with its title bar on the
    // screen, as one taller than the room does, and shows as much of itself as the sights leave room for.
    const Rect room = RoomInView(workspace);
    const Rect screen = ScreenIn(workspace);
    Rect hung = room;
    if (room.min.y <= SafeRoom(workspace).min.y)
        hung.min.y = screen.min.y;
    hung.min.y -= TitleBarOf(top).min.y - came.min.y;
    // The part of its title bar that the windows in front must leave clear: all of it, or the row of its run
    // buttons.
    const auto clearPart = [&] {
        const std::optional<Rect> row =
            clear == TitleBarLeft::ItsRunButtons ? RunButtonsRow(workspace, top) : std::nullopt;
        return row.value_or(TitleBarOf(top));
    };
    const auto partClear = [&] {
        return std::ranges::none_of(front, [&](const Rect& other) { return other.Overlaps(clearPart()); });
    };
    // Of the places that leave a grab at either end of each, the nearest.
    const auto nearest = [&](const Rect& in, const auto& sightsOf) {
        std::optional<Vec2> best;
        for (const GrabAt end : {GrabAt::Left, GrabAt::Right}) {
            const bool placed = PlaceTitleBarPartClearOfTheFront(
                                    top, in, sightsOf(GrabsLeftBehind(workspace, top, drawn, grabbed, end)),
                                    front, clearPart()) &&
                                (clear == TitleBarLeft::ItsRunButtons
                                     ? partClear() && HasAGrabBeside(workspace, top, standsDrawn)
                                     : !TitleBarUnderAWindowInFront(top, drawn)) &&
                                std::ranges::all_of(grabbed, [&](const Window* link) {
                                    return HasAGrabBeside(workspace, *link, drawn);
                                });
            const Vec2 move = ChainRect(top).min - came.min;
            if (placed && (!best || glm::length(move) < glm::length(*best)))
                best = move;
            MoveChainBy(top, came.min - ChainRect(top).min);
        }
        if (best)
            MoveChainBy(top, *best);
        return best.has_value();
    };
    const std::optional<Rect> droneSight = DroneSight(workspace);
    const auto asTheyAre = [&](Sights sights) {
        if (drone == DroneLeft::AsMuchAsItCan && droneSight) {
            // The sights hold what the screen shows of it.
            const Rect shown = droneSight->Intersection(ScreenIn(workspace));
            std::erase_if(sights.kept,
                          [&](const Rect& kept) { return kept == *droneSight || kept == shown; });
            sights.spared.push_back({*droneSight});
        }
        if (drone == DroneLeft::ItsPicture && droneSight) {
            const Rect shown = droneSight->Intersection(ScreenIn(workspace));
            if (std::erase_if(sights.kept,
                              [&](const Rect& kept) { return kept == *droneSight || kept == shown; }) > 0) {
                const Sights picture = CloserToTheDrone(workspace, Sights{{*droneSight}}).front();
                std::ranges::copy(picture.kept, std::back_inserter(sights.kept));
                std::ranges::copy(picture.besideAlways, std::back_inserter(sights.besideAlways));
            }
        }
        return sights;
    };
    const auto hungPast = [&](Sights sights) {
        sights = asTheyAre(sights);
        sights.spared.push_back({{hung.min, {hung.max.x, screen.min.y}}, PAST_THE_SCREEN_WEIGHT});
        return sights;
    };
    // One wider than the room keeps the edges that it reaches past and goes only up or down.
    const auto inItsColumn = [&](Rect in) {
        in.min.x = came.min.x - HAIR;
        in.max.x = came.max.x + HAIR;
        return in;
    };
    // Out past the margins beside the bars, with the usual gap from what it leaves in sight, else a hair's,
    // else none, before it hangs: a place whole on the screen comes before one that runs on over a bar below
    // the room.
    const auto besideTheBars = [&](float gap) {
        return nearest(HeaderRoom(workspace), [&](const Sights& sights) {
            Sights beside = BarsKept(workspace, asTheyAre(sights));
            beside.gap = gap;
            return beside;
        });
    };
    // In its column, only where that leaves its run buttons on the screen: the edge that it reaches past may
    // cut them, and then it goes past the right edge only as far as leaves them there.
    const auto nearestInItsColumn = [&](const Rect& in, const auto& sightsOf) {
        if (!nearest(inItsColumn(in), sightsOf))
            return false;
        if (RunButtonsOnTheScreen(workspace, top))
            return true;
        MoveChainBy(top, came.min - ChainRect(top).min);
        return false;
    };
    if (nearest(room, asTheyAre) || besideTheBars(GAP) || besideTheBars(HAIR) || besideTheBars(0) ||
        nearest(hung, hungPast) ||
        (WiderThanTheRoom(top, room) &&
         (nearestInItsColumn(room, asTheyAre) || nearestInItsColumn(hung, hungPast))))
        return true;
    // Where the player left it past the screen's right edge, where it came with an edge cutting its run
    // buttons, or where only the row of them finds room, it may hang there, the start of its title bar with
    // its run buttons on the screen.
    return (left == MainWasLeft::PastTheRightEdge || cameWithItsRunButtonsCut ||
            clear == TitleBarLeft::ItsRunButtons) &&
           (nearest(PastTheRightEdge(workspace, top, room), asTheyAre) ||
            nearest(PastTheRightEdge(workspace, top, hung), hungPast));
}

bool PlaceHungInFrontLeavingGrabs(const Workspace& workspace, Window& top, const DrawnAt& drawn) {
    if (top.DockedChild())
        return false;
    const Rect came = ChainRect(top);
    const Rect screen = ScreenIn(workspace);
    // Its title bar may lie against the screen's bottom edge, the body below it past the edge.
    Rect hung = RoomInView(workspace);
    hung.min.y = screen.min.y - (TitleBarOf(top).min.y - came.min.y);
    const auto takes = [&] {
        return InReach(workspace, top, WhatIsCut::TheTitleBar) && BarsOverTitleBars(workspace, top).empty() &&
               RunButtonsOnTheScreen(workspace, top);
    };
    for (const bool droneKept : {true, false}) {
        std::optional<Vec2> best;
        for (const Rect& room : {hung, PastTheRightEdge(workspace, top, hung)}) {
            for (const End end : {End::Left, End::Right, End::Outer}) {
                Sights sights = GrabsKept(workspace, top, drawn, end, MainsKept::AGrab, RunButtons::OfEach);
                if (!droneKept)
                    sights = DroneSpared(workspace, sights);
                const bool placed = PlaceTitleBarClearOfTheFront(top, room, sights, {}) && takes();
                const Vec2 move = ChainRect(top).min - came.min;
                if (placed && (!best || glm::length(move) < glm::length(*best)))
                    best = move;
                MoveChainBy(top, came.min - ChainRect(top).min);
            }
            if (best) {
                MoveChainBy(top, *best);
                return true;
            }
        }
    }
    return false;
}

bool LeftWithoutAGrab(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                      std::span<const Window* const> standing) {
    const Reach reach(workspace);
    if (!Among(standing, link) || !reach.Shown(TitleBarOf(link)))
        return false;
    DrawnAt standsDrawn = drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) { return !Among(standing, *at.first); });
    const Window& top = ChainTop(link);
    return !InFrontOf(top, standsDrawn).empty() &&
           Among(LinksWithoutAGrabInFront(top, standsDrawn, reach.pixel), link);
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
    if (const Window* main = OpenMain(workspace); &top != main && ChainRect(top).Height() > room.Height()) {
        MinimizeChain(top, SafeRoom(workspace).Width(), main);
        engine::UpdateLayoutsNow();
        workspace.OnWindowRectChanged(top);
    }
    const bool hangs = ChainRect(top).Height() > room.Height();
    const Sights behind = SightsBehind(workspace, top, drawn);
    if (hangs ? PlaceHungIn(workspace, top, room, drawn, behind)
              : PlaceFramedIn(workspace, top, room, behind))
        return true;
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
            Sights sights = SightsAround(workspace, top, droneKept, false);
            for (const Window* window : standing) {
                if (headersKept || !window->IsMinimized())
                    sights.kept.push_back(TitleBarOf(*window));
            }
            const Vec2 came = ChainRect(top).min;
            if (PlaceFramedIn(workspace, top, room, hangs ? OnTheScreen(workspace, sights) : sights)) {
                // Where that lays its title bar under a window drawn in front, a place whole behind them with
                // its title bar clear comes first, rather than one that it must slide or come forward from.
                if (hangs || !headersKept || !TitleBarUnderAWindowInFront(top, drawn))
                    return true;
                const Vec2 found = ChainRect(top).min;
                MoveChainBy(top, came - found);
                if (!PlaceWholeBehindTheFront(workspace, top, room, drawn, standing, droneKept))
                    MoveChainBy(top, found - ChainRect(top).min);
                return true;
            }
            // Before the headers that stand make way for it, it may go out past the margins to the screen's
            // edges, beside the bars, where it hides nothing.
            if (!hangs && headersKept && PlaceClear(top, HeaderRoom(workspace), BarsKept(workspace, sights)))
                return true;
            // And before it lies over the drone, it may lie beside the drone's picture there, as close as a
            // hair from it and from the bars, or touching them: the drone's flight is left to the view.
            if (!hangs && headersKept && droneKept && PlaceBesideTheDronesPicture(workspace, top, sights))
                return true;
            if (!hangs && headersKept && droneKept &&
                PlaceBehindTheFrontBesideTheDrone(workspace, top, room, drawn))
                return true;
            // A place whole on the screen behind the windows in front comes before one past its edge.
            if (!hangs && headersKept && droneKept &&
                (PlaceWholeBehindTheFront(workspace, top, room, drawn, standing, droneKept) ||
                 PlaceHungAmongThoseThatStand(workspace, top, room, drawn, standing)))
                return true;
        }
    }
    // A chain that the screen cannot hold and that finds no such place hangs past the screen's right edge
    // too, where the player left it so, as far as leaves the start of its title bar, with its run buttons, on
    // the screen.
    if (hangs && left == MainWasLeft::PastTheRightEdge &&
        PlaceHungIn(workspace, top, PastTheRightEdge(workspace, top, room), drawn, behind))
        return true;
    // One that no width of it fits across the room, where it came over a title bar that stands behind it,
    // goes up or down to the nearest place clear of the title bars that stand and of the drone, over the
    // others' bodies if need be, or else to the one clear of those title bars that hides the least of the
    // drone: the player left it near there.
    const bool overAStandingTitleBar = OverATitleBarThatStands(top, drawn, standing);
    if (overAStandingTitleBar && WiderThanTheRoom(top, room)) {
        const std::optional<Rect> drone = DroneSight(workspace);
        const auto clearOfThoseThatStand = [&](bool droneKept) {
            Sights sights;
            for (const Window* window : standing)
                sights.kept.push_back(TitleBarOf(*window));
            if (drone && droneKept)
                sights.kept.push_back(*drone);
            else if (drone)
                sights.spared.push_back({*drone});
            return sights;
        };
        for (const bool droneKept : {true, false}) {
            if (PlaceClearInItsColumn(top, room, clearOfThoseThatStand(droneKept)))
                return true;
        }
        // Where no place in its column holds it whole, it hangs past the screen's bottom edge with its title
        // bar on the screen, as one taller than the room does, rather than lie over one that stands.
        for (const bool droneKept : {true, false}) {
            const auto hanging =
                widerHangs == WiderHangs::UnderAMovedView
                    ? RoomToHangPastTheEdge(workspace, top, room, clearOfThoseThatStand(droneKept))
                    : std::nullopt;
            if (hanging && PlaceClearInItsColumn(top, hanging->first, hanging->second))
                return true;
        }
    }
    // One taller than the room stays where the turn brought it into reach where its title bar there lies
    // clear of the windows drawn in front and its body over no title bar behind it: beside the counters,
    // above the room, or over the drone, which no place of it leaves in sight.
    const bool staysWhereItCame =
        !hangs || !CoversKept(ChainRect(top),
                              HungBehind(workspace, top, drawn, SightsAround(workspace, top, false, false)));
    // One whose docked links leave it no such place, where it came over a title bar that stands or cannot
    // stay where it came, folds them, but "main", as a chain docked under a page does, and looks again.
    const Window* main = OpenMain(workspace);
    bool linksOpen = false;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        linksOpen |= link != main && link->minimizable && !link->IsMinimized();
    if ((overAStandingTitleBar || !staysWhereItCame) && linksOpen) {
        MinimizeChain(*top.DockedChild(), room.Width(), main);
        WidenLinksIntoReach(top, HeaderRoom(workspace));
        workspace.OnWindowRectChanged(top);
        return PlaceFramedClear(workspace, top, drawn, standing, left);
    }
    if (staysWhereItCame)
        return true;
    // One that only the strip of counters keeps from standing whole on the screen stands up in it before it
    // hides the drone.
    if (hangs && PlaceWholeUpInTheStrip(workspace, top, drawn, behind))
        return true;
    // Where every place that it may hang in hides the drone, it hangs where it hides the least of it, which
    // the player finds again by moving the view: folded, the window that the player types into would be lost
    // from sight instead.
    if (PlaceHungOverTheDrone(workspace, top, room, drawn, standing) ||
        (left == MainWasLeft::PastTheRightEdge &&
         PlaceHungOverTheDrone(workspace, top, PastTheRightEdge(workspace, top, room), drawn, standing)))
        return true;
    // Where the room holds no such place, as behind windows that the player left over all of it, it goes out
    // past the margins to the screen's edges beside the bars, and then on past the right edge as far as
    // leaves the start of its title bar, with its run buttons, on the screen.
    const Rect header = HeaderRoom(workspace);
    return PlaceHungOverTheDrone(workspace, top, header, drawn, standing) ||
           PlaceHungOverTheDrone(workspace, top, PastTheRightEdge(workspace, top, header), drawn, standing);
}

} // namespace placement
} // namespace qeld
