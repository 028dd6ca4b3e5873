#include "workspace/view/drawing_order.h"
#include "workspace/view/main_folded_in_a_row.h"
#include "workspace/view/main_hung_behind.h"
#include "workspace/view/main_hung_beside.h"
#include "workspace/view/main_over_title_bars_that_stand.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settled_clear.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// Whether the chain lies no further past any of the screen's edges than where the player left it, or within
// them: main that hangs behind the others to leave them their grabs takes no more of itself off the screen.
bool NoFurtherPastTheEdges(const Rect& chain, const Rect& asLeft, const Rect& screen) {
    const auto past = [&](const Rect& rect) {
        return std::array{screen.min.x - rect.min.x, rect.max.x - screen.max.x, screen.min.y - rect.min.y,
                          rect.max.y - screen.max.y};
    };
    const auto now = past(chain);
    const auto before = past(asLeft);
    for (std::size_t edge = 0; edge < now.size(); ++edge) {
        if (now[edge] > std::max(before[edge], 0.0f) + HAIR)
            return false;
    }
    return true;
}

// Main's last places, tried in turn where the chains `brought` into view have settled from `start` as
// `settled` leaves them; `held` and `startOrder` hold the `placedTops` where they stood and were drawn at
// the start.
struct Resettling {
    Workspace& workspace;
    const Settling& start;
    const Settling& settled;
    std::span<Window* const> brought;
    std::span<Window* const> placedTops;
    const StandsHeld& held;
    const DrawingOrder& startOrder;

    // Main, folded, whose first place left the others that came with it no room clear of the title bars,
    // takes a row of its own where they all settle clear of one another, as at the screen's edge, below
    // the others that stand.
    BroughtIntoView InARowOfItsOwn() const {
        const StandsHeld settledStands(placedTops);
        const DrawingOrder settledOrder(workspace);
        if (const std::optional<std::vector<Window*>> cameToFront =
                HoldMainsRow(workspace, start, brought, held, startOrder))
            return {*cameToFront};
        settledStands.PutBack(workspace);
        settledOrder.Restore();
        return {settled.cameToFront};
    }

    // Main that came into reach over the title bar of a window that stands, drawn behind it, goes behind
    // them all where that leaves it a grab, rather than have the player's window make way for it; so does
    // main atop a chain, as that chain settled, where drawn back behind that window it would lose its own run
    // buttons. None, and it stays as it settled, where it did not come so or finds no such place.
    std::optional<BroughtIntoView> BehindForTheTitleBarItLaidOver() const {
        if (OpenMain(workspace) != start.framedTop || !LaidOverATitleBarThatStands(workspace, start) ||
            (start.framedTop->DockedChild() && !OverATitleBarThatWouldHideItsRunButtons(workspace, start)))
            return std::nullopt;
        const StandsHeld settledStands(placedTops);
        const DrawingOrder settledOrder(workspace);
        if (const std::optional<std::vector<Window*>> behind =
                start.framedTop->DockedChild()
                    ? HangChainBehind(workspace, start, brought, settledStands, startOrder)
                    : HangMainBehind(workspace, start, brought, held, startOrder);
            behind &&
            NoFurtherPastTheEdges(ChainRect(*start.framedTop), start.mainAsLeft, Reach(workspace).screen))
            return BroughtIntoView{*behind, start.framedTop};
        settledStands.PutBack(workspace);
        settledOrder.Restore();
        return std::nullopt;
    }

    // Main that stayed open stays drawn behind the windows that stand where the player had it, where that
    // holds; where it still takes the last grab of a title bar that stands, it folds rather.
    BroughtIntoView StaysOpenOrFolds() const {
        const std::vector<Window*> cameToFront =
            StayBehindWhereItStands(workspace, start, brought, settled, held, startOrder, placedTops);
        if (OpenMain(workspace) != start.framedTop || start.framedTop->DockedChild() ||
            !LaidOverATitleBarThatStands(workspace, start, Taken::AGrabBesideThoseThatStand))
            return {cameToFront};
        const StandsHeld stayed(placedTops);
        const DrawingOrder stayedOrder(workspace);
        if (const std::optional<std::vector<Window*>> folded =
                FoldMainIntoARow(workspace, start, brought, placedTops, held, startOrder))
            return {*folded};
        stayed.PutBack(workspace);
        stayedOrder.Restore();
        return {cameToFront};
    }

