// How the windows that nobody has moved since a turn come back on turning the screen back.
//
// A window that still stands as the turn left it stands again exactly as before the turn, with no placement
// of its own, so that turning back and forth never drifts it. The put-back knows nothing of what else changed
// meanwhile: the turn back's placement then takes those windows as the ones put back, and mostly only makes
// way for them.
#pragma once

#include <span>
#include <vector>

namespace qeld {

class StackingKept;
class Workspace;
struct TurnedWindow;

// On turning back an untouched view: each window that still stands as the turn left it stands again as before
// the turn, docked again under the window that it hung under where that one has room for it at the end of its
// chain, and one that the turn brought to the front is drawn again where it was; the others are drawn as
// `stacking` took them. Those, which need no placement, each with where it stood before this turn and stands
// now.
std::vector<TurnedWindow> PutBack(Workspace& workspace, StackingKept& stacking,
                                  std::span<const TurnedWindow> turned);

} // namespace qeld
