// Which of the windows put back on a turn back still stand as the player left them once the turn's placement
// has brought the others into reach, and which of them make way as any other.
//
// A window put back stands only where the player, not a turn, chose what lies over it: the questions here
// tell apart what the player saw so this way up from what a turn laid so, or what this placement moved there
// since. They read the windows as they stand when asked, so they are asked once the placement has brought
// the others into view and restored the drawing order, and before anything makes way.
#pragma once

#include "workspace/view/turned_window.h"

#include <span>
#include <vector>

namespace qeld {

class LeftThisWayUp;
class Window;
class Workspace;

struct PutBackSorted {
    // Those that stand as the player left them, and are only made way for.
    std::vector<Window*> standing;
    // Those put back where a turn's placement left them whose title bar has no grab as the player left it.
    std::vector<const Window*> makingWay;
    // The title bars that this placement has moved along under a chain that stands, which lay under it with
    // no grab beside it already as they were put back: they stay under it as the player left them.
    std::vector<const Window*> leftUnder;
};

class PutBackStanding {
public:
    // `staying` are put back, `under` stay under the windows drawn in front of them as the player left them,
    // and `broughtIntoReach` came into reach in this placement from where the player had left their title
    // bars out of it, or into another view than the player left them under from past its edge.
    PutBackStanding(const Workspace& workspace, const LeftThisWayUp& left,
                    std::span<const TurnedWindow> turned, std::span<Window* const> staying,
                    std::span<const Window* const> under, BackUnder view,
                    std::span<const Window* const> broughtIntoReach = {});

    PutBackSorted Sort() const;

private:
    // One whose title bar the player never saw where it stands makes way as any other.
    bool StandsAsPutBack(const TurnedWindow& window) const;
    bool PutBackAsATurnLeftIt(const Window& window) const;
    bool PutBackAsLaidUnderAMovedView(const Window& window) const;
    bool MovedOverHere(const Window& other) const;
    bool BroughtFromOutOfSight(const Window& window) const;
    bool OutOfReachAsTurned(const Window& window) const;
    bool GrabUnderABar(const Window& window) const;
    template <typename Covers>
    bool PutBackInFrontOf(const Window& window, const Covers& covers) const;
    bool OverATitleBarMakingWay(const Window& window) const;
    bool OverRunButtonsMovedSince(const Window& window) const;
    bool OverATitleBarMovedHere(const Window& window) const;
    bool MovedSincePutBack(const Window& other) const;
    std::vector<const Window*> TitleBarsUnderAsPutBack(const Window& window) const;

    const Workspace& workspace;
    const LeftThisWayUp& left;
    std::span<const TurnedWindow> turned;
    std::span<Window* const> staying;
    std::span<const Window* const> under;
    BackUnder view;
    std::span<const Window* const> broughtIntoReach;
};

} // namespace qeld
