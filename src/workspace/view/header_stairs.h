// Where more headers than the screen holds come to lie over one another's title bars, or over the run buttons
// of a code window, those that a placement may move come to the front one by one in a stair, each leaving the
// others a grab of their title bars.
#pragma once

#include "workspace/view/drawing_order.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

enum class MainWasLeft;
enum class RunButtons;

// What a stair of headers is for.
enum class Stair {
    // Title bars left with no grab.
    ForGrabs,
    // A code window's run buttons under a window in front, and title bars left with no grab, where the
    // headers over them leave main's title bar whole, or else its run buttons.
    ForRunButtons,
};

// Which chains come to the front in a stair.
enum class Movers {
    // Those whose title bars have no grab, and those over one that stands as the player left it.
    WithoutAGrab,
    // Every one on the screen that this placement may move besides: where one of those finds no place in
    // front of the others, those that still had a grab may leave it room as they come in after it. A header
    // that stands as the player left it never moves for another, not even under "main" open: the windows
    // coming into reach leave it a grab instead.
    AllThatMayMove,
};

// Where a stair starts.
enum class StairFrom {
    // The top of the room under the counters, the highest chain first, so that those that follow find the
    // most room below them.
    TheTop,
    // The bottom of the room, the code windows' headers first, the lowest first, each coming in over the one
    // below it, and the pages' after them, any of which may hang past the edge over the end of main's title
    // bar: where the first from the top takes the row under main's title bar that the later ones needed, one
    // over the other.
    TheBottom,
};

// Where a title bar is still left with no grab beside the windows drawn in front of it, as where more headers
// than the screen's height holds come to lie beside windows that stay, or a code window's run buttons under
// one, as where main, open, fills the turned screen's height and comes up under a header, or a header's grab
// of a folded code window's title bar is sought beside them, for which `stair` asks, the chains that this
// placement may move, the one under, or each one over it that does not stand as the player left it where it
// is main open or has its run buttons under one, and both where a header has both (over run buttons, also one
// whose own title bar the player left under a window), or as `which` asks every one on the screen that it may
// move, leave the room and come back to the front one by one, from the top of the screen down. Each takes the
// nearest place there that leaves every other title bar clear, or else one that leaves each of them a grab at
// its left end, or else at its right, or else at the end toward the nearer side of the screen, as a stair of
// headers does, each drawn in front of the one above it; where each of those hides the drone, the first that
// hides nothing else; where even that leaves none, one that lies over the title bars `leftWithoutAGrab` as
// the player left them. As `buttons` asks, each first seeks one of those that leaves every code window's run
// buttons in sight too. A stair for the run buttons keeps main's title bar whole in each of those, and where
// none of them leaves room, only its run buttons, first beside every code window's run buttons where
// `buttons` asks. "main" open, taller than the room, may reach down to the screen's edge or the row of
// buttons. One that finds none stands again as and where it was drawn. An open main that the player left past
// the screen's right edge, as `mainWasLeft` says, may hang past it again, as far as leaves its run buttons on
// the screen, before it lies over another code window's run buttons, and so may a lone header, main folded
// too, that finds no place within the screen beside the run buttons, as narrow as it goes and as little past
// the edge as finds it one, a grab of it and its own run buttons left on the screen. Those that came to the
// front are in `cameToFront`, in the order in which they came; those of `first` come in before the others;
// the rest come from the top down, or as `from` asks from the bottom up, each then seeking the nearest place
// to the room's bottom left corner. Those that found no place.
std::vector<Window*> StairUp(Workspace& workspace, std::span<Window* const> tops,
                             std::span<Window* const> standing,
                             std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                             std::vector<Window*>& cameToFront, Movers which, Stair stair, RunButtons buttons,
                             MainWasLeft mainWasLeft, std::span<Window* const> first = {},
                             StairFrom from = StairFrom::TheTop);

} // namespace placement
} // namespace qeld
