#include "engine/canvas/layout/layout.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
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

namespace {

// What of the title bars a chain may cover.
enum class TitleBarEdges {
    // An open window hides only more than an edge of one, as where an earlier placement has put it.
    Spared,
    // None of them: a window that this placement has put where it is.
    Kept,
};

// Whether the chain of `top` hides the drone or another window's title bar, or another window its own.
bool HidesSights(const Workspace& workspace, const Window& top, TitleBarEdges edges = TitleBarEdges::Spared) {
    const Rect chain = ChainRect(top);
    const Sights sights = SightsAround(workspace, top);
    // An open window hides only more than an edge, as where a placement has put it.
    if (CoversKept(chain, top.IsMinimized() ? sights : Cores(workspace, sights)))
        return true;
    const Others others = OthersThan(workspace, top);
    if (edges == TitleBarEdges::Kept &&
        std::ranges::any_of(others.titleBars, [&](const Rect& titleBar) { return chain.Overlaps(titleBar); }))
        return true;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (std::ranges::any_of(others.windows, [&](const Rect& other) { return other.Overlaps(titleBar); }))
            return true;
    }
    return false;
}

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

} // namespace

void KeepWindowsInView(Workspace& workspace, WindowsOutOfView which, std::span<Window* const> staying) {
    const Rect safe = SafeRoom(workspace);
    const std::vector<Rect> controls = FixedControls(workspace);
    const Rect wholeRoom = RoomInView(workspace);
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent() || Stays(staying, *window))
            continue;
        // What the player left on the screen stays, so that turning back can return it, unless the turn
        // brought a title bar of it under a bar.
        const Rect chain = ChainRect(*window);
        const bool inSafe = MovedInto(safe, chain) == chain;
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
// bars, and then its controls out from under them where that hides nothing more.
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
    MoveChainBy(top, LeastMoveInto(room, kept, cut, TitleBarOf(top).Height()));
    for (const Rect& bar : BarsOverTitleBars(workspace, top))
        room = TrimAround(room, bar);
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

namespace {

// Whether main has taken its place open, so that the others make way for the whole of it.
bool MainKept(const Settling& settling) {
    return (settling.mainOpen || settling.mainHeld) && settling.framedTop &&
           Among(settling.placed, *settling.framedTop);
}

// What a chain leaves in sight behind the windows in front of it, and main's chain where main has taken its
// place.
Sights SightsBehindAndMain(const Settling& settling, const Window& top) {
    Sights sights = SightsBehind(settling.workspace, top, settling.drawn);
    if (MainKept(settling) && &top != settling.framedTop)
        sights.kept.push_back(ChainRect(*settling.framedTop));
    return sights;
}

// Whether the chain, finding no room beside main, lies over its title bar or under it.
bool InMainsWay(const Settling& settling, const Window& top) {
    const Window* framedTop = settling.framedTop;
    if (!MainKept(settling) || &top == framedTop)
        return false;
    if (DrawnPlace(settling.drawn, top) > DrawnPlace(settling.drawn, *framedTop)) {
        for (const Window* link = framedTop; link; link = link->DockedChild()) {
            if (ChainRect(top).Overlaps(TitleBarOf(*link)))
                return true;
        }
        return false;
    }
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (ChainRect(*framedTop).Overlaps(TitleBarOf(*link)))
            return true;
    }
    return false;
}

} // namespace

// It comes to the front, as a window that opens does, until the turn puts it back where it was drawn.
void placement::ComeToFrontForNow(Settling& settling, Window& top) {
    ComeToFront(top, settling.drawn);
    if (std::ranges::find(settling.cameToFront, &top) == settling.cameToFront.end())
        settling.cameToFront.push_back(&top);
}

namespace {

// The chains drawn as they are now, but, where the others make way for main, those in front of it that came
// into view with it and have not yet taken their place.
DrawnAt SettledAround(const Settling& settling, const Window& top) {
    DrawnAt drawn = settling.drawn;
    if (!settling.othersMakeWayForMain || &top != settling.framedTop || !settling.mainOpen)
        return drawn;
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(settling.standing, *at.first) && !Among(settling.placed, *at.first);
    });
    return drawn;
}

// Which of the chains left under a window in front may come forward.
enum class LeftUnder {
    Stays,
    // Only those that the player saw under it.
    StaysWhereSeen,
};

