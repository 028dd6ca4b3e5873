#include "workspace/view/in_front_leaving_grabs.h"

#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/title_bars_clear_of_the_front.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qeld {
namespace placement {

namespace {

// The rooms in which "main" alone hangs in front: its title bar may lie against the screen's bottom edge, the
// body below it past the edge, and then on past the right edge as far as leaves its run buttons on the
// screen.
std::array<Rect, 2> HungToMainsTitleBar(const Workspace& workspace, const Window& top) {
    const Window* main = OpenMainIn(workspace, top);
    Rect hung = RoomInView(workspace);
    hung.min.y = ScreenIn(workspace).min.y - (TitleBarOf(main ? *main : top).min.y - ChainRect(top).min.y);
    return {hung, PastTheRightEdge(workspace, top, hung)};
}

// The room reaching past the screen's right edge as far as leaves on the screen the run buttons of every
// code window in the chain, each from the start of its title bar, with the gap beside them; then that room
// reaching down as far as leaves the title bar of the chain's last link in sight.
std::array<Rect, 2> HungToTheLastLinksTitleBar(const Workspace& workspace, const Window& top) {
    const Rect chain = ChainRect(top);
    std::optional<float> reach;
    const Window* last = &top;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (const std::optional<float> buttons = RunButtonsReach(workspace, *link))
            reach = std::max(reach.value_or(0.0f), TitleBarOf(*link).min.x - chain.min.x + *buttons);
        last = link;
    }
    const Rect room = RoomInView(workspace);
    Rect past = room;
    if (reach)
        past.max.x = std::max(room.max.x,
                              ScreenIn(workspace).max.x - *reach - MarginIn(workspace, GAP) + chain.Width());
    Rect down = past;
    down.min.y = LowestInSight(workspace, chain) - (TitleBarOf(*last).min.y - chain.min.y);
    return {past, down};
}

// The bars and the counters' items, each with the margin that a title bar keeps from them.
std::vector<Rect> BarsWithTheirMargins(const Workspace& workspace) {
    std::vector<Rect> bars = BarsOverWindows(workspace);
    for (Rect& bar : bars)
        bar = bar.Expanded(MarginIn(workspace, VIEW_MARGIN));
    return bars;
}

} // namespace

bool PlaceInFrontLeavingGrabs(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                              InFrontReach reach, MainsKept mains) {
    const bool keepsItsSize = reach == InFrontReach::MainsTitleBar;
    const Rect came = ChainRect(top);
    const std::array<Rect, 2> rooms =
        keepsItsSize ? HungToMainsTitleBar(workspace, top) : HungToTheLastLinksTitleBar(workspace, top);
    // "main" keeps its size, and its title bar stays in reach with its run buttons; of a chain whose title
    // bars the screen is too short to show at once, the top's and main's alone.
    const Window* main = OpenMainIn(workspace, top);
    const bool tooShort = TitleBarsOf(top).Height() > ScreenIn(workspace).Height();
    const Rect sought = tooShort ? TitleBarOf(top) : TitleBarsOf(top);
    const auto inReach = [&] {
        const Reach screen(workspace);
        return tooShort ? screen.Takes(TitleBarOf(top)) && (!main || screen.Takes(TitleBarOf(*main)))
                        : InReach(workspace, top, WhatIsCut::TheTitleBar);
    };
    const auto placeIn = [&](const Rect& room, const Sights& sights) {
        if (!keepsItsSize)
            return PlaceClear(top, room, sights);
        const auto placedInReach = [&](std::span<const Rect> front) {
            return PlaceTitleBarPartClearOfTheFront(top, room, sights, front, sought) && inReach() &&
                   BarsOverTitleBars(workspace, top).empty() &&
                   RunButtonsOnTheScreen(workspace, main ? *main : top);
        };
        if (placedInReach({}))
            return true;
        // The place that covers least of their title bars may lay its own under a bar, as against the
        // screen's bottom edge: the title bar then keeps clear of the bars, its body free to lie under them.
        if (BarsOverTitleBars(workspace, top).empty())
            return false;
        MoveChainBy(top, came.min - ChainRect(top).min);
        return placedInReach(BarsWithTheirMargins(workspace));
    };
    for (const bool droneKept : {true, false}) {
        if (!droneKept && !keepsItsSize)
            return false;
        for (const Rect& room : rooms) {
            std::optional<Vec2> best;
            for (const End end : {End::Left, End::Right, End::Outer}) {
                Sights sights = GrabsKept(workspace, top, drawn, end, mains, RunButtons::OfEach);
                if (!droneKept)
                    sights = DroneSpared(workspace, sights);
                const bool placed = placeIn(room, sights);
                // The chain takes the first end whose grabs leave it a place; "main", the nearest.
                if (placed && !keepsItsSize)
                    return true;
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

bool PlaceInFrontLeavingGrabs(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                              InFrontReach reach) {
    return PlaceInFrontLeavingGrabs(workspace, top, drawn, reach, MainsKept::AGrab);
}

} // namespace placement
} // namespace qeld
