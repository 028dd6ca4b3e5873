#include "workspace/view/main_settling.h"

#include "workspace/view/behind_leaving_grabs.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/main_in_front.h"
#include "workspace/view/main_run_buttons_clear.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// Main taller than the room hangs past the screen's bottom edge over the title bars behind it where each
// keeps a grab, its own title bar clear of the windows in front and its run buttons on the screen, where the
// player still runs the code. False, and it stays, where there is no such place.
bool HungOverTheTitleBarsBehind(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    if (ChainRect(top).Height() <= RoomInView(workspace).Height())
        return false;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    if (!PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, settling.mainWasLeft))
        return false;
    if (RunButtonsOnTheScreen(workspace, top))
        return true;
    came.PutBack(workspace);
    return false;
}

// The title bars of the headers that have taken their places in front of main's body since main took its
// own: they made way for it there, drawn in front of it, and it hides nothing of them. Moved again for
// them, main would go down past the screen's edge below them, far from where it came into reach.
std::vector<Rect> HeadersThatMadeWayOverItsBody(const Settling& settling, const Window& top) {
    std::vector<Rect> titleBars;
    if (!Among(settling.placed, top))
        return titleBars;
    const int place = DrawnPlace(settling.drawn, top);
    for (const auto& [other, at] : settling.drawn) {
        if (at <= place || !Among(settling.placed, *other) || !OnlyHeaders(*other))
            continue;
        for (const Window* link = other; link; link = link->DockedChild())
            titleBars.push_back(TitleBarOf(*link));
    }
    return titleBars;
}

// The chains drawn behind main that came into view with it and have not yet taken their places.
std::vector<const Window*> YetToSettleBehind(const Settling& settling, const Window& top) {
    std::vector<const Window*> coming;
    for (const Window* window : settling.workspace.OpenWindows()) {
        if (IsPlaced(*window) && !window->DockedParent() && window != &top &&
            !Among(settling.standing, *window) && !Among(settling.placed, *window) &&
            DrawnPlace(settling.drawn, *window) < DrawnPlace(settling.drawn, top))
            coming.push_back(window);
    }
    return coming;
}

// How much of the title bar's length the rectangle lies over.
float LengthOver(const Rect& over, const Rect& titleBar) {
    return over.Overlaps(titleBar)
               ? std::min(over.max.x, titleBar.max.x) - std::max(over.min.x, titleBar.min.x)
               : 0.0f;
}

// Along a title bar of the chain `behind` that it lay over, main's `chain` covers no more of its length than
// it did where the player left it, to within a pixel.
bool CoversNoMoreThanAsLeft(const Window& behind, const Rect& chain, const Rect& asLeft, float pixel) {
    for (const Window* link = &behind; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (LengthOver(chain, titleBar) > LengthOver(asLeft, titleBar) + pixel)
            return false;
    }
    return true;
}

// Main that its least move into reach laid over no title bar that it did not lie over where the player left
// it hides no more there than it did: the title bars under it are those that the player left under it, and
// what lies over its own title bars lies behind it, as the player left those too. It stays where it came,
// as near as it can be to where the player left it, and the others that came in with it make way for it.
bool HidesOnlyAsLeft(const Settling& settling, const Window& top, TitleBarEdges edges,
                     std::span<const Rect> madeWay) {
    if (&top != settling.framedTop || Among(settling.laidOverTitleBars, top) ||
        settling.behindMainsTitleBarsAsLeft.empty() || ChainRect(top) != settling.mainCameIn)
        return false;
    std::vector<const Window*> asLeft = YetToSettleBehind(settling, top);
    const int place = DrawnPlace(settling.drawn, top);
    const Rect chain = ChainRect(top);
    const Reach reach(settling.workspace);
    // Along a title bar that it lay over, it covers no more of its length than it did, and leaves it a grab.
    for (const Window* behind : settling.behindMainsTitleBarsAsLeft) {
        if (Among(asLeft, *behind))
            continue;
        if (DrawnPlace(settling.drawn, *behind) > place || !Among(settling.standing, *behind) ||
            !CoversNoMoreThanAsLeft(*behind, chain, settling.mainAsLeft, reach.pixel) ||
            !LinksWithoutAGrabInFront(*behind, settling.drawn, reach).empty())
            return false;
        asLeft.push_back(behind);
    }
    return !HidesSights(settling.workspace, top, edges, madeWay, asLeft);
}

} // namespace

bool placement::PlaceMain(Settling& settling, Window& top, TitleBarEdges edges) {
    const std::vector<Rect> madeWay = HeadersThatMadeWayOverItsBody(settling, top);
    if (!HidesSights(settling.workspace, top, edges, madeWay))
        return true;
    settling.placed.push_back(&top);
    // Where it hides only the title bars of chains behind it that came into view with it and have yet to take
    // their places, it stays where it came into reach, and they make way for the whole of it. One in front
    // that lies over its title bar it makes way for itself, as for any window in front.
    if (!HidesSights(settling.workspace, top, edges, madeWay, YetToSettleBehind(settling, top)))
        return true;
    if (HidesOnlyAsLeft(settling, top, edges, madeWay)) {
        settling.mainStaysAsLeft = true;
        return true;
    }
    const ChainHeld came(settling, top);
    if (PlaceFramedClear(settling.workspace, top, settling.drawn, settling.standing, settling.mainWasLeft,
                         settling.widerHangs)) {
        if (!PlaceFramedInFront(settling, top))
            return false;
        if (!settling.mainPinned)
            RunButtonsClearOfThoseThatStand(settling, top, came);
        return true;
    }
    return HungOverTheTitleBarsBehind(settling, top);
}

} // namespace qeld
