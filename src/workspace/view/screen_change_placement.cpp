#include "engine/canvas/layout/layout.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

Sights placement::Cores(const Workspace& workspace, const Sights& sights) {
    constexpr float EDGE_SHARE = 0.25f;
    // In cells of the farm, from the sides, the bottom and the top of the drone's sight.
    constexpr float DRONE_EDGE_SIDE = 0.55f;
    constexpr float DRONE_EDGE_BELOW = 0.375f;
    constexpr float DRONE_EDGE_ABOVE = 0.775f;
    const std::optional<Rect> drone = DroneSight(workspace);
    const float cell = workspace.view.FarmCellInContainer();
    Sights cores;
    for (const Rect& kept : sights.kept) {
        if (drone && kept == *drone) {
            cores.kept.push_back({kept.min + cell * Vec2(DRONE_EDGE_SIDE, DRONE_EDGE_BELOW),
                                  kept.max - cell * Vec2(DRONE_EDGE_SIDE, DRONE_EDGE_ABOVE)});
            continue;
        }
        const Vec2 edge = kept.Size() * EDGE_SHARE;
        cores.kept.push_back({kept.min + edge, kept.max - edge});
    }
    return cores;
}

bool placement::HidesSights(const Workspace& workspace, const Window& top, TitleBarEdges edges,
                            std::span<const Rect> inFront, std::span<const Window* const> comingIn) {
    const Rect chain = ChainRect(top);
    std::vector<Rect> titleBarsLeftOut(inFront.begin(), inFront.end());
    std::vector<Rect> windowsLeftOut;
    for (const Window* other : comingIn) {
        for (const Window* link = other; link; link = link->DockedChild()) {
            titleBarsLeftOut.push_back(TitleBarOf(*link));
            windowsLeftOut.push_back(WindowContainerRect(*link));
        }
    }
    const auto leftOut = [](const std::vector<Rect>& rects) {
        return [&rects](const Rect& rect) { return std::ranges::find(rects, rect) != rects.end(); };
    };
    Sights sights = SightsAround(workspace, top);
    std::erase_if(sights.kept, leftOut(titleBarsLeftOut));
    // An open window hides only more than an edge, as where a placement has put it.
    if (CoversKept(chain, top.IsMinimized() ? sights : Cores(workspace, sights)))
        return true;
    Others others = OthersThan(workspace, top);
    std::erase_if(others.titleBars, leftOut(titleBarsLeftOut));
    std::erase_if(others.windows, leftOut(windowsLeftOut));
    if (edges == TitleBarEdges::Kept &&
        std::ranges::any_of(others.titleBars, [&](const Rect& titleBar) { return chain.Overlaps(titleBar); }))
        return true;
    return TitleBarUnderAnother(others, top);
}

bool placement::TitleBarUnderAnother(const Others& others, const Window& top) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (std::ranges::any_of(others.windows, [&](const Rect& other) { return other.Overlaps(titleBar); }))
            return true;
    }
    return false;
}

