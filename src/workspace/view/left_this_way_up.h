// What the player left on the screen this way up, as a turn's placement finds it before it moves any window:
// which windows are put back as they stood, which title bars the player left under a window drawn in front,
// and which lay so by no choice of the player's.
//
// Everything here is read once, before the placement moves or restacks a window, because the placement's own
// moves and restacking are no choice of the player's. It keeps windows, and the drawing order as the turn
// found it, but no rectangles: what it asks of a chain's rectangles it asks of the chain where it stands
// when asked.
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/turned_window.h"

#include <span>
#include <vector>

namespace qeld {

class StackingKept;
class Window;
class Workspace;

// The title bars that stay under the windows drawn in front of them, as the player left them.
struct TitleBarsLeftUnder {
    std::vector<const Window*> under;
    // Those of them that a turn's placement left under a window, over which the player has laid another
    // since: they stand from then on as the player left them.
    std::vector<const Window*> coveredSince;
};

class LeftThisWayUp {
public:
    // `leftUnder` were under a window drawn in front before the turn; `back` are put back as the player last
    // saw them this way up.
    LeftThisWayUp(const Workspace& workspace, std::span<const Window* const> leftUnder,
                  std::span<const TurnedWindow> back);

    bool LeftUnderBefore(const Window& window) const;
    bool IsBack(const Window& window) const;
    // A chain whose top is put back, but that has taken on windows since, stands no longer as the player
    // left it: what hangs under it now may lie over another's title bar, where it makes way.
    bool ChainPutBack(const Window& window) const;
    // Whether the chain of the window lies under, or over, a chain put back that the player has stacked anew
    // since over a title bar of the other.
    bool UnderARestackedChain(const Window& window) const;
    bool OverARestackedChain(const Window& window) const;

    TitleBarsLeftUnder TitleBarsUnder(const Workspace& workspace, BackUnder view) const;
    // The chains whose run buttons the player saw under a window drawn in front.
    std::vector<const Window*> RunButtonsSeenUnder(const Workspace& workspace,
                                                   const StackingKept& stacking) const;

    std::span<const TurnedWindow> back;
    // The windows of the chains put back whole.
    std::vector<const Window*> putBack;
    // Those that lay under a window this way up only as a turn kept them there, by no choice of the player's.
    std::vector<const Window*> underAsKept;
    // Out of sight as the player last saw it this way up, with nothing seen over it.
    std::vector<const Window*> unseen;

private:
    int StackedAsLeft(const Window& top) const;
    bool RestackedOver(const Window& front, const Window& behind) const;

    std::span<const Window* const> leftUnder;
    placement::DrawnAt drawnAsTheyCame;
};

} // namespace qeld
