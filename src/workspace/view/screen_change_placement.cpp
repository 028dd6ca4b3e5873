// The placement on a change of the screen: the windows that it leaves poking out of the room brought back
// into it, and the chains that its edges cut, or its bars cover, brought into reach by their least moves and
// then settled around "main", each making way for what must stay in sight.
#include "engine/canvas/layout/layout.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/drone_sight.h"
#include "workspace/view/into_reach.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// What the player left on the screen stays, so that turning back can return it, unless the turn brought a
// title bar of it under a bar. Whole on it is read from the rectangle itself, to within a hair: one moved
// into the room comes back a bit off in its last digits from some places and not from others, and a restart,
// which gives a place back from its offset to the farm, changes those. Of those only cut, one wholly beyond
// the screen stays too.
bool LeftInView(const Workspace& workspace, const Window& top, const Rect& safe, WindowsOutOfView which) {
    constexpr float WHOLE_SLACK = 0.01f;
    const Rect chain = ChainRect(top);
    const bool inSafe = safe.Expanded(WHOLE_SLACK).Intersection(chain) == chain;
    return (inSafe && (which == WindowsOutOfView::OnlyCut || BarsOverTitleBars(workspace, top).empty())) ||
           (which == WindowsOutOfView::OnlyCut && !chain.Overlaps(safe));
}

// Only the controls that it lies under push it further, so that it may stand beside a corner's buttons.
Rect RoomBesideTheControlsOver(const Rect& chain, const Rect& safe, std::span<const Rect> controls) {
    Rect room = safe;
    for (const Rect& control : controls) {
        if (control.Overlaps(chain))
            room = TrimAround(room, control);
    }
    return room;
}

} // namespace

void KeepWindowsInView(Workspace& workspace, WindowsOutOfView which, std::span<Window* const> staying) {
    const Rect safe = SafeRoom(workspace);
    const std::vector<Rect> controls = FixedControls(workspace);
    const Rect wholeRoom = RoomInView(workspace);
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent() || Stays(staying, *window))
            continue;
        if (LeftInView(workspace, *window, safe, which))
            continue;
        const Rect chain = ChainRect(*window);
        const Rect inRoom = MovedInto(RoomBesideTheControlsOver(chain, safe, controls), chain);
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

namespace {

// The other windows' title bars that a link of the chain lies over, with that link.
using TitleBarsLainOver = std::vector<std::pair<const Window*, Rect>>;

// The other windows' title bars that each link of the chain lies over, link by link.
TitleBarsLainOver TitleBarsUnder(const Workspace& workspace, const Window& top) {
    const std::vector<Rect> titleBars = OthersThan(workspace, top).titleBars;
    TitleBarsLainOver under;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        for (const Rect& titleBar : titleBars) {
            if (WindowContainerRect(*link).Overlaps(titleBar))
                under.emplace_back(link, titleBar);
        }
    }
    return under;
}

// Whether the chain lies over no other title bar than those it lay over `before`.
bool OverNoOtherTitleBarThan(const Workspace& workspace, const Window& top, const TitleBarsLainOver& before) {
    return std::ranges::all_of(TitleBarsUnder(workspace, top), [&](const auto& under) {
        return std::ranges::find(before, under) != before.end();
    });
}

// "main" that the player left past the screen's right edge comes in whole only where that lays it over no
// other title bar than it lay over before; else it comes in just as far as leaves the start of its title bar,
// with its run buttons, on the screen, where that leaves a grab of each title bar that it now lies over, and
// its own title bar clear of the bars and of the windows drawn in front of it.
void InAsFarAsItsRunButtons(Workspace& workspace, Window& top, const Rect& screen, const Rect& safe,
                            const DrawnAt& drawn, const Rect& came, const TitleBarsLainOver& underBefore) {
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

// How much of each link's title bar the screen shows, link by link.
std::vector<float> TitleBarWidthsShown(const Reach& shows, const Window& top) {
    std::vector<float> shown;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const std::optional<Rect> part = shows.Shown(TitleBarOf(*link));
        shown.push_back(part ? part->Width() : 0);
    }
    return shown;
}

