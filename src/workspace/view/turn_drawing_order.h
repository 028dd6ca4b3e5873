// How a turn's placement draws the chains that it moved among the windows that stand: back where the player
// had them, behind a window whose title bar they came over, or in front of one that came over their run
// buttons. The drawing order that a turn keeps meanwhile is a `StackingKept` (stacking_kept.h).
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/stacking_kept.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;
struct TurnedWindow;

// What a chain drawn back where the player had it leaves fewer of.
enum class DrawnBackFor {
    RunButtons,
    TitleBars,
};

// The chains with a code window's run buttons themselves under a window drawn in front, not only the edge of
// its title bar above or below them.
std::vector<const Window*> RunButtonsThemselvesUnder(const Workspace& workspace);

// A chain that the placement brought to the front, and that lies there over a code window's run buttons, or
// over a title bar that it leaves no grab, is drawn again where the player had it among the others, where
// that leaves fewer of them covered and no title bar, nor run buttons, newly covered: behind the window in
// front of it, one that this placement may move goes up or down to the nearest place that gives each of its
// own title bars a grab; drawn back for a title bar, where no place straight above or below does, as for a
// header whose column the windows in front fill, to the nearest that moves it aside too. Drawn back for run
// buttons, a title bar that comes into reach may keep a grab and its own run buttons beside it, and the chain
// settles clear of the drone behind the windows now in front of it; one that the player had in front of those
// run buttons too, as one that came in from past the screen's edge, is drawn behind the window that stands
// with them where that leaves fewer of them covered, as above, and else behind all the others, where that
// does, leaving at least the drone's picture clear where no place behind them leaves its flight clear.
void DrawBackOff(Workspace& workspace, StackingKept& stacking, std::span<TurnedWindow> turned,
                 std::span<Window* const> standing, DrawnBackFor what);

// A chain that came to the front as it came into reach, over the title bars or run buttons of windows that
// stand, is drawn where the player had it among them before any of them makes way for it, where that alone
// leaves every title bar a grab and all run buttons in sight, but those that the player left under a window:
// no window that stands need move for one that the turn brought in.
void DrawBackWhereThatLeavesAllClear(Workspace& workspace, StackingKept& stacking,
                                     std::span<TurnedWindow> turned, std::span<const Window* const> leftUnder,
                                     std::span<const Window* const> buttonsLeftUnder);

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

// A chain that this placement moved, whose code window's run buttons have come to lie under a window that
// stands, is drawn in front of that window, but behind those in front of both, where that leaves fewer run
// buttons under a window and no title bar, nor any other run buttons, newly covered: the window that stands
// keeps its place, and the run buttons that came under it show again. One whose code windows' title bars the
// player left `under` a window stays drawn so: the player covered those run buttons. A turn back draws the
// chain where it was again.
void DrawOverWindowsOnItsRunButtons(Workspace& workspace, StackingKept& stacking,
                                    std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                    std::span<const Window* const> under);

// The chains that came into reach in front of main's body, where main has since come to the front over them
// as it made way for its own title bar: drawn in front of main again, as they found their places, where they
// lie over no title bar, rather than leave their own under main.
std::vector<Window*> BackInFrontOfMain(const Workspace& workspace, std::span<Window* const> cameToFront);

} // namespace qeld
