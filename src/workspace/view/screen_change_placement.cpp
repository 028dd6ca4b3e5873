#include "engine/canvas/layout/layout.h"
#include "render/camera/camera_controller.h"
#include "workspace/hud/inventory/resource_bar.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/docs_placement.h"
#include "workspace/view/placement_room.h"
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

namespace {

// What a window covers only when it covers more than an edge of it: the farm's picture, and so the drone's
// place among the windows, shifts a little with each framing. Of the drone,
// the edge is the band of its propellers too.
Sights Cores(const Workspace& workspace, const Sights& sights) {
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

// Where each chain is drawn among the others, from the back.
using DrawnAt = std::vector<std::pair<const Window*, int>>;

int DrawnPlace(const DrawnAt& drawn, const Window& top) {
    const auto at = std::ranges::find(drawn, &top, &DrawnAt::value_type::first);
    return at == drawn.end() ? 0 : at->second;
}

// The chains as they are drawn now.
DrawnAt DrawnNow(const Workspace& workspace) {
    DrawnAt drawn;
    for (const Window* window : workspace.OpenWindows()) {
        if (!window->DockedParent())
            drawn.emplace_back(window, window->Owner().SiblingIndex());
    }
    return drawn;
}

// The chains drawn in front of that of `top`.
std::vector<Rect> InFrontOf(const Window& top, const DrawnAt& drawn) {
    std::vector<Rect> front;
    for (const auto& [other, place] : drawn) {
        if (other != &top && IsPlaced(*other) && place > DrawnPlace(drawn, top))
            front.push_back(ChainRect(*other));
    }
    return front;
}

// What a chain that stays where it is drawn among the others must leave in sight, as a new window does, and
// besides the windows drawn in front of it, which would hide its own title bar.
Sights SightsBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    Sights sights = SightsAround(workspace, top);
    std::ranges::copy(InFrontOf(top, drawn), std::back_inserter(sights.kept));
    return sights;
}

bool Among(std::span<const Window* const> windows, const Window& window) {
    return std::ranges::find(windows, &window) != windows.end();
}

// Whether a window drawn in front of the chain lies over the title bar of one of its links, but those that
// the player left `under` one.
bool TitleBarUnderAWindowInFront(const Window& top, const DrawnAt& drawn,
                                 std::span<const Window* const> under = {}) {
    const std::vector<Rect> front = InFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (Among(under, *link))
            continue;
        const Rect titleBar = TitleBarOf(*link);
        if (std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(titleBar); }))
            return true;
    }
    return false;
}

// Drawn over all the others from now on, as a window that the player takes is.
void ComeToFront(Window& top, DrawnAt& drawn) {
    int front = 0;
    for (const auto& [window, place] : drawn)
        front = std::max(front, place);
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) { return at.first == &top; });
    drawn.emplace_back(&top, front + 1);
    top.MoveToFront();
}

