// Bringing a chain that the screen's edge cuts, or a bar lies over, into reach: the least move that brings
// what the screen must show of it into the margins and out from under the bars, and then its controls too.
#include "workspace/view/into_reach.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// The bars over what a finger taps on the title bar of a link of the chain, each with the margin that
// windows keep from it; of all its controls, only those bars that lay over its title bars where they stood.
std::vector<Rect> BarsOverHeaderControls(const Workspace& workspace, const Window& top, Controls which,
                                         std::span<const Rect> stood) {
    std::vector<Rect> bars = BarsOverWindows(workspace);
    if (which == Controls::All)
        std::erase_if(bars, [&](const Rect& bar) {
            return std::ranges::none_of(stood, [&](const Rect& titleBar) { return bar.Overlaps(titleBar); });
        });
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    std::vector<Rect> over;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        for (const Rect& place : HeaderControls(workspace, *link, which)) {
            for (const Rect& bar : bars) {
                if (bar.Overlaps(place))
                    over.push_back(bar.Expanded(margin));
            }
        }
    }
    return over;
}

} // namespace

// The bars over a title bar of the chain that leave no grab of it, each with the margin that windows keep
// from it; none where the screen shows too little of the title bar's height for a finger, which it comes in
// past the edge first. One that a side cuts, as one wider than the screen always is, is grabbed on what the
// screen shows of it. The counters' strip takes a finger beside its items, which count only where they leave
// no grab there.
std::vector<Rect> placement::BarsOverTitleBars(const Workspace& workspace, const Window& top) {
    const Reach reach(workspace);
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    std::vector<Rect> over;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        const std::optional<Rect> shown = reach.Shown(titleBar);
        if (!shown || HasAGrab(titleBar, *shown, bars, reach.pixel))
            continue;
        for (const Rect& bar : bars) {
            if (bar.Overlaps(titleBar))
                over.push_back(bar.Expanded(margin));
        }
    }
    return over;
}

Rect placement::KeptInReach(const Window& top, WhatIsCut cut, const Rect& screen) {
    if (cut == WhatIsCut::TheWindow)
        return ChainRect(top);
    Rect titleBars = TitleBarOf(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        titleBars = titleBars.Union(TitleBarOf(*link));
    return titleBars.Height() > screen.Height() ? TitleBarOf(top) : titleBars;
}

// Whether the screen shows what must be kept of the chain: the whole chain, within the edges that the sums of
// a placement cross by a hair, or every title bar where a finger takes it.
bool placement::InReach(const Workspace& workspace, const Window& top, WhatIsCut cut) {
    constexpr float SLACK = 0.5f;
    if (cut == WhatIsCut::TheWindow) {
        const Rect chain = ChainRect(top);
        return chain.Intersection(ScreenIn(workspace).Expanded(SLACK)) == chain;
    }
    const Reach reach(workspace);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!reach.Takes(TitleBarOf(*link)))
            return false;
    }
    return true;
}

namespace {

// The least move that brings the rectangle into the room. Title bars longer than the room only need a grab of
// them in it, as long as one of them is tall, which they may already show, and move no further: the edge goes
// on cutting the rest. The title bars of a chain lie one above the other, so their height together is no
// measure of a grab.
Vec2 LeastMoveInto(const Rect& room, const Rect& rect, WhatIsCut cut, float titleBarHeight) {
    Vec2 move = MovedInto(room, rect).min - rect.min;
    if (cut == WhatIsCut::TheWindow)
        return move;
    const float grab = std::min(rect.Width(), titleBarHeight);
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (rect.Size()[axis] > room.Size()[axis])
            move[axis] = std::clamp(0.0f, room.min[axis] + grab - rect.max[axis],
                                    room.max[axis] - grab - rect.min[axis]);
    }
    return move;
}

