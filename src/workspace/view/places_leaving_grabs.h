// Where "main" goes so that the other windows' title bars each keep a grab that a finger can take, and the
// code windows their run buttons in sight, where no place leaves their whole title bars clear: behind the
// windows in front of it with its own title bar clear of them, or drawn in front of them all, hanging past
// the screen's edges as far as leaves its title bar and run buttons on the screen.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/turned_main_placement.h"

#include <span>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// Whether the title bar of `link`, of a window that stands, lies on the screen under the windows standing in
// front of it with no grab of it beside them, as the player left it: a chain that comes in over it hides
// nothing there that a finger could take.
bool LeftWithoutAGrab(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                      std::span<const Window* const> standing);

// What goes behind the others in `PlaceLeavingGrabsBehind`.
enum class BehindFor {
    // A window with none docked under it.
    ALoneWindow,
    // Also a chain in which main hangs open, docked under a header or over the headers docked below it,
    // which moves as one: main's title bar is the one kept clear as `clear` asks, the title bar of each link
    // keeps a grab, and the chain hangs no lower than leaves the title bar of its last link on the screen.
    MainsChain,
    // Also such a chain wider than the room that its column holds nowhere behind them: it may go along
    // toward a side of the screen that it does not reach past, no further than that side, and up in the
    // counters' strip, where the title bars of its other links find a grab beside the windows in front.
    MainsChainAlongTheScreen,
};

// "main", whose title bar a window drawn in front hides, stays behind the others as the player had it: it
// moves to the nearest place where its title bar lies clear of the windows in front of it, its body clear of
// the drone, as `drone` asks, and of the bars, and each title bar that stands behind it with a grab keeps
// one, at its left end or else at its right; where the room holds none, it goes out past the margins beside
// the bars, a hair from what it leaves in sight or touching it where it must, and else hangs past the
// screen's bottom edge with its title bar on the screen. One wider than the room keeps the edges that it
// reaches past and goes only up or down, in the room and then hung so, where that leaves its run buttons on
// the screen; and where the player `left` it so, or where it came with an edge cutting its run buttons, it
// may go past the screen's right edge, the start of its title bar with its run buttons on the screen. The
// others that came in with it make way for it. Where `clear` asks only for its run buttons, the row of them
// and a grab of its title bar lie clear of the windows that stand in front, and it may go past the screen's
// right edge so too. False, and it stays, where there is none.
bool PlaceLeavingGrabsBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                             std::span<const Window* const> standing, MainWasLeft left,
                             DroneLeft drone = DroneLeft::Whole, TitleBarLeft clear = TitleBarLeft::Whole,
                             BehindFor chain = BehindFor::ALoneWindow);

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

} // namespace placement
} // namespace qeld
