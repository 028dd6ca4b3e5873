// Where the chain of "main" goes after a turn where the room within the margins holds no place for it: out
// past the margins to the screen's edges beside the bars, or with its title bar up in the counters' strip,
// beside the counters and the buttons there.
//
// Each tries the usual gap from what it leaves in sight, then a hair's, then none, so that a chain comes as
// near the bars as it must and no nearer. The price is up to three searches of the same room before one gives
// up.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"

namespace qeld {

class Window;
class Workspace;

namespace placement {

// The chain out past the margins to the screen's edges beside the bars, with the usual gap from what it
// leaves in sight, else a hair's, else none.
bool PlaceBesideTheBars(const Workspace& workspace, Window& top, const Sights& sights);

// A chain taller than the room within the margins, that the screen holds whole between its edges and the
// bars, stands there a hair from what it leaves in sight, or touching it, clear of the title bars behind it
// or with its body under the chains in front, rather than hang past the bottom edge: a turn moves a window
// only as far as keeps it whole on the screen.
bool PlaceWholeBesideTheBars(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                             const Sights& behind, const Sights& around);

// A chain taller than the room under the counters' strip, that the screen holds whole, stands there with its
// top's title bar up in the strip, beside the counters' items and the buttons, where the strip shows nothing
// else, clear of what stays in sight behind the windows drawn in front of it, or with its body under those;
// the usual gap from what it leaves in sight, else a hair's, else none. A turn moves a window only as far as
// keeps it whole on the screen, and the title bar there is in reach as any other.
bool PlaceWholeUpInTheStrip(const Workspace& workspace, Window& top, const DrawnAt& drawn,
                            const Sights& behind);

// The chain out past the margins to the screen's edges beside the bars, clear of the drone's picture rather
// than of its flight, with the usual gap from what it leaves in sight, else a hair's, else none.
bool PlaceBesideTheDronesPicture(const Workspace& workspace, Window& top, const Sights& sights);

} // namespace placement
} // namespace qeld
