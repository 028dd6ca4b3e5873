#include "workspace/view/turned_main_hung_past_the_edge.h"

#include "workspace/view/settling.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/view/turned_main_beside_the_bars.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace qeld::placement {

namespace {

std::optional<std::pair<Rect, Sights>> RoomToHangIn(const Workspace& workspace, const Window& top,
                                                    const Rect& room, const Sights& sights) {
    if (ChainRect(top).Height() <= room.Height())
        return std::nullopt;
    return RoomToHangPastTheEdge(workspace, top, room, sights);
}

// What lies under the body, `body` tall below the title bars, hides as the title bar above it would.
Rect UnderTheBody(const Rect& rect, float body) {
    return Rect{rect.min, {rect.max.x, rect.max.y + body}};
}

// What the title bars of a chain hung over the drone keep clear of, as places of the title bars: the bars,
// the chains drawn in front that stand where they are, and the title bars on the screen of those drawn behind
// that stand, with the drone spared where it can be, each reaching down under the body.
Sights KeptByTheHungTitleBars(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                              std::span<const Window* const> standing, float body) {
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
            sights.kept.push_back(UnderTheBody(TitleBarOf(*link).Intersection(screen), body));
    }
    if (const std::optional<Rect> drone = DroneSight(workspace))
        sights.spared.push_back({UnderTheBody(*drone, body)});
    std::erase_if(sights.kept, [](const Rect& kept) { return kept.IsEmpty(); });
    return sights;
}

// Where the title bars of a chain hung past the bottom edge may lie: the room, down to the screen's edge
// where no bar lies below it, and out to the screen's left side and on past the right where the chain is
// wider.
Rect RoomForTheHungTitleBars(const Workspace& workspace, const Rect& room, const Rect& chain) {
    const Rect screen = ScreenIn(workspace);
    // With no bar below the room, the title bar may lie against the screen's edge, where a finger takes it.
    Rect titleBarRoom = room;
    if (room.min.y <= SafeRoom(workspace).min.y)
        titleBarRoom.min.y = screen.min.y;
    if (chain.Width() > room.Width()) {
        titleBarRoom.min.x = screen.min.x;
        titleBarRoom.max.x = std::max(room.max.x, screen.min.x + chain.Width());
    }
    return titleBarRoom;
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
    const Sights sights = KeptByTheHungTitleBars(workspace, top, drawn, standing, body);
    const std::optional<Rect> found =
        ClearPlace(RoomForTheHungTitleBars(workspace, room, chain), titleBar, titleBar.Size(), sights);
    if (!found)
        return false;
    MoveChainBy(top, found->min - titleBar.min);
    return true;
}

} // namespace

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

bool PlaceFramedIn(const Workspace& workspace, Window& top, const Rect& room, const Sights& sights) {
    if (const auto hanging = RoomToHangIn(workspace, top, room, sights))
        return PlaceClear(top, hanging->first, hanging->second);
    return PlaceClear(top, room, sights);
}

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

} // namespace qeld::placement
