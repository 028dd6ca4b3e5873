// Where the windows that made way after a turn still leave a title bar with no grab, or a code window's run
// buttons under a window in front, the chains that the placement may move come to the front in a stair. A
// stair is tried in one order after another, each from where the windows stood before the first, and kept
// only where it leaves fewer of them; else they go back to that stand.
#pragma once

#include "workspace/view/drawing_order.h"

#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

enum class MainWasLeft;

// Where one of `tops` is still left with no grab, also one that stands as the player left it, or a code
// window's run buttons under a window in front, what may move comes to the front in a stair, where that
// leaves fewer of them: first a stair for the run buttons, then one for the grabs. `stands` are those that
// still stand as the player left them, `leftWithoutAGrab` the title bars that the player left so. True where
// nothing is left or a stair is kept, its windows drawn and listed in `drawn` and `cameToFront`; false where
// no stair leaves fewer, and the windows stand as they did.
bool StairUpWhereThatLeavesFewer(Workspace& workspace, std::span<Window* const> tops,
                                 std::span<Window* const> stands,
                                 std::span<const Window* const> leftWithoutAGrab, DrawnAt& drawn,
                                 std::vector<Window*>& cameToFront, MainWasLeft mainWasLeft);

} // namespace placement
} // namespace qeld
