// A change of the screen brings the chains that its edges cut back into view, where they settle around
// "main", the window that the player types into: what the settling of each shares with the last places that
// main takes where the first leaves the others no room.
//
// The rectangles are in the units of the windows' container, y upward, as in window_placement.h.
#pragma once

#include "workspace/view/drawing_order.h"
#include "workspace/view/into_reach.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"

#include <span>
#include <utility>
#include <vector>

namespace qeld {

class Window;
class Workspace;

namespace placement {

struct Others;

// The chains brought into view as they take their places: where each is drawn now, and what main and the
// others have taken.
struct Settling {
    Workspace& workspace;
    DrawnAt drawn;
    // Those whose title bar the player left under a window drawn in front keep their place among the others.
    std::vector<const Window*> leftUnder;
    // Of their links, those whose own title bar lay off the screen: the player never saw it under a window,
    // so one that came into reach under one is not where the player left it.
    std::vector<const Window*> linksLeftOffTheScreen;
    // Of those, the ones whose title bar lay out of sight as the player last saw them, with nothing seen over
    // it.
    std::vector<const Window*> unseenUnder;
    // Of those, the ones whose run buttons themselves lay under a window drawn in front, as the player left
    // them.
    std::vector<const Window*> runButtonsLeftUnder;
    // The windows outside the chains brought into view, which stand where they are.
    std::vector<const Window*> standing;
    // The chain of "main", where it was brought into view.
    Window* framedTop = nullptr;
    // Where the player left that chain, before it came into reach.
    Rect mainAsLeft;
    // The chains drawn behind it there that lay over one of its title bars, which hide nothing of them.
    std::vector<const Window*> behindMainsTitleBarsAsLeft;
    // Where its least move brought it into reach.
    Rect mainCameIn;
    // Main stays there, hiding no more than where the player left it.
    bool mainStaysAsLeft = false;
    MainWasLeft mainWasLeft = MainWasLeft::WithinTheRightEdge;
    // Whether main stays open, which it does until it leaves the others no room.
    bool mainOpen = false;
    // Main hangs where it was put, and the others make way for it there.
    bool mainPinned = false;
    // Main, folded, holds the row that it was put in, and the others make way for it there.
    bool mainHeld = false;
    // Headers that find no room beside main may lie over one another's title bars in front of its body.
    bool headersMayPile = false;
    // Main, open, comes to the front only for the windows that stand in front of it, or that have taken
    // their place since: those still to come in make way for the whole of it.
    bool othersMakeWayForMain = false;
    // Main, wider than the room, may hang past the screen's bottom edge below the title bars that stand, as
    // the view that the player moved may have left it.
    WiderHangs widerHangs = WiderHangs::No;
    std::vector<const Window*> placed;
    // Those that their least move into reach laid over a title bar that they did not lie over where the
    // player left them: this placement has put them there, and they spare no edge of one.
    std::vector<const Window*> laidOverTitleBars;
    // Of those, the lone headers that came in across the screen's bottom or top edge, where going on across
    // the margin to that edge would lay them over fewer title bars, each with the row along the edge that
    // holds it.
    std::vector<std::pair<const Window*, Rect>> rowsAlongTheEdge;
    // Those that took their place in that row, where they stay as the others settle.
    std::vector<const Window*> outAtTheEdge;
    std::vector<Window*> cameToFront;
};

// What of the title bars a chain may cover.
enum class TitleBarEdges {
    // An open window hides only more than an edge of one, as where an earlier placement has put it.
    Spared,
    // None of them: a window that this placement has put where it is.
    Kept,
};

// Whether the chain of `top` hides the drone or another window's title bar, or another window its own; none
// of the title bars `inFront`, which are drawn in front of it, and nothing of the chains `comingIn`, which
// have yet to take their places and make way for it.
bool HidesSights(const Workspace& workspace, const Window& top, TitleBarEdges edges = TitleBarEdges::Spared,
                 std::span<const Rect> inFront = {}, std::span<const Window* const> comingIn = {});
// Whether one of `others` lies over a title bar of the chain of `top`.
bool TitleBarUnderAnother(const Others& others, const Window& top);

// It comes to the front, as a window that opens does, until the turn puts it back where it was drawn.
void ComeToFrontForNow(Settling& settling, Window& top);

// Where the settling draws the chains and which of them have come to the front, with where the chain of one
// window lies among its siblings.
struct OrderHeld {
    DrawnAt drawn;
    std::vector<Window*> cameToFront;
    int siblingIndex;

    OrderHeld(const Settling& settling, const Window& top);
    void PutBack(Settling& settling, const Window& top) const;
};

// How the chain of one window stands and where it is drawn: held before a try that may bring it to the
// front, to be put back, its place first, where the try does not help.
struct ChainHeld {
    StandsHeld stands;
    OrderHeld order;

    ChainHeld(const Settling& settling, Window& top);
    void PutBack(Settling& settling, const Window& top) const;
};

// Each chain brought into view takes its place, making way for what must stay in sight, main first.
void SettleAll(Settling& settling, std::span<Window* const> brought);

// Where the chains `brought` into view have settled from `start` as `settled` leaves them, main, whose
// first place left the others no room clear of one another's title bars, or that came to the front over
// them only to stand where it stood, tries its last places: a row of its own, folded; open, hung where the
// others find room beside it, apart from the headers docked under it, or in front; or behind the windows
// that stand in front of it, as the player had it; or behind all the windows that stand. Main that settled
// open over the title bar of a window that stands behind it, where the player had not left it so, goes
// behind all the windows that stand first, as that window would otherwise have to make way for it. Main that
// would still take the last grab of a title bar that stands, open wherever it goes, folds instead where the
// screen holds no place for it open and whole that leaves each of them a grab. Where none holds, the windows
// stand as `settled` left them. `held` and `startOrder` hold the `placedTops` where they stood and were drawn
// at the start.
BroughtIntoView ResettleAroundMain(Workspace& workspace, const Settling& start, const Settling& settled,
                                   std::span<Window* const> brought, std::span<Window* const> placedTops,
                                   const StandsHeld& held, const DrawingOrder& startOrder);

} // namespace placement
} // namespace qeld