namespace {

enum class Controls {
    RunButtons,
    All,
};

// What a finger taps on the title bar of a link of the chain: its run and step buttons, and with them all the
// start of its name and its fold, fullscreen and close buttons.
std::vector<Rect> HeaderControls(const Workspace& workspace, const Window& link, Controls which) {
    std::vector<const engine::RectTransform*> controls;
    if (const auto* runnable = link.Content<IRunnableWindowContent>())
        controls = runnable->RunButtons();
    const engine::RectTransform* header =
        link.titleBar && which == Controls::All ? link.titleBar->ParentRect() : nullptr;
    if (header) {
        for (const char* button : {"Minimize", "Fullscreen", "Close"}) {
            if (const engine::Object* found = header->Owner().FindDescendant(button))
                controls.push_back(engine::RectOf(*found));
        }
    }
    std::vector<Rect> places;
    for (const engine::RectTransform* control : controls) {
        if (control && control->Owner().IsActiveInHierarchy())
            places.push_back(control->RectIn(workspace.container));
    }
    // Its first letters, as far along as the title bar is tall.
    for (const char* name : {"FileName", "Title"}) {
        const engine::Object* found = header ? link.titleBar->Owner().FindDescendant(name) : nullptr;
        if (found && found->IsActiveInHierarchy()) {
            const Rect place = engine::RectOf(*found)->RectIn(workspace.container);
            places.push_back(
                {place.min, {std::min(place.max.x, place.min.x + TitleBarOf(link).Height()), place.max.y}});
        }
    }
    return places;
}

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

namespace {

// What of the chain the screen must show: the whole chain, or the title bar of each of its links, by which
// the player takes that link; only the top's where the screen is too short for them all.
Rect Kept(const Window& top, WhatIsCut cut, const Rect& screen) {
    if (cut == WhatIsCut::TheWindow)
        return ChainRect(top);
    Rect titleBars = TitleBarOf(top);
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
        titleBars = titleBars.Union(TitleBarOf(*link));
    return titleBars.Height() > screen.Height() ? TitleBarOf(top) : titleBars;
}

} // namespace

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
    const Rect kept = Kept(top, cut, screen);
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

// The room trimmed around the bars over the chain's title bars, with the margin that windows keep from them.
// Title bars that the margins beside a bar leave too little of the room for, across or down, go on out to the
// screen's edge and up against the bar itself there, as title bars wider or taller than the margins go out
// to the edge: else the least move leaves them under the bar, with no grab of the one it cuts.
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
    return clear;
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

} // namespace

void KeepWindowsInView(Workspace& workspace, WindowsOutOfView which, std::span<Window* const> staying) {
    constexpr float WHOLE_SLACK = 0.01f;
    const Rect safe = SafeRoom(workspace);
    const std::vector<Rect> controls = FixedControls(workspace);
    const Rect wholeRoom = RoomInView(workspace);
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent() || Stays(staying, *window))
            continue;
        // What the player left on the screen stays, so that turning back can return it, unless the turn
        // brought a title bar of it under a bar. Whole on it is read from the rectangle itself, to within a
        // hair: one moved into the room comes back a bit off in its last digits from some places and not
        // from others, and a restart, which gives a place back from its offset to the farm, changes those.
        const Rect chain = ChainRect(*window);
        const bool inSafe = safe.Expanded(WHOLE_SLACK).Intersection(chain) == chain;
        if ((inSafe &&
             (which == WindowsOutOfView::OnlyCut || BarsOverTitleBars(workspace, *window).empty())) ||
            (which == WindowsOutOfView::OnlyCut && !chain.Overlaps(safe)))
            continue;
        // Only the controls that it lies under push it further, so that it may stand beside a corner's
        // buttons.
        Rect room = safe;
        for (const Rect& control : controls) {
            if (control.Overlaps(chain))
                room = TrimAround(room, control);
        }
        const Rect inRoom = MovedInto(room, chain);
        // Pushed in from two sides, windows would pile up on one another.
        const Others others = OthersThan(workspace, *window);
        MoveChainBy(*window,
                    PlaceClearOfOthers(wholeRoom, inRoom, others.windows, others.titleBars).min - chain.min);
    }
    // Where they now stand, windows that follow their code take the room below them: what came into view
    // whole keeps its height, and what is still cut stops at the screen's edge.
    for (ICodeWindowContent* code : workspace.ContentsOf<ICodeWindowContent>())
        code->UpdateSize();
}

