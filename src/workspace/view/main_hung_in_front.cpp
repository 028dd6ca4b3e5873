#include "workspace/view/main_hung_in_front.h"

#include "workspace/view/behind_leaving_grabs.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/in_front_leaving_grabs.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turn_drawing_order.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace qeld {

using namespace placement;

namespace {

// Whether the run buttons that lie under a window now all lay under one `before`.
bool NoOthersRunButtonsCovered(const Workspace& workspace, std::span<const Window* const> before) {
    return std::ranges::all_of(RunButtonsThemselvesUnder(workspace),
                               [&](const Window* under) { return Among(before, *under); });
}

// Main alone hangs as it would behind them, leaving a grab of each title bar behind it; rather than fold, it
// may hang past the screen's right edge too.
bool HungInFrontAlone(Settling& settling, Window& top, std::span<const Window* const> buttonsUnderBefore) {
    Workspace& workspace = settling.workspace;
    Window* const chain[] = {&top};
    const StandsHeld came(chain);
    for (const auto [left, drone] : {std::pair(settling.mainWasLeft, DroneLeft::Whole),
                                     std::pair(settling.mainWasLeft, DroneLeft::AsMuchAsItCan),
                                     std::pair(MainWasLeft::PastTheRightEdge, DroneLeft::Whole),
                                     std::pair(MainWasLeft::PastTheRightEdge, DroneLeft::AsMuchAsItCan)}) {
        if (PlaceLeavingGrabsBehind(workspace, top, settling.drawn, settling.standing, left, drone) &&
            RunButtonsOnTheScreen(workspace, top) && NoOthersRunButtonsCovered(workspace, buttonsUnderBefore))
            return true;
        came.PutBack(workspace);
    }
    return false;
}

// A chain in which main hangs, under a header or over the headers docked below it, moves as one, leaving a
// grab of each title bar that stands and the title bar of each of its own links in reach. The others that
// came in with it make way for it after, so only those that stand count, and their grabs are sought beside
// one another alone: the chain leaves the place where it came.
bool HungInFrontAsAChain(Settling& settling, Window& top) {
    DrawnAt standsDrawn = settling.drawn;
    std::erase_if(standsDrawn,
                  [&](const DrawnAt::value_type& at) { return !Among(settling.standing, *at.first); });
    return PlaceInFrontLeavingGrabs(settling.workspace, top, standsDrawn, InFrontReach::MainsTitleBar);
}

} // namespace

// The window that the player types into stays open, in front where nothing else leaves it a place.
bool placement::HungInFrontOverTheTitleBars(Settling& settling, Window& top) {
    Workspace& workspace = settling.workspace;
    if (ChainRect(top).Height() <= RoomInView(workspace).Height() || !OpenMainIn(workspace, top))
        return false;
    const ChainHeld came(settling, top);
    const std::vector<const Window*> buttonsUnderBefore = RunButtonsThemselvesUnder(workspace);
    ComeToFrontForNow(settling, top);
    if (top.DockedChild()
            ? HungInFrontAsAChain(settling, top) && NoOthersRunButtonsCovered(workspace, buttonsUnderBefore)
            : HungInFrontAlone(settling, top, buttonsUnderBefore))
        return true;
    came.PutBack(settling, top);
    return false;
}

} // namespace qeld