// Whether the screen shows no less of any of the chain's title bars than `before`, to within a pixel.
bool NoLessShown(const Reach& shows, const Window& top, const std::vector<float>& before) {
    return std::ranges::equal(TitleBarWidthsShown(shows, top), before,
                              [&](float now, float was) { return now >= was - shows.pixel; });
}

// The moves along the axis that take `kept` to the margin beside the bar: to its nearer side, to the far one
// only where the near one lies past the screen's edge, and to both where the screen holds neither. One that
// goes across the whole bar where the near side is taken is no longer where the player left it.
std::vector<float> MovesBesideTheBar(const Rect& bar, const Rect& kept, const Rect& screen, float margin,
                                     engine::Axis axis) {
    const float before = bar.min[axis] - margin - kept.max[axis];
    const float past = bar.max[axis] + margin - kept.min[axis];
    const bool roomBefore = kept.min[axis] + before >= screen.min[axis];
    const bool roomPast = kept.max[axis] + past <= screen.max[axis];
    if (roomBefore && (!roomPast || -before <= past))
        return {before};
    if (roomPast)
        return {past};
    return {before, past};
}

// The moves up, down and along its row that take the chain's title bars to the margin beside each bar that
// lies over one of them, the least first.
std::vector<Vec2> MovesOutFromUnderTheBars(const Workspace& workspace, const Window& top,
                                           const Rect& screen) {
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    const Rect kept = KeptInReach(top, WhatIsCut::TheTitleBar, screen);
    std::vector<Vec2> moves;
    for (const Rect& bar : BarsOverTitleBars(workspace, top)) {
        for (const float move : MovesBesideTheBar(bar, kept, screen, margin, engine::Y))
            moves.emplace_back(0, move);
        for (const float move : MovesBesideTheBar(bar, kept, screen, margin, engine::X))
            moves.emplace_back(move, 0);
    }
    std::ranges::sort(moves, {}, [](const Vec2& move) { return glm::length(move); });
    return moves;
}

// How the player left a chain, against which a short move is weighed that takes it into reach while it stands
// where the player left it.
class LeftSo {
public:
    LeftSo(Workspace& workspace, const Window& top)
        : workspace(workspace),
          shows(workspace),
          shownBefore(TitleBarWidthsShown(shows, top)),
          underBefore(TitleBarsUnder(workspace, top)),
          hid(HidesSights(workspace, top)),
          droneCovered(DroneSightCovered(workspace, ChainRect(top))) {}

    // Whether the chain, moved by `move`, still stands where the player left it: every title bar in reach and
    // clear of the bars, over no other title bar than it lay over, hiding nothing that it did not, nor more
    // of the drone, with a grab of each title bar and every run button clear beside the windows drawn in
    // front of it, and no less of a title bar on the screen. Where not, it moves back.
    bool StandsMovedBy(Window& top, Vec2 move, const DrawnAt& drawn) const {
        MoveChainBy(top, move);
        if (BarsOverTitleBars(workspace, top).empty() && InReach(workspace, top, WhatIsCut::TheTitleBar) &&
            OverNoOtherTitleBarThan(workspace, top, underBefore) && HidesNothingMore(top) &&
            !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) &&
            !RunButtonsThemselvesUnderAWindowInFront(workspace, top, drawn) &&
            NoLessShown(shows, top, shownBefore))
            return true;
        MoveChainBy(top, -move);
        return false;
    }