// The bars and the counters' items, which stay over the windows.
std::vector<Rect> BarsOverWindows(const Workspace& workspace) {
    std::vector<Rect> bars;
    for (const engine::Object* control : workspace.editFullscreenHideTargets) {
        if (control && control->IsActiveInHierarchy() && engine::RectOf(*control) &&
            !control->GetInChildren<ResourceBar>())
            bars.push_back(engine::RectOf(*control)->RectIn(workspace.container));
    }
    if (const std::optional<Rect> items = ResourceItemsIn(workspace))
        bars.push_back(*items);
    std::erase_if(bars, [](const Rect& bar) { return bar.IsEmpty(); });
    return bars;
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

// Where a finger finds a title bar on the screen: the screen to within half a pixel of its edges, which the
// sums of a placement cross by a hair, and a pixel of the title bar's height besides past the top or bottom
// edge, as a pan may leave it.
struct Reach {
    Rect screen;
    float pixel = 1;

    explicit Reach(const Workspace& workspace) {
        const Rect safe = ScreenIn(workspace);
        pixel = safe.Width() / ScreenSafeArea().Width();
        screen = safe.Expanded(pixel / 2);
    }

    // What the screen shows of the title bar, where that is tall enough for a finger.
    std::optional<Rect> Shown(const Rect& titleBar) const {
        const Rect shown = titleBar.Intersection(screen);
        if (shown.IsEmpty() || shown.Height() < titleBar.Height() - pixel)
            return std::nullopt;
        return shown;
    }

    // Shown, and whole or with a grab of its length on the screen where a side cuts it.
    bool Takes(const Rect& titleBar) const {
        const std::optional<Rect> shown = Shown(titleBar);
        return shown && shown->Width() >= std::min(titleBar.Width(), titleBar.Height() - pixel / 2);
    }
};

// Where a finger finds the first grab of the title bar from its left end, as long as it is tall, on what the
// screen shows of it and clear of the bars. One that lies against a bar is clear of it, whatever the sums of
// a placement or a pan leave of a hair between them: a bar takes half a `pixel` less at each side, above and
// below too.
std::optional<Rect> GrabOf(const Rect& titleBar, const Rect& shown, std::span<const Rect> bars, float pixel) {
    std::vector<Rect> over;
    for (const Rect& bar : bars) {
        if (bar.Expanded(-pixel / 2).Overlaps(shown))
            over.push_back(bar);
    }
    std::ranges::sort(over, {}, [](const Rect& bar) { return bar.min.x; });
    const float grab = titleBar.Height();
    const auto from = [&](float x) { return Rect{{x, shown.min.y}, {x + grab, shown.max.y}}; };
    float left = shown.min.x;
    for (const Rect& bar : over) {
        if (bar.min.x + pixel / 2 - left >= grab)
            return from(left);
        left = std::max(left, bar.max.x - pixel / 2);
    }
    if (shown.max.x - left >= grab)
        return from(left);
    return std::nullopt;
}

bool HasAGrab(const Rect& titleBar, const Rect& shown, std::span<const Rect> bars, float pixel) {
    return GrabOf(titleBar, shown, bars, pixel).has_value();
}

// The links of the chain whose title bars the windows drawn in front of it leave a finger no grab of.
std::vector<const Window*> LinksWithoutAGrabInFront(const Window& top, const DrawnAt& drawn, float pixel) {
    const std::vector<Rect> front = InFrontOf(top, drawn);
    std::vector<const Window*> links;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (!HasAGrab(titleBar, titleBar, front, pixel))
            links.push_back(link);
    }
    return links;
}

// Whether the windows drawn in front of the chain leave a finger no grab of the title bar of one of its
// links, but those that the player left `under` one.
bool TitleBarWithoutAGrabInFront(const Window& top, const DrawnAt& drawn, float pixel,
                                 std::span<const Window* const> under = {}) {
    const std::vector<Rect> front = InFrontOf(top, drawn);
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (Among(under, *link))
            continue;
        const Rect titleBar = TitleBarOf(*link);
        if (!HasAGrab(titleBar, titleBar, front, pixel))
            return true;
    }
    return false;
}

