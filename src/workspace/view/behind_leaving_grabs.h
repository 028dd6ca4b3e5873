// Where "main" goes behind the windows in front of it so that their title bars each keep a grab that a finger
// can take, and the code windows their run buttons in sight, where no place leaves their whole title bars
// clear: its own title bar clear of the windows in front, in the room, beside the bars, hung past the
// screen's edges or up in the counters' strip.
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

} // namespace placement
} // namespace qeld
