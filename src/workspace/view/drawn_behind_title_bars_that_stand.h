// How a turn's placement draws a chain that it moved, and that came to lie over the title bar of a window
// that stands as the player left it, behind that window rather than have the window move for it.
//
// The window that stands keeps its place, since the player put it there and not the chain. The chain is drawn
// behind it only where that leaves less covered than before, weighed on title bars without a grab, title bars
// under a window's edge and run buttons under a window; a chain that came in front of the others may move up
// or down behind them for that, so the weighing, not a rule of its own, decides where it ends.
#pragma once

#include <span>

namespace qeld {

class StackingKept;
class Window;
class Workspace;
struct TurnedWindow;

// A chain that this placement may move, and that has come to lie in front of the title bar of a window that
// stands as the player left it, is drawn behind that window, and behind every other such one, where that
// leaves fewer title bars without a grab, and no title bar, its own among them, nor run buttons newly
// covered: the window that stands keeps its place rather than make way for one that the player did not put
// there. One that came into reach in front of the others, where no run buttons lie under a window, goes
// behind so too, moving up or down behind the windows in front to the nearest place that gives its own title
// bars a grab. Drawn behind them, it settles clear of the drone where a place there is; where none is, it
// stays where it came, over the drone as it would lie in front. One that comes to lie behind them with its
// own title bar under one, beside a grab of it, moves up or down so to the nearest place that leaves it
// whole, where there is one. A title bar that it leaves then only under another chain that this placement
// may move, as main coming into a moved view leaves the page docked under it under one that came in with it,
// counts as left a grab, which that chain leaves it as it makes way in turn. A turn back draws the chain
// where it was again.
void DrawBehindTitleBarsThatStand(Workspace& workspace, StackingKept& stacking,
                                  std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                  std::span<const Window* const> under);

} // namespace qeld