// The least move that brings what the screen must show of the chain into the margins and out from under the
// bars, or out to the screen's edge where a bar reaches into the margin there, and then its controls out from
// under them where that hides nothing more.
void placement::MoveIntoReach(Workspace& workspace, Window& top, WhatIsCut cut, const Rect& screen,
                              const Rect& safe) {
    std::vector<Rect> stood;
    for (const Window* link = &top; link; link = link->DockedChild())
        stood.push_back(TitleBarOf(*link));
    const Rect kept = Kept(top, cut, screen);
    // One wider or taller than the margins leave goes out to the edge there, as the player may have had
    // it.
    Rect room = safe;
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (kept.Size()[axis] > safe.Size()[axis]) {
            room.min[axis] = screen.min[axis];
            room.max[axis] = screen.max[axis];
        }
    }
    const Vec2 cameIn = LeastMoveInto(room, kept, cut, TitleBarOf(top).Height());
    MoveChainBy(top, cameIn);
    // Gone on to the edge, it stays out there rather than come back into the margin, under the bar.
    const Vec2 onward = OnToTheEdgeFromUnderBars(workspace, top, cut, screen, cameIn);
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (onward[axis] != 0) {
            room.min[axis] = screen.min[axis];
            room.max[axis] = screen.max[axis];
        }
    }
    room = ClearOfBarsOverTitleBars(workspace, top, room, Kept(top, cut, screen), screen);
    if (cut == WhatIsCut::TheWindow)
        room = ClearOfBarsWhereItWouldStandUnderThem(workspace, top, room, Kept(top, cut, screen));
    MoveChainBy(top, LeastMoveInto(room, Kept(top, cut, screen), cut, TitleBarOf(top).Height()));
    // Its run buttons come out from under the bars too, where the least move that takes them out goes no
    // further than twice the title bar's height, as a grab of it and the margin beside it would, keeps
    // every title bar in reach and hides nothing that it did not. Zoomed far out, a bar is many title
    // bars tall, and the grab beside it will do. Then its name and its fold, fullscreen and close
    // buttons, from under the bars that it came in beside, as the buttons in a corner, where the same
    // move covers nothing more of what must stay in sight, not even an edge of it.
    const float reach = 2 * TitleBarOf(top).Height();
    for (const Controls which : {Controls::RunButtons, Controls::All}) {
        const bool hid = HidesSights(workspace, top);
        const bool covered = CoversKept(ChainRect(top), SightsAround(workspace, top));
        Rect clear = room;
        for (const Rect& bar : BarsOverHeaderControls(workspace, top, which, stood))
            clear = TrimAround(clear, bar);
        const Vec2 clearing = LeastMoveInto(clear, Kept(top, cut, screen), cut, TitleBarOf(top).Height());
        MoveChainBy(top, clearing);
        if (std::max(std::abs(clearing.x), std::abs(clearing.y)) > reach ||
            !BarsOverHeaderControls(workspace, top, which, stood).empty() || !InReach(workspace, top, cut) ||
            (!hid && HidesSights(workspace, top)) ||
            (which == Controls::All && !covered && CoversKept(ChainRect(top), SightsAround(workspace, top))))
            MoveChainBy(top, -clearing);
    }
}

void placement::ClearHeaderControlsOfBars(Workspace& workspace) {
    const Rect screen = ScreenIn(workspace);
    const Rect safe = SafeRoom(workspace);
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent())
            continue;
        std::vector<Rect> stood;
        for (const Window* link = top; link; link = link->DockedChild())
            stood.push_back(TitleBarOf(*link));
        if (!BarsOverHeaderControls(workspace, *top, Controls::All, stood).empty())
            MoveIntoReach(workspace, *top, WhatIsCut::TheWindow, screen, safe);
    }
    for (ICodeWindowContent* code : workspace.ContentsOf<ICodeWindowContent>())
        code->UpdateSize();
}

namespace {

// The other windows' title bars that each link of the chain lies over, link by link.
std::vector<std::pair<const Window*, Rect>> TitleBarsUnder(const Workspace& workspace, const Window& top) {
    const std::vector<Rect> titleBars = OthersThan(workspace, top).titleBars;
    std::vector<std::pair<const Window*, Rect>> under;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        for (const Rect& titleBar : titleBars) {
            if (WindowContainerRect(*link).Overlaps(titleBar))
                under.emplace_back(link, titleBar);
        }
    }
    return under;
}

