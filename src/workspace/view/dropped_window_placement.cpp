#include "workspace/view/drawing_order.h"
#include "workspace/view/drone_sight.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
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

// A title bar drawn behind a dropped chain that a finger takes now, with the windows drawn in front of it but
// the chain, which is about to move, and its run buttons where they are in sight.
struct GrabBehind {
    Rect titleBar;
    Rect shown;
    std::vector<Rect> over;
    std::optional<Rect> runButtons;
};

std::vector<GrabBehind> GrabsBehind(const Workspace& workspace, const Window& top) {
    const Reach reach(workspace);
    const DrawnAt drawn = DrawnNow(workspace);
    const std::vector<Rect> bars = ControlsOverTheWindows(workspace, 0);
    std::vector<GrabBehind> grabs;
    for (const auto& [other, place] : drawn) {
        if (other == &top || !IsPlaced(*other) || place > DrawnPlace(drawn, top))
            continue;
        std::vector<Rect> over = bars;
        for (const auto& [front, at] : drawn) {
            if (front != &top && front != other && IsPlaced(*front) && at > place)
                over.push_back(ChainRect(*front));
        }
        for (const Window* link = other; link; link = link->DockedChild()) {
            const Rect titleBar = TitleBarOf(*link);
            const std::optional<Rect> shown = reach.Shown(titleBar);
            if (!shown || !HasAGrab(titleBar, *shown, over, reach.pixel))
                continue;
            std::optional<Rect> runButtons;
            if (const std::optional<float> reaches = RunButtonsReach(workspace, *link)) {
                const Rect buttons{titleBar.min, {titleBar.min.x + *reaches, titleBar.max.y}};
                const auto hides = [&](const Rect& front) {
                    return front.Expanded(-reach.pixel).Overlaps(buttons);
                };
                if (std::ranges::none_of(over, hides))
                    runButtons = buttons;
            }
            grabs.push_back({titleBar, *shown, over, runButtons});
        }
    }
    return grabs;
}

// How many of the title bars the rectangle lies over, moved by `by`.
std::ptrdiff_t TitleBarsCovered(std::span<const Rect> titleBars, const Rect& rect, Vec2 by) {
    const Rect moved{rect.min + by, rect.max + by};
    return std::ranges::count_if(titleBars, [&](const Rect& bar) { return moved.Overlaps(bar); });
}

// How much of the drone's picture the rectangle hides, moved by `by`.
float DroneHidden(const Workspace& workspace, const Rect& rect, Vec2 by) {
    const std::optional<Rect> drone = DronePicture(workspace);
    const Rect over = drone ? Rect{rect.min + by, rect.max + by}.Intersection(*drone) : Rect{};
    return over.IsEmpty() ? 0.0f : over.Width() * over.Height();
}

// Where the slide back takes the chain, and whether it takes another's title bar from the finger there.
struct SlideBack {
    Vec2 by;
    bool takesAGrab = false;
};

