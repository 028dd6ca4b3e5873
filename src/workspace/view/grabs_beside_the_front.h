// The grab that a finger finds of a title bar drawn behind a chain, from either end of what the screen shows
// of it beside the bars and the chains drawn in front: what a chain that goes behind the others must leave
// them.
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

// Whether the title bar of `link`, of a window that stands, lies on the screen under the windows standing in
// front of it with no grab of it beside them, as the player left it: a chain that comes in over it hides
// nothing there that a finger could take.
bool LeftWithoutAGrab(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                      std::span<const Window* const> standing);

// Which end of a title bar behind the chain keeps a grab.
enum class GrabAt {
    Left,
    Right,
};

// Whether the title bar has a grab from either end beside the bars and the chains drawn in front of it but
// that of `skipped`.
bool HasAGrabBeside(const Workspace& workspace, const Window& link, const DrawnAt& drawn,
                    const Window* skipped = nullptr);

// Whether the title bar of each link of the chain has a grab beside the others.
bool EachLinkHasAGrabBeside(const Workspace& workspace, const Window& top, const DrawnAt& drawn);

// The windows `standing` in chains drawn behind that of `top` whose title bars have a grab beside the others.
std::vector<const Window*> StandingGrabbedBehind(const Workspace& workspace, const Window& top,
                                                 const DrawnAt& drawn,
                                                 std::span<const Window* const> standing);

// What the chain leaves in sight behind the windows drawn in front of it: the drone, and the grab from that
// end of each title bar behind it that keeps one. A lone window hides nothing of those in front, which lie
// over it wherever it goes behind them, so they weigh nothing against its nearest place; the links hanging
// in a chain would rather lie clear of them, where a finger finds their title bars.
Sights GrabsLeftBehind(const Workspace& workspace, const Window& top, const DrawnAt& drawn,
                       std::span<const Window* const> grabbed, GrabAt end);

// The windows drawn as `drawn` has them, but only those `standing` and the chain of `also`, if any.
DrawnAt StandingDrawn(const DrawnAt& drawn, std::span<const Window* const> standing,
                      const Window* also = nullptr);

} // namespace placement
} // namespace qeld