// The bars over a title bar of the chain that leave no grab of it, each with the margin that windows keep
// from it; none where the screen shows too little of the title bar's height for a finger, which it comes in
// past the edge first. One that a side cuts, as one wider than the screen always is, is grabbed on what the
// screen shows of it. The counters' strip takes a finger beside its items, which count only where they leave
// no grab there.
std::vector<Rect> BarsOverTitleBars(const Workspace& workspace, const Window& top) {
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

// Whether the screen shows what must be kept of the chain: the whole chain, within the edges that the sums of
// a placement cross by a hair, or every title bar where a finger takes it.
bool InReach(const Workspace& workspace, const Window& top, WhatIsCut cut) {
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

// The least move that brings the rectangle into the room. Title bars longer than the room only need a grab of
// them in it, which they may already show, and move no further: the edge goes on cutting the rest.
Vec2 LeastMoveInto(const Rect& room, const Rect& rect, WhatIsCut cut) {
    Vec2 move = MovedInto(room, rect).min - rect.min;
    if (cut == WhatIsCut::TheWindow)
        return move;
    const float grab = std::min(rect.Width(), rect.Height());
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

std::vector<Window*> BringCutChainsIntoView(Workspace& workspace, std::span<Window* const> tops,
                                            WhatIsCut cut) {
    const Rect screen = ScreenIn(workspace);
    const Rect safe = SafeRoom(workspace);
    std::vector<Window*> brought;
    DrawnAt drawn = DrawnNow(workspace);
    // Those whose title bar the player left under a window drawn in front keep their place among the others.
    std::vector<const Window*> leftUnder;
    for (Window* top : tops) {
        if (!IsPlaced(*top) || top->DockedParent())
            continue;
        // Under this view a title bar may also lie under a bar, which it comes out from under.
        if (BarsOverTitleBars(workspace, *top).empty() && InReach(workspace, *top, cut))
            continue;
        if (TitleBarUnderAWindowInFront(*top, drawn))
            leftUnder.push_back(top);
        std::vector<Rect> stood;
        for (const Window* link = top; link; link = link->DockedChild())
            stood.push_back(TitleBarOf(*link));
        const Rect kept = Kept(*top, cut, screen);
        // One wider or taller than the margins leave goes out to the edge there, as the player may have had
        // it.
        Rect room = safe;
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (kept.Size()[axis] > safe.Size()[axis]) {
                room.min[axis] = screen.min[axis];
                room.max[axis] = screen.max[axis];
            }
        }
        MoveChainBy(*top, LeastMoveInto(room, kept, cut));
        for (const Rect& bar : BarsOverTitleBars(workspace, *top))
            room = TrimAround(room, bar);
        MoveChainBy(*top, LeastMoveInto(room, Kept(*top, cut, screen), cut));
        // Its run buttons come out from under the bars too, where the least move that takes them out goes no
        // further than twice the title bar's height, as a grab of it and the margin beside it would, keeps
        // every title bar in reach and hides nothing that it did not. Zoomed far out, a bar is many title
        // bars tall, and the grab beside it will do. Then its name and its fold, fullscreen and close
        // buttons, from under the bars that it came in beside, as the buttons in a corner, where the same
        // move covers nothing more of what must stay in sight, not even an edge of it.
        const float reach = 2 * TitleBarOf(*top).Height();
        for (const Controls which : {Controls::RunButtons, Controls::All}) {
            const bool hid = HidesSights(workspace, *top);
            const bool covered = CoversKept(ChainRect(*top), SightsAround(workspace, *top));
            Rect clear = room;
            for (const Rect& bar : BarsOverHeaderControls(workspace, *top, which, stood))
                clear = TrimAround(clear, bar);
            const Vec2 clearing = LeastMoveInto(clear, Kept(*top, cut, screen), cut);
            MoveChainBy(*top, clearing);
            if (std::max(std::abs(clearing.x), std::abs(clearing.y)) > reach ||
                !BarsOverHeaderControls(workspace, *top, which, stood).empty() ||
                !InReach(workspace, *top, cut) || (!hid && HidesSights(workspace, *top)) ||
                (which == Controls::All && !covered &&
                 CoversKept(ChainRect(*top), SightsAround(workspace, *top))))
                MoveChainBy(*top, -clearing);
        }
        brought.push_back(top);
    }
    // Where that hides what must stay in sight, it goes as a new window does, once all have come where they
    // come: from the back, so that each one in front of another makes way for its title bar where it now is.
    // A window that folds comes to the front only until the turn puts it back where it was drawn.
    std::ranges::sort(brought, {}, [&](const Window* top) { return DrawnPlace(drawn, *top); });
    // Once more for one that found no room while those in front of it still stood where they came, as a
    // window that folds leaves room behind it, and for one that took a place and that a window behind it has
    // come under since, finding no room of its own: the one in front hides no edge of its title bar. A third
    // time for one that settled over the drone while another stood where it finds room once that moves on.
    std::vector<const Window*> placed;
    std::vector<Window*> cameToFront;
    for (int pass = 0; pass < 3; ++pass) {
        for (Window* top : brought) {
            const TitleBarEdges edges =
                std::ranges::find(placed, top) != placed.end() ? TitleBarEdges::Kept : TitleBarEdges::Spared;
            if (!HidesSights(workspace, *top, edges))
                continue;
            PlaceClearOrMinimized(workspace, *top, RoomInView(workspace),
                                  SightsBehind(workspace, *top, drawn));
            placed.push_back(top);
            // Where even its headers find no place behind the windows in front of it, they would hide its
            // own title bars: it comes to the front instead, as a window that opens does, and takes the
            // nearest place there that leaves the others' title bars in sight.
            if (std::ranges::find(leftUnder, top) != leftUnder.end() ||
                !TitleBarUnderAWindowInFront(*top, drawn))
                continue;
            ComeToFront(*top, drawn);
            if (std::ranges::find(cameToFront, top) == cameToFront.end())
                cameToFront.push_back(top);
            PlaceClearOrMinimized(workspace, *top, RoomInView(workspace),
                                  SightsBehind(workspace, *top, drawn));
        }
    }
    return cameToFront;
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
// which never minimises for room, stays where it finds none. Whether its title bars are clear of them, but
// those that the player left `under` one.
bool PlaceClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> under) {
    if (&top == FramedChain(workspace))
        PlaceClear(top, RoomInView(workspace), SightsBehind(workspace, top, drawn));
    else
        PlaceClearOrMinimized(workspace, top, RoomInView(workspace), SightsBehind(workspace, top, drawn));
    return !TitleBarUnderAWindowInFront(top, drawn, under);
}

// How the windows of these chains stand, to stand so again where a placement does not help.
class StandsHeld {
public:
    explicit StandsHeld(std::span<Window* const> tops) {
        for (Window* top : tops) {
            for (Window* link = top; link; link = link->DockedChild())
                stood.push_back({link, link->GetRect().AnchoredPosition(), link->playerSetSize,
                                 link->minimizedSize.x, link->IsMinimized()});
        }
    }

    void PutBack(Workspace& workspace) const {
        for (const Stood& was : stood) {
            if (was.window->IsMinimized() != was.minimized)
                was.window->SetMinimized(was.minimized);
            was.window->playerSetSize = was.size;
            was.window->minimizedSize.x = was.headerWidth;
            was.window->UpdateSize();
            was.window->GetRect().SetAnchoredPosition(was.at);
            workspace.OnWindowRectChanged(*was.window);
        }
    }

private:
    struct Stood {
        Window* window;
        Vec2 at;
        Vec2 size;
        float headerWidth;
        bool minimized;
    };
    std::vector<Stood> stood;
};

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

bool TitleBarWithoutAGrabOnTheScreen(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    return std::ranges::any_of(GrabsOnTheScreen(workspace, top, drawn),
                               [](const std::optional<Rect>& grab) { return !grab; });
}

// What a chain coming to the front over the others must leave in sight, as a new window does, but of their
// title bars only a grab of each, from that end, where they have one on the screen.
Sights GrabsKept(const Workspace& workspace, const Window& top, const DrawnAt& drawn, End end) {
    Sights sights = SightsAround(workspace, top, true, false);
    for (const auto& [other, place] : drawn) {
        if (other == &top || !IsPlaced(*other))
            continue;
        const std::vector<std::optional<Rect>> grabs = GrabsOnTheScreen(workspace, *other, drawn, end);
        const Window* link = other;
        for (const std::optional<Rect>& grab : grabs) {
            sights.kept.push_back(grab.value_or(TitleBarOf(*link)));
            link = link->DockedChild();
        }
    }
    return sights;
}

// Where a title bar is still left with no grab beside the windows drawn in front of it, as where more headers
// than the screen's height holds come to lie beside windows that stay, the chains that this placement may
// move, the one under or else each one over it that does not stand as the player left it, leave the room and
// come back to the front one by one, from the top of the screen down. Each takes the nearest place there that
// leaves every other title bar clear, or else one that leaves each of them a grab at its left end, or else at
// its right, as a stair of headers does, each drawn in front of the one above it; one that finds none stands
// again as and where it was drawn. Those that came to the front are in `cameToFront`, in the order in which
// they came.
void StairUp(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> standing,
             DrawnAt& drawn, std::vector<Window*>& cameToFront) {
    const Rect room = RoomInView(workspace);
    const Window* framed = FramedChain(workspace);
    std::vector<Window*> movers;
    const auto moves = [&](Window* mover) {
        if (std::ranges::find(movers, mover) == movers.end())
            movers.push_back(mover);
    };
    for (Window* top : tops) {
        if (!TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn))
            continue;
        if (!Stays(standing, *top)) {
            moves(top);
            continue;
        }
        for (Window* over : ChainsOverTitleBars(workspace, *top, drawn)) {
            if (!Stays(standing, *over) && std::ranges::find(tops, over) != tops.end())
                moves(over);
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
        const Sights fromTheLeft = GrabsKept(workspace, mover, drawn, End::Left);
        const Sights fromTheRight = GrabsKept(workspace, mover, drawn, End::Right);
        const Rect chain = ChainRect(mover);
        MoveChainBy(mover, Vec2(room.min.x, room.max.y) - Vec2(chain.min.x, chain.max.y));
        if (placeIn(mover, clear) || placeIn(mover, fromTheLeft) || placeIn(mover, fromTheRight)) {
            std::erase(cameToFront, &mover);
            cameToFront.push_back(&mover);
            continue;
        }
        stood[at].PutBack(workspace);
        drawn = drawnBefore;
    }
}

} // namespace

std::vector<Window*> UncoverTitleBarsUnderWindowsInFront(Workspace& workspace,
                                                         std::span<const Window* const> leftUnder,
                                                         std::span<const Window* const> putBack,
                                                         std::span<Window* const> standing) {
    DrawnAt drawn = DrawnNow(workspace);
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
                        PlaceClear(*other, RoomInView(workspace), SightsBehind(workspace, *other, drawn));
                }
                if (!changedSince || !TitleBarUnderAWindowInFront(*top, drawn, leftUnder))
                    continue;
            }
            if (PlaceClearBehind(workspace, *top, drawn, leftUnder))
                continue;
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
    // Those with a title bar that leaves a finger no grab of it beside the windows in front.
    const float pixel = Reach(workspace).pixel;
    const auto stillUnder = [&] {
        return std::ranges::count_if(tops, [&](const Window* top) {
            return !Stays(standing, *top) && TitleBarWithoutAGrabInFront(*top, drawn, pixel, leftUnder);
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
    // Where one is still left with no grab, also one that stands as the player left it, what may move comes
    // to the front in a stair, where that leaves fewer such title bars.
    const auto withoutAGrab = [&] {
        return std::ranges::count_if(
            tops, [&](const Window* top) { return TitleBarWithoutAGrabOnTheScreen(workspace, *top, drawn); });
    };
    const auto left = withoutAGrab();
    if (left == 0)
        return cameToFront;
    const StandsHeld stood(tops);
    const DrawnAt drawnBefore = drawn;
    const std::vector<Window*> frontBefore = cameToFront;
    StairUp(workspace, tops, standing, drawn, cameToFront);
    if (withoutAGrab() < left)
        return cameToFront;
    stood.PutBack(workspace);
    drawn = drawnBefore;
    return frontBefore;
}

void FitWindowsToView(Workspace& workspace, float leastZoom, std::span<Window* const> staying) {
    const Rect safe = SafeRoom(workspace);
    const Vec2 room = safe.Size();
    const float zoom = workspace.ZoomFactor();
    // A window that fits at the zoom that the framing chose stays open.
    leastZoom = std::min(leastZoom, zoom);
    // The safe area, margins and all, grows in the container's units as the view zooms out.
    const float safeWidth = room.x + 2 * VIEW_MARGIN;
    const auto zoomFitting = [&](float width) { return zoom * safeWidth / (width + 2 * VIEW_MARGIN); };
    // "main", around which the start frames the farm, is the window that the player types into: it stays
    // open and whole however far out that takes the view.
    const Window* framed = FramedChain(workspace);
    float fittingZoom = zoom;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || !ChainRect(ChainTop(*window)).Overlaps(safe) || Stays(staying, *window))
            continue;
        const Vec2 size = WindowContainerRect(*window).Size();
        const Vec2 fitted = glm::max(window->minSize, room);
        const bool kept = &ChainTop(*window) == framed;
        if (!kept && window->minimizable && zoomFitting(window->minSize.x) < leastZoom) {
            if (!window->IsMinimized())
                window->SetMinimized(true);
            window->minimizedSize.x = std::min(window->minimizedSize.x, room.x);
            window->UpdateSize();
            workspace.OnWindowRectChanged(*window);
            continue;
        }
        if (const float width = std::min(size.x, fitted.x); width > room.x)
            fittingZoom =
                std::min(fittingZoom, kept ? zoomFitting(width) : std::max(leastZoom, zoomFitting(width)));
        bool shrinks = false;
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (size[axis] > fitted[axis]) {
                window->playerSetSize[axis] = fitted[axis];
                shrinks = true;
            }
        }
        if (!shrinks)
            continue;
        // Its header is as wide as the window was when it was minimised.
        if (window->IsMinimized())
            window->minimizedSize.x = std::min(window->minimizedSize.x, fitted.x);
        window->UpdateSize();
        workspace.OnWindowRectChanged(*window);
    }
    if (fittingZoom < zoom)
        workspace.view.SetZoom(fittingZoom);
}

