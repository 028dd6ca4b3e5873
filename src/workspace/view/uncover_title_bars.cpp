#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// The chains drawn in front of that of `top` that lie over a title bar of its links.
std::vector<Window*> ChainsOverTitleBars(Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    std::vector<Window*> over;
    for (Window* other : workspace.OpenWindows()) {
        if (!IsPlaced(*other) || other->DockedParent() || other == &top ||
            DrawnPlace(drawn, *other) <= DrawnPlace(drawn, top))
            continue;
        const Rect chain = ChainRect(*other);
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (chain.Overlaps(TitleBarOf(*link))) {
                over.push_back(other);
                break;
            }
        }
    }
    return over;
}

// Moves the chain to the nearest place that leaves the sights free, and its own title bars clear of the
// windows drawn in front of it; minimised where there is none, but "main", which the player types into and
// which never minimises for room, stays where it finds none, or moves only up or down where it is wider than
// the room. Whether its title bars are clear of them, but those that the player left `under` one.
bool PlaceClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> under) {
    const Rect room = RoomInView(workspace);
    const Sights sights = SightsBehind(workspace, top, drawn);
    if (&top != FramedChain(workspace))
        PlaceClearOrMinimized(workspace, top, room, sights);
    else if (!PlaceClear(top, room, sights) && WiderThanTheRoom(top, room)) {
        // The nearest place, whatever else it covers.
        Sights kept = sights;
        kept.spared.clear();
        PlaceClearInItsColumn(top, room, kept);
    }
    return !TitleBarUnderAWindowInFront(top, drawn, under);
}

// How wide the headers pack.
enum class Packed {
    // As wide as they stood, and narrower only where a column has no room left.
    AsWide,
    // Each first as narrow as its buttons and the start of its name let it, so that two share a row that one
    // as wide as it stood would take alone, and then as wide again as the room beside it leaves it.
    Narrowest,
};

// Where the screen is too short for the headers to keep their places clear of one another's title bars, the
// lone headers on it that this placement may move pack up from the top left corner of the room, in front of
// the windows whose bodies they come to lie over, each as close as the others leave it and narrower where a
// column has no room left, and from there make way as the others do.
template <typename ToFront>
void PackHeaders(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> standing,
                 const DrawnAt& drawn, ToFront toFront, Packed packed) {
    const Rect room = RoomInView(workspace);
    std::vector<Window*> headers;
    for (Window* top : tops) {
        if (top->IsMinimized() && !top->DockedChild() && !Stays(standing, *top) &&
            ChainRect(*top).Overlaps(ScreenIn(workspace)))
            headers.push_back(top);
    }
    // From the top of the screen down, as they stood; each leaves the room until it packs up.
    std::ranges::sort(headers, std::greater{}, [](const Window* header) { return ChainRect(*header).max.y; });
    const Vec2 away(4 * room.Width(), 0);
    std::vector<float> widths;
    for (Window* header : headers) {
        MoveChainBy(*header, away);
        widths.push_back(header->minimizedSize.x);
        if (packed == Packed::Narrowest) {
            header->minimizedSize.x = header->LeastHeaderWidth();
            header->UpdateSize();
        }
    }
    for (Window* header : headers) {
        const Rect rect = ChainRect(*header);
        MoveChainBy(*header, Vec2(room.min.x, room.max.y) - Vec2(rect.min.x, rect.max.y));
        toFront(*header);
        PlaceClearOrMinimized(workspace, *header, room, SightsBehind(workspace, *header, drawn));
    }
    if (packed == Packed::AsWide)
        return;
    // Each widens along its row as far as the room beside it leaves, moving only to the right.
    for (std::size_t i = 0; i < headers.size(); ++i) {
        Window& header = *headers[i];
        const Rect narrow = ChainRect(header);
        const float narrowWidth = header.minimizedSize.x;
        header.minimizedSize.x = std::max(widths[i], narrowWidth);
        header.UpdateSize();
        const Rect row{narrow.min, {std::max(room.max.x, narrow.max.x), narrow.max.y}};
        Sights sights = SightsBehind(workspace, header, drawn);
        sights.gap = HAIR;
        if (PlaceClear(header, row, sights, Gives::HeaderWidth))
            continue;
        header.minimizedSize.x = narrowWidth;
        header.UpdateSize();
        MoveChainBy(header, narrow.min - ChainRect(header).min);
    }
}

