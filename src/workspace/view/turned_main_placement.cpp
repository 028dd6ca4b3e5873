#include "workspace/view/turned_main_placement.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_beside_the_bars.h"
#include "workspace/view/turned_main_hung_past_the_edge.h"
#include "workspace/view/turned_main_making_way.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <span>

namespace qeld::placement {

namespace {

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

// What of a chain that must come into reach the screen shows: all of it, or where it is wider than the
// screen, the start of each title bar with its run buttons and name; one whose start is on the screen already
// keeps its place across, with a grab of each title bar.
WhatIsCut WhatMustComeIn(const Workspace& workspace, const Window& top) {
    const Rect chain = ChainRect(top);
    const Rect screen = ScreenIn(workspace);
    return chain.Width() <= screen.Width() || chain.min.x < screen.min.x ? WhatIsCut::TheWindow
                                                                         : WhatIsCut::TheTitleBar;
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
    // links has left their title bars past the screen's edge, it moves as little as brings it whole into
    // reach, names and run buttons with it.
    if (staysWhereItCame) {
        if (!hangs && !InReach(workspace, top, WhatIsCut::TheTitleBar))
            MoveIntoReach(workspace, top, WhatMustComeIn(workspace, top), ScreenIn(workspace),
                          SafeRoom(workspace));
        return true;
    }
    // One that only the strip of counters keeps from standing whole on the screen stands up in it before it
    // hides the drone.
    if (hangs && PlaceWholeUpInTheStrip(workspace, top, drawn, behind))
        return true;
    return PlaceHungWhereItHidesTheLeastOfTheDrone(workspace, top, room, drawn, standing, left);
}

} // namespace qeld::placement