void KeepSightsClear(Workspace& workspace, Crowded crowded, std::span<Window* const> staying) {
    // Kept from the room's edges, so that the slightly different framing of the next start leaves the window
    // uncut where it was put.
    constexpr float CUSHION = 24;
    constexpr float SLACK = 0.5f;
    const Rect screen = ScreenIn(workspace);
    // The drone is sought where the camera will draw it, after a framing that moved the view this frame.
    workspace.view.camera.PlaceAtView();
    const Rect wholeRoom = RoomInView(workspace);
    const Rect cushioned = wholeRoom.Expanded(-MarginIn(workspace, CUSHION));
    std::vector<Window*> tops;
    for (Window* window : workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() && !Stays(staying, *window))
            tops.push_back(window);
    }
    // "main" takes its place first, clear of the drone alone, and the others make way for the whole of it.
    const Window* framed = FramedChain(workspace);
    std::ranges::stable_partition(tops, [framed](const Window* top) { return top == framed; });
    for (Window* window : tops) {
        const bool first = window == framed;
        const auto sightsAround = [&](bool droneKept) {
            Sights sights = SightsAround(workspace, *window, droneKept, !first);
            if (framed && !first)
                sights.kept.push_back(ChainRect(*framed));
            return sights;
        };
        const Sights sights = sightsAround(true);
        // One as wide or tall as the room goes without the cushion there.
        const Rect chain = ChainRect(*window);
        const Rect room{{chain.Width() > cushioned.Width() ? wholeRoom.min.x : cushioned.min.x,
                         chain.Height() > cushioned.Height() ? wholeRoom.min.y : cushioned.min.y},
                        {chain.Width() > cushioned.Width() ? wholeRoom.max.x : cushioned.max.x,
                         chain.Height() > cushioned.Height() ? wholeRoom.max.y : cushioned.max.y}};
        // One wholly beyond the screen was put there by the player, who pans to it.
        if (!chain.Overlaps(screen))
            continue;
        // One larger than the screen stays cut wherever it goes.
        const Rect loose = screen.Expanded(SLACK);
        const bool whole = (loose.Contains(chain.min) && loose.Contains(chain.max)) ||
                           chain.Width() > screen.Width() || chain.Height() > screen.Height();
        // A header, which moves at once, keeps clear of the whole drone.
        const Sights covered = window->IsMinimized() ? sights : Cores(workspace, sights);
        if ((whole && !CoversKept(chain, covered)) || PlaceClear(*window, room, sights))
            continue;
        // A window in sight that only hides the drone, and has no room beside it, hides as little of it as it
        // can: minimised, the window that the player types into would be lost from sight instead.
        if (const Sights titleBars = sightsAround(false);
            whole && !window->IsMinimized() && !CoversKept(chain, Cores(workspace, titleBars))) {
            PlaceClear(*window, room, titleBars);
            continue;
        }
        PlaceClearOrMinimized(workspace, *window, room, sights, crowded);
    }
}