    // Main, left open, has folded where the place that it took first left the others no room: it hangs
    // instead where they all find room beside it, clear of one another's title bars, if there is such a
    // place; or else where only headers are left over one another's title bars, in front of its body, as the
    // player's zoom may leave a screen too short for a row of its own for each, which the stair that follows
    // gives them a grab of each, its own title bar clear of them all; or else behind the windows that stand
    // in front of it, as the player had it, where they leave clear the start of its title bar with its run
    // buttons; or else, where no place in front of those that stand is left to it, behind them all.
    BroughtIntoView OpenAgain() const {
        const StandsHeld folded(placedTops);
        const DrawingOrder foldedOrder(workspace);
        held.PutBack(workspace);
        startOrder.Restore();
        if (const std::optional<std::vector<Window*>> cameToFront = HungBesideTheOthers())
            return {*cameToFront};
        if (const std::optional<std::vector<Window*>> behind =
                HangMainBehind(workspace, start, brought, held, startOrder))
            return {*behind, start.framedTop};
        if (std::optional<BroughtIntoView> behind = BehindWithItsLinksFolded())
            return *behind;
        // In front of the title bars, it leaves each that stands a grab, else it stays folded.
        if (const std::optional<std::vector<Window*>> inFront =
                HangMainInFrontOverTheTitleBars(workspace, start, brought, held, startOrder);
            inFront && !LaidOverATitleBarThatStands(workspace, start, Taken::AGrabBesideThoseThatStand))
            return {*inFront};
        folded.PutBack(workspace);
        foldedOrder.Restore();
        return {settled.cameToFront};
    }

    // Main atop a chain too tall for a place behind them all with its links open, as a page that the player
    // unfolded under it, folds them, staying open itself, and goes behind them all as one, along the screen
    // and up in the counters' strip where its column holds no place: a window folds only where no place holds
    // it open. None, and they come back open, where it finds no such place either.
    std::optional<BroughtIntoView> BehindWithItsLinksFolded() const {
        Window& top = *start.framedTop;
        if (!top.DockedChild())
            return std::nullopt;
        held.PutBack(workspace);
        startOrder.Restore();
        if (OpenMain(workspace) != &top)
            return std::nullopt;
        MinimizeChain(*top.DockedChild(), RoomInView(workspace).Width(), &top);
        WidenLinksIntoReach(top, HeaderRoom(workspace));
        workspace.OnWindowRectChanged(top);
        const StandsHeld linksFolded(placedTops);
        if (const std::optional<std::vector<Window*>> behind =
                HangChainBehind(workspace, start, brought, linksFolded, startOrder);
            behind && NoFurtherPastTheEdges(ChainRect(top), start.mainAsLeft, Reach(workspace).screen))
            return BroughtIntoView{*behind, &top};
        held.PutBack(workspace);
        startOrder.Restore();
        return std::nullopt;
    }

    // Beside the others, as its chain came or apart from it, or else, alone, in front of those that stand.
    std::optional<std::vector<Window*>> HungBesideTheOthers() const {
        std::optional<std::vector<Window*>> cameToFront =
            HangMainBeside(workspace, start, brought, held, startOrder);
        if (!cameToFront)
            cameToFront = HangMainApartFromItsHeaders(workspace, start, brought, placedTops);
        if (!cameToFront)
            cameToFront = HangMainApartFromItsChain(workspace, start, brought, placedTops);
        if (!cameToFront && !start.framedTop->DockedChild())
            cameToFront = HangMainInFront(workspace, start, brought, held, startOrder);
        return cameToFront;
    }

    BroughtIntoView Resettle() const {
        if (start.framedTop && !start.mainOpen && OnlyHeaders(*start.framedTop) &&
            !SettledClear(workspace, brought, NOTHING_LEFT_OVER))
            return InARowOfItsOwn();
        if (!start.framedTop || !start.mainOpen)
            return {settled.cameToFront};
        if (std::optional<BroughtIntoView> behind = BehindForTheTitleBarItLaidOver())
            return *behind;
        if (OpenMain(workspace))
            return StaysOpenOrFolds();
        return OpenAgain();
    }
};

} // namespace

BroughtIntoView placement::ResettleAroundMain(Workspace& workspace, const Settling& start,
                                              const Settling& settled, std::span<Window* const> brought,
                                              std::span<Window* const> placedTops, const StandsHeld& held,
                                              const DrawingOrder& startOrder) {
    return Resettling{workspace, start, settled, brought, placedTops, held, startOrder}.Resettle();
}

} // namespace qeld
