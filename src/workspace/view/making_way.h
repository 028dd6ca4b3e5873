// How one chain makes way after a turn for the title bars that it has come to lie over: behind the windows
// drawn in front of it, in front of a title bar that stands, or aside along its row.
//
// Each is the move of one chain alone, weighing only where the others stand now. The uncovering calls them
// chain by chain, pass after pass, and a later pass mends what an earlier one left under a window: each move
// stays cheap on a crowded screen, at the price of a few passes over it.
#pragma once

#include "workspace/view/drawing_order.h"

#include <span>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// Moves the chain to the nearest place that leaves the sights free, and its own title bars clear of the
// windows drawn in front of it; minimised where there is none, off main's run buttons where it can, but
// "main", which the player types into and which never minimises for room, stays where it finds none, or moves
// only up or down where it is wider than the room. Whether its title bars are clear of them, but those that
// the player left `under` one.
bool PlaceClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> under);

// The chain drawn in front of a title bar that stands takes the nearest place that leaves the sights behind
// it free. "main" open, which never folds for room, may go on down to the screen's edge or the row of
// buttons, keeping its column where it is wider than the room. False, and it stays, where there is none.
bool MakeWayInFront(const Workspace& workspace, Window& top, const DrawnAt& drawn);

// Which headers slide aside along their rows.
enum class Slides {
    // Those wider than the room even at their narrowest, which no place there holds.
    WiderThanTheRoom,
    // Any, once nothing else leaves the title bar under it a grab.
    AnyWidth,
};

// A lone header drawn in front of the title bar of a chain that stands as the player left it, finding no
// place clear of it, wider than the room even at its narrowest or on a screen too crowded for it, narrows as
// far as its buttons and the start of its name let it and slides along its row, past the screen's side where
// it must, as little as leaves that title bar a grab beside it and its own a grab on the screen: every other
// title bar that had a grab keeps one, and it lies over the drone only where it already did. False, and it
// stays, where there is no such place.
bool SlideAsideAlongItsRow(Workspace& workspace, Window& header, const Window& standing, const DrawnAt& drawn,
                           std::span<const Window* const> under, std::span<Window* const> stand,
                           Slides slides);

} // namespace placement
} // namespace qeld