// "main" that the player left past the screen's right edge comes in whole only where that lays it over no
// other title bar than it lay over before; else it comes in just as far as leaves the start of its title bar,
// with its run buttons, on the screen, where that leaves a grab of each title bar that it now lies over, and
// its own title bar clear of the bars and of the windows drawn in front of it.
void InAsFarAsItsRunButtons(Workspace& workspace, Window& top, const Rect& screen, const Rect& safe,
                            const DrawnAt& drawn, const Rect& came,
                            const std::vector<std::pair<const Window*, Rect>>& underBefore) {
    std::vector<Rect> laidOver;
    for (const auto& under : TitleBarsUnder(workspace, top)) {
        if (std::ranges::find(underBefore, under) == underBefore.end())
            laidOver.push_back(under.second);
    }
    if (laidOver.empty())
        return;
    const Vec2 whole = ChainRect(top).min;
    MoveChainBy(top, came.min - whole);
    MoveIntoReach(workspace, top, WhatIsCut::TheTitleBar, screen, PastTheRightEdge(workspace, top, safe));
    const Reach reach(workspace);
    const Rect chain = ChainRect(top);
    const bool leavesGrabs = std::ranges::all_of(laidOver, [&](const Rect& titleBar) {
        const std::optional<Rect> shown = reach.Shown(titleBar);
        return shown && HasAGrab(titleBar, *shown, std::span(&chain, 1), reach.pixel);
    });
    if (!leavesGrabs || !InReach(workspace, top, WhatIsCut::TheTitleBar) ||
        !BarsOverTitleBars(workspace, top).empty() || TitleBarUnderAWindowInFront(top, drawn))
        MoveChainBy(top, whole - ChainRect(top).min);
}

// A chain whose title bars the screen shows with a grab of each, where a bar lies over one of them, as the
// player may leave one up against the buttons in a corner, comes out from under the bars by the least move
// up, down or along its row that keeps them all in reach, lays it over no other title bar than it lay over,
// hides nothing that it did not, and leaves a grab of each title bar and every run button clear beside the
// windows drawn in front of it: it stands so where the player left it, rather than come wholly into the
// margins, and the others coming into view make way for it. Moved under a window in front, it would have to
// make way for that one later in the turn, far from where the player left it. Nor does it slide on past the
// screen's edge, leaving less of a title bar on the screen than the player saw: that is no longer where the
// player left it, and it comes into the margins instead, as one that the screen cut. False, and it stays,
// where there is no such move.
bool OutFromUnderTheBarsInReach(Workspace& workspace, Window& top, const Rect& screen, const DrawnAt& drawn) {
    if (!InReach(workspace, top, WhatIsCut::TheTitleBar))
        return false;
    const Reach shows(workspace);
    const auto shownOf = [&] {
        std::vector<float> shown;
        for (const Window* link = &top; link; link = link->DockedChild()) {
            const std::optional<Rect> part = shows.Shown(TitleBarOf(*link));
            shown.push_back(part ? part->Width() : 0);
        }
        return shown;
    };
    const std::vector<float> shownBefore = shownOf();
    const auto noLessShown = [&] {
        return std::ranges::equal(shownOf(), shownBefore,
                                  [&](float now, float was) { return now >= was - shows.pixel; });
    };
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    const Rect kept = Kept(top, WhatIsCut::TheTitleBar, screen);
    std::vector<Vec2> moves;
    for (const Rect& bar : BarsOverTitleBars(workspace, top)) {
        moves.emplace_back(0, bar.min.y - margin - kept.max.y);
        moves.emplace_back(0, bar.max.y + margin - kept.min.y);
        moves.emplace_back(bar.min.x - margin - kept.max.x, 0);
        moves.emplace_back(bar.max.x + margin - kept.min.x, 0);
    }
    std::ranges::sort(moves, {}, [](const Vec2& move) { return glm::length(move); });
    const auto underBefore = TitleBarsUnder(workspace, top);
    const bool hid = HidesSights(workspace, top);
    for (const Vec2& move : moves) {
        MoveChainBy(top, move);
        const bool overNoOther = std::ranges::all_of(TitleBarsUnder(workspace, top), [&](const auto& under) {
            return std::ranges::find(underBefore, under) != underBefore.end();
        });
        if (BarsOverTitleBars(workspace, top).empty() && InReach(workspace, top, WhatIsCut::TheTitleBar) &&
            overNoOther && (hid || !HidesSights(workspace, top)) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) &&
            !RunButtonsThemselvesUnderAWindowInFront(workspace, top, drawn) && noLessShown())
            return true;
        MoveChainBy(top, -move);
    }
    return false;
}