// Where even its headers find no place behind the windows in front of it, they would hide its own title
// bars: it comes to the front instead, as a window that opens does, and takes the nearest place there
// that leaves the others' title bars in sight.
bool ComesForward(Settling& settling, Window& top, LeftUnder left = LeftUnder::Stays) {
    const bool unseen = left == LeftUnder::StaysWhereSeen && Among(settling.unseenUnder, top);
    if ((Among(settling.leftUnder, top) && !unseen) ||
        !TitleBarUnderAWindowInFront(top, SettledAround(settling, top)))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

// One whose title bar the player left under a window drawn in front keeps its place among the others, yet
// where it has come into reach under one, it takes the nearest place behind them, whole on the screen, that
// leaves its title bar clear of them all and the drone in sight, where there is one. False, and it stays,
// where there is none.
bool LeftUnderAndCovered(Settling& settling, Window& top) {
    if (!Among(settling.leftUnder, top) || !TitleBarUnderAWindowInFront(top, settling.drawn))
        return false;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    if (PlaceLeavingGrabsBehind(settling.workspace, top, settling.drawn, settling.standing,
                                settling.mainWasLeft) &&
        InReach(settling.workspace, top, WhatIsCut::TheWindow))
        return true;
    came.PutBack(settling.workspace);
    return false;
}

// Headers that find no room beside main open lie over its body instead, in front of it, clear of every
// title bar and the drone.
bool OverMainsBody(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!link->IsMinimized())
            return false;
    }
    // Where every title bar leaves it none, it keeps clear of main's: those that it comes to lie over
    // are left a grab where they can be once all have come, as on any turn.
    Sights mains = SightsAround(workspace, top, true, false);
    for (const Window* link = settling.framedTop; link; link = link->DockedChild())
        mains.kept.push_back(TitleBarOf(*link));
    if (!PlaceHeadersClear(workspace, top, RoomInView(workspace), SightsAround(workspace, top)) &&
        !PlaceHeadersClear(workspace, top, RoomInView(workspace), mains))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

// Headers that find no room beside main open but over the drone lie over main's body instead, in front of
// it, where they leave the drone and every title bar in sight there. False, and they stay, where they lie
// clear of the drone or find no such place.
bool OffTheDroneOverMainsBody(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const std::optional<Rect> drone = DroneSight(workspace);
    if (!MainKept(settling) || &top == settling.framedTop || !OnlyHeaders(top) || !drone ||
        !CoversKept(ChainRect(top), BesideTheDronesParts(workspace, {{*drone}})))
        return false;
    // Below main's first lines of code where the body leaves room, which the player reads and types into.
    const Sights sights = SightsAround(workspace, top);
    Sights firstLines = sights;
    const Rect titleBar = TitleBarOf(*settling.framedTop);
    firstLines.kept.push_back({{titleBar.min.x, titleBar.min.y - titleBar.Height()}, titleBar.max});
    if (!PlaceHeadersClear(workspace, top, RoomInView(workspace), firstLines) &&
        !PlaceHeadersClear(workspace, top, RoomInView(workspace), sights))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

// A chain of headers that finds no place in front of main's body as it is, as one wider than the screen on a
// phone zoomed in, narrows its headers together to fit there, the gap from main's title bar and then a hair
// from it, out to the screen's edges.
bool NarrowedBelowMain(Workspace& workspace, Window& top, Sights mains) {
    if (!top.DockedChild())
        return false;
    for (const float gap : {GAP, HAIR}) {
        mains.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), mains, Gives::ChainHeaderWidth))
            return true;
    }
    return false;
}