// A bar that reaches into the margin over the title bars that have just come in there from past the screen's
// edge leaves them a grab out at that edge: they go on across the margin to it, rather than all the way over
// the bar. How far they went on, none where they stay.
Vec2 OnToTheEdgeFromUnderBars(Workspace& workspace, Window& top, WhatIsCut cut, const Rect& screen,
                              Vec2 cameIn) {
    if (BarsOverTitleBars(workspace, top).empty())
        return Vec2(0);
    const Rect kept = KeptInReach(top, cut, screen);
    Vec2 onward(0);
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (cameIn[axis] > 0)
            onward[axis] = std::min(0.0f, screen.min[axis] - kept.min[axis]);
        else if (cameIn[axis] < 0)
            onward[axis] = std::max(0.0f, screen.max[axis] - kept.max[axis]);
    }
    if (onward == Vec2(0))
        return onward;
    MoveChainBy(top, onward);
    if (BarsOverTitleBars(workspace, top).empty() && InReach(workspace, top, cut))
        return onward;
    MoveChainBy(top, -onward);
    return Vec2(0);
}

// Whether the room holds the title bars whole, but along an axis that they are longer than the screen.
bool HoldsTitleBars(const Rect& room, const Rect& kept, const Rect& screen) {
    constexpr float SLACK = 0.5f;
    return std::ranges::all_of(engine::BOTH_AXES, [&](engine::Axis axis) {
        return kept.Size()[axis] > screen.Size()[axis] || kept.Size()[axis] <= room.Size()[axis] + SLACK;
    });
}

// The room beside each bar, on the side that holds the title bars whole with the least move: a chain whose
// title bars the room below a corner's buttons is too short for, by however little, goes out from under them
// sideways, rather than stay with its top's title bar under them. None where no side holds them.
std::optional<Rect> BesideTheBars(const Rect& room, std::span<const Rect> bars, const Rect& kept,
                                  const Rect& screen) {
    Rect clear = room;
    for (const Rect& bar : bars) {
        if (!clear.Overlaps(bar))
            continue;
        const std::array sides{Rect{clear.min, {clear.max.x, std::min(bar.min.y, clear.max.y)}},
                               Rect{{clear.min.x, std::max(bar.max.y, clear.min.y)}, clear.max},
                               Rect{clear.min, {std::min(bar.min.x, clear.max.x), clear.max.y}},
                               Rect{{std::max(bar.max.x, clear.min.x), clear.min.y}, clear.max}};
        std::optional<Rect> nearest;
        float least = 0;
        for (const Rect& side : sides) {
            if (!HoldsTitleBars(side, kept, screen))
                continue;
            const float move = glm::distance(MovedInto(side, kept).min, kept.min);
            if (!nearest || move < least) {
                nearest = side;
                least = move;
            }
        }
        if (!nearest)
            return std::nullopt;
        clear = *nearest;
    }
    return clear;
}

// The room trimmed around the bars over the chain's title bars, with the margin that windows keep from them.
// Title bars that the margins beside a bar leave too little of the room for, across or down, go on out to the
// screen's edge and up against the bar itself there, as title bars wider or taller than the margins go out
// to the edge: else the least move leaves them under the bar, with no grab of the one it cuts. Where even
// that is too little, they go to the side of the bar that holds them.
Rect ClearOfBarsOverTitleBars(const Workspace& workspace, const Window& top, const Rect& room,
                              const Rect& kept, const Rect& screen) {
    const std::vector<Rect> bars = BarsOverTitleBars(workspace, top);
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    Rect clear = room;
    Rect tight = screen;
    for (const Rect& bar : bars) {
        clear = TrimAround(clear, bar);
        tight = TrimAround(tight, bar.Expanded(-margin));
    }
    // Where the bars leave the two rooms on different sides, the margins stay.
    if (clear.Intersection(tight) != clear)
        return clear;
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (kept.Size()[axis] > clear.Size()[axis] && kept.Size()[axis] <= tight.Size()[axis]) {
            clear.min[axis] = tight.min[axis];
            clear.max[axis] = tight.max[axis];
        }
    }
    if (HoldsTitleBars(clear, kept, screen))
        return clear;
    return BesideTheBars(room, bars, kept, screen).value_or(clear);
}