// Which end of a title bar a grab of it is sought from.
enum class End {
    Left,
    Right,
    // Of each title bar, the end toward the side of the screen that it lies nearer, or the other where that
    // one has no grab: the middle of the screen is left to the headers that come in between.
    Outer,
};

// The rectangle as seen in a mirror along the y axis.
Rect Mirrored(const Rect& rect) {
    return {{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
}

// The grab that a finger finds first on each title bar of the chain, from that end of it, on what the screen
// shows of it and beside the bars and the windows drawn in front of it; none for one that it shows with none,
// and the whole title bar for one that it does not show.
std::vector<std::optional<Rect>> GrabsOnTheScreen(const Workspace& workspace, const Window& top,
                                                  const DrawnAt& drawn, End end = End::Left) {
    const Reach reach(workspace);
    std::vector<Rect> over = BarsOverWindows(workspace);
    std::ranges::copy(InFrontOf(top, drawn), std::back_inserter(over));
    const auto seen = [&](const Rect& rect) { return end == End::Left ? rect : Mirrored(rect); };
    for (Rect& rect : over)
        rect = seen(rect);
    std::vector<std::optional<Rect>> grabs;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        const std::optional<Rect> shown = reach.Shown(titleBar);
        const std::optional<Rect> grab =
            shown ? GrabOf(seen(titleBar), seen(*shown), over, reach.pixel) : titleBar;
        grabs.push_back(grab && shown ? std::optional(seen(*grab)) : grab);
    }
    return grabs;
}

// Whether the windows drawn in front of the chain leave a finger no grab of a title bar of its links on what
// the screen shows of it, but those that the player left `under` one: a header wider than the screen is
// taken only where the screen shows it. One that the screen does not show is taken where a pan brings it.
bool TitleBarWithoutAGrabInFrontOnTheScreen(const Workspace& workspace, const Window& top,
                                            const DrawnAt& drawn, std::span<const Window* const> under) {
    const Reach reach(workspace);
    const std::vector<Rect> front = InFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (Among(under, *link))
            continue;
        const Rect titleBar = TitleBarOf(*link);
        const std::optional<Rect> shown = reach.Shown(titleBar);
        if (!HasAGrab(titleBar, shown.value_or(titleBar), front, reach.pixel))
            return true;
    }
    return false;
}

// But those that the player left `under` a window drawn in front.
bool TitleBarWithoutAGrabOnTheScreen(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                     std::span<const Window* const> under = {}) {
    const Window* link = &top;
    for (const std::optional<Rect>& grab : GrabsOnTheScreen(workspace, top, drawn)) {
        if (!grab && !Among(under, *link))
            return true;
        link = link->DockedChild();
    }
    return false;
}

// "main", where it is open among the links of the chain, also docked under a page.
const Window* OpenMainIn(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMain(workspace);
    return main && &ChainTop(*main) == &top ? main : nullptr;
}

// The start of the title bar of "main", open in the chain, out to the end of its run buttons, which the
// player taps to run the code it holds and to step through it; none for another chain.
std::optional<Rect> MainsRunButtons(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMainIn(workspace, top);
    const std::optional<float> reach = main ? RunButtonsReach(workspace, *main) : std::nullopt;
    if (!reach)
        return std::nullopt;
    const Rect titleBar = TitleBarOf(*main);
    return Rect{titleBar.min, {titleBar.min.x + *reach, titleBar.max.y}};
}

