#include "workspace/view/main_run_buttons_clear.h"

#include "workspace/view/behind_leaving_grabs.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/in_front_leaving_grabs.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <vector>

namespace qeld {

using namespace placement;

namespace {

// Whether the windows that stand in front of main leave its run buttons, or every grab of its title bar on
// the screen, under them: the player could no longer run the code, or take main, where it stands.
bool MainsRunButtonsOrGrabUnderThoseThatStand(const Settling& settling, const Window& top) {
    DrawnAt standsDrawn = settling.drawn;
    std::erase_if(standsDrawn, [&](const DrawnAt::value_type& at) {
        return at.first != &top && !Among(settling.standing, *at.first);
    });
    return MainsRunButtonsUnderAWindowInFront(settling.workspace, top, standsDrawn) ||
           TitleBarWithoutAGrabOnTheScreen(settling.workspace, top, standsDrawn);
}

// Whether main's title bar lies in reach, out from under the bars, with its run buttons and a grab of it
// clear of the windows that stand in front of it.
bool ClearOfThoseThatStand(const Settling& settling, const Window& top) {
    return InReach(settling.workspace, top, WhatIsCut::TheTitleBar) &&
           BarsOverTitleBars(settling.workspace, top).empty() &&
           !MainsRunButtonsOrGrabUnderThoseThatStand(settling, top);
}

// Main, drawn in front, goes back to the place `took` where it lay whole on the screen, where it hides there
// nothing that must stay in sight and leaves its run buttons and a grab clear of the windows that stand.
// Else it stays where it is.
void WholeAndClearInFront(Settling& settling, Window& top, const StandsHeld& took) {
    Workspace& workspace = settling.workspace;
    Window* const chain[] = {&top};
    const StandsHeld hung(chain);
    took.PutBack(workspace);
    if (InReach(workspace, top, WhatIsCut::TheWindow) && BarsOverTitleBars(workspace, top).empty() &&
        !CoversKept(ChainRect(top), SightsAround(workspace, top)) &&
        !TitleBarUnderAWindowInFront(top, settling.drawn) &&
        !MainsRunButtonsOrGrabUnderThoseThatStand(settling, top))
        return;
    hung.PutBack(workspace);
}

// Behind the windows that stand, as the player had it, from where it came: whole on the screen or else
// hanging past its bottom edge.
bool BehindClearOfThoseThatStand(Settling& settling, Window& top, const ChainHeld& came) {
    came.PutBack(settling, top);
    return PlaceLeavingGrabsBehind(settling.workspace, top, settling.drawn, settling.standing,
                                   settling.mainWasLeft, DroneLeft::Whole, TitleBarLeft::ItsRunButtons) &&
           ClearOfThoseThatStand(settling, top);
}

// In front of the windows that stand, from where it came, hanging past the screen's bottom edge where it
// leaves each of their title bars a grab and their run buttons in sight.
bool InFrontClearOfThoseThatStand(Settling& settling, Window& top, const ChainHeld& came,
                                  const StandsHeld& took) {
    Workspace& workspace = settling.workspace;
    came.PutBack(settling, top);
    ComeToFrontForNow(settling, top);
    // The grabs that it leaves the others lie where they stand, not under it where it came.
    DrawnAt others = settling.drawn;
    std::erase_if(others, [&](const DrawnAt::value_type& at) { return at.first == &top; });
    if (top.DockedChild() || !PlaceInFrontLeavingGrabs(workspace, top, others, InFrontReach::MainsTitleBar) ||
        !ClearOfThoseThatStand(settling, top))
        return false;
    // Hanging past the screen's edge far from where it came, it would show the player little more than its
    // title bar: the place that it took, whole on the screen, hiding nothing, serves better in front.
    if (!InReach(workspace, top, WhatIsCut::TheWindow))
        WholeAndClearInFront(settling, top, took);
    return true;
}

} // namespace

void placement::RunButtonsClearOfThoseThatStand(Settling& settling, Window& top, const ChainHeld& came) {
    if (Among(settling.runButtonsLeftUnder, top) || !MainsRunButtonsOrGrabUnderThoseThatStand(settling, top))
        return;
    const ChainHeld took(settling, top);
    if (BehindClearOfThoseThatStand(settling, top, came) ||
        InFrontClearOfThoseThatStand(settling, top, came, took.stands)) {
        settling.mainPinned = true;
        return;
    }
    took.PutBack(settling, top);
}

} // namespace qeld
