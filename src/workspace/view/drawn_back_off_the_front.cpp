#include "workspace/view/drawn_back_off_the_front.h"

#include "workspace/view/covered_by_the_front.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling_behind.h"
#include "workspace/view/stacking_kept.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turn_placement.h"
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

// How far a chain drawn behind the run buttons that it covers may move to give its title bars a grab.
enum class BehindThem {
    UpOrDown,
    // Aside too, as a page's header whose column the window with the run buttons fills.
    UpDownOrAside,
};

// A chain that the player had in front of the run buttons of a window that stands, as one that came in from
// past the screen's edge over them, is drawn behind that window and every other such one, moving up or down
// behind the windows in front, or aside too where `moves` lets it, to the nearest place that gives its own
// title bars a grab, where `accepts` holds there. False, and it is drawn as it was, where that does not help.
bool DrawnBehindRunButtonsThatStand(Workspace& workspace, StackingKept& stacking, Window& top,
                                    std::span<Window* const> standing, const std::function<bool()>& accepts,
                                    BehindThem moves = BehindThem::UpOrDown) {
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
        placement::SlideUpOrDownToGrabsBehind(workspace, top, placement::DrawnNow(workspace), {}, accepts) ||
        (moves == BehindThem::UpDownOrAside && MovedAsideToGrabsBehind(workspace, top, accepts)))
        return true;
    stacking.DrawAsKept(std::move(kept));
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

// How the turn's placement found the chain of `top`, or the end where it did not move it.
std::span<TurnedWindow>::iterator TurnedOf(std::span<TurnedWindow> turned, const Window& top) {
    return std::ranges::find(turned, &top, [](const TurnedWindow& window) { return window.window.Get(); });
}

// Whether the windows in front leave less covered than `before`: fewer run buttons under a window where
// `forRunButtons`, else fewer title bars without a grab, and nothing newly covered for that.
bool FewerCovered(const Workspace& workspace, const Covered& before, bool forRunButtons) {
    const Covered now(workspace);
    return forRunButtons ? now.LessThan(before) : now.FewerGrablessThan(before);
}

// Taken off the front, drawn where the player had it among the others, a chain leaves fewer covered as it
// is; or, where this placement may move it (`moving`), as it moves up or down behind the windows now in front
// to the nearest place that gives its title bars a grab, or, drawn back for title bars, aside too.
bool DrawnBackWhereItWas(Workspace& workspace, Window* moving, bool forRunButtons,
                         const std::function<bool()>& fewerCovered) {
    return fewerCovered() ||
           (moving && (placement::SlideUpOrDownToGrabsBehind(
                           workspace, *moving, placement::DrawnNow(workspace), {}, fewerCovered) ||
                       (!forRunButtons && MovedAsideToGrabsBehind(workspace, *moving, fewerCovered))));
}

// Drawn back for run buttons where the player had it helps none, it goes behind the window that stands with
// them, or else behind all the others.
bool DrawnBehindForRunButtons(Workspace& workspace, StackingKept& stacking, Window& moving,
                              std::span<Window* const> standing, const std::function<bool()>& fewerCovered) {
    return DrawnBehindRunButtonsThatStand(workspace, stacking, moving, standing, fewerCovered) ||
           DrawnBehindThemAll(workspace, stacking, moving, fewerCovered);
}

} // namespace

bool DrawBackOff(Workspace& workspace, StackingKept& stacking, std::span<TurnedWindow> turned,
                 std::span<Window* const> standing, DrawnBackFor what) {
    const bool forRunButtons = what == DrawnBackFor::RunButtons;
    const std::vector<const Window*> inFront = stacking.KeptInFront();
    bool anyDrawnBack = false;
    for (const Window* top : inFront | std::views::reverse) {
        const Covered before(workspace);
        if (forRunButtons ? before.runButtonsUnder.empty() : before.withoutAGrab.empty())
            return anyDrawnBack;
        const auto fewerCovered = [&] { return FewerCovered(workspace, before, forRunButtons); };
        const auto at = TurnedOf(turned, *top);
        const bool mayMove = at != turned.end() && !placement::Stays(standing, *at->window);
        Window* const moving = mayMove ? at->window.Get() : nullptr;
        stacking.LeaveTheFront(*top);
        const bool drawnBack = DrawnBackWhereItWas(workspace, moving, forRunButtons, fewerCovered);
        const bool drawnBehind =
            !drawnBack && forRunButtons && moving &&
            DrawnBehindForRunButtons(workspace, stacking, *moving, standing, fewerCovered);
        if (!drawnBack && !drawnBehind) {
            stacking.BackToTheFront();
            continue;
        }
        anyDrawnBack = true;
        if (at == turned.end())
            continue;
        // Drawn behind the window that stands, it goes back where the player had it on the turn back.
        at->drawnBefore = drawnBehind ? stacking.DrawnPlaceOf(*top) : -1;
        if (forRunButtons && !placement::Stays(standing, *at->window))
            SettleBehind(workspace, *at->window, before);
    }
    return anyDrawnBack;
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
        const auto at = TurnedOf(turned, *top);
        if (at != turned.end())
            at->drawnBefore = -1;
    }
}

void DrawPageBehindRunButtonsItCoversAnew(Workspace& workspace, StackingKept& stacking, TurnedWindow& page,
                                          const Window& covered, std::span<Window* const> standing) {
    Window* top = page.window.Get();
    if (!top || !IsPlaced(*top) || top->DockedParent() || placement::Stays(standing, *top) ||
        !placement::OnlyHeaders(*top))
        return;
    for (const Window* link = top; link; link = link->DockedChild()) {
        if (placement::RunButtonsReach(workspace, *link))
            return;
    }
    const Covered before(workspace);
    const std::optional<engine::Rect> drone = placement::DroneSight(workspace);
    const std::optional<Sights> droneParts =
        drone ? std::optional(placement::BesideTheDronesParts(workspace, {{*drone}})) : std::nullopt;
    const auto overTheDrone = [&] {
        return droneParts && CoversKept(placement::ChainRect(*top), *droneParts);
    };
    const bool overTheDroneBefore = overTheDrone();
    const auto showsThem = [&] {
        const std::vector<const Window*> over = WindowsOverRunButtonsOf(workspace, covered);
        return Covered(workspace).NoMoreThan(before) && (overTheDroneBefore || !overTheDrone()) &&
               std::ranges::none_of(
                   over, [&](const Window* window) { return &placement::ChainTop(*window) == top; });
    };
    if (DrawnBehindRunButtonsThatStand(workspace, stacking, *top, standing, showsThem,
                                       BehindThem::UpDownOrAside) &&
        page.drawnBefore < 0)
        page.drawnBefore = stacking.DrawnPlaceOf(*top);
}

} // namespace qeld
