#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

void PlaceUnfoldedWindow(Workspace& workspace, Window& window) {
    if (!IsPlaced(window) || window.DockedParent() || window.DockedChild())
        return;
    // One that is wider or taller at its least than the margins leave, as a window across a phone is, goes
    // out to the screen's edges there.
    Rect room = RoomInView(workspace);
    const Rect whole = HeaderRoom(workspace);
    const Vec2 least = window.minSize * WindowContainerRect(window).Size() / window.GetRect().Size();
    for (const engine::Axis axis : engine::BOTH_AXES) {
        if (least[axis] > room.Size()[axis]) {
            room.min[axis] = whole.min[axis];
            room.max[axis] = whole.max[axis];
        }
    }
    Sights sights = SightsAround(workspace, window);
    // Out to the screen's safe edge and the counters, where the bars stay in sight as the rest.
    const auto placesClear = [&](const Sights& kept) {
        Sights barsKept = kept;
        for (const Rect& control : FixedControls(workspace, 0))
            barsKept.kept.push_back(control);
        return PlaceClear(window, room, kept) || PlaceClear(window, HeaderRoom(workspace), barsKept);
    };
    // Clear of the room that the drone's flight and the next framing take, and where the screen has none,
    // of its picture.
    const auto placesClearOfTheDrone = [&](const Sights& kept) {
        return placesClear(kept) || std::ranges::any_of(CloserToTheDrone(workspace, kept), placesClear);
    };
    if (placesClearOfTheDrone(sights))
        return;
    // The headers that the game folded as they opened, which the player has not touched, make way for it
    // where the screen has no room otherwise: they take places anew as they would opening now.
    std::vector<Window*> makingWay;
    for (Window* other : workspace.OpenWindows()) {
        if (other != &window && other->foldedForRoom && other->IsMinimized() && IsPlaced(*other) &&
            !other->DockedParent() && !other->DockedChild()) {
            makingWay.push_back(other);
            std::erase(sights.kept, TitleBarOf(*other));
        }
    }
    // A window that the player opens to work in hides the drone, which the player finds again by moving the
    // view, before another's title bar.
    const std::optional<Rect> drone = DroneSight(workspace);
    Sights droneSpared = sights;
    if (drone) {
        std::erase(droneSpared.kept, *drone);
        droneSpared.spared.push_back({*drone});
    }
    if (!placesClearOfTheDrone(sights) && !placesClear(droneSpared)) {
        sights = droneSpared;
        ShrinkInto(window, room.Size());
        const Rect rect = WindowContainerRect(window);
        MoveChainBy(window, LeastCoveringPlace(room, rect, sights.kept).rect.min - rect.min);
    }
    // In front, as a window that opens now is, so that their title bars stay clear of the body of the one
    // that they made way for.
    const Rect placed = WindowContainerRect(window);
    for (Window* other : makingWay) {
        if (placed.Overlaps(TitleBarOf(*other))) {
            other->MoveToFront();
            PlaceNewWindow(workspace, *other);
        }
    }
}

} // namespace qeld
