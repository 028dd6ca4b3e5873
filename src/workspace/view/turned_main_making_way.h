// Where the chain of "main" goes after a turn once the windows that came into reach with it may make way for
// it: keeping the drone and all the title bars that stand in sight, then only the open ones', then the drone
// no longer, and folding the page that main hangs under before it lies over the drone.
//
// The order of those tries is the whole of the policy: each gives up a little more of what stays in sight, so
// that the first that finds a place is the one that costs the player least. A folded chain looks again
// through `PlaceFramedClear`, so a change there changes where a folded page goes too.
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

// Placed as the others make way for it, keeping first the drone and all their title bars in sight, then only
// the open ones', then the drone no longer.
bool PlaceAsTheOthersMakeWay(Workspace& workspace, Window& top, const Rect& room, const DrawnAt& drawn,
                             std::span<const Window* const> standing, MainWasLeft left, WiderHangs widerHangs,
                             bool hangs);

} // namespace placement
} // namespace qeld
