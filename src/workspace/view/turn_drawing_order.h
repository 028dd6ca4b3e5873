// How a turn's placement draws a chain that it moved in front of the windows that came over its run buttons,
// and which chains it draws in front of main again. The rest of a turn's drawing order lies beside this one:
// drawn_back_off_the_front.h takes back where the player had them the chains that came to the front, and
// drawn_behind_title_bars_that_stand.h draws behind a window that stands those that came over its title bar.
//
// Each change of the order is weighed by what the windows in front leave covered (covered_by_the_front.h) and
// undone where it does not help. The drawing order that a turn keeps meanwhile is a `StackingKept`
// (stacking_kept.h).
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/stacking_kept.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;
struct TurnedWindow;

// The chains with a code window's run buttons themselves under a window drawn in front, not only the edge of
// its title bar above or below them.
std::vector<const Window*> RunButtonsThemselvesUnder(const Workspace& workspace);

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
