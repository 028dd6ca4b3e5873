/*
 * Weighs what main, where it lies now, takes from the title bars of the standing windows drawn
 * behind it, and what it would lose behind them. The first check measures each such title bar
 * twice, without main's chain and then with it, so that only a loss main itself causes counts. The
 * second turns the question round and lays the standing chain over main's run buttons. Both take
 * main from `start.framedTop` and read a higher drawn place as nearer the front.
 */
#include "workspace/view/main_over_title_bars_that_stand.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// Whether main's title bar keeps a grab on the screen drawn behind the chain `over` it.
bool GrabBehind(const Workspace& workspace, const Window& main, const Rect& over) {
    const Reach reach(workspace);
    const Rect titleBar = TitleBarOf(main);
    const std::optional<Rect> shown = reach.Shown(titleBar);
    return shown && HasAGrab(titleBar, *shown, std::span(&over, 1), reach.pixel);
}

// Whether main's `chain`, drawn in front of the window that stands, takes from its title bar what `taken`
// weighs, where the player did not leave main over it.
bool TakesFromTheTitleBarOf(const Workspace& workspace, const Settling& start, const Window& window,
                            const DrawnAt& drawn, const Reach& reach, const Rect& chain, Taken taken) {
    const Window& main = *start.framedTop;
    const Rect titleBar = TitleBarOf(window);
    const int place = DrawnPlace(drawn, ChainTop(window));
    const std::optional<Rect> shown = reach.Shown(titleBar);
    // A title bar with no part shown has no grab to lose, and leaving here keeps `shown` safe to
    // read below.
    if (place >= DrawnPlace(drawn, main) || !chain.Overlaps(titleBar) ||
        start.mainAsLeft.Overlaps(titleBar) || !shown)
        return false;
    std::vector<Rect> front;
    const bool besideTheStanding = taken == Taken::AGrabBesideThoseThatStand;
    // With the window at place 2, main at 5 and others at 1 and 3, only the one at 3 is gathered:
    // main is added later, for the second measure.
    for (const auto& [other, at] : drawn) {
        if (at > place && other != &main && (!besideTheStanding || Among(start.standing, *other)))
            front.push_back(ChainRect(*other));
    }
    const std::vector<Rect> buttons = RunButtonsShown(workspace, window);
    const bool hadAGrab = HasAGrab(titleBar, *shown, front, reach.pixel);
    const bool hadItsButtons = !besideTheStanding && !ButtonsUnder(front, buttons);
    front.push_back(chain);
    // Losing the last grab is not enough here: where main would keep a grab behind that window's
    // chain, the answer is false.
    if (besideTheStanding)
        return hadAGrab && !HasAGrab(titleBar, *shown, front, reach.pixel) &&
               !GrabBehind(workspace, main, ChainRect(ChainTop(window)));
    return (hadAGrab && !HasAGrab(titleBar, *shown, front, reach.pixel)) ||
           (hadItsButtons && ButtonsUnder(front, buttons));
}

} // namespace

bool placement::LaidOverATitleBarThatStands(const Workspace& workspace, const Settling& start, Taken taken) {
    const DrawnAt drawn = DrawnNow(workspace);
    const Reach reach(workspace);
    const Rect chain = ChainRect(*start.framedTop);
    return std::ranges::any_of(start.standing, [&](const Window* window) {
        return TakesFromTheTitleBarOf(workspace, start, *window, drawn, reach, chain, taken);
    });
}

bool placement::OverATitleBarThatWouldHideItsRunButtons(const Workspace& workspace, const Settling& start) {
    const Window& main = *start.framedTop;
    const DrawnAt drawn = DrawnNow(workspace);
    const Rect chain = ChainRect(main);
    const std::vector<Rect> buttons = RunButtonsShown(workspace, main);
    return std::ranges::any_of(start.standing, [&](const Window* window) {
        const Window& top = ChainTop(*window);
        const Rect over = ChainRect(top);
        // Both orders must agree: a window at place 1 under main's 4 now, but at 5 over it in
        // `start.drawn`, does not count.
        return DrawnPlace(drawn, top) < DrawnPlace(drawn, main) &&
               DrawnPlace(start.drawn, top) < DrawnPlace(start.drawn, main) &&
               chain.Overlaps(TitleBarOf(*window)) && ButtonsUnder(std::span(&over, 1), buttons);
    });
}

} // namespace qeld