void FoldLinksOutOfReach(Workspace& workspace, std::span<Window* const> staying) {
    // How far the chain reaches below what the screen shows.
    const auto hangsBelow = [&](const Window& top) {
        engine::UpdateLayoutsNow();
        const Rect chain = ChainRect(top);
        return std::max(0.0f, LowestInSight(workspace, chain) - chain.min.y);
    };
    // Up as far as the top's title bar stays under the counters.
    const auto liftUp = [&](Window& top) {
        const float room = HeaderRoom(workspace).max.y - TitleBarOf(top).max.y;
        if (const float lift = std::min(hangsBelow(top), room); lift > 0)
            MoveChainBy(top, {0, lift});
        return hangsBelow(top) > 0;
    };
    const float roomWidth = SafeRoom(workspace).Width();
    // A chain put back whole stands as the player left it. Its top alone may have been put back and have
    // taken on windows since, which the last turn did not see; turning back returns them all the same.
    const auto putBackWhole = [&](const Window& top) {
        for (const Window* link = &top; link; link = link->DockedChild()) {
            if (!Stays(staying, *link))
                return false;
        }
        return true;
    };
    for (Window* top : workspace.OpenWindows()) {
        if (!IsPlaced(*top) || top->DockedParent() || !top->DockedChild() || putBackWhole(*top) ||
            !liftUp(*top))
            continue;
        MinimizeChain(*top->DockedChild(), roomWidth);
        // Even their headers reach too low under an open top: the whole chain shows only its headers.
        if (liftUp(*top)) {
            MinimizeChain(*top, roomWidth);
            liftUp(*top);
        }
        workspace.OnWindowRectChanged(*top);
    }
}

} // namespace qeld
