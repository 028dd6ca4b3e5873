// How a chain that a turn's drawing order has put back behind other windows settles there: clear of the drone
// and of the title bars drawn behind it, and with its own title bars out from under the windows in front.
//
// Each move is tried and weighed by what it leaves covered, and put back where the weighing refuses it. That
// keeps the drawing order free to try a place without a plan of its own, at the price of moving a chain more
// than once before it settles.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"

#include <functional>
#include <span>

namespace qeld {

class Window;
class Workspace;
struct Covered;

// What a chain drawn where it is among the others keeps clear of: the bars, the title bars drawn behind it
// and, where `droneKept`, more than an edge of the drone.
Sights KeptBehind(const Workspace& workspace, const Window& top, bool droneKept);

// Drawn where it was, behind windows that now lie over what it kept clear of them in front, an open chain
// that this placement moved and that hides more than an edge of the drone or a title bar drawn behind it
// takes the nearest place that hides none of them, where that leaves as many title bars a grab and run
// buttons in sight, or where `accepts` holds, where it is given; else it stays. False where it hides one
// still. Moving anyway, it leaves the drone's body and propellers whole in sight where a place does so, as
// a window that the game places anew does: only where none does may it lie over their edge.
bool SettleBehind(Workspace& workspace, Window& top, const std::function<bool()>& accepts,
                  std::span<const engine::Rect> keptClear = {});

// As above, where it must leave fewer run buttons under a window than `before`.
void SettleBehind(Workspace& workspace, Window& top, const Covered& before);

// Drawn behind the windows that stand, a chain whose own title bar has come to lie under one of them beside
// the grab left of it, as at an end with its buttons there, moves up or down behind them to the nearest place
// that leaves its title bars whole, where `accepts` holds there too; else it stays, the grab in reach.
void ClearItsTitleBarsBehind(Workspace& workspace, Window& top, std::span<const Window* const> under,
                             const std::function<bool()>& accepts);

} // namespace qeld
