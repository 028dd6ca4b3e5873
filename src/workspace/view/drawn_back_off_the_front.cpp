#include "workspace/view/drawn_back_off_the_front.h"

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
#include <functional>
#include <optional>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using placement::IsPlaced;

namespace {

// A chain that the player had in front of the run buttons of a window that stands, as one that came in from
// past the screen's edge over them, is drawn behind that window and every other such one, moving up or down
// behind the windows in front to the nearest place that gives its own title bars a grab, where `accepts`
// holds there. False, and it is drawn as it was, where that does not help.
bool DrawnBehindRunButtonsThatStand(Workspace& workspace, StackingKept& stacking, Window& top,
                                    std::span<Window* const> standing, const std::function<bool()>& accepts) {
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    const int place = placement::DrawnPlace(drawn, top);
    const engine::Rect chain = placement::ChainRect(top);
    std::optional<int> behind;
    for (const Window* other : standing) {
        const int at = placement::DrawnPlace(drawn, *other);
        for (const Window* link = other; !other->DockedParent() && at < place && link;
             link = link->DockedChild()) {
            if (placement::ButtonsUnder(std::span(&chain, 1), placement::RunButtonsShown(workspace, *link)))
                behind = std::min(behind.value_or(at), at);
        }
    }
    if (!behind)
        return false;
    StackingKept::Kept kept = stacking.Keep();
    stacking.DrawAt(top, *behind);
    if (accepts() ||
        placement::SlideUpOrDownToGrabsBehind(workspace, top, placement::DrawnNow(workspace), {}, accepts))
        return true;
    stacking.DrawAsKept(std::move(kept));
    return false;
}

// Behind the windows in front of it, a chain whose column they fill, as a header's, finds no grab straight
// above or below: the nearest place behind them that moves it aside too may give its title bars one, where
// `accepts` holds there. False, and it stays, where none does.
bool MovedAsideToGrabsBehind(Workspace& workspace, Window& top, const std::function<bool()>& accepts) {
    Window* const chain[] = {&top};
    const placement::StandsHeld stood(chain);
    if (placement::MoveToGrabsBehind(workspace, top, placement::DrawnNow(workspace)) && accepts())
        return true;
    stood.PutBack(workspace);
    return false;
}

// A chain that came into reach in front of the others, where neither where the player had it among them nor
// behind a window that stands leaves fewer run buttons under a window, as a code window that came in with a
// page now in front of its run buttons, is drawn behind them all, moving up or down behind them to the
// nearest place that gives its own title bars a grab, where `accepts` holds there: behind them it covers
// nothing that they show. Where no such place leaves the drone's flight clear, one that leaves its picture
// does; where no place straight above or below gives it a grab, as a header whose column the windows in front
// fill, the nearest place behind them that moves it aside too may. False, and it is drawn as it was, where
// none helps.
bool DrawnBehindThemAll(Workspace& workspace, StackingKept& stacking, Window& top,
                        const std::function<bool()>& accepts) {
    StackingKept::Kept kept = stacking.Keep();
    stacking.DrawAt(top, 0);
    if (accepts())
        return true;
    for (const placement::DroneLeft drone : {placement::DroneLeft::Whole, placement::DroneLeft::ItsPicture}) {
        if (placement::SlideUpOrDownToGrabsBehind(workspace, top, placement::DrawnNow(workspace), {}, accepts,
                                                  drone))
            return true;
    }
    if (MovedAsideToGrabsBehind(workspace, top, accepts))
        return true;
    stacking.DrawAsKept(std::move(kept));
    return false;
}

} // namespace

void DrawBackOff(Workspace& workspace, StackingKept& stacking, std::span<TurnedWindow> turned,
                 std::span<Window* const> standing, DrawnBackFor what) {
    const bool forRunButtons = what == DrawnBackFor::RunButtons;
    const std::vector<const Window*> inFront = stacking.KeptInFront();
    for (const Window* top : inFront | std::views::reverse) {
        const Covered before(workspace);
        if (forRunButtons ? before.runButtonsUnder.empty() : before.withoutAGrab.empty())
            return;
        const auto fewerCovered = [&] {
            const Covered now(workspace);
            return forRunButtons ? now.LessThan(before) : now.FewerGrablessThan(before);
        };
        const auto at =
            std::ranges::find(turned, top, [](const TurnedWindow& window) { return window.window.Get(); });
        const bool mayMove = at != turned.end() && !placement::Stays(standing, *at->window);
        stacking.LeaveTheFront(*top);
        const bool drawnBack =
            fewerCovered() ||
            (mayMove && (placement::SlideUpOrDownToGrabsBehind(
                             workspace, *at->window, placement::DrawnNow(workspace), {}, fewerCovered) ||
                         (!forRunButtons && MovedAsideToGrabsBehind(workspace, *at->window, fewerCovered))));
        const bool drawnBehind =
            !drawnBack && forRunButtons && mayMove &&
            (DrawnBehindRunButtonsThatStand(workspace, stacking, *at->window, standing, fewerCovered) ||
             DrawnBehindThemAll(workspace, stacking, *at->window, fewerCovered));
        if (!drawnBack && !drawnBehind) {
            stacking.BackToTheFront();
            continue;
        }
        if (at == turned.end())
            continue;
        // Drawn behind the window that stands, it goes back where the player had it on the turn back.
        at->drawnBefore = drawnBehind ? stacking.DrawnPlaceOf(*top) : -1;
        if (forRunButtons && !placement::Stays(standing, *at->window))
            SettleBehind(workspace, *at->window, before);
    }
}

void DrawBackWhereThatLeavesAllClear(Workspace& workspace, StackingKept& stacking,
                                     std::span<TurnedWindow> turned, std::span<const Window* const> leftUnder,
                                     std::span<const Window* const> buttonsLeftUnder) {
    const auto allClear = [&] {
        const Covered now(workspace);
        return std::ranges::all_of(now.withoutAGrab,
                                   [&](const Window* link) { return placement::Among(leftUnder, *link); }) &&
               std::ranges::all_of(now.runButtonsUnder, [&](const Window* top) {
                   return placement::Among(buttonsLeftUnder, *top);
               });
    };
    const std::vector<const Window*> inFront = stacking.KeptInFront();
    for (const Window* top : inFront | std::views::reverse) {
        if (allClear())
            return;
        stacking.LeaveTheFront(*top);
        if (!allClear()) {
            stacking.BackToTheFront();
            continue;
        }
        const auto at =
            std::ranges::find(turned, top, [](const TurnedWindow& window) { return window.window.Get(); });
        if (at != turned.end())
            at->drawnBefore = -1;
    }
}

} // namespace qeld