private:
    // One that hid some of what must stay in sight, as the drone's flight below a bar that it lay under,
    // may hide that still, but comes no further over the drone, to within the sums' rounding.
    bool HidesNothingMore(const Window& top) const {
        if (!HidesSights(workspace, top))
            return true;
        return hid &&
               DroneSightCovered(workspace, ChainRect(top)) <= droneCovered + shows.pixel * shows.pixel;
    }

    Workspace& workspace;
    const Reach shows;
    const std::vector<float> shownBefore;
    const TitleBarsLainOver underBefore;
    const bool hid;
    const float droneCovered;
};

// A chain whose title bars the screen shows with a grab of each, where a bar lies over one of them, as the
// player may leave one up against the buttons in a corner, comes out from under the bars by the least move
// up, down or along its row that leaves it standing where the player left it: it stands so, rather than come
// wholly into the margins, and the others coming into view make way for it. Moved under a window in front,
// it would have to make way for that one later in the turn, far from where the player left it. Nor does it
// slide on past the screen's edge, leaving less of a title bar on the screen than the player saw: that is no
// longer where the player left it, and it comes into the margins instead, as one that the screen cut. False,
// and it stays, where there is no such move.
bool OutFromUnderTheBarsInReach(Workspace& workspace, Window& top, const Rect& screen, const DrawnAt& drawn) {
    if (!InReach(workspace, top, WhatIsCut::TheTitleBar))
        return false;
    const LeftSo left(workspace, top);
    return std::ranges::any_of(MovesOutFromUnderTheBars(workspace, top, screen),
                               [&](const Vec2& move) { return left.StandsMovedBy(top, move, drawn); });
}

// Whether the chain's least move into the margins would lay it over another title bar than it lies over.
bool IntoTheMarginsOverAnotherTitleBar(Workspace& workspace, Window& top, const Rect& screen) {
    const TitleBarsLainOver underBefore = TitleBarsUnder(workspace, top);
    const Vec2 was = ChainRect(top).min;
    MoveIntoReach(workspace, top, WhatIsCut::TheTitleBar, screen, SafeRoom(workspace));
    const bool over = !OverNoOtherTitleBarThan(workspace, top, underBefore);
    MoveChainBy(top, was - ChainRect(top).min);
    return over;
}

// A chain that the player left hanging past the right edge, as the game hangs windows that find no room, with
// a grab of each title bar on the screen, whose title bars the bottom or top edge cuts, comes up or down just
// onto the screen where coming wholly into the margins would take it along its row over the title bar of a
// window that the player left beside it, and the short move leaves it standing where the player left it.
// Main takes its own place.
bool OntoTheScreenUpOrDown(Workspace& workspace, Window& top, const Rect& screen, const DrawnAt& drawn) {
    const Rect kept = KeptInReach(top, WhatIsCut::TheTitleBar, screen);
    if (&top == FramedChain(workspace) || kept.max.x <= screen.max.x || !kept.Overlaps(screen) ||
        kept.Height() > screen.Height())
        return false;
    const float up = std::max(0.0f, screen.min.y - kept.min.y) + std::min(0.0f, screen.max.y - kept.max.y);
    return up != 0 && IntoTheMarginsOverAnotherTitleBar(workspace, top, screen) &&
           LeftSo(workspace, top).StandsMovedBy(top, Vec2(0, up), drawn);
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

// Whether the chain stays where it is rather than come into reach: where it is not placed or hangs in a
// chain, where the screen already shows what must be kept of it, or where a short move has taken its title
// bars out from under the bars or onto the screen.
bool StaysInReach(Workspace& workspace, Window& top, WhatIsCut cut, const Rect& screen,
                  const DrawnAt& drawn) {
    if (!IsPlaced(top) || top.DockedParent())
        return true;
    // Under this view a title bar may also lie under a bar, which it comes out from under.
    if (BarsOverTitleBars(workspace, top).empty() && InReach(workspace, top, cut))
        return true;
    return cut == WhatIsCut::TheTitleBar && (OutFromUnderTheBarsInReach(workspace, top, screen, drawn) ||
                                             OntoTheScreenUpOrDown(workspace, top, screen, drawn));
}

// What the settling must know of how the player left the chain before it comes into reach: a title bar under
// a window in front, or out of sight, and where main stood and what lay over its title bars.
void NoteHowThePlayerLeftIt(Settling& settling, Window& top, std::span<const Window* const> unseen,
                            const Rect& screen) {
    const Workspace& workspace = settling.workspace;
    if (TitleBarUnderAWindowInFront(top, settling.drawn)) {
        settling.leftUnder.push_back(&top);
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (!TitleBarOf(*link).Overlaps(screen))
                settling.linksLeftOffTheScreen.push_back(link);
        }
    }
    if (TitleBarUnderAWindowInFront(top, settling.drawn) && Among(unseen, top))
        settling.unseenUnder.push_back(&top);
    if (&top == FramedChain(workspace)) {
        settling.mainAsLeft = ChainRect(top);
        settling.behindMainsTitleBarsAsLeft = ChainsBehindOverItsTitleBars(top, settling.drawn);
    }
    if (TitleBarUnderAWindowInFront(top, settling.drawn) &&
        RunButtonsThemselvesUnderAWindowInFront(workspace, top, settling.drawn))
        settling.runButtonsLeftUnder.push_back(&top);
    if (&top == FramedChain(workspace) && ChainRect(top).max.x > screen.max.x)
        settling.mainWasLeft = MainWasLeft::PastTheRightEdge;
}