// The slide back is the game's move: where it would bring the chain over other windows' title bars, it goes
// on as little further as leaves them free with the dropped title bar still whole on the screen and clear of
// the bars, or else to where it leaves the fewest of those that a finger takes without a grab, then the
// fewest run buttons in sight covered, and then covers the fewest: a crowded screen may have no place clear
// of them all, but one that covers a title bar whole leaves that window out of reach behind the chain. Where
// the place that it goes on to lies over the drone, one as clear of them that hides less of it comes first.
// `chain` is what slides: the chain as it stands, or the window's header alone where it folds to come back.
SlideBack SlideClearOfTitleBars(const Workspace& workspace, const Window& window, const Window& top,
                                const Rect& chain, Vec2 offset) {
    const std::vector<Rect> titleBars = OthersThan(workspace, top).titleBars;
    const auto covered = [&](Vec2 by) { return TitleBarsCovered(titleBars, chain, by); };
    if (covered(offset) == 0)
        return {offset};
    const Rect screen = ScreenIn(workspace);
    const Rect titleBar = TitleBarOf(window);
    const std::vector<Rect> controls = ControlsOverTheWindows(workspace, 0);
    const auto reachable = [&](Vec2 by) {
        const Rect moved{titleBar.min + by, titleBar.max + by};
        const Rect sides = screen.Expanded(titleBar.Height() / 2);
        return moved.min.y >= screen.min.y && moved.max.y <= screen.max.y && moved.min.x >= sides.min.x &&
               moved.max.x <= sides.max.x &&
               std::ranges::none_of(controls, [&](const Rect& control) { return moved.Overlaps(control); });
    };
    const std::vector<GrabBehind> grabs = GrabsBehind(workspace, top);
    const float pixel = Reach(workspace).pixel;
    const auto runsCovered = [&](Vec2 by) {
        const Rect moved{chain.min + by, chain.max + by};
        return std::ranges::count_if(grabs, [&](const GrabBehind& grab) {
            return grab.runButtons && moved.Expanded(-pixel).Overlaps(*grab.runButtons);
        });
    };
    const auto grabsLost = [&](Vec2 by) {
        const Rect moved{chain.min + by, chain.max + by};
        return std::ranges::count_if(grabs, [&](const GrabBehind& grab) {
            if (!moved.Overlaps(grab.shown))
                return false;
            std::vector<Rect> over = grab.over;
            over.push_back(moved);
            return !HasAGrab(grab.titleBar, grab.shown, over, pixel);
        });
    };
    const Rect slid{chain.min + offset, chain.max + offset};
    const std::optional<Rect> drone = DronePicture(workspace);
    const auto droneCovered = [&](Vec2 by) { return DroneHidden(workspace, chain, by); };
    // Where the drone is weighed, a place that hides less of it comes before a nearer one.
    const auto nearest = [&](std::span<const Rect> beside, bool weighTheDrone) {
        const auto hidden = [&](Vec2 by) { return weighTheDrone ? droneCovered(by) : 0.0f; };
        Vec2 best = offset;
        std::tuple bestRank(grabsLost(offset), runsCovered(offset), covered(offset), hidden(offset), 0.0f);
        for (const Rect& place : PlacesBeside(titleBars, slid, MarginIn(workspace, GAP), beside)) {
            const Vec2 by = offset + place.min - slid.min;
            const std::tuple rank(grabsLost(by), runsCovered(by), covered(by), hidden(by),
                                  glm::distance(place.min, slid.min));
            if (reachable(by) && rank < bestRank) {
                best = by;
                bestRank = rank;
            }
        }
        return best;
    };
    std::vector<Rect> beside = ControlsOverTheWindows(workspace, MarginIn(workspace, VIEW_MARGIN));
    const Vec2 best = nearest(beside, false);
    if (droneCovered(best) == 0)
        return {best, grabsLost(best) > 0};
    beside.push_back(*drone);
    const Vec2 clearOfTheDrone = nearest(beside, true);
    return {clearOfTheDrone, grabsLost(clearOfTheDrone) > 0};
}

// Whether the slide back takes the chain over more of the drone than sliding straight back would.
bool SlidOverTheDrone(const Workspace& workspace, const Window& top, Vec2 offset, Vec2 slidBy) {
    const Rect chain = ChainRect(top);
    return DroneHidden(workspace, chain, slidBy) > DroneHidden(workspace, chain, offset);
}

// What of its own title bars a chain drawn behind the others must keep: a grab, where in front it would take
// another's title bar from the finger; all of them, where in front it would only hide more of the drone.
enum class KeptBehind { AGrab, Whole };

// A chain that finds no place in front that leaves every other title bar a grab, or only one over more of the
// drone than straight back, slides straight back and is drawn behind the others, where its own title bars
// keep what `kept` asks there and its run buttons stay in sight: it hides nothing there.
bool SlideBackBehindTheOthers(Workspace& workspace, Window& top, Vec2 offset, KeptBehind kept) {
    const DrawingOrder order(workspace);
    MoveChainBy(top, offset);
    GoBehindTheOthers(top);
    const DrawnAt drawn = DrawnNow(workspace);
    const bool titleBarsKept = !TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) &&
                               (kept == KeptBehind::AGrab || !TitleBarUnderAWindowInFront(top, drawn));
    if (titleBarsKept && !RunButtonsUnderAWindowInFront(workspace, top, drawn))
        return true;
    order.Restore();
    MoveChainBy(top, -offset);
    return false;
}

// Where the slide back finds no place clear of the others' title bars, a lone window that the player let go
// open may still come back into reach as its header alone: it folds where it comes into reach, where its
// header covers none of them there, or else where the header slides on to as little further as leaves them
// clear, as a window that opens where no place is clear does, rather than go on open over one. None where
// the header finds no such place either; "main", which the player types into, never folds for room.
std::optional<Vec2> HeaderSlidClearOfTitleBars(const Workspace& workspace, const Window& window,
                                               Vec2 offset) {
    if (window.DockedParent() || window.DockedChild() || !window.minimizable || window.IsMinimized() ||
        OpenMain(workspace) == &window)
        return std::nullopt;
    const Rect header = TitleBarOf(window);
    const Vec2 by = SlideClearOfTitleBars(workspace, window, window, header, offset).by;
    if (TitleBarsCovered(OthersThan(workspace, window).titleBars, header, by) > 0)
        return std::nullopt;
    return by;
}