// Where headers may pile up in front of main's body, one that finds no room beside it lies there clear of
// main's title bars and the bars alone: the stair that follows the turn leaves each of them a grab.
bool PiledOverMainsBody(Settling& settling, Window& top) {
    if (!settling.headersMayPile || !OnlyHeaders(top))
        return false;
    Workspace& workspace = settling.workspace;
    Sights mains = BarsKept(workspace, {});
    for (const Window* link = settling.framedTop; link; link = link->DockedChild())
        mains.kept.push_back(TitleBarOf(*link));
    if (!PlaceHeadersClear(workspace, top, RoomInView(workspace), mains) &&
        !NarrowedBelowMain(workspace, top, mains))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

// "main", docked under a page, whose chain came to the front over a title bar that stands: the page and the
// other links fold instead, and the chain goes back where it came, behind the windows in front of it, as the
// player had it, where that leaves each of its title bars clear of them. Else it stays in front as it is.
void FoldBehindForMain(Settling& settling, Window& top, const StandsHeld& cameAs, const DrawnAt& drawnBefore,
                       const std::vector<Window*>& frontBefore, int siblingBefore) {
    Workspace& workspace = settling.workspace;
    const Window* main = OpenMain(workspace);
    bool othersOpen = false;
    for (const Window* link = &top; link; link = link->DockedChild())
        othersOpen |= link != main && link->minimizable && !link->IsMinimized();
    if (!main || &top == main || &ChainTop(*main) != &top || !othersOpen)
        return;
    Window* const chain[] = {&top};
    const StandsHeld inFront(chain);
    const DrawnAt drawnInFront = settling.drawn;
    const std::vector<Window*> frontInFront = settling.cameToFront;
    const int siblingInFront = top.Owner().SiblingIndex();
    cameAs.PutBack(workspace);
    settling.drawn = drawnBefore;
    settling.cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
    MinimizeChain(top, RoomInView(workspace).Width(), main);
    engine::UpdateLayoutsNow();
    workspace.OnWindowRectChanged(top);
    if (PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft) &&
        !TitleBarUnderAWindowInFront(top, settling.drawn)) {
        // The page's buttons, folded, lie elsewhere along its title bar than they did open: they come out
        // from under the bars as those of any chain that comes into reach, where that leaves it clear.
        const StandsHeld folded(chain);
        MoveIntoReach(workspace, top, WhatIsCut::TheTitleBar, ScreenIn(workspace), SafeRoom(workspace));
        if (TitleBarUnderAWindowInFront(top, settling.drawn))
            folded.PutBack(workspace);
        return;
    }
    inFront.PutBack(workspace);
    settling.drawn = drawnInFront;
    settling.cameToFront = frontInFront;
    top.Owner().SetSiblingIndex(siblingInFront);
}

// "main", whose title bar lies under a window drawn in front, comes to the front and takes its place
// there. One that would lie there over a title bar that stands goes back where it came, behind the windows
// in front of it, as the player had it, and seeks a place there where its title bar is clear, where it is
// wider than the room, or else one that leaves a grab of it beside them. False where the room holds no
// place for it open.
bool PlaceFramedInFront(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const DrawnAt drawnBefore = settling.drawn;
    const std::vector<Window*> frontBefore = settling.cameToFront;
    const int siblingBefore = top.Owner().SiblingIndex();
    const Vec2 sizeBefore = top.playerSetSize;
    const float capBefore = top.automaticHeightCap;
    const Rect came = ChainRect(top);
    Window* const chain[] = {&top};
    const StandsHeld cameAs(chain);
    if (LeftUnderAndCovered(settling, top))
        return true;
    // Main that finds no place behind them, where the player saw nothing over its title bar, comes forward as
    // one that the player left clear of them does.
    if (!ComesForward(settling, top, LeftUnder::StaysWhereSeen))
        return true;
    if (!PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft))
        return false;
    if (!OverATitleBarThatStands(top, settling.drawn, settling.standing))
        return true;
    if (top.DockedChild()) {
        FoldBehindForMain(settling, top, cameAs, drawnBefore, frontBefore, siblingBefore);
        return true;
    }
    top.playerSetSize = sizeBefore;
    top.automaticHeightCap = capBefore;
    top.UpdateSize();
    workspace.OnWindowRectChanged(top);
    MoveChainBy(top, Vec2(came.min.x, came.max.y) - Vec2(ChainRect(top).min.x, ChainRect(top).max.y));
    settling.drawn = drawnBefore;
    settling.cameToFront = frontBefore;
    top.Owner().SetSiblingIndex(siblingBefore);
    // A place up or down that leaves its whole title bar clear, over the drone where none leaves that in
    // sight, comes before a slide that leaves only a grab of it, its run buttons under a window in front.
    if (PlaceTitleBarClearBehind(workspace, top, settling.drawn, settling.standing) ||
        SlideToAGrabBehind(workspace, top, settling.drawn, SlideLeaves::ItsRunButtons) ||
        PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft) ||
        PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                                DroneLeft::AsMuchAsItCan) ||
        SlideToAGrabBehind(workspace, top, settling.drawn) ||
        SlideToItsRunButtonsInAnotherRow(workspace, top, settling.drawn))
        return true;
    ComesForward(settling, top);
    return PlaceFramedClear(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft);
}

// Main, where it hides what must stay in sight, takes the nearest place that leaves it in sight, in front
// where its title bar lies under a window. False where the room holds no place for it open.
bool PlaceMain(Settling& settling, Window& top, TitleBarEdges edges) {
    if (!HidesSights(settling.workspace, top, edges))
        return true;
    settling.placed.push_back(&top);
    return PlaceFramedClear(settling.workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                            settling.widerHangs) &&
           PlaceFramedInFront(settling, top);
}