// The chains drawn behind the chain of `top` whose windows lie over one of its title bars.
std::vector<const Window*> ChainsBehindOverItsTitleBars(const Window& top, const DrawnAt& drawn) {
    const int place = DrawnPlace(drawn, top);
    std::vector<const Window*> behind;
    for (const auto& [other, at] : drawn) {
        if (at >= place || other == &top)
            continue;
        const auto overATitleBar = [&](const Window& link) {
            for (const Window* own = &top; own; own = own->DockedChild()) {
                if (WindowContainerRect(link).Overlaps(TitleBarOf(*own)))
                    return true;
            }
            return false;
        };
        for (const Window* link = other; link; link = link->DockedChild()) {
            if (overATitleBar(*link)) {
                behind.push_back(other);
                break;
            }
        }
    }
    return behind;
}

// The windows that stand, drawn behind main now as where the player left it, whose title bars it lies over
// there and here.
std::vector<const Window*> TitleBarsLeftUnder(const Workspace& workspace, const Settling& start,
                                              const Window& main) {
    const DrawnAt drawn = DrawnNow(workspace);
    const Rect chain = ChainRect(main);
    std::vector<const Window*> under;
    for (const Window* window : start.standing) {
        const Window& top = ChainTop(*window);
        const Rect titleBar = TitleBarOf(*window);
        if (DrawnPlace(drawn, top) < DrawnPlace(drawn, main) &&
            DrawnPlace(start.drawn, top) < DrawnPlace(start.drawn, main) &&
            start.mainAsLeft.Overlaps(titleBar) && chain.Overlaps(titleBar))
            under.push_back(window);
    }
    return under;
}

} // namespace

