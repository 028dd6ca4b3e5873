#include "engine/canvas/layout/layout.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// A square of the title bar as tall as it is, on the screen and beside the items, which a finger takes.
bool GrabLeftBeside(const Workspace& workspace, const Rect& titleBar, const Rect& items) {
    const Rect onScreen = titleBar.Intersection(ScreenIn(workspace));
    const float grab = titleBar.Height();
    return std::max(items.min.x - onScreen.min.x, onScreen.max.x - items.max.x) >= grab;
}

// How many of what must stay in sight around the chain a rectangle covers.
std::ptrdiff_t KeptCovered(const Rect& rect, const Sights& sights) {
    return std::ranges::count_if(sights.kept, [&](const Rect& kept) { return rect.Overlaps(kept); });
}

// Whether a move of the chain lays the title bar of one of its links under a window drawn in front of it,
// which it was not under before.
bool LaysATitleBarUnder(const Window& top, Vec2 by, std::span<const Rect> front) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect bar = TitleBarOf(*link);
        const auto over = [&](const Rect& at) {
            return std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(at); });
        };
        if (over(bar.Moved(by)) && !over(bar))
            return true;
    }
    return false;
}

// Whether a move of the chain lays the title bar of one of its links, which a finger takes on the screen
// beside the bars, under a bar that leaves it no grab.
bool LaysATitleBarUnderABar(const Workspace& workspace, const Window& top, Vec2 by) {
    const Reach reach(workspace);
    const std::vector<Rect> bars = BarsOverWindows(workspace);
    const auto grabbed = [&](const Rect& titleBar) {
        const std::optional<Rect> shown = reach.Shown(titleBar);
        return shown && HasAGrab(titleBar, *shown, bars, reach.pixel);
    };
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect bar = TitleBarOf(*link);
        if (grabbed(bar) && !grabbed(bar.Moved(by)))
            return true;
    }
    return false;
}

// A lone open window that a push down would lay over more of the drone than it lies over goes down with its
// bottom edge where it was, shorter, as far as its least height lets it. False, and it stays, where that is
// not so.
bool PushedDownShorterOffTheDrone(Workspace& workspace, Window& top, float by) {
    const Rect chain = ChainRect(top);
    if (top.DockedChild() || top.IsMinimized() ||
        DroneSightCovered(workspace, chain.Moved({0, by})) <= DroneSightCovered(workspace, chain))
        return false;
    const Rect rect = WindowContainerRect(top);
    const float height = (rect.Height() + by) * top.GetRect().Size().y / rect.Height();
    if (height < top.minSize.y)
        return false;
    MoveChainBy(top, {0, by});
    if (top.FollowsContentHeight())
        top.automaticHeightCap = height;
    else
        top.playerSetSize.y = height;
    top.UpdateSize();
    workspace.OnWindowRectChanged(top);
    return true;
}

// The room beside the items for a chain that may not go down below them: on the screen, clear of the bars
// and of the windows in front, and over nothing more that must stay in sight.
class RoomBesideTheItems {
public:
    RoomBesideTheItems(Workspace& workspace, const Window& top, std::span<const Rect> front,
                       const Rect& screen, float slack, bool keptByAWindowOrABar);

    bool Holds(Vec2 by) const;

private:
    const Window& top;
    std::span<const Rect> front;
    const Rect& screen;
    const float slack;
    const Rect chain;
    // One wider than the screen, which hangs past an edge wherever it goes, may go on past the right edge,
    // its left end with its run buttons on the screen.
    const bool hangsPastTheRight;
    const Sights sights;
    const std::vector<Rect> bars;
};

// Kept from going down only by the window in front or a bar, it may stay at its height beside the items,
// under the strip where the player sees the farm, as the rooms of a crowded screen reach.
std::vector<Rect> BarsBesideTheItems(Workspace& workspace, bool keptByAWindowOrABar) {
    std::optional<RoomUnderTheStrip> besideTheItems;
    if (keptByAWindowOrABar)
        besideTheItems.emplace(workspace);
    return FixedControls(workspace, 0);
}

RoomBesideTheItems::RoomBesideTheItems(Workspace& workspace, const Window& top, std::span<const Rect> front,
                                       const Rect& screen, float slack, bool keptByAWindowOrABar)
    : top(top),
      front(front),
      screen(screen),
      slack(slack),
      chain(ChainRect(top)),
      hangsPastTheRight(keptByAWindowOrABar && chain.Width() > screen.Width() + slack),
      sights(SightsAround(workspace, top)),
      bars(BarsBesideTheItems(workspace, keptByAWindowOrABar)) {}

bool RoomBesideTheItems::Holds(Vec2 by) const {
    const Rect moved{chain.min + by, chain.max + by};
    const bool pastTheRight = moved.max.x > screen.max.x + slack && !(hangsPastTheRight && by.x > 0);
    if (moved.min.x < screen.min.x - slack || pastTheRight ||
        KeptCovered(moved, sights) > KeptCovered(chain, sights) || LaysATitleBarUnder(top, by, front))
        return false;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect bar = TitleBarOf(*link);
        const Rect movedBar{bar.min + by, bar.max + by};
        if (std::ranges::any_of(bars, [&](const Rect& control) { return control.Overlaps(movedBar); }))
            return false;
    }
    return true;
}