// The row along the screen's bottom or top edge, as wide as the room in view, that holds the chain where it
// is a lone header other than main that came in across that edge from `came`, past it, and where going on
// across the margin to the edge would lay it over fewer title bars than its least move did: the margin kept
// from the edge is what laid it over them. None for another.
std::optional<Rect> RowAlongTheEdgeCrossed(Workspace& workspace, Window& top, const Rect& came,
                                           const Rect& screen) {
    if (!top.IsMinimized() || top.DockedChild() || &top == FramedChain(workspace))
        return std::nullopt;
    const Rect room = RoomInView(workspace);
    const Rect edges = HeaderRoom(workspace);
    const Rect header = ChainRect(top);
    std::optional<Rect> row;
    if (came.min.y < screen.min.y && header.min.y > came.min.y)
        row = Rect{{room.min.x, edges.min.y}, {room.max.x, edges.min.y + header.Height()}};
    else if (came.max.y > screen.max.y && header.max.y < came.max.y)
        row = Rect{{room.min.x, edges.max.y - header.Height()}, {room.max.x, edges.max.y}};
    if (!row)
        return std::nullopt;
    const std::size_t atTheMargin = TitleBarsUnder(workspace, top).size();
    const Vec2 onward(0, row->min.y - header.min.y);
    MoveChainBy(top, onward);
    const std::size_t atTheEdge = TitleBarsUnder(workspace, top).size();
    MoveChainBy(top, -onward);
    return atTheEdge < atTheMargin ? row : std::nullopt;
}

// The chain comes into reach by its least move, main from past the right edge only as far as its run
// buttons where coming in whole would lay it over another title bar, and the settling learns where main came
// and which chains now lie over title bars that they did not, with the row along the edge that each lone
// header of them came in across.
void BringIntoReach(Settling& settling, Window& top, WhatIsCut cut, const Rect& screen, const Rect& safe) {
    Workspace& workspace = settling.workspace;
    const TitleBarsLainOver underBefore = TitleBarsUnder(workspace, top);
    const Rect came = ChainRect(top);
    MoveIntoReach(workspace, top, cut, screen, safe);
    if (cut == WhatIsCut::TheTitleBar && &top == FramedChain(workspace) && came.max.x > screen.max.x)
        InAsFarAsItsRunButtons(workspace, top, screen, safe, settling.drawn, came, underBefore);
    if (&top == FramedChain(workspace))
        settling.mainCameIn = ChainRect(top);
    if (OverNoOtherTitleBarThan(workspace, top, underBefore))
        return;
    settling.laidOverTitleBars.push_back(&top);
    if (const std::optional<Rect> row = RowAlongTheEdgeCrossed(workspace, top, came, screen))
        settling.rowsAlongTheEdge.emplace_back(&top, *row);
}