// A lone window comes back folded where the slide back would take it on open over another's title bar, or
// over more of the drone than sliding straight back would, as where every place clear of the title bars hides
// the drone: its header alone comes back clear of the title bars, and of the drone where that was what the
// window slid onto. None where it comes back open.
std::optional<Vec2> FoldedToComeBack(const Workspace& workspace, const Window& window, const Window& top,
                                     Vec2 offset, Vec2 slidBy) {
    const bool overTitleBars =
        TitleBarsCovered(OthersThan(workspace, top).titleBars, ChainRect(top), slidBy) > 0;
    const bool overTheDrone = SlidOverTheDrone(workspace, top, offset, slidBy);
    if (!overTitleBars && !overTheDrone)
        return std::nullopt;
    const std::optional<Vec2> folded = HeaderSlidClearOfTitleBars(workspace, window, offset);
    if (folded && !overTitleBars && DroneHidden(workspace, TitleBarOf(window), *folded) > 0)
        return std::nullopt;
    return folded;
}

// How far the window's title bar must move to be taken whole: onto the screen, and out from under the bars
// and counters, which stay over the windows.
Vec2 OffsetIntoReach(const Workspace& workspace, const Window& window) {
    const Rect screen = ScreenIn(workspace);
    const Rect titleBar = TitleBarOf(window);
    Rect reachable = MovedInto(screen, titleBar);
    // The bars and counters stay over the windows: a title bar dropped under one comes out beside it, towards
    // the middle of the screen, with the margin that windows keep from it. One dropped within that margin but
    // clear of the control stays where the player put it.
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    for (const Rect& bare : ControlsOverTheWindows(workspace, 0)) {
        if (!reachable.Overlaps(bare))
            continue;
        const Rect control = bare.Expanded(margin);
        const float y = control.Center().y < screen.Center().y ? control.max.y - reachable.min.y
                                                               : control.min.y - reachable.max.y;
        reachable = MovedInto(screen, {reachable.min + Vec2(0, y), reachable.max + Vec2(0, y)});
    }
    // A sliver past a side leaves the buttons at its ends within reach, and a window as wide as a phone may
    // still be moved a little sideways; one that reaches past the top or the bottom cannot be taken there.
    Vec2 offset = reachable.min - titleBar.min;
    if (std::abs(offset.x) <= titleBar.Height() / 2)
        offset.x = 0;
    return offset;
}

} // namespace

bool HiddenBehindTheFront(const Workspace& workspace, Window& window) {
    const std::vector<const Window*> without =
        LinksWithoutAGrabInFront(window.HighestDockedParent(), DrawnNow(workspace), Reach(workspace).pixel);
    return Among(without, window);
}

bool TitleBarOutOfReach(const Workspace& workspace, const Window& window) {
    return OffsetIntoReach(workspace, window) != Vec2(0);
}

void KeepTitleBarReachable(Workspace& workspace, Window& window) {
    if (!IsPlaced(window))
        return;
    const Rect screen = ScreenIn(workspace);
    const float margin = MarginIn(workspace, VIEW_MARGIN);
    Vec2 offset = OffsetIntoReach(workspace, window);
    Window& top = window.HighestDockedParent();
    // Hung by the drop under windows where its title bar cannot be taken, it stays on its own instead:
    // bringing it into reach would move those above it, which the player left where they stand.
    if (&top != &window && offset != Vec2(0)) {
        window.Undock();
        return KeepTitleBarReachable(workspace, window);
    }
    bool behind = false;
    if (offset != Vec2(0)) {
        const SlideBack slid = SlideClearOfTitleBars(workspace, window, top, ChainRect(top), offset);
        if (const std::optional<Vec2> folded = FoldedToComeBack(workspace, window, top, offset, slid.by)) {
            MoveChainBy(top, *folded);
            window.SetMinimized(true);
            return;
        }
        if (slid.takesAGrab)
            behind = SlideBackBehindTheOthers(workspace, top, offset, KeptBehind::AGrab);
        else if (SlidOverTheDrone(workspace, top, offset, slid.by))
            behind = SlideBackBehindTheOthers(workspace, top, offset, KeptBehind::Whole);
        if (!behind)
            offset = slid.by;
    }
    if (!behind)
        MoveChainBy(top, offset);
    // A chain taller than the screen cannot show both title bars: the window that would hang out of reach
    // under it stays on its own instead.
    const Rect topBar = TitleBarOf(top);
    const auto underControl = [&](const Rect& control) { return control.Overlaps(topBar); };
    if (&top != &window && (!screen.Contains(topBar.Center()) ||
                            std::ranges::any_of(ControlsOverTheWindows(workspace, margin), underControl))) {
        MoveChainBy(top, -offset);
        window.Undock();
        KeepTitleBarReachable(workspace, window);
    }
}

} // namespace qeld