// Pushed down below the items, a chain too tall for the room under them would carry the title bar of a link
// past the screen's bottom, out of reach, one that hangs under a window drawn in front would carry a link's
// title bar under it, and one that hangs down to the bar at the bottom would carry a link's title bar under
// that bar: it makes way for the items sideways instead, to the nearer side that holds it. Where neither side
// does, it goes down all the same with the windows docked under its top folded, and the top too where their
// headers still reach too low, as a turn folds a chain that hangs below the screen.
class ItemsPush {
public:
    ItemsPush(Workspace& workspace, Window& top, const Rect& titleBar, const Rect& items);

    void Push();

private:
    bool OnScreen(const Window& link, float by) const;
    std::vector<const Window*> LinksInReach() const;
    // Whether a move down by `by` carries a link's title bar that a finger can take off the screen's bottom.
    bool OutOfReach(float by) const;
    bool MayGoDown() const;
    std::optional<Vec2> NearerSide() const;
    void DownFolded();

    Workspace& workspace;
    Window& top;
    const Rect& titleBar;
    const Rect& items;
    const Vec2 down;
    const Rect screen;
    const float slack;
    const std::vector<const Window*> inReach;
    const std::vector<Rect> front;
};

ItemsPush::ItemsPush(Workspace& workspace, Window& top, const Rect& titleBar, const Rect& items)
    : workspace(workspace),
      top(top),
      titleBar(titleBar),
      items(items),
      down(0, items.min.y - GAP - titleBar.max.y),
      screen(ScreenIn(workspace)),
      slack(screen.Width() / ScreenSafeArea().Width() / 2),
      inReach(LinksInReach()),
      front(InFrontOf(top, DrawnNow(workspace))) {}

std::vector<const Window*> ItemsPush::LinksInReach() const {
    std::vector<const Window*> links;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (OnScreen(*link, 0))
            links.push_back(link);
    }
    return links;
}

bool ItemsPush::OnScreen(const Window& link, float by) const {
    return TitleBarOf(link).min.y + by >= screen.min.y - slack;
}

bool ItemsPush::OutOfReach(float by) const {
    return std::ranges::any_of(inReach, [&](const Window* link) { return !OnScreen(*link, by); });
}

bool ItemsPush::MayGoDown() const {
    return !OutOfReach(down.y) && !LaysATitleBarUnder(top, down, front) &&
           !LaysATitleBarUnderABar(workspace, top, down);
}

std::optional<Vec2> ItemsPush::NearerSide() const {
    const RoomBesideTheItems room(workspace, top, front, screen, slack, !OutOfReach(down.y));
    std::optional<Vec2> aside;
    for (const Vec2& by :
         {Vec2(items.max.x + GAP - titleBar.min.x, 0), Vec2(items.min.x - GAP - titleBar.max.x, 0)}) {
        if (room.Holds(by) && (!aside || std::abs(by.x) < std::abs(aside->x)))
            aside = by;
    }
    return aside;
}

void ItemsPush::DownFolded() {
    MoveChainBy(top, down);
    const float roomWidth = SafeRoom(workspace).Width();
    for (Window* folded : {top.DockedChild(), &top}) {
        engine::UpdateLayoutsNow();
        if (!folded || !OutOfReach(0))
            break;
        MinimizeChain(*folded, roomWidth);
    }
    workspace.OnWindowRectChanged(top);
}

void ItemsPush::Push() {
    if (MayGoDown()) {
        if (!PushedDownShorterOffTheDrone(workspace, top, down.y))
            MoveChainBy(top, down);
        return;
    }
    if (const std::optional<Vec2> aside = NearerSide())
        return MoveChainBy(top, *aside);
    DownFolded();
}

void PushOffTheItems(Workspace& workspace, Window& top, const Rect& titleBar, const Rect& items) {
    ItemsPush(workspace, top, titleBar, items).Push();
}

} // namespace

void KeepTitleBarsOffTheStrip(Workspace& workspace, UnderTheStrip which,
                              std::vector<engine::Ref<Window>>& covered,
                              const std::optional<Rect>& itemsBefore) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    if (!items)
        return;
    const engine::RectTransform& space = workspace.container;
    const std::optional<Rect> before =
        itemsBefore ? std::optional<Rect>({space.ToLocal(itemsBefore->min), space.ToLocal(itemsBefore->max)})
                    : std::nullopt;
    std::vector<engine::Ref<Window>> coveredNow;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window))
            continue;
        const Rect titleBar = TitleBarOf(*window);
        if (!titleBar.Overlaps(*items))
            continue;
        const bool wasCovered = std::ranges::any_of(
            covered, [&](const engine::Ref<Window>& under) { return under.Get() == window; });
        // A title bar that the view brings under the items as they fill came under where they stood.
        const bool filledOver = which == UnderTheStrip::Filled && !(before && titleBar.Overlaps(*before)) &&
                                !GrabLeftBeside(workspace, titleBar, *items);
        const bool newlyCovered = !wasCovered && (which == UnderTheStrip::NewlyCovered || filledOver);
        const bool pushed = window->IsDragged() || which == UnderTheStrip::All || newlyCovered;
        // One that the player drags there goes straight down below them; the drop keeps its title bar in
        // reach.
        if (window->IsDragged())
            MoveChainBy(window->HighestDockedParent(), Vec2(0, items->min.y - GAP - titleBar.max.y));
        else if (pushed)
            PushOffTheItems(workspace, window->HighestDockedParent(), titleBar, *items);
        else
            coveredNow.emplace_back(window);
    }
    covered = std::move(coveredNow);
}

} // namespace qeld
