#include "workspace/view/turn_back.h"

#include "workspace/view/placement_room.h"
#include "workspace/view/turn_drawing_order.h"
#include "workspace/view/turned_window.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <utility>

namespace qeld {

using placement::IsPlaced;

namespace {

// A chain to draw again, with where it was drawn before among the others.
using DrawnAgain = std::pair<const Window*, int>;

// Those that still stand as the turn left them.
std::vector<const TurnedWindow*> StandingAsTurned(const Workspace& workspace,
                                                  std::span<const TurnedWindow> turned) {
    std::vector<const TurnedWindow*> standing;
    for (const TurnedWindow& window : turned) {
        if (window.window && IsPlaced(*window.window) &&
            StandOf(workspace, *window.window).SameAs(window.after))
            standing.push_back(&window);
    }
    return standing;
}

// A window that stood apart from the chain that it hung in docks again under the same window, where that one
// still has room for it at the end of its chain, and one that hung in it stands apart again, as `apartAgain`.
// One that cannot dock again stays where the turn left it, and leaves `standing`. Whether any docked or
// undocked.
bool DockAgainAsBefore(std::vector<const TurnedWindow*>& standing, std::vector<const Window*>& apartAgain) {
    bool docked = false;
    std::erase_if(standing, [&](const TurnedWindow* standingWindow) {
        Window& window = *standingWindow->window;
        Window* parent = standingWindow->before.dockedParent.Get();
        if (parent == window.DockedParent())
            return false;
        docked = true;
        if (!parent) {
            window.Undock();
            apartAgain.push_back(&window);
        } else if (IsPlaced(*parent) && !parent->DockedChild())
            DockAgain(window, *parent);
        return window.DockedParent() != parent;
    });
    return docked;
}

// Before this turn it stood as the last one left it, so that turning once more returns it there.
TurnedWindow TurnedOnceMore(const TurnedWindow& turned) {
    TurnedWindow back{turned.window, turned.after, turned.before};
    back.keptUnder = turned.keptUnder;
    back.underAsKept = turned.underAsKept;
    back.beforeByATurn = turned.afterByATurn;
    back.afterByATurn = turned.beforeByATurn;
    back.outOfSightAfter = turned.outOfSightBefore;
    back.stackedAfter = turned.stackedBefore;
    back.beforePutBack = turned.afterPutBack;
    back.afterPutBack = turned.beforePutBack;
    back.beforeUnderAMovedView = turned.afterUnderAMovedView;
    back.afterUnderAMovedView = turned.beforeUnderAMovedView;
    return back;
}

void StandAgain(Workspace& workspace, Window& window, const WindowStand& before) {
    if (window.IsMinimized() != before.minimized)
        window.SetMinimized(before.minimized);
    window.playerSetSize = before.playerSetSize;
    window.automaticHeightCap = before.heightCap;
    window.minimizedSize.x = before.headerWidth;
    window.UpdateSize();
    // A docked window goes where its chain takes it.
    if (!window.DockedParent())
        MoveChainBy(window, before.fromFarm - StandOf(workspace, window).fromFarm);
    workspace.OnWindowRectChanged(window);
}

// Where to draw again a chain that was drawn at `place` before the turn: just behind the first of the chains
// that stay where they are drawn that the player had in front of it, or in front of them all. The place
// itself no longer says where that is, as the chains that the turn drew elsewhere and the container's other
// children have shifted the places since.
int DrawnPlaceBehind(const Workspace& workspace, std::span<const TurnedWindow> turned,
                     std::span<const DrawnAgain> drawnAgain, int place) {
    const Window* nextInFront = nullptr;
    int nextPlace = 0;
    for (const TurnedWindow& other : turned) {
        const Window* top = other.window.Get();
        if (!top || !IsPlaced(*top) || top->DockedParent() || other.stackedBefore <= place ||
            std::ranges::find(drawnAgain, top, &DrawnAgain::first) != drawnAgain.end())
            continue;
        if (!nextInFront || other.stackedBefore < nextPlace) {
            nextInFront = top;
            nextPlace = other.stackedBefore;
        }
    }
    return nextInFront ? nextInFront->Owner().SiblingIndex()
                       : static_cast<int>(workspace.container.Owner().Children().size());
}

void DrawAgainWhereTheyWere(const Workspace& workspace, StackingKept& stacking,
                            std::span<const TurnedWindow> turned, std::vector<DrawnAgain>& drawnAgain) {
    // All of them leave their places first, so that one drawn again further back than it is now moves none
    // of those that go in after it: the others keep their order in the places left between them.
    for (const auto& [window, place] : drawnAgain)
        stacking.KeepInFront(*window);
    stacking.Restore();
    // From the back, so that each goes where it was among those drawn behind it.
    std::ranges::sort(drawnAgain, {}, &DrawnAgain::second);
    for (const auto& [window, place] : drawnAgain)
        stacking.DrawAt(*window, DrawnPlaceBehind(workspace, turned, drawnAgain, place));
}

} // namespace

std::vector<TurnedWindow> PutBack(Workspace& workspace, StackingKept& stacking,
                                  std::span<const TurnedWindow> turned) {
    std::vector<TurnedWindow> back;
    std::vector<DrawnAgain> drawnAgain;
    const std::vector<const Window*> buttonsUnderBefore = RunButtonsThemselvesUnder(workspace);
    std::vector<const TurnedWindow*> standing = StandingAsTurned(workspace, turned);
    // Those that leave the chain that they hung in, drawn again where they stood apart among the others.
    std::vector<const Window*> apartAgain;
    if (DockAgainAsBefore(standing, apartAgain))
        stacking.Retake();
    for (const TurnedWindow* standingWindow : standing) {
        const TurnedWindow& turnedWindow = *standingWindow;
        Window& window = *turnedWindow.window;
        back.push_back(TurnedOnceMore(turnedWindow));
        back.back().runButtonsUnderBefore = placement::Among(buttonsUnderBefore, placement::ChainTop(window));
        if (turnedWindow.drawnBefore >= 0 && !window.DockedParent()) {
            back.back().drawnBefore = stacking.DrawnPlaceOf(window);
            drawnAgain.emplace_back(&window, turnedWindow.drawnBefore);
        } else if (turnedWindow.stackedBefore >= 0 && placement::Among(apartAgain, window)) {
            drawnAgain.emplace_back(&window, turnedWindow.stackedBefore);
        }
        if (!turnedWindow.before.SameAs(turnedWindow.after))
            StandAgain(workspace, window, turnedWindow.before);
    }
    DrawAgainWhereTheyWere(workspace, stacking, turned, drawnAgain);
    return back;
}

} // namespace qeld
