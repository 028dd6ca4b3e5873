// How the farm's camera drew the main drone and the farm, as the placement of the windows weighs them: the
// drone with the room that it keeps for its flight, its picture alone, and its body and the hubs of its
// propellers apart, beside and between which a header may lie on a crowded screen.
//
// Working one out asks the camera where it drew points of the drone, which costs more than the rest of a
// window's search. Nothing keeps them from frame to frame: only a `ViewHeldStill`, which a placement holds
// around its tries, keeps what it has worked out, so that no stale picture outlives a move of the view. The
// rectangles are in the units of the windows' container, y upward.
#pragma once

#include "engine/base/math/math.h"
#include "workspace/view/clear_place.h"

#include <array>
#include <memory>
#include <optional>

namespace qeld {

class Workspace;

namespace placement {

// The main drone with its propellers, which fly above its cell: both where the view's focus puts it now and
// where the camera drew it, which has the perspective but not a move of the view since.
std::optional<engine::Rect> DroneSight(const Workspace& workspace);

// How much of the drone's sight the rectangle covers, as an area: none where no drone is drawn.
float DroneSightCovered(const Workspace& workspace, const engine::Rect& rect);

// The main drone's picture where it bobs: its body and propellers as the camera drew them, without the room
// that the sight keeps for its flight; the sight itself where the camera has drawn no drone yet.
std::optional<engine::Rect> DronePicture(const Workspace& workspace);

// The sights with the drone's kept only as its picture where it bobs, and then as the picture itself: where
// the screen has no room for the flight and the next framing around it.
std::array<Sights, 2> CloserToTheDrone(const Workspace& workspace, const Sights& sights);

// The sights with the drone's kept only as its body and the hubs of its propellers, beside and between which
// a header may lie where the screen has no room beside its picture as a whole.
Sights BesideTheDronesParts(const Workspace& workspace, const Sights& sights);

struct ViewSeen;

// While one lives, the view, the farm and the drone hold still, and only windows move: what the camera draws
// of the drone and of the farm, which every window's sights weigh and which costs more to work out than the
// rest of a window's search, is worked out once. A placement that tries its windows in one order after
// another, as a turn of a crowded screen does, asks for it again and again.
class ViewHeldStill {
public:
    explicit ViewHeldStill(Workspace& workspace);
    ~ViewHeldStill();
    ViewHeldStill(const ViewHeldStill&) = delete;
    ViewHeldStill& operator=(const ViewHeldStill&) = delete;

private:
    Workspace& workspace;
    // None where one that lives already holds it.
    std::unique_ptr<ViewSeen> seen;
};

// The farm's footprint in the container, as the view draws it now.
engine::Rect FarmFootprint(const Workspace& workspace);

} // namespace placement
} // namespace qeld