// Whether a window drawn in front of "main", open in the chain, lies over its run buttons: a grab of its
// title bar beside them still leaves the player no way to run the code.
bool RunButtonsUnderAWindowInFront(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    const std::optional<Rect> buttons = MainsRunButtons(workspace, top);
    if (!buttons)
        return false;
    const Rect inner = buttons->Expanded(-HAIR / 2);
    return std::ranges::any_of(InFrontOf(top, drawn),
                               [&](const Rect& other) { return other.Overlaps(inner); });
}

// How much of the title bar of an open "main" a header coming to the front over it leaves in sight.
enum class MainsKept {
    // A grab, as of any other.
    AGrab,
    Whole,
    // Its run buttons, where headers crowd the screen so that main's whole title bar leaves them no place.
    RunButtons,
};

// What a chain coming to the front over the others must leave in sight, as a new window does, but of their
// title bars only a grab of each, from that end, where they have one on the screen, and of an open main's
// what `mains` asks.
Sights GrabsKept(const Workspace& workspace, const Window& top, const DrawnAt& drawn, End end,
                 MainsKept mains = MainsKept::AGrab) {
    Sights sights = SightsAround(workspace, top, true, false);
    for (const auto& [other, place] : drawn) {
        if (other == &top || !IsPlaced(*other))
            continue;
        std::vector<std::optional<Rect>> grabs =
            GrabsOnTheScreen(workspace, *other, drawn, end == End::Right ? End::Right : End::Left);
        if (end == End::Outer) {
            const std::vector<std::optional<Rect>> fromTheRight =
                GrabsOnTheScreen(workspace, *other, drawn, End::Right);
            const float middle = ScreenIn(workspace).Center().x;
            const Window* link = other;
            for (std::size_t i = 0; i < grabs.size(); ++i, link = link->DockedChild()) {
                if (fromTheRight[i] && (!grabs[i] || TitleBarOf(*link).Center().x > middle))
                    grabs[i] = fromTheRight[i];
            }
        }
        const Window* link = other;
        for (const std::optional<Rect>& grab : grabs) {
            sights.kept.push_back(grab.value_or(TitleBarOf(*link)));
            link = link->DockedChild();
        }
        // The player runs the code from it.
        if (const std::optional<Rect> buttons = MainsRunButtons(workspace, *other);
            buttons && mains != MainsKept::AGrab)
            sights.kept.push_back(mains == MainsKept::Whole ? TitleBarOf(*OpenMainIn(workspace, *other))
                                                            : *buttons);
    }
    return sights;
}

// The sights with the drone only spared: a header that the player must reach hides the drone, which the
// player finds again by moving the view, before it leaves another's title bar without a grab.
Sights DroneSpared(const Workspace& workspace, Sights sights) {
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        std::erase(sights.kept, *drone);
        sights.spared.push_back({*drone});
    }
    return sights;
}

// The links whose title bars the windows drawn in front of them leave no grab of on the screen.
std::vector<const Window*> WithoutAGrabOnTheScreen(const Workspace& workspace, const DrawnAt& drawn) {
    std::vector<const Window*> without;
    for (const auto& [top, place] : drawn) {
        if (!IsPlaced(*top))
            continue;
        const Window* link = top;
        for (const std::optional<Rect>& grab : GrabsOnTheScreen(workspace, *top, drawn)) {
            if (!grab)
                without.push_back(link);
            link = link->DockedChild();
        }
    }
    return without;
}

// The sights without the title bars `leftWithout` a grab as the player left them, where the windows drawn in
// front of them still leave none: a header that no place leaves every title bar clear may lie over those, and
// hides none that a finger took.
Sights BesideTitleBarsLeftWithoutAGrab(const Workspace& workspace, const DrawnAt& drawn, Sights sights,
                                       std::span<const Window* const> leftWithout) {
    for (const Window* link : WithoutAGrabOnTheScreen(workspace, drawn)) {
        if (Among(leftWithout, *link))
            std::erase(sights.kept, TitleBarOf(*link));
    }
    return sights;
}

