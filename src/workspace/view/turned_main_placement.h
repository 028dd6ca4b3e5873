// Where "main", the window that the player types into, goes when a turn of the screen has brought its chain
// back into view over what must stay in sight: clear of the drone and of the title bars of the windows that
// stand where they are, hanging past the screen's bottom edge where it is taller than the room, or behind the
// windows in front of it with its title bar clear.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// Whether the chain lies over the title bar of a window that stands behind it.
bool OverATitleBarThatStands(const Window& top, const DrawnAt& drawn,
                             std::span<const Window* const> standing);

// Where the player left the chain of "main" before a turn brought it into reach.
enum class MainWasLeft {
    WithinTheRightEdge,
    // Reaching past the screen's right edge, where a chain that the screen cannot hold may hang again.
    PastTheRightEdge,
};

// The room reaching past the screen's right edge as far as leaves on the screen the start of the chain's
// title bar with its run buttons and the gap beside them.
Rect PastTheRightEdge(const Workspace& workspace, const Window& top, const Rect& room);

// Where "main" finds no place that leaves everything in sight, it keeps clear of the drone and of the title
// bars that stand where they are, as the others that came in with it make way for it, hanging past the
// screen's bottom edge where no place on it is left so, or of the open windows' alone, as the headers make
// way for it too; or else, before it lies over the drone, behind the
// windows drawn in front of it as the player had it, its title bar clear of them; or else it hides as little
// of the drone as it can.
// A chain taller than the room in which main hangs under a page folds its other links first, main staying
// open among them; so does one that would otherwise lie over the drone, where that leaves it room beside the
// drone's picture. One still taller hangs past the screen's bottom edge, its title bar on the screen, and
// beside the drone's picture where the screen has no room beside its flight, or else, where the player `left`
// it so, past the screen's right edge too, the start of its title bar with its run buttons on the screen.
// Where even that finds none, it stays open where it came, with the windows docked under it folded where it
// came over a title bar that stands; one taller than the room only where its title bar there lies clear of
// the windows drawn in front and its body over no title bar behind it, as beside the counters or over the
// drone. One taller than the room that cannot stay where it came folds the windows docked under it first;
// where the screen holds it whole but for the counters' strip, it stands up in the strip beside the counters
// and the buttons; alone, it hangs where its title bar lies clear of the bars and of the windows that stand
// in front, hiding as little of the drone as it can. False where it is taller than the room and finds no such
// place either. Under a view that the player moved since, one wider than the room that no place in its column
// holds whole clear of the title bars that stand hangs past the screen's bottom edge below them, with its
// title bar on the screen, as the view may have left it.
enum class WiderHangs {
    No,
    UnderAMovedView,
};
bool PlaceFramedClear(Workspace& workspace, Window& top, const DrawnAt& drawn,
                      std::span<const Window* const> standing, MainWasLeft left,
                      WiderHangs widerHangs = WiderHangs::No);

// What of main's title bar the windows standing in front of it leave clear where it hangs.
enum class TitleBarLeft {
    Whole,
    // Its start, out to the end of its run buttons, as behind headers that the player left filling the rows
    // of a screen zoomed far in.
    ItsRunButtons,
};

// Where "main", open or folded and with no window docked under it, may hang so that the windows that came
// into reach with it find room beside it: its title bar whole under the counters in a row that the windows
// standing in front of it, as `clear` asks, and the bars leave clear, its body over no title bar of a window
// standing behind it but one that the player left with no grab under those in front, and its left edge at the
// room's, just right of the drone, or as near the drone as keeps it whole where just right of it would hang
// it past the right edge, or where the player `left` it past the screen's right edge, out there as far as
// leaves its run buttons on the screen. Folded, it may lie along the screen's bottom edge too. The rows lie
// under the counters, beside the windows that stand and just below the title bars of those drawn behind it.
// The top left corners of those places, the nearest first, but those whole on the screen and then those
// clear of the drone, and then of its picture, before the others; then those a hair from the windows that
// stand, where a row between them is scarcely taller than the title bar; then those with its title bar up in
// the counters' strip, beside the counters and the buttons there.
std::vector<Vec2> PlacesToHangBeside(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                                     std::span<const Window* const> standing, MainWasLeft left,
                                     TitleBarLeft clear = TitleBarLeft::Whole);

// "main", wider than the room, whose title bar a window drawn in front hides, stays behind the others as the
// player had it: it moves up or down to the nearest place where its title bar lies clear of the windows that
// stand in front of it, of the title bars that stand behind it and of the drone, and its body over none of
// those title bars; the others that came in with it make way for it. False, and it stays, where there is
// none.
bool PlaceTitleBarClearBehind(Workspace& workspace, Window& top, const DrawnAt& drawn,
                              std::span<const Window* const> standing);

} // namespace placement
} // namespace qeld
