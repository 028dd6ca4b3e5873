#include "workspace/view/comes_forward.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// The chains drawn as they are now, but, where the others make way for main, those in front of it that came
// into view with it and have not yet taken their place.
DrawnAt SettledAround(const Settling& settling, const Window& top) {
    DrawnAt drawn = settling.drawn;
    if (!settling.othersMakeWayForMain || &top != settling.framedTop || !settling.mainOpen)
        return drawn;
    std::erase_if(drawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(settling.standing, *at.first) && !Among(settling.placed, *at.first);
    });
    return drawn;
}

// Main, atop its chain, that the player left under a window comes forward all the same where it came out
// from under it and a link docked under it that lay off the screen came into reach under one instead, and
// no place up or down behind them leaves that link a grab.
bool LinkBroughtUnder(const Settling& settling, const Window& top, const DrawnAt& around) {
    const std::vector<Rect> front = InFrontOf(top, around);
    const auto under = [&](const Rect& titleBar) {
        return std::ranges::any_of(front, [&](const Rect& over) { return over.Overlaps(titleBar); });
    };
    if (&top != OpenMain(settling.workspace) || under(TitleBarOf(top)))
        return false;
    for (const Window* link = top.DockedChild(); link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (Among(settling.linksLeftOffTheScreen, *link) && under(titleBar))
            return true;
    }
    return false;
}

} // namespace

bool placement::ComesForward(Settling& settling, Window& top, LeftUnder left) {
    const bool unseen = left == LeftUnder::StaysWhereSeen && Among(settling.unseenUnder, top);
    const DrawnAt around = SettledAround(settling, top);
    const bool keptUnder = Among(settling.leftUnder, top) && !unseen &&
                           !(left == LeftUnder::StaysWhereSeen && LinkBroughtUnder(settling, top, around) &&
                             !SlideUpOrDownToGrabsBehind(settling.workspace, top, around));
    if (keptUnder || !TitleBarUnderAWindowInFront(top, around))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

} // namespace qeld