// The chain drawn in front of a title bar that stands takes the nearest place that leaves the sights behind
// it free. "main" open, which never folds for room, may go on down to the screen's edge or the row of
// buttons, keeping its column where it is wider than the room. False, and it stays, where there is none.
bool MakeWayInFront(const Workspace& workspace, Window& top, const DrawnAt& drawn) {
    const Rect room = RoomInView(workspace);
    const Sights sights = SightsBehind(workspace, top, drawn);
    if (PlaceClear(top, room, sights))
        return true;
    if (&top != FramedChain(workspace) || top.IsMinimized())
        return false;
    Rect down = room;
    down.min.y = std::min(room.min.y, LowestInSight(workspace, ChainRect(top), Reaches::ToTheEdge));
    return WiderThanTheRoom(top, down) ? PlaceClearInItsColumn(top, down, sights)
                                       : PlaceClear(top, down, sights);
}

// What a stair of headers is for.
enum class Stair {
    // Title bars left with no grab.
    ForGrabs,
    // Main's run buttons under a window in front, and title bars left with no grab, where the headers over
    // them leave main's title bar whole, or else its run buttons.
    ForMainsRunButtons,
};

// Which chains come to the front in a stair.
enum class Movers {
    // Those whose title bars have no grab, and those over one that stands as the player left it.
    WithoutAGrab,
    // Every one on the screen that this placement may move besides: where one of those finds no place in
    // front of the others, those that still had a grab may leave it room as they come in after it.
    AllThatMayMove,
    // As those without a grab, and a header that stands as the player left it under "main" open, which finds
    // no place of its own: the header makes way itself, as it does for any window that the player has
    // changed since.
    AlsoUnderMain,
};

