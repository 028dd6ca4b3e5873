/*
 * Tells the settling what room main claims and whether another chain still conflicts with it,
 * reading the state without moving any window. `MainKept` gates the rest of what concerns main:
 * until it holds, main adds nothing to the sights here and `InMainsWay` is false for every chain.
 */
#include "workspace/view/settling_around_main.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {

using engine::Rect;
using namespace placement;

bool placement::MainKept(const Settling& settling) {
    // Having been placed is not enough: once main makes way after all, `mainOpen` is cleared and
    // main, unless held, stops counting though it is still in `placed`.
    return (settling.mainOpen || settling.mainHeld) && settling.framedTop &&
           Among(settling.placed, *settling.framedTop);
}

Sights placement::SightsBehindAndMain(const Settling& settling, const Window& top) {
    Sights sights = SightsBehind(settling.workspace, top, settling.drawn);
    if (MainKept(settling) && &top != settling.framedTop)
        sights.kept.push_back(ChainRect(*settling.framedTop));
    return sights;
}

bool placement::OverATitleBar(const Workspace& workspace, const Window& top) {
    const Rect chain = ChainRect(top);
    const Others others = OthersThan(workspace, top);
    return std::ranges::any_of(others.titleBars,
                               [&](const Rect& titleBar) { return chain.Overlaps(titleBar); }) ||
           TitleBarUnderAnother(others, top);
}

bool placement::InMainsWay(const Settling& settling, const Window& top) {
    const Window* framedTop = settling.framedTop;
    if (!MainKept(settling) || &top == framedTop)
        return false;
    // The higher place is drawn in front, and only title bars behind count. A chain at place 5
    // over main at 3 is tested against main's title bars, so covering main's body alone gives
    // false; at place 2, its own title bars are tested against main's chain.
    if (DrawnPlace(settling.drawn, top) > DrawnPlace(settling.drawn, *framedTop)) {
        for (const Window* link = framedTop; link; link = link->DockedChild()) {
            if (ChainRect(top).Overlaps(TitleBarOf(*link)))
                return true;
        }
        return false;
    }
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (ChainRect(*framedTop).Overlaps(TitleBarOf(*link)))
            return true;
    }
    return false;
}

} // namespace qeld
