#include "workspace/view/drawn_behind_title_bars_that_stand.h"

#include "workspace/view/covered_by_the_front.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling_behind.h"
#include "workspace/view/stacking_kept.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_window.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using placement::IsPlaced;

namespace {

// The title bars left without a grab by the windows that stand and the chain of `top`, drawn as they are
// now: what the other chains that a placement may move lie over, they leave a grab of as they make way.
std::vector<const Window*> WithoutAGrabBesideMovers(const Workspace& workspace, const Window& top,
                                                    std::span<Window* const> standing) {
    placement::DrawnAt drawn = placement::DrawnNow(workspace);
    std::erase_if(drawn, [&](const placement::DrawnAt::value_type& at) {
        return at.first != &top && !placement::Stays(standing, *at.first);
    });
    return placement::WithoutAGrabOnTheScreen(workspace, drawn);
}

// Fewer title bars without a grab than `before`, none of them newly so.
bool FewerWithoutAGrab(std::span<const Window* const> now, std::span<const Window* const> before) {
    return now.size() < before.size() &&
           std::ranges::all_of(now, [&](const Window* link) { return placement::Among(before, *link); });
}

// The earliest place among those drawn behind `top` of a window that stands, one of whose links' title bars
// the links of `top` lie over; none where they lie over none.
std::optional<int> BehindTheTitleBarsItLiesOver(const placement::DrawnAt& drawn, const Window& top,
                                                std::span<Window* const> standing,
                                                std::span<const Window* const> under) {
    const int place = placement::DrawnPlace(drawn, top);
    // Its links themselves: a narrower one leaves the room beside it clear.
    const auto overTitleBar = [&](const Window& link) {
        const engine::Rect titleBar = placement::TitleBarOf(link);
        for (const Window* own = &top; own; own = own->DockedChild()) {
            if (WindowContainerRect(*own).Overlaps(titleBar))
                return true;
        }
        return false;
    };
    std::optional<int> behind;
    for (const Window* other : standing) {
        const int at = placement::DrawnPlace(drawn, *other);
        for (const Window* link = other; !other->DockedParent() && at < place && link;
             link = link->DockedChild()) {
            if (!placement::Among(under, *link) && overTitleBar(*link))
                behind = std::min(behind.value_or(at), at);
        }
    }
    return behind;
}

// How often a window drawn in front lies over a title bar, but those `under`. Each window in front that lies
// over a title bar counts, so that one drawn behind a title bar that the player left under the edge of
// another window leaves fewer too.
std::ptrdiff_t WindowsOverTitleBars(const Workspace& workspace, std::span<const Window* const> under) {
    const placement::DrawnAt now = placement::DrawnNow(workspace);
    std::ptrdiff_t over = 0;
    for (const auto& [chain, at] : now) {
        if (!IsPlaced(*chain))
            continue;
        const std::vector<engine::Rect> front = placement::InFrontOf(*chain, now);
        for (const Window* link = chain; link; link = link->DockedChild()) {
            if (!placement::Among(under, *link))
                over += std::ranges::count_if(front, [&](const engine::Rect& other) {
                    return other.Overlaps(placement::TitleBarOf(*link));
                });
        }
    }
    return over;
}

// A chain drawn behind the windows that stand, weighed against what it left covered drawn where it came.
class DrawnBehindThoseThatStand {
public:
    DrawnBehindThoseThatStand(Workspace& workspace, Window& top, std::span<Window* const> standing,
                              std::span<const Window* const> under, const Covered& before)
        : workspace(workspace),
          top(top),
          standing(standing),
          under(under),
          before(before),
          overBefore(WindowsOverTitleBars(workspace, under)),
          // A title bar that comes to lie only under another chain that this placement may move, as one that
          // came into reach with it, is left a grab as that one makes way in turn: drawn behind the windows
          // that stand, it counts only the title bars that they and it leave without one.
          withoutBefore(WithoutAGrabBesideMovers(workspace, top, standing)) {}

    // Whether, drawn behind them now, it leaves less covered, where it may move up or down or settle for
    // that. `chain` is where it came.
    bool LeavesLessCovered(bool keptInFront, const engine::Rect& chain) {
        const std::vector<engine::Rect> inFront = InFrontNotOnlyTouching(chain);
        return keptInFront ? FewerGrabless() || SlidBehind() || FewerGrablessBesideMovers()
                           : FewerGrabless() || (FewerUnder() && SettledBehind(inFront)) ||
                                 FewerRunButtonsUnder() || FewerGrablessBesideMovers() || SlidBehind();
    }