// Where a title bar is still left with no grab beside the windows drawn in front of it, as where more headers
// than the screen's height holds come to lie beside windows that stay, or main's run buttons under one, as
// where main, open, fills the turned screen's height and comes up under a header, for which `stair` asks, the
// chains that this placement may move, the one under or else each one over it that does not stand as the
// player left it, or as `which` asks every one on the screen that it may move, or a header under main too,
// leave the room and come back to the front one by one, from the top of the screen down. Each takes the
// nearest place there that leaves every other title bar clear, or else one that leaves each of them a grab at
// its left end, or else at its right, or else at the end toward the nearer side of the screen, as a stair of
// headers does, each drawn in front of the one above it; where each of those hides the drone, the first that
// hides nothing else; where even that leaves none, one that lies over the title bars `leftWithoutAGrab` as
// the player left them. A stair for main's run buttons keeps main's title bar whole in each of those, and
// where none of them leaves room, only its run buttons. One that finds none stands again as and where it was
// drawn. Those that came to the front are in `cameToFront`, in the order in which they came.
void StairUp(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> standing,
             std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
             std::vector<Window*>& cameToFront, Movers which, Stair stair) {
    const Rect room = RoomInView(workspace);
    const Window* framed = FramedChain(workspace);
    std::vector<Window*> movers;
    const auto moves = [&](Window* mover) {
        if (std::ranges::find(movers, mover) == movers.end())
            movers.push_back(mover);
    };
    for (Window* top : tops) {
        if (which == Movers::AllThatMayMove && !Stays(standing, *top) &&
            ChainRect(*top).Overlaps(ScreenIn(workspace)))
            moves(top);
        const bool runButtonsCovered =
            stair == Stair::ForMainsRunButtons && RunButtonsUnderAWindowInFront(workspace, *top, drawn);
        if (!runButtonsCovered && !TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn))
            continue;
        // "main" open, which never minimises for room, finds no place of its own where headers crowd the
        // screen: it stays, and those over its title bar, or over its run buttons, move.
        if (!runButtonsCovered && !Stays(standing, *top) && (top != framed || top->IsMinimized())) {
            moves(top);
            continue;
        }
        for (Window* over : ChainsOverTitleBars(workspace, *top, drawn)) {
            if (!Stays(standing, *over) && std::ranges::find(tops, over) != tops.end())
                moves(over);
            if (which == Movers::AlsoUnderMain && over == framed && !over->IsMinimized() &&
                !Stays(standing, *over) && top->IsMinimized())
                moves(top);
        }
    }
    std::ranges::sort(movers, std::greater{}, [](const Window* mover) { return ChainRect(*mover).max.y; });
    std::vector<StandsHeld> stood;
    for (Window* mover : movers) {
        stood.emplace_back(std::span(&mover, 1));
        MoveChainBy(*mover, Vec2(4 * room.Width(), 0));
    }
    // Its headers pack up a hair from the others, from the top of the room under the counters, so that those
    // that follow find the most room below them.
    const auto placeIn = [&](Window& mover, const Sights& sights) {
        if (!mover.IsMinimized() && PlaceClear(mover, room, sights))
            return true;
        // "main", which the player types into, never minimises for room.
        if (&mover == framed && !mover.IsMinimized())
            return false;
        MinimizeChain(mover, room.Width());
        Sights tight = BarsKept(workspace, sights);
        tight.gap = HAIR;
        return PlaceClear(mover, HeaderRoom(workspace), tight, Gives::HeaderWidth) ||
               PlaceHeadersClear(workspace, mover, room, sights) ||
               PlaceClear(mover, HeaderRoom(workspace), tight, Gives::ChainHeaderWidth);
    };
    for (std::size_t at = 0; at < movers.size(); ++at) {
        Window& mover = *movers[at];
        const DrawnAt drawnBefore = drawn;
        ComeToFront(mover, drawn);
        // Sought while it is still out of the room, from where it wants to be: its top left corner.
        const Sights clear = SightsBehind(workspace, mover, drawn);
        const MainsKept mains = stair == Stair::ForMainsRunButtons ? MainsKept::Whole : MainsKept::AGrab;
        const Sights fromTheLeft = GrabsKept(workspace, mover, drawn, End::Left, mains);
        const Sights fromTheRight = GrabsKept(workspace, mover, drawn, End::Right, mains);
        const Sights fromTheOuterEnds = GrabsKept(workspace, mover, drawn, End::Outer, mains);
        const std::array overMainsEnd{GrabsKept(workspace, mover, drawn, End::Left, MainsKept::RunButtons),
                                      GrabsKept(workspace, mover, drawn, End::Right, MainsKept::RunButtons),
                                      GrabsKept(workspace, mover, drawn, End::Outer, MainsKept::RunButtons)};
        const Rect chain = ChainRect(mover);
        MoveChainBy(mover, Vec2(room.min.x, room.max.y) - Vec2(chain.min.x, chain.max.y));
        // Where every place would hide the drone, it hides the drone rather than another's title bar; where
        // every place would leave a title bar without a grab, it may lie over those that the player left with
        // none beside the windows in front of them; where that leaves none either, a stair for main's run
        // buttons lies over the end of main's title bar past them.
        const auto overGrabless = [&](Window& mover, const Sights& sights) {
            return placeIn(mover,
                           BesideTitleBarsLeftWithoutAGrab(workspace, drawn, sights, leftWithoutAGrab));
        };
        const auto placedBy = [&](std::span<const Sights* const> tried, const auto& place) {
            return std::ranges::any_of(tried, [&](const Sights* sights) { return place(mover, *sights); }) ||
                   std::ranges::any_of(tried, [&](const Sights* sights) {
                       return place(mover, DroneSpared(workspace, *sights));
                   });
        };
        const std::array ways{&clear, &fromTheLeft, &fromTheRight, &fromTheOuterEnds};
        const std::array mainsEndCovered{&overMainsEnd[0], &overMainsEnd[1], &overMainsEnd[2]};
        const auto placedAnyWay = [&](std::span<const Sights* const> tried) {
            return placedBy(tried, placeIn) || placedBy(tried, overGrabless);
        };
        const auto placed = [&] {
            return placedAnyWay(ways) ||
                   (stair == Stair::ForMainsRunButtons && placedAnyWay(mainsEndCovered));
        };
        if (placed()) {
            std::erase(cameToFront, &mover);
            cameToFront.push_back(&mover);
            continue;
        }
        stood[at].PutBack(workspace);
        drawn = drawnBefore;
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

} // namespace

