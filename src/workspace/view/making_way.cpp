#include "workspace/view/making_way.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace qeld::placement {

namespace {

// A lone header that main's whole title bar left no room, and that so came to lie over main's run buttons,
// lies instead over no more of main's title bar than the strip along its bottom below the buttons, a hair
// from the others where the usual gap leaves no room, and over the drone where every such place hides it, as
// it would before another's title bar, where that leaves main a grab of its title bar. It stays where it came
// where there is no such place.
void OffMainsRunButtons(Workspace& workspace, Window& header, const DrawnAt& drawn, const Sights& sights) {
    const Window* main = OpenMain(workspace);
    if (!main || !header.IsMinimized() || header.DockedChild() || &ChainTop(*main) == &header)
        return;
    const std::optional<Rect> row = RunButtonsRow(workspace, *main);
    const Rect chain = ChainRect(header);
    if (!row || !ButtonsUnder(std::span(&chain, 1), RunButtonsShown(workspace, *main)))
        return;
    const Rect titleBar = TitleBarOf(*main);
    Sights aboveTheStrip = sights;
    std::ranges::replace(aboveTheStrip.kept, titleBar, Rect{{titleBar.min.x, row->min.y}, titleBar.max});
    Window* const self = &header;
    const StandsHeld stood(std::span(&self, 1));
    for (const Sights& beside : {aboveTheStrip, DroneSpared(workspace, aboveTheStrip)}) {
        if (PlaceHeadersClear(workspace, header, RoomInView(workspace), beside) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, ChainTop(*main), drawn))
            return;
        stood.PutBack(workspace);
    }
}

} // namespace

// Moves the chain to the nearest place that leaves the sights free, and its own title bars clear of the
// windows drawn in front of it; minimised where there is none, off main's run buttons where it can, but
// "main", which the player types into and which never minimises for room, stays where it finds none, or moves
// only up or down where it is wider than the room. Whether its title bars are clear of them, but those that
// the player left `under` one.
bool PlaceClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> under) {
    const Rect room = RoomInView(workspace);
    const Sights sights = SightsBehind(workspace, top, drawn);
    if (&top != FramedChain(workspace)) {
        PlaceClearOrMinimized(workspace, top, room, sights);
        OffMainsRunButtons(workspace, top, drawn, sights);
    } else if (!PlaceClear(top, room, sights) && WiderThanTheRoom(top, room)) {
        // The nearest place, whatever else it covers.
        Sights kept = sights;
        kept.spared.clear();
        PlaceClearInItsColumn(top, room, kept);
    }
    return !TitleBarUnderAWindowInFront(top, drawn, under);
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

// A lone header drawn in front of the title bar of a chain that stands as the player left it, finding no
// place clear of it, wider than the room even at its narrowest or on a screen too crowded for it, narrows as
// far as its buttons and the start of its name let it and slides along its row, past the screen's side where
// it must, as little as leaves that title bar a grab beside it and its own a grab on the screen: every other
// title bar that had a grab keeps one, and it lies over the drone only where it already did. False, and it
// stays, where there is no such place.
bool SlideAsideAlongItsRow(Workspace& workspace, Window& header, const Window& standing, const DrawnAt& drawn,
                           std::span<const Window* const> under, std::span<Window* const> stand,
                           Slides slides) {
    const bool widerThanTheRoom = NarrowestWiderThan(header, RoomInView(workspace));
    if (!header.IsMinimized() || header.DockedChild() ||
        (slides == Slides::WiderThanTheRoom && !widerThanTheRoom))
        return false;
    const Window* covered = &standing;
    while (covered && !ChainRect(header).Overlaps(TitleBarOf(*covered)))
        covered = covered->DockedChild();
    const std::optional<Rect> shown = covered ? Reach(workspace).Shown(TitleBarOf(*covered)) : std::nullopt;
    if (!shown)
        return false;
    const std::vector<const Window*> grablessBefore = WithoutAGrabOnTheScreen(workspace, drawn);
    const std::optional<Rect> drone = DroneSight(workspace);
    const bool overTheDrone = drone && ChainRect(header).Overlaps(*drone);
    // One that the room would hold at its narrowest, but for the others, lies over none of the run buttons
    // that the windows standing in front of theirs leave in sight: the player runs their code from them, and
    // those that this placement moves over them may make way for them yet.
    const int place = DrawnPlace(drawn, header);
    const auto overNoRunButtons = [&] {
        const Rect chain = ChainRect(header);
        return widerThanTheRoom || std::ranges::none_of(drawn, [&](const DrawnAt::value_type& other) {
                   if (other.second >= place)
                       return false;
                   DrawnAt standsDrawn = drawn;
                   std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
                       return at.first != other.first && !Stays(stand, *at.first);
                   });
                   const std::vector<Rect> front = LinksInFrontOf(*other.first, standsDrawn);
                   for (const Window* link = other.first; link; link = link->DockedChild()) {
                       const std::vector<Rect> buttons = RunButtonsShown(workspace, *link);
                       if (ButtonsUnder(std::span(&chain, 1), buttons) && !ButtonsUnder(front, buttons))
                           return true;
                   }
                   return false;
               });
    };
    Window* const self = &header;
    const StandsHeld stood(std::span(&self, 1));
    header.minimizedSize.x = header.LeastHeaderWidth();
    header.UpdateSize();
    const Rect narrow = ChainRect(header);
    const float grab = shown->Height();
    // Leaving the grab at the left end of what the screen shows of the title bar, or at its right; past the
    // run buttons there first, which the player saw and which a grab beside them would leave under it.
    std::vector<float> lefts{shown->min.x + grab + GAP, shown->max.x - grab - GAP - narrow.Width()};
    std::ranges::sort(lefts, {}, [&](float left) { return std::abs(left - narrow.min.x); });
    if (const std::optional<float> reach = RunButtonsReach(workspace, *covered);
        reach && TitleBarOf(*covered).min.x + *reach > shown->min.x + grab)
        lefts.insert(lefts.begin(), TitleBarOf(*covered).min.x + *reach + GAP);
    const auto othersKeepTheirGrabs = [&] {
        return std::ranges::all_of(WithoutAGrabOnTheScreen(workspace, drawn), [&](const Window* link) {
            return link != &header && Among(grablessBefore, *link);
        });
    };
    for (const float left : lefts) {
        MoveChainBy(header, Vec2(left - narrow.min.x, 0));
        if (!TitleBarWithoutAGrabOnTheScreen(workspace, standing, drawn, under) && othersKeepTheirGrabs() &&
            overNoRunButtons() && (overTheDrone || !drone || !ChainRect(header).Overlaps(*drone)))
            return true;
        MoveChainBy(header, narrow.min - ChainRect(header).min);
    }
    stood.PutBack(workspace);
    return false;
}

} // namespace qeld::placement
