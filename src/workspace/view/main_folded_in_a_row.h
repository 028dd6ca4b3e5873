// Main, left open, that would take from a title bar that stands its last grab wherever it stays open, folds
// where the screen holds no place for it open, and settles as main that the player left folded.
//
// Folding the window that the player types into is the last resort: it folds only where no place on the
// screen, in front of the windows that stand or behind them all, holds it open and whole while leaving each
// of their title bars a grab.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

class DrawingOrder;
class StandsHeld;
struct Settling;

// Main, left open, that takes from a title bar that stands its last grab wherever it stays open, where the
// screen holds no place for it open, folds as a window with no room does, and settles as main that the
// player left folded: where the others all settle clear of one another's title bars around it, or else in a
// row of its own where they do. What came to the front; none where there is such a place, or where its
// folded title bar still takes that grab.
std::optional<std::vector<Window*>> FoldMainIntoARow(Workspace& workspace, const Settling& start,
                                                     std::span<Window* const> brought,
                                                     std::span<Window* const> placedTops,
                                                     const StandsHeld& held, const DrawingOrder& startOrder);

} // namespace placement
} // namespace qeld