bool placement::SlideToAGrabBehind(Workspace& workspace, Window& top, const DrawnAt& drawn) {
    if (!TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn))
        return true;
    const Rect room = HeaderRoom(workspace);
    const Rect chain = ChainRect(top);
    if (top.DockedChild() || chain.Width() > room.Width())
        return false;
    const Rect titleBar = TitleBarOf(top);
    const std::vector<Rect> front = InFrontOf(top, drawn);
    std::vector<const Window*> grabbedBehind;
    for (const auto& [other, place] : drawn) {
        if (other != &top && IsPlaced(*other) && place < DrawnPlace(drawn, top) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, *other, drawn))
            grabbedBehind.push_back(other);
    }
    const std::optional<Rect> drone = DroneSight(workspace);
    const bool overTheDrone = drone && chain.Overlaps(*drone);
    const auto clearWithItsLead = [&](float lead) {
        const Rect title = TitleBarOf(top);
        const Rect leading{title.min, {title.min.x + lead, title.max.y}};
        return ScreenIn(workspace).Contains(leading.min) &&
               std::ranges::none_of(front, [&](const Rect& other) { return other.Overlaps(leading); }) &&
               !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) &&
               (overTheDrone || !drone || !ChainRect(top).Overlaps(*drone)) &&
               std::ranges::none_of(grabbedBehind, [&](const Window* other) {
                   return TitleBarWithoutAGrabOnTheScreen(workspace, *other, drawn);
               });
    };
    const float grab = titleBar.Height();
    for (const float lead : {std::max(grab, RunButtonsReach(workspace, top).value_or(grab)), grab}) {
        std::vector<float> lefts{room.min.x, room.max.x - chain.Width(), RoomInView(workspace).min.x,
                                 RoomInView(workspace).max.x - chain.Width()};
        for (const Rect& other : front) {
            if (other.min.y < titleBar.max.y && other.max.y > titleBar.min.y) {
                lefts.push_back(other.max.x + GAP);
                lefts.push_back(other.min.x - GAP - lead);
            }
        }
        std::erase_if(lefts,
                      [&](float left) { return left < room.min.x || left + chain.Width() > room.max.x; });
        std::ranges::sort(lefts, {}, [&](float left) { return std::abs(left - chain.min.x); });
        for (const float left : lefts) {
            const Vec2 move(left - ChainRect(top).min.x, 0);
            MoveChainBy(top, move);
            if (clearWithItsLead(lead))
                return true;
            MoveChainBy(top, -move);
        }
    }
    return false;
}