// Where that hides what must stay in sight, it goes as a new window does, once all have come where they
// come: from the back, so that each one in front of another makes way for its title bar where it now is.
// A window that folds comes to the front only until the turn puts it back where it was drawn. "main", the
// window that the player types into, takes its place first, and the others make way for the whole of it: it
// folds as they do only where it leaves them no room.
void OrderForSettling(Settling& settling, std::vector<Window*>& brought) {
    std::ranges::sort(brought, {}, [&](const Window* top) { return DrawnPlace(settling.drawn, *top); });
    const Window* framed = FramedChain(settling.workspace);
    std::ranges::stable_partition(brought, [framed](const Window* top) { return top == framed; });
    settling.framedTop = !brought.empty() && brought.front() == framed ? brought.front() : nullptr;
}

// The windows outside the chains brought into view.
std::vector<const Window*> StandingApartFrom(const Workspace& workspace, std::span<Window* const> brought) {
    std::vector<const Window*> standing;
    for (const Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !Among(brought, ChainTop(*window)))
            standing.push_back(window);
    }
    return standing;
}

// The tops of the chains on the workspace.
std::vector<Window*> PlacedTops(Workspace& workspace) {
    std::vector<Window*> tops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent())
            tops.push_back(window);
    }
    return tops;
}

} // namespace

BroughtIntoView BringCutChainsIntoView(Workspace& workspace, std::span<Window* const> tops, WhatIsCut cut,
                                       std::span<const Window* const> unseen) {
    const Rect screen = ScreenIn(workspace);
    const Rect safe = SafeRoom(workspace);
    std::vector<Window*> brought;
    // Chains whose title bars together stood taller than the screen, of which only the top's came in.
    std::vector<Window*> onlyTheTopCameIn;
    Settling settling{workspace, DrawnNow(workspace)};
    if (cut == WhatIsCut::TheWindow)
        settling.widerHangs = WiderHangs::UnderAMovedView;
    for (Window* top : tops) {
        if (StaysInReach(workspace, *top, cut, screen, settling.drawn))
            continue;
        NoteHowThePlayerLeftIt(settling, *top, unseen, screen);
        if (top->DockedChild() && KeptInReach(*top, cut, screen) == TitleBarOf(*top))
            onlyTheTopCameIn.push_back(top);
        BringIntoReach(settling, *top, cut, screen, safe);
        brought.push_back(top);
    }
    OrderForSettling(settling, brought);
    settling.mainOpen = OpenMain(workspace);
    settling.standing = StandingApartFrom(workspace, brought);
    const std::vector<Window*> placedTops = PlacedTops(workspace);
    const StandsHeld held(placedTops);
    const DrawingOrder startOrder(workspace);
    const Settling start = settling;
    SettleAll(settling, brought);
    BroughtIntoView broughtIn =
        ResettleAroundMain(workspace, start, settling, brought, placedTops, held, startOrder);
    if (settling.mainStaysAsLeft && settling.framedTop &&
        ChainRect(*settling.framedTop) == settling.mainCameIn)
        broughtIn.leftUnderMain = TitleBarsLeftUnder(workspace, start, *settling.framedTop);
    // One that folded as it settled, and whose title bars the screen now holds together, brings in those that
    // only its top's had left out, as it would had it come in so.
    for (Window* top : onlyTheTopCameIn) {
        if (KeptInReach(*top, cut, screen) != TitleBarOf(*top) && !InReach(workspace, *top, cut))
            MoveIntoReach(workspace, *top, cut, screen, safe);
    }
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
