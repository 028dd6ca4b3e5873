#include "sim/runners/main_sim.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// A chain that the player arranged, whichever of its windows they moved, sized or folded.
bool ChainPlacedByPlayer(const Window& top) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (link->placedByPlayer)
            return true;
    }
    return false;
}

// Whether the windows drawn in front of the chain leave its title bar no grab on the screen, or lie over its
// run buttons.
bool CoveredInFront(const Workspace& workspace, const Window& top, const DrawnAt& drawn) {
    return TitleBarWithoutAGrabOnTheScreen(workspace, top, drawn) ||
           RunButtonsUnderAWindowInFront(workspace, top, drawn);
}

// The windows that the game placed in front of the chain over its title bars, as a page that the same
// research opened, try in turn the nearest place clear of them, the drone and the farm: the chain found no
// place where they leave it a grab and its run buttons. The first that uncovers them so takes it; the others
// stay where they stood.
void FrontMakesWay(Workspace& workspace, const Window& top, const Rect& room, const Rect& farm,
                   const DrawnAt& drawn) {
    for (Window* front : ChainsOverTitleBars(workspace, top, drawn)) {
        if (ChainPlacedByPlayer(*front))
            continue;
        Sights sights = NewWindowSights(workspace, *front, {});
        sights.kept.push_back(farm);
        const StandsHeld stood(std::span(&front, 1));
        if (PlaceClear(*front, room, sights) && !CoveredInFront(workspace, top, drawn))
            return;
        stood.PutBack(workspace);
    }
}

} // namespace

void ClearGrownFarm(Workspace& workspace, engine::Vec2i before) {
    const Rect oldFarm = workspace.view.FarmFootprintInContainer(before);
    const Rect farm = workspace.view.FarmFootprintInContainer(workspace.sim.GetWorldSize());
    const Rect room = RoomInView(workspace);
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window) || window->DockedParent() || ChainPlacedByPlayer(*window))
            continue;
        const Rect chain = ChainRect(*window);
        // What already lay over the farm was left there by the player, as was what the player placed.
        if (!chain.Overlaps(farm) || chain.Overlaps(oldFarm))
            continue;
        Sights sights = RunningBarKept(workspace, SightsAround(workspace, *window));
        sights.kept.push_back(farm);
        const StandsHeld stood(std::span(&window, 1));
        PlaceClear(*window, room, sights);
        // It stays drawn where it is among the others: where that leaves its title bar no grab beside one
        // drawn in front, as a page that the same research opened, or its run buttons under one, it takes a
        // place clear of those, or else stays over the farm as it stood, at the size that it had there, where
        // that leaves it both, or where only there its title bar keeps a grab. Where what it found stays
        // covered so, a window that the game placed in front makes way for it where that uncovers it.
        const DrawnAt drawn = DrawnNow(workspace);
        const auto covered = [&] { return CoveredInFront(workspace, *window, drawn); };
        if (!covered())
            continue;
        const StandsHeld found(std::span(&window, 1));
        stood.PutBack(workspace);
        Sights behind = RunningBarKept(workspace, SightsBehind(workspace, *window, drawn));
        behind.kept.push_back(farm);
        if (PlaceClear(*window, room, behind) || !covered())
            continue;
        // A place clear of the farm that takes the grab that its title bar had where it stood trades the
        // player's reach of it for the farm's sight: it stays as it stood.
        const bool grabbed = !TitleBarWithoutAGrabOnTheScreen(workspace, *window, drawn);
        found.PutBack(workspace);
        if (grabbed && TitleBarWithoutAGrabOnTheScreen(workspace, *window, drawn))
            stood.PutBack(workspace);
        else if (covered())
            FrontMakesWay(workspace, *window, room, farm, drawn);
    }
}

} // namespace qeld
