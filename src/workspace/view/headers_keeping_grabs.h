// Where a chain that opens now, drawn in front of the others and shown as its headers, goes when the place
// that covers the fewest of what must stay in sight would leave another's title bar without a grab, or lie
// over run buttons: the nearest place that leaves a grab of each title bar, and the run buttons, in sight.
//
// The search gives up what it keeps one piece at a time, so that the header lies as near as it can while it
// keeps most of what the player reaches for: the end of a title bar that a grab is kept at before the title
// bars that have no grab to lose, those before the drone, the hair's gap before any run buttons, and the run
// buttons' band before the buttons themselves. Each try is a search of the room for a free place, up to
// some hundred of them in all, which is why a new window asks for it only where the place that covers the
// fewest would leave less in sight.
// The rectangles are in the units of the windows' container, y upward.
#pragma once

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// The links of the other chains whose title bars the windows drawn in front of them leave no grab of on the
// screen, and those whose run buttons lie under one.
struct LeftInSight {
    std::vector<const Window*> withoutAGrab;
    std::vector<const Window*> runButtonsUnder;
};

// As the windows are drawn now, with the chain of `top` in front of the others or left out, and without the
// windows `placedAfter`, which take places anew after it.
LeftInSight LeftInSightBy(const Workspace& workspace, const Window& top, std::span<Window* const> placedAfter,
                          bool topDrawn);

// Whether a title bar has lost its last grab, or run buttons have come under a window, since `before`.
bool LeavesLess(const LeftInSight& before, const LeftInSight& after);

// Moves the chain, drawn in front of the others and shown as its headers, to the nearest place that leaves
// what a new window leaves in sight, but of the others' title bars only a grab of each: first with the code
// windows' run buttons in sight too, then with the buttons alone, over the edge of the title bar beside them,
// then with those of them that the screen shows the middle of, then the grabs alone, hiding the drone before
// each. A title bar that the windows in front already leave no
// grab of, or that an edge of the screen cuts too short for one, has none to lose: it may lie under the chain
// before the drone does. Where none of these places is free a hair from what it keeps, it lies up against
// that before it keeps less. Where the screen holds none that keeps the others' run buttons, a code window's
// header hangs past the right edge as it is, as far as leaves the start of its title bar with its run buttons
// on the screen, before it lies over any of theirs; only where that finds no place either does it keep the
// grabs alone, on the screen and then past the edge. The windows `placedAfter` take places anew after it.
// False, and it stays, where there is none.
bool PlaceHeadersKeepingGrabs(Workspace& workspace, Window& top, std::span<Window* const> placedAfter);

} // namespace placement
} // namespace qeld
