// Whether a finger finds a grab of a window's title bar on the screen as a turn's placement leaves it.
//
// Each link of the chains drawn in front counts apart, not their whole chain's rectangle: beside a narrower
// link, as beside a page docked under a wider main, the title bar lies open to the finger. A title bar that a
// side of the screen cuts reaches half a pixel past its own end at the other side, where the sums of a pan
// may leave a grab short by as much: the player saw it as a grab all the same.
#pragma once

#include "workspace/view/drawing_order.h"

namespace qeld {

class Window;
class Workspace;

// Clear of the bars and of the windows drawn in front of its chain, as `drawn` says.
bool TakenOnTheScreen(const Workspace& workspace, const Window& window, const placement::DrawnAt& drawn);
// As the windows are drawn now.
bool TakenOnTheScreen(const Workspace& workspace, const Window& window);

} // namespace qeld
