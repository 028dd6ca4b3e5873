// Where the view goes when a run from the fullscreen editor comes back to show the drone at work.
//
// The run moves the view, never the windows, which stand where the player put them: the drone comes into
// sight beside them, the running window's title bar, with its run controls, stays on the screen, every title
// bar that a finger could take before still can, and every one that stood whole, buttons and all, still does
// (from far out, where it can). Where no such view is near, the framing gives way and the view stays; the
// bar's "show the farm" is still there.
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
// zoom as readable shows it clear. From a little farther out, the view comes back to `runZoom` with the
// running window on the screen, where that leaves the other title bars as they were; else it stays at the
// player's zoom. From far out, where code is too small to read, it comes back to `runZoom` all the same, with
// every title bar that a finger could take still in reach, and whole where it can. The drone is sought at
// the screen's middle before its sides.
std::optional<RunView> ViewShowingTheRun(Workspace& workspace, const Window& running, float runZoom);

} // namespace qeld
