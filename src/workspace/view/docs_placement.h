// Finds a place in view for a documentation page that opens as a floating window.
#pragma once

#include "engine/base/math/math.h"

#include <optional>

namespace qeld {

class Window;
class Workspace;

// Shrinks and moves the window into the safe area, clear of the fixed controls and beside the code that is
// being edited; where that leaves it over another window's title bar or the drone, it is placed as a new
// window is, and opens minimised where no place is clear.
void PlaceOpenedDocsInView(Workspace& workspace, Window& window);

// Shrinks and moves the window into the safe area, clear of the fixed controls.
void FitWindowInView(Workspace& workspace, Window& window);
// The same for a view in the units of the windows' container.
void FitWindowInto(const engine::Rect& view, Window& window);

// The largest part of the view on one side of the obstacle; all of it when the two do not overlap.
engine::Rect TrimAround(const engine::Rect& view, const engine::Rect& obstacle);

// The largest band of the view above, below, left or right of `code` that holds `minSize`. Failing that,
// the largest that is deep enough, however short.
std::optional<engine::Rect> BandBeside(const engine::Rect& view, const engine::Rect& code,
                                       engine::Vec2 minSize);

// The rectangle shrunk, but not below `minSize`, and moved into the view. Its top left corner wins.
engine::Rect FitInto(const engine::Rect& view, const engine::Rect& rect, engine::Vec2 minSize);

} // namespace qeld
