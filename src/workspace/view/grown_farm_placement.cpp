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
        // that leaves it both, or where only there its title bar keeps a grab.
        const DrawnAt drawn = DrawnNow(workspace);
        const auto covered = [&] {
            return TitleBarWithoutAGrabOnTheScreen(workspace, *window, drawn) ||
                   RunButtonsUnderAWindowInFront(workspace, *window, drawn);
        };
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
    }
}

} // namespace qeld