std::vector<Window*> UncoverTitleBarsUnderWindowsInFront(Workspace& workspace,
                                                         std::span<const Window* const> leftUnder,
                                                         std::span<const Window* const> putBack,
                                                         std::span<Window* const> standing) {
    DrawnAt drawn = DrawnNow(workspace);
    // The title bars that stand as the player left them with no grab on the screen.
    std::vector<const Window*> leftWithoutAGrab = WithoutAGrabOnTheScreen(workspace, drawn);
    std::erase_if(leftWithoutAGrab, [&](const Window* link) { return !Stays(standing, *link); });
    // A chain makes way for the title bars of its links that the player did not leave under a window.
    const auto allLeftUnder = [&](const Window& top) {
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (!Among(leftUnder, *link))
                return false;
        }
        return true;
    };
    std::vector<Window*> tops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() && !allLeftUnder(*window))
            tops.push_back(window);
    }
    // From the back, so that each one in front of another has made way for it where it now stands.
    std::ranges::sort(tops, {}, [&](const Window* top) { return DrawnPlace(drawn, *top); });
    std::vector<Window*> cameToFront;
    const auto toFront = [&](Window& top) {
        ComeToFront(top, drawn);
        // One that comes again is drawn in front of those that came since.
        std::erase(cameToFront, &top);
        cameToFront.push_back(&top);
    };
    // Put back where the player last saw it this way up, "main" stays there, behind the windows in front of
    // it, where coming to the front would lay it over a title bar that stands as the player left it: the
    // player's pan left its own title bar so.
    const auto comeToFrontUnlessOverAStandingTitleBar = [&](Window& top) {
        Window* const self = &top;
        const StandsHeld held(std::span(&self, 1));
        const int siblingBefore = top.Owner().SiblingIndex();
        const DrawnAt drawnBefore = drawn;
        const std::vector<Window*> frontBefore = cameToFront;
        toFront(top);
        PlaceClearBehind(workspace, top, drawn, leftUnder);
        if (!OverATitleBarThatStands(top, drawn, standing))
            return;
        held.PutBack(workspace);
        drawn = drawnBefore;
        cameToFront = frontBefore;
        top.Owner().SetSiblingIndex(siblingBefore);
    };
    const auto makeWay = [&] {
        for (Window* top : tops) {
            if (!TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
                continue;
            // One that stands as the player left it is made way for by those that this placement moved over
            // it, where they find room, and else stays; only under one that the player has changed since it
            // does it make way itself.
            if (Stays(standing, *top)) {
                bool changedSince = false;
                for (Window* other : ChainsOverTitleBars(workspace, *top, drawn)) {
                    changedSince |= std::ranges::find(putBack, other) == putBack.end();
                    if (!Stays(standing, *other))
                        MakeWayInFront(workspace, *other, drawn);
                }
                if (!changedSince || !TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
                    continue;
                // Where they and the bars leave it a grab on the screen, it moves only to a place clear of
                // them all: the nearest that it finds for less would lie over another title bar that stands
                // as the player left it.
                if (!TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn, leftUnder)) {
                    PlaceClear(*top, RoomInView(workspace), SightsBehind(workspace, *top, drawn));
                    continue;
                }
            }
            if (PlaceClearBehind(workspace, *top, drawn, leftUnder))
                continue;
            // "main", which never minimises for room, keeps behind them where it finds a grab of its title
            // bar beside them, or where it hangs past the screen's edge with its title bar clear of them.
            const bool openMain = top == FramedChain(workspace) && !top->IsMinimized();
            if (openMain && (SlideToAGrabBehind(workspace, *top, drawn) ||
                             HangClearBehind(workspace, *top, drawn, tops, standing)))
                continue;
            if (openMain && Among(putBack, *top)) {
                comeToFrontUnlessOverAStandingTitleBar(*top);
                continue;
            }
            // Even its headers find no place behind the windows in front of it: it comes to the front, as a
            // window that opens does, and takes the nearest place there that leaves the others' title bars
            // in sight.
            toFront(*top);
            PlaceClearBehind(workspace, *top, drawn, leftUnder);
        }
    };
    // Once more for one that a window coming to the front has come to lie over.
    makeWay();
    makeWay();
    // Those with a title bar that leaves a finger no grab of it beside the windows in front, on what the
    // screen shows of it.
    const auto stillUnder = [&] {
        return std::ranges::count_if(tops, [&](const Window* top) {
            return !Stays(standing, *top) &&
                   TitleBarWithoutAGrabInFrontOnTheScreen(workspace, *top, drawn, leftUnder);
        });
    };
    // Where one still has no grab beside another, the headers that this placement may move pack up around
    // those that stand as the player left them, and all make way once more; where that leaves no fewer such
    // title bars, they pack up again, each first as narrow as it may be, and where that leaves no fewer
    // either, they stand as they did.
    if (const auto under = stillUnder(); under > 0) {
        const StandsHeld stood(tops);
        const DrawnAt drawnBefore = drawn;
        const std::vector<Window*> frontBefore = cameToFront;
        for (const Packed packed : {Packed::AsWide, Packed::Narrowest}) {
            PackHeaders(workspace, tops, standing, drawn, toFront, packed);
            makeWay();
            if (stillUnder() < under)
                break;
            stood.PutBack(workspace);
            drawn = drawnBefore;
            cameToFront = frontBefore;
        }
    }
    // Where one is still left with no grab, also one that stands as the player left it, or main's run buttons
    // under a window in front, what may move comes to the front in a stair, where that leaves fewer of them.
    const auto withoutAGrab = [&] {
        std::vector<const Window*> grabless;
        for (const Window* top : tops) {
            if (TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn))
                grabless.push_back(top);
        }
        return grabless;
    };
    const auto runButtonsUnder = [&] {
        return std::ranges::count_if(
            tops, [&](const Window* top) { return RunButtonsUnderAWindowInFront(workspace, *top, drawn); });
    };
    // Those still without a grab, which main's run buttons may leave so.
    const std::vector<const Window*> stillWithoutAGrab = withoutAGrab();
    const auto runButtonsLeftUnder = runButtonsUnder();
    const auto left = std::ssize(stillWithoutAGrab) + runButtonsLeftUnder;
    if (left == 0)
        return cameToFront;
    // Main's run buttons come out from under a window only where no title bar loses its grab for them.
    const auto fewerLeft = [&] {
        const std::vector<const Window*> grabless = withoutAGrab();
        return std::ssize(grabless) + runButtonsUnder() < left &&
               std::ranges::all_of(
                   grabless, [&](const Window* top) { return Among(stillWithoutAGrab, *top); });
    };
    const StandsHeld stood(tops);
    const DrawnAt drawnBefore = drawn;
    const std::vector<Window*> frontBefore = cameToFront;
    // A stair for main's run buttons that leaves title bars without a grab stays only where one for the grabs
    // alone leaves no fewer of them, as where main's title bar whole leaves the headers no room.
    struct Stairs {
        StandsHeld stands;
        DrawnAt drawn;
        std::vector<Window*> cameToFront;
        std::size_t withoutAGrab;
    };
    std::optional<Stairs> forRunButtons;
    const auto fewerWithoutAGrab = [&] {
        const std::size_t grabless = withoutAGrab().size();
        return grabless < stillWithoutAGrab.size() &&
               (!forRunButtons || grabless < forRunButtons->withoutAGrab);
    };
    for (const Stair stair : {Stair::ForMainsRunButtons, Stair::ForGrabs}) {
        if (stair == Stair::ForMainsRunButtons ? runButtonsLeftUnder == 0 : stillWithoutAGrab.empty())
            continue;
        for (const Movers which : {Movers::WithoutAGrab, Movers::AllThatMayMove, Movers::AlsoUnderMain}) {
            StairUp(workspace, tops, standing, leftWithoutAGrab, drawn, cameToFront, which, stair);
            if (stair == Stair::ForGrabs && fewerWithoutAGrab())
                return cameToFront;
            const bool keptForRunButtons = stair == Stair::ForMainsRunButtons && fewerLeft();
            if (keptForRunButtons && withoutAGrab().empty())
                return cameToFront;
            if (keptForRunButtons)
                forRunButtons = Stairs{StandsHeld(tops), drawn, cameToFront, withoutAGrab().size()};
            stood.PutBack(workspace);
            drawn = drawnBefore;
            cameToFront = frontBefore;
            if (keptForRunButtons)
                break;
        }
    }
    if (forRunButtons) {
        forRunButtons->stands.PutBack(workspace);
        drawn = forRunButtons->drawn;
        return forRunButtons->cameToFront;
    }
    return frontBefore;
}
} // namespace qeld