BroughtIntoView BringCutChainsIntoView(Workspace& workspace, std::span<Window* const> tops, WhatIsCut cut,
                                       std::span<const Window* const> unseen) {
    const Rect screen = ScreenIn(workspace);
    const Rect safe = SafeRoom(workspace);
    std::vector<Window*> brought;
    Settling settling{workspace, DrawnNow(workspace)};
    if (cut == WhatIsCut::TheWindow)
        settling.widerHangs = WiderHangs::UnderAMovedView;
    for (Window* top : tops) {
        if (!IsPlaced(*top) || top->DockedParent())
            continue;
        // Under this view a title bar may also lie under a bar, which it comes out from under.
        if (BarsOverTitleBars(workspace, *top).empty() && InReach(workspace, *top, cut))
            continue;
        if (cut == WhatIsCut::TheTitleBar &&
            OutFromUnderTheBarsInReach(workspace, *top, screen, settling.drawn))
            continue;
        if (TitleBarUnderAWindowInFront(*top, settling.drawn)) {
            settling.leftUnder.push_back(top);
            for (const Window* link = top; link; link = link->DockedChild()) {
                if (!TitleBarOf(*link).Overlaps(screen))
                    settling.linksLeftOffTheScreen.push_back(link);
            }
        }
        if (TitleBarUnderAWindowInFront(*top, settling.drawn) && Among(unseen, *top))
            settling.unseenUnder.push_back(top);
        if (top == FramedChain(workspace)) {
            settling.mainAsLeft = ChainRect(*top);
            settling.behindMainsTitleBarsAsLeft = ChainsBehindOverItsTitleBars(*top, settling.drawn);
        }
        if (TitleBarUnderAWindowInFront(*top, settling.drawn) &&
            RunButtonsThemselvesUnderAWindowInFront(workspace, *top, settling.drawn))
            settling.runButtonsLeftUnder.push_back(top);
        if (top == FramedChain(workspace) && ChainRect(*top).max.x > screen.max.x)
            settling.mainWasLeft = MainWasLeft::PastTheRightEdge;
        const auto underBefore = TitleBarsUnder(workspace, *top);
        const Rect came = ChainRect(*top);
        MoveIntoReach(workspace, *top, cut, screen, safe);
        if (cut == WhatIsCut::TheTitleBar && top == FramedChain(workspace) && came.max.x > screen.max.x)
            InAsFarAsItsRunButtons(workspace, *top, screen, safe, settling.drawn, came, underBefore);
        if (top == FramedChain(workspace))
            settling.mainCameIn = ChainRect(*top);
        if (!std::ranges::all_of(TitleBarsUnder(workspace, *top), [&](const auto& under) {
                return std::ranges::find(underBefore, under) != underBefore.end();
            }))
            settling.laidOverTitleBars.push_back(top);
        brought.push_back(top);
    }
    // Where that hides what must stay in sight, it goes as a new window does, once all have come where they
    // come: from the back, so that each one in front of another makes way for its title bar where it now is.
    // A window that folds comes to the front only until the turn puts it back where it was drawn.
    std::ranges::sort(brought, {}, [&](const Window* top) { return DrawnPlace(settling.drawn, *top); });
    // "main", the window that the player types into, takes its place first, and the others make way for the
    // whole of it: it folds as they do only where it leaves them no room.
    const Window* framed = FramedChain(workspace);
    std::ranges::stable_partition(brought, [framed](const Window* top) { return top == framed; });
    settling.framedTop = !brought.empty() && brought.front() == framed ? brought.front() : nullptr;
    settling.mainOpen = OpenMain(workspace);
    for (const Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !Among(brought, ChainTop(*window)))
            settling.standing.push_back(window);
    }
    std::vector<Window*> placedTops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent())
            placedTops.push_back(window);
    }
    const StandsHeld held(placedTops);
    const DrawingOrder startOrder(workspace);
    const Settling start = settling;
    SettleAll(settling, brought);
    BroughtIntoView broughtIn =
        ResettleAroundMain(workspace, start, settling, brought, placedTops, held, startOrder);
    if (settling.mainStaysAsLeft && settling.framedTop &&
        ChainRect(*settling.framedTop) == settling.mainCameIn)
        broughtIn.leftUnderMain = TitleBarsLeftUnder(workspace, start, *settling.framedTop);
    return broughtIn;
}

std::vector<const Window*> TitleBarsUnderWindowsInFront(const Workspace& workspace,
                                                        std::span<const Window* const> among,
                                                        GrabsPastTheEdge past) {
    DrawnAt drawn = DrawnNow(workspace);
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) { return !Among(among, *at.first); });
    const Reach reach(workspace);
    std::vector<const Window*> under;
    for (const auto& [top, place] : drawn) {
        if (!IsPlaced(*top))
            continue;
        std::ranges::copy(past == GrabsPastTheEdge::Count ? LinksWithoutAGrabInFront(*top, drawn, reach.pixel)
                                                          : LinksWithoutAGrabInFront(*top, drawn, reach),
                          std::back_inserter(under));
    }
    return under;
}

std::vector<const Window*> TitleBarsUnderWindowsInFront(const Workspace& workspace) {
    std::vector<const Window*> all;
    for (const Window* window : workspace.OpenWindows())
        all.push_back(window);
    return TitleBarsUnderWindowsInFront(workspace, all);
}

} // namespace qeld
