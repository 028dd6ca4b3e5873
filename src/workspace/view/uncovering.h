// The uncovering of title bars after a turn: the windows that it may move, as they are drawn and as the
// player left them, and the steps by which they make way for one another's title bars.
//
// The steps share the windows' drawing order, `drawn`, and the list of those that came to the front: a try
// that does not help takes back its places and both of them, and the windows are drawn as listed at the end.
// Each step weighs only where the others stand now, so the uncovering makes way more than once. "main" open,
// which never folds for room, has moves of its own, in uncover_main.cpp.
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/making_way.h"

#include <cstddef>
#include <span>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

enum class MainWasLeft;

// The windows that the uncovering after a turn may move, as they are drawn and as the player left them: each
// step moves them and brings them to the front in `drawn`, and lists those that came in `cameToFront`.
class Uncovering {
public:
    Uncovering(Workspace& workspace, std::span<const Window* const> leftUnder,
               std::span<const Window* const> putBack, std::span<Window* const> standing, DrawnAt& drawn);

    // Each chain whose title bar lies under a window in front, from the back, makes way for it, or those over
    // it make way; headers slide aside along their rows as `slides` lets them.
    void MakeWay(Slides slides = Slides::WiderThanTheRoom);
    void PackHeadersWhereStillUnder();
    void BackWholeOnTheScreen();
    std::vector<Rect> StandingAt() const;
    // Where title bars are still left with no grab, what may move comes to the front in a stair, where that
    // leaves fewer; those that stand, and stood `standingAt`, as the player left them stay. False where no
    // stair leaves fewer, and the windows stand as they did.
    bool ComeToFrontInAStair(std::span<const Rect> standingAt, MainWasLeft mainWasLeft);

    std::vector<Window*> cameToFront;

private:
    Workspace& workspace;
    std::span<const Window* const> leftUnder;
    std::span<const Window* const> putBack;
    std::span<Window* const> standing;
    DrawnAt& drawn;
    // The title bars that stand as the player left them with no grab on the screen, under windows that stand
    // too: one that a window this placement moved has come to lie over lies so by no choice of the player's.
    std::vector<const Window*> leftWithoutAGrab;
    // From the back, so that each one in front of another has made way for it where it now stands.
    std::vector<Window*> tops;
    // Chains of headers that came to the front off main's run buttons out past the screen's edge.
    std::vector<Window*> pastTheEdge;

    bool AllLeftUnder(const Window& top) const;
    bool OverAStandingTitleBar(const Window& top) const;
    bool LeavesGrabsInFront(Window& top);
    bool OverMainsRunButtons(const Window& top) const;
    void ComeToFrontOffMainsRunButtons(Window& top, bool overBefore);
    void OffMainsTitleBarInFront(Window& top);
    std::ptrdiff_t StillUnder() const;
    std::vector<const Window*> RunButtonsUnder() const;
    std::vector<const Window*> RunButtonsLeftUnder(const Window& top) const;
    bool ToFrontOffRunButtonsLeftUnder(Window& top);
    void ToFront(Window& top);
    // Brings the chain to the front and places it there with `place`, which answers whether it may stay;
    // where not, its place, its drawing order and those that came to the front are as they were.
    template <typename Place>
    void TryAtTheFront(Window& top, Place place);
    void ComeToFrontUnlessOverAStandingTitleBar(Window& top);
    void ComeToFrontLeavingGrabs(Window& main);
    bool PlaceClearBehindLeavingGrabs(Window& top);
    bool OthersMakeWayFor(Window& top, Slides slides);
    bool MakesWayItself(Window& top, Slides slides);
    void MakeWayFor(Window& top, Slides slides);
    bool OpenMainStaysBehind(Window& top);
    bool SlideMainsRunButtonsOutFromUnder(Window& main);
    void UncoverPutBackMain(Window& main);
    std::vector<Window*> StandingAsLeft(std::span<const Rect> standingAt) const;
};

} // namespace placement
} // namespace qeld