    // Drawn behind them with its own title bar now under one, it moves up or down to leave it whole.
    void ClearItsTitleBars() {
        ClearItsTitleBarsBehind(workspace, top, under, [this] { return FewerGrabless(); });
    }

private:
    // The windows in front that it does not only touch at a title bar's edge, which it keeps clear of.
    std::vector<engine::Rect> InFrontNotOnlyTouching(const engine::Rect& chain) const {
        std::vector<engine::Rect> inFront;
        const placement::DrawnAt drawnBehind = placement::DrawnNow(workspace);
        for (const auto& [other, at] : drawnBehind) {
            if (at > placement::DrawnPlace(drawnBehind, top) && IsPlaced(*other) &&
                !(placement::Stays(standing, *other) && chain.Overlaps(placement::TitleBarOf(*other))))
                inFront.push_back(placement::ChainRect(*other));
        }
        return inFront;
    }

    bool FewerGrabless() const { return Covered(workspace).FewerGrablessThan(before); }

    // Where it lay only over the edge of such a title bar, which kept a grab, drawn behind it leaves that
    // title bar clear of it, and the window that stands need not move away from it, where no other title
    // bar, its own among them, comes under an edge for that, and it settles clear of the drone there.
    bool FewerUnder() const {
        return Covered(workspace).NoMoreThan(before) && WindowsOverTitleBars(workspace, under) < overBefore;
    }

    // Where it came to lie over the run buttons of a title bar that stands, which kept a grab beside it,
    // drawn behind it shows them, as long as no title bar nor run buttons come under a window for that and
    // no more windows lie over title bars than before. One that leaves fewer title bars under it settles
    // clear of the drone behind them first.
    bool FewerRunButtonsUnder() const {
        return Covered(workspace).LessThan(before) && WindowsOverTitleBars(workspace, under) <= overBefore;
    }

    bool FewerGrablessBesideMovers() const {
        return FewerWithoutAGrab(WithoutAGrabBesideMovers(workspace, top, standing), withoutBefore) &&
               Covered(workspace).NoMoreRunButtonsUnder(before);
    }

    bool SlidBehind() {
        return placement::SlideUpOrDownToGrabsBehind(workspace, top, placement::DrawnNow(workspace), under,
                                                     [this] { return FewerGrabless(); });
    }

    // Where no place behind them leaves the drone clear, it stays where it came, over the drone as it would
    // lie in front, rather than the window that stands make way for it.
    bool SettledBehind(std::span<const engine::Rect> inFront) {
        return SettleBehind(
                   workspace, top, [this] { return FewerUnder(); }, inFront) ||
               !CoversKept(placement::ChainRect(top), KeptBehind(workspace, top, false));
    }

    Workspace& workspace;
    Window& top;
    std::span<Window* const> standing;
    std::span<const Window* const> under;
    const Covered& before;
    std::ptrdiff_t overBefore;
    std::vector<const Window*> withoutBefore;
};

// `top`, drawn behind the windows that stand whose title bars it lies over, stays so where that leaves less
// covered; else it is drawn where it came.
void DrawBehindTitleBarsItLiesOver(Workspace& workspace, StackingKept& stacking, TurnedWindow& moving,
                                   Window& top, std::span<Window* const> standing,
                                   std::span<const Window* const> under) {
    // One that came into reach in front of the others.
    const bool keptInFront = placement::Among(stacking.KeptInFront(), top);
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    const int place = placement::DrawnPlace(drawn, top);
    const engine::Rect chain = placement::ChainRect(top);
    const std::optional<int> behind = BehindTheTitleBarsItLiesOver(drawn, top, standing, under);
    if (!behind)
        return;
    const Covered before(workspace);
    // Where it came in front over run buttons, drawing it back where the player had it shows them.
    if (keptInFront && !before.runButtonsUnder.empty())
        return;
    DrawnBehindThoseThatStand drawnBehind(workspace, top, standing, under, before);
    const bool ownUnderBefore = placement::TitleBarUnderAWindowInFront(top, drawn, under);
    StackingKept::Kept kept = stacking.Keep();
    stacking.DrawAt(top, *behind);
    if (drawnBehind.LeavesLessCovered(keptInFront, chain)) {
        if (!ownUnderBefore)
            drawnBehind.ClearItsTitleBars();
        if (moving.drawnBefore < 0)
            moving.drawnBefore = stacking.DrawnPlaceOf(top);
        return;
    }
    if (keptInFront)
        stacking.DrawAsKept(std::move(kept));
    else
        stacking.DrawAt(top, place);
}

} // namespace

void DrawBehindTitleBarsThatStand(Workspace& workspace, StackingKept& stacking,
                                  std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                  std::span<const Window* const> under) {
    for (TurnedWindow& moving : turned) {
        Window* top = moving.window.Get();
        if (top && IsPlaced(*top) && !top->DockedParent() && !placement::Stays(standing, *top))
            DrawBehindTitleBarsItLiesOver(workspace, stacking, moving, *top, standing, under);
    }
}

} // namespace qeld
