// The search for a place of a chain's title bars, rather than of the whole chain, that leaves them clear of
// the chains drawn in front of it while its body may lie under those.
//
// The body hangs below the title bars, so what the body must not cover is widened by the body's reach and the
// room narrowed by it; a single clear-place search over the title bars then finds the place. That keeps one
// search for both the chain and a part of it, at the price of rectangles that stand for more than they cover.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"

#include <span>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// What of the sights the screen shows: past it, a chain hides nothing.
Sights OnTheScreen(const Workspace& workspace, Sights sights);

// The title bars of the chain, from the top's down to the last link's.
Rect TitleBarsOf(const Window& top);

// Moves the chain to the nearest place in the room that leaves the sights free and its title bars clear of
// the chains drawn in front of it, over whose bodies it lies. It is sought as a place of the title bars, from
// the top's down to the last link's, below which the body hangs: what the body must not cover, the title bars
// keep that far above.
bool PlaceTitleBarClearOfTheFront(Window& top, const Rect& room, Sights sights, std::span<const Rect> front);

// As above, where only a `part` of its title bars, as the row of its run buttons, must lie clear of the
// chains in front. It is sought as a place of that part: what the rest of the chain must not cover, the part
// keeps that far from, and the room's edges that much nearer.
bool PlaceTitleBarPartClearOfTheFront(Window& top, const Rect& room, Sights sights,
                                      std::span<const Rect> front, const Rect& part);

} // namespace placement
} // namespace qeld
