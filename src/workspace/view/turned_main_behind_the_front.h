// Where the chain of "main" goes after a turn behind the windows drawn in front of it, as the player had it:
// its title bar clear of them and its body under them, so that it hides nothing of theirs.
//
// Those in front that came into view with it make way for it after, so only those that stand count as hiding
// its title bar. A place behind them comes before one for which the windows that stand must move, at the
// price of a body that the player finds under theirs.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"

#include <span>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// The chain behind the windows drawn in front of it, as `PlaceBehindTheFront` has it, clear of the drone's
// picture rather than of its flight: where the player left it behind them, it stays there beside the drone
// before the title bars that stand make way for it.
bool PlaceBehindTheFrontBesideTheDrone(const Workspace& workspace, Window& top, const Rect& room,
                                       const DrawnAt& drawn);

// The chain, before it lies over the drone, stays behind the windows drawn in front of it, as the player had
// it, with its title bar clear of them and its body under them: in the room, or else out past the margins
// beside the bars, a hair from the windows in front where the usual gap leaves no room there, and then beside
// the drone's picture there rather than its flight.
bool PlaceBehindTheFront(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn);

// The chain of "main", behind the windows drawn in front of it as the player had it, whole in the room with
// its title bars clear of those of them that stand and its body over no title bar of a window that stands
// behind it: under those in front, it hides nothing of theirs. Where the room holds no such place, it goes
// out past the margins to the screen's edges beside the bars, as a header does, rather than leave the end of
// its title bar under a window in front that the margin alone keeps it from passing.
bool PlaceWholeBehindTheFront(const Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                              std::span<const Window* const> standing, bool droneKept);

} // namespace placement
} // namespace qeld