// The room beside the bars that the chain, come whole into it, would lie under, with the margin that windows
// keep from them, on the side that takes the least move: the bars are drawn over the windows, so that one
// under them shows less than the whole of it. Where no side holds the chain, as on a screen too short for it
// beside the bar, the room stays as it is and the bar may cover an end of it.
Rect ClearOfBarsOverTheChain(const Workspace& workspace, const Window& top, const Rect& room) {
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    const Rect chain = ChainRect(top);
    // A hair of slack for the sums that brought it to the margin.
    const Vec2 needed = chain.Size() - Vec2(0.5f);
    Rect clear = room;
    for (const Rect& bar : BarsOverWindows(workspace)) {
        const Rect at = MovedInto(clear, chain);
        if (!at.Overlaps(bar))
            continue;
        const Rect kept = bar.Expanded(margin);
        const std::array sides{Rect{clear.min, {clear.max.x, std::min(kept.min.y, clear.max.y)}},
                               Rect{{clear.min.x, std::max(kept.max.y, clear.min.y)}, clear.max},
                               Rect{clear.min, {std::min(kept.min.x, clear.max.x), clear.max.y}},
                               Rect{{std::max(kept.max.x, clear.min.x), clear.min.y}, clear.max}};
        std::optional<Rect> nearest;
        float least = 0;
        for (const Rect& side : sides) {
            // Along an axis that the chain is longer than the room, it goes on past the edge as before.
            const bool holds = std::ranges::all_of(engine::BOTH_AXES, [&](engine::Axis axis) {
                return chain.Size()[axis] > clear.Size()[axis]
                           ? side.min[axis] == clear.min[axis] && side.max[axis] == clear.max[axis]
                           : side.Size()[axis] >= needed[axis];
            });
            if (!holds)
                continue;
            const float move = glm::distance(MovedInto(side, chain).min, at.min);
            if (!nearest || move < least) {
                nearest = side;
                least = move;
            }
        }
        if (nearest)
            clear = *nearest;
    }
    return clear;
}

// Where the chain comes whole into view: beside the bars that it would lie under at the margin, which would
// stand over its body wherever it stays there. Where it hides what must stay in sight both there and beside
// them, the settling takes it on to the nearest place that leaves that in sight in any case, and it starts
// from the margin.
Rect ClearOfBarsWhereItWouldStandUnderThem(Workspace& workspace, Window& top, const Rect& room,
                                           const Rect& kept) {
    const Rect clear = ClearOfBarsOverTheChain(workspace, top, room);
    if (clear == room)
        return room;
    const auto hidesThere = [&](const Rect& into) {
        const Vec2 move = LeastMoveInto(into, kept, WhatIsCut::TheWindow, TitleBarOf(top).Height());
        MoveChainBy(top, move);
        const bool hides = HidesSights(workspace, top);
        MoveChainBy(top, -move);
        return hides;
    };
    return hidesThere(room) && hidesThere(clear) ? room : clear;
}

// The title bars of the chain's links where they stand now.
std::vector<Rect> TitleBarsOfTheChain(const Window& top) {
    std::vector<Rect> titleBars;
    for (const Window* link = &top; link; link = link->DockedChild())
        titleBars.push_back(TitleBarOf(*link));
    return titleBars;
}

// The room reaching out to the screen's edges along the axes that `along` marks.
Rect OutToTheEdges(Rect room, const Rect& screen, glm::bvec2 along) {
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (along[axis]) {
            room.min[axis] = screen.min[axis];
            room.max[axis] = screen.max[axis];
        }
    }
    return room;
}

