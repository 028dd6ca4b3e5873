#include "workspace/view/headers_over_mains_body.h"

#include "workspace/view/docs_placement.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/settling_around_main.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <optional>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// Headers in front of main's body, below its first lines of code where the body leaves room, which the player
// reads and types into, clear of every title bar and the drone.
bool BelowMainsFirstLines(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const Sights sights = SightsAround(workspace, top);
    Sights firstLines = sights;
    const Rect titleBar = TitleBarOf(*settling.framedTop);
    firstLines.kept.push_back({{titleBar.min.x, titleBar.min.y - titleBar.Height()}, titleBar.max});
    if (!PlaceHeadersClear(workspace, top, RoomInView(workspace), firstLines) &&
        !PlaceHeadersClear(workspace, top, RoomInView(workspace), sights))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

// A chain of headers that finds no place in front of main's body as it is, as one wider than the screen on a
// phone zoomed in, narrows its headers together to fit there, the gap from main's title bar and then a hair
// from it, out to the screen's edges.
bool NarrowedBelowMain(Workspace& workspace, Window& top, Sights mains) {
    if (!top.DockedChild())
        return false;
    for (const float gap : {GAP, HAIR}) {
        mains.gap = gap;
        if (PlaceClear(top, HeaderRoom(workspace), mains, Gives::ChainHeaderWidth))
            return true;
    }
    return false;
}

} // namespace

bool placement::OverMainsBody(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!link->IsMinimized())
            return false;
    }
    // Where every title bar leaves it none, it keeps clear of main's: those that it comes to lie over
    // are left a grab where they can be once all have come, as on any turn.
    Sights mains = SightsAround(workspace, top, true, false);
    for (const Window* link = settling.framedTop; link; link = link->DockedChild())
        mains.kept.push_back(TitleBarOf(*link));
    if (!PlaceHeadersClear(workspace, top, RoomInView(workspace), SightsAround(workspace, top)) &&
        !PlaceHeadersClear(workspace, top, RoomInView(workspace), mains))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

bool placement::PiledOverMainsBody(Settling& settling, Window& top) {
    if (!settling.headersMayPile || !OnlyHeaders(top))
        return false;
    Workspace& workspace = settling.workspace;
    Sights mains = BarsKept(workspace, {});
    for (const Window* link = settling.framedTop; link; link = link->DockedChild())
        mains.kept.push_back(TitleBarOf(*link));
    if (!PlaceHeadersClear(workspace, top, RoomInView(workspace), mains) &&
        !NarrowedBelowMain(workspace, top, mains))
        return false;
    ComeToFrontForNow(settling, top);
    return true;
}

bool placement::OffTheDroneOverMainsBody(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    const std::optional<Rect> drone = DroneSight(workspace);
    if (!MainKept(settling) || &top == settling.framedTop || !OnlyHeaders(top) || !drone ||
        !CoversKept(ChainRect(top), BesideTheDronesParts(workspace, {{*drone}})))
        return false;
    return BelowMainsFirstLines(settling, top);
}

bool placement::OffATitleBarOverMainsBody(Settling& settling, Window& top) {
    if (!MainKept(settling) || &top == settling.framedTop || !OnlyHeaders(top) || InMainsWay(settling, top) ||
        !OverATitleBar(settling.workspace, top))
        return false;
    return BelowMainsFirstLines(settling, top);
}

} // namespace qeld
