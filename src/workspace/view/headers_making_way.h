// How the headers that the game folded make way for a window unfolded over their title bars.
//
// Only the headers that the game folded as they opened, and that the player has not touched since, make way:
// they stand where the game left them, not the player, and take places anew as they would opening now. They
// come in front, as a window that opens now is, so that their title bars stay clear of the body of the one
// that they made way for, each where those after it leave it the room that they are about to leave. A later
// one that finds no clear place so may come to lie over an earlier one's title bar, which then takes a place
// again where they all stand. Each try of another place for the unfolded window starts again from where the
// headers lay folded and as they were drawn then: that places all of them again for each try, and keeps the
// tries from depending on one another.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "engine/base/math/math.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// Whether `other` is a header that the game folded as it opened, alone and on the workspace, which has not
// been touched since and so may take a place anew to make way for `window`.
bool MayMakeWay(const Window& window, const Window& other);

// The headers that may make way for `window` and whose title bars its chain lies over where it stands now.
std::vector<Window*> HeadersUnderItsChain(Workspace& workspace, const Window& window);

// Whether the header lies over another's title bar, the drone's picture or an error message.
bool HidesASight(const Workspace& workspace, const Window& header);

// Those of the headers `mayMakeWay` that lie under the title bar of `window`, where it stands now, make way
// for it. Where the first of them, each with the usual margin, leave a later one no clear place, and where
// the window's title bar splits the room so that they fit on neither side of it, the window takes another of
// its places `elsewhere` that leaves them room, and else stays where it stood, where they lie packed tight;
// where they find no room so either, each that still lies over a sight takes a place again in front where it
// hides nothing.
void MakeWayForUnfoldedWindow(Workspace& workspace, Window& window, std::vector<Window*> mayMakeWay,
                              std::span<const engine::Rect> elsewhere);

} // namespace placement
} // namespace qeld
