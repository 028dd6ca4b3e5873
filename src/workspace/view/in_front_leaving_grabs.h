// Where a chain goes, drawn in front of all the others, so that their title bars each keep a grab that a
// finger can take and the code windows their run buttons in sight: hanging past the screen's edges as far as
// leaves its own title bar and run buttons on the screen.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"

namespace qeld {

class Window;
class Workspace;

namespace placement {

enum class MainsKept;

// How far a chain drawn in front of the others may go for a place that leaves a grab of each of their title
// bars and every code window's run buttons in sight.
enum class InFrontReach {
    // "main", as a window that opens is drawn, keeps its size and moves to the nearest such place, covering
    // as little of their title bars as it can, its own title bar with its run buttons on the screen clear of
    // the bars: down as far as its title bar lies against the screen's bottom edge, and past the right edge
    // too where no place within it holds that, as far as leaves the start of its title bar with its run
    // buttons on the screen. It leaves the drone in sight, or else as much of it as it can. A chain in which
    // it hangs with headers moves with it as one, the title bar of each link in reach, or only the top's and
    // main's where the screen is too short for them all.
    MainsTitleBar,
    // The chain, which may give of its size, takes the first place that the grabs from one end leave it, the
    // drone in sight: past the right edge as far as leaves the run buttons of every code window among its
    // links on the screen, and then down as far as leaves the title bar of its last link in sight.
    TheLastLinksTitleBar,
};

// The chain drawn in front of the others moves to a place that leaves a grab of each of their title bars and
// every code window's run buttons in sight, as far as `reach` lets it. False, and it stays, where there is
// none.
bool PlaceInFrontLeavingGrabs(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                              InFrontReach reach);
// The same, leaving of the title bar of an open main what `mains` asks.
bool PlaceInFrontLeavingGrabs(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                              InFrontReach reach, MainsKept mains);

} // namespace placement
} // namespace qeld
