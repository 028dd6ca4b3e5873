// Bringing a chain into reach: the least move that brings what the screen must show of it, the whole chain
// or the title bar of each link, into the margins and out from under the bars that show over the windows.
//
// The move is the least that does so, and no more: a chain that the player left beside a corner's buttons
// stays beside them, and one longer than the screen keeps only a grab of its title bar on it. Where the
// windows it then lies over must make way, the settling that follows decides; this only brings it in.
// The rectangles are in the units of the windows' container, y upward.
#pragma once

#include "engine/base/math/math.h"
#include "workspace/view/window_placement.h"

#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// What the screen must show of the chain: the whole chain, or the title bar of each of its links, by which
// the player takes that link; only the top's where the screen is too short for them all.
engine::Rect KeptInReach(const Window& top, WhatIsCut cut, const engine::Rect& screen);
// The bars over a title bar of the chain that leave no grab of it, each with the margin that windows keep
// from it.
std::vector<engine::Rect> BarsOverTitleBars(const Workspace& workspace, const Window& top);
// Whether the screen shows what must be kept of the chain.
bool InReach(const Workspace& workspace, const Window& top, WhatIsCut cut);
// The least move that brings what the screen must show of the chain into the margins and out from under the
// bars; out to the screen's edge, where a bar reaching into the margin there leaves its title bars clear.
void MoveIntoReach(Workspace& workspace, Window& top, WhatIsCut cut, const engine::Rect& screen,
                   const engine::Rect& safe);
// Each chain whose title bar has the buttons of a bar over its controls, its name or its fold, fullscreen and
// close buttons, comes out from under them by the least move that keeps it whole on the screen and hides
// nothing that it did not, as one brought into reach does; it stays where there is no such move. For a
// screen that the windows were not laid out on, whose bars the player never saw them beside.
void ClearHeaderControlsOfBars(Workspace& workspace);

} // namespace placement
} // namespace qeld
