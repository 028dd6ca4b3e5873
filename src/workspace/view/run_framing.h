// Where the view goes when a run from the fullscreen editor comes back to show the drone at work.
//
// The run moves the view, never the windows, which stand where the player put them: the drone comes into
// sight beside them, the running window's title bar, with its run controls, stays on the screen, every title
// bar that a finger could take before still can, and every one that stood whole, buttons and all, still does.
// Where no such view is near, the framing gives way: the view moves only as far as brings the running
// window's title bar whole on the screen, and the bar's "show the farm" is still there.
#pragma once

#include "engine/base/math/math.h"

#include <optional>

namespace qeld {

class Window;
class Workspace;

struct RunView {
    float zoom = 1;
    // The farm's point at the centre of the screen, in the farm's own space.
    engine::Vec3 focus{0};
};

// None where the view may stay as it is: it reads well and shows the drone already, or no view nearby at a
// zoom as readable shows it clear. From farther out, the view comes back to `runZoom` with the running
// window on the screen, or as near it as leaves the other title bars as they were; else it stays at the
// player's zoom. Where no view shows the drone, the running window's title bar still comes back whole on
// the screen, from a little farther out where the player's zoom leaves it wider. The drone is sought at the
// screen's middle before its sides.
std::optional<RunView> ViewShowingTheRun(Workspace& workspace, const Window& running, float runZoom);

} // namespace qeld