// Headers wider than the screen even as narrow as their buttons let them, as one folded across a phone zoomed
// in may be, find no place across it. Where they lie over another's title bar, they keep the edges that they
// reach past and move only up or down to the nearest place that leaves what must stay in sight free, over
// the drone where nothing else leaves room. False, and they stay, where they hide no more than the drone or
// find no such place.
bool PlaceAcrossTheScreen(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const Rect room = HeaderRoom(workspace);
    if (!top.IsMinimized() || !NarrowestWiderThan(top, room))
        return false;
    Sights sights = BarsKept(workspace, SightsBehindAndMain(settling, top));
    Sights droneSpared = sights;
    if (const std::optional<Rect> drone = DroneSight(workspace)) {
        std::erase(droneSpared.kept, *drone);
        droneSpared.spared.push_back({*drone});
    }
    return CoversKept(ChainRect(top), droneSpared) &&
           (PlaceClearInItsColumn(top, room, sights) || PlaceClearInItsColumn(top, room, droneSpared));
}

// It takes the nearest place behind the windows in front of it that leaves what they show in sight, or
// folds, and comes to the front where even its headers would hide its own title bars there.
void PlaceBehind(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    if (!PlaceAcrossTheScreen(settling, top))
        PlaceClearOrMinimized(workspace, top, RoomInView(workspace), SightsBehindAndMain(settling, top));
    if (ComesForward(settling, top) && !PlaceAcrossTheScreen(settling, top))
        PlaceClearOrMinimized(workspace, top, RoomInView(workspace), SightsBehindAndMain(settling, top));
}

// Where the chain hides what must stay in sight, it makes way: main first, and the others for the whole of
// main, which folds as they do only where it leaves them no room.
void Settle(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const TitleBarEdges edges = std::ranges::find(settling.placed, &top) != settling.placed.end()
                                    ? TitleBarEdges::Kept
                                    : TitleBarEdges::Spared;
    if (&top == settling.framedTop && settling.mainOpen) {
        if (settling.mainPinned || PlaceMain(settling, top, edges))
            return;
        // Where the room holds no place for it open, it goes as any other window does after all.
        settling.mainOpen = false;
    }
    if (&top == settling.framedTop && settling.mainHeld)
        return;
    const bool overFramed = MainKept(settling) &&
                            CoversKept(ChainRect(top), Cores(workspace, {{ChainRect(*settling.framedTop)}}));
    if (!HidesSights(workspace, top, edges) && !overFramed)
        return;
    settling.placed.push_back(&top);
    PlaceBehind(settling, top);
    // Where the screen holds no room for it beside main open, main goes as any other window does
    // after all, and it takes its place again.
    if (settling.mainHeld || !InMainsWay(settling, top) || OverMainsBody(settling, top) ||
        PiledOverMainsBody(settling, top))
        return;
    settling.mainOpen = false;
    PlaceClearOrMinimized(workspace, *settling.framedTop, RoomInView(workspace),
                          SightsBehind(workspace, *settling.framedTop, settling.drawn));
    PlaceBehind(settling, top);
}

} // namespace

// Once more for one that found no room while those in front of it still stood where they came, as a window
// that folds leaves room behind it, and for one that took a place and that a window behind it has come under
// since, finding no room of its own: the one in front hides no edge of its title bar. A third time for one
// that settled over the drone while another stood where it finds room once that moves on. Headers still over
// the drone after that lie over main's body instead, where they find room there.
void placement::SettleAll(Settling& settling, std::span<Window* const> brought) {
    for (int pass = 0; pass < 3; ++pass) {
        for (Window* top : brought)
            Settle(settling, *top);
    }
    for (Window* top : brought)
        OffTheDroneOverMainsBody(settling, *top);
}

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
        if (TitleBarUnderAWindowInFront(*top, settling.drawn))
            settling.leftUnder.push_back(top);
        if (TitleBarUnderAWindowInFront(*top, settling.drawn) && Among(unseen, *top))
            settling.unseenUnder.push_back(top);
        if (top == FramedChain(workspace) && ChainRect(*top).max.x > screen.max.x)
            settling.mainWasLeft = MainWasLeft::PastTheRightEdge;
        MoveIntoReach(workspace, *top, cut, screen, safe);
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
    return ResettleAroundMain(workspace, start, settling, brought, placedTops, held, startOrder);
}

std::vector<const Window*> TitleBarsUnderWindowsInFront(const Workspace& workspace,
                                                        std::span<const Window* const> among) {
    DrawnAt drawn = DrawnNow(workspace);
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) { return !Among(among, *at.first); });
    const float pixel = Reach(workspace).pixel;
    std::vector<const Window*> under;
    for (const auto& [top, place] : drawn) {
        if (IsPlaced(*top))
            std::ranges::copy(LinksWithoutAGrabInFront(*top, drawn, pixel), std::back_inserter(under));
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