// Its run buttons come out from under the bars too, where the least move that takes them out goes no further
// than twice the title bar's height, as a grab of it and the margin beside it would, keeps every title bar in
// reach and hides nothing that it did not. Zoomed far out, a bar is many title bars tall, and the grab beside
// it will do. Then its name and its fold, fullscreen and close buttons, from under the bars that it came in
// beside, as the buttons in a corner, where the same move covers nothing more of what must stay in sight, not
// even an edge of it.
void HeaderControlsOutFromUnderBars(Workspace& workspace, Window& top, WhatIsCut cut, const Rect& screen,
                                    const Rect& room, std::span<const Rect> stood) {
    const float reach = 2 * TitleBarOf(top).Height();
    for (const Controls which : {Controls::RunButtons, Controls::All}) {
        const bool hid = HidesSights(workspace, top);
        const bool covered = CoversKept(ChainRect(top), SightsAround(workspace, top));
        Rect clear = room;
        for (const Rect& bar : BarsOverHeaderControls(workspace, top, which, stood))
            clear = TrimAround(clear, bar);
        const Vec2 clearing =
            LeastMoveInto(clear, KeptInReach(top, cut, screen), cut, TitleBarOf(top).Height());
        MoveChainBy(top, clearing);
        if (std::max(std::abs(clearing.x), std::abs(clearing.y)) > reach ||
            !BarsOverHeaderControls(workspace, top, which, stood).empty() || !InReach(workspace, top, cut) ||
            (!hid && HidesSights(workspace, top)) ||
            (which == Controls::All && !covered && CoversKept(ChainRect(top), SightsAround(workspace, top))))
            MoveChainBy(top, -clearing);
    }
}

} // namespace

// The least move that brings what the screen must show of the chain into the margins and out from under the
// bars, or out to the screen's edge where a bar reaches into the margin there, and then its controls out from
// under them where that hides nothing more.
void placement::MoveIntoReach(Workspace& workspace, Window& top, WhatIsCut cut, const Rect& screen,
                              const Rect& safe) {
    const std::vector<Rect> stood = TitleBarsOfTheChain(top);
    const Rect kept = KeptInReach(top, cut, screen);
    // One wider or taller than the margins leave goes out to the edge there, as the player may have had it.
    Rect room = OutToTheEdges(safe, screen, glm::greaterThan(kept.Size(), safe.Size()));
    const Vec2 cameIn = LeastMoveInto(room, kept, cut, TitleBarOf(top).Height());
    MoveChainBy(top, cameIn);
    // Gone on to the edge, it stays out there rather than come back into the margin, under the bar.
    const Vec2 onward = OnToTheEdgeFromUnderBars(workspace, top, cut, screen, cameIn);
    room = OutToTheEdges(room, screen, glm::notEqual(onward, Vec2(0)));
    room = ClearOfBarsOverTitleBars(workspace, top, room, KeptInReach(top, cut, screen), screen);
    if (cut == WhatIsCut::TheWindow)
        room = ClearOfBarsWhereItWouldStandUnderThem(workspace, top, room, KeptInReach(top, cut, screen));
    MoveChainBy(top, LeastMoveInto(room, KeptInReach(top, cut, screen), cut, TitleBarOf(top).Height()));
    HeaderControlsOutFromUnderBars(workspace, top, cut, screen, room, stood);
}

void placement::ClearHeaderControlsOfBars(Workspace& workspace) {
    const Rect screen = ScreenIn(workspace);
    const Rect safe = SafeRoom(workspace);
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent())
            continue;
        if (!BarsOverHeaderControls(workspace, *top, Controls::All, TitleBarsOfTheChain(*top)).empty())
            MoveIntoReach(workspace, *top, WhatIsCut::TheWindow, screen, safe);
    }
    for (ICodeWindowContent* code : workspace.ContentsOf<ICodeWindowContent>())
        code->UpdateSize();
}

} // namespace qeld
