// Where "main", open and taller than the room, goes when no row behind the windows in front of it is left
// clear for its title bar: to the front, hanging past the screen's bottom edge over their title bars.
//
// Hanging in front covers the bodies of the windows that stand, so each of their title bars keeps a grab and
// no run buttons that were in sight go under main; rather than fold the window that the player types into,
// it may hang past the right edge too.
#pragma once

namespace qeld {

class Window;

namespace placement {

struct Settling;

// Main, open and taller than the room, whose title bar finds no row clear of the windows drawn in front of
// it, as where headers that stand fill every row, comes to the front and hangs past the screen's bottom edge
// over their title bars, each keeping a grab, its own title bar and run buttons on the screen, where that
// covers no run buttons in sight; past the right edge too where it must, as far as leaves its run buttons on
// the screen. A chain in which it hangs with a header, docked under it or over it, moves as one, each of its
// title bars in reach, or the top's and main's where the screen is too short for them all. False, and it
// stays where it was and is drawn, where there is no such place.
bool HungInFrontOverTheTitleBars(Settling& settling, Window& top);

} // namespace placement
} // namespace qeld
