#include "workspace/view/main_hung_behind.h"

#include "workspace/view/behind_leaving_grabs.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settled_clear.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// What of the drone main hanging behind them all leaves in sight, the most first.
constexpr DroneLeft DRONE_LEFT_BEHIND[] = {DroneLeft::Whole, DroneLeft::ItsPicture, DroneLeft::AsMuchAsItCan};

// A way for main to hang behind them all: what of its title bar it keeps clear of them, and what the others
// may leave over the title bars as they settle around it.
struct WayBehind {
    TitleBarLeft clear;
    Leaving leaving;
};
// Its title bar whole clear of them, leaving nothing over the others'; or else the row of its run buttons and
// a grab of it, as the headers that came with it pile beside it where they find no other room.
constexpr WayBehind WAYS_BEHIND[] = {
    {TitleBarLeft::Whole, NOTHING_LEFT_OVER},
    {TitleBarLeft::ItsRunButtons, {LeftOver::Nothing, RunButtonsLeft::Clear, MainsLeft::ItsRunButtonsRow}},
    {TitleBarLeft::ItsRunButtons,
     {LeftOver::HeadersBesideMain, RunButtonsLeft::Clear, MainsLeft::ItsRunButtonsRow}},
    {TitleBarLeft::ItsRunButtons,
     {LeftOver::HeadersBesideMain, RunButtonsLeft::MayLieUnder, MainsLeft::ItsRunButtonsRow}}};

// Whether the chains brought into view have settled around main, hung behind them all, clear as `leaving`
// lets them, main open with a grab of its title bar on the screen.
bool SettledClearBehind(const Workspace& workspace, const Window& top, std::span<Window* const> brought,
                        Leaving leaving) {
    return OpenMain(workspace) && SettledClear(workspace, brought, leaving) &&
           !TitleBarWithoutAGrabOnTheScreen(workspace, top, DrawnNow(workspace));
}

} // namespace

std::vector<Window*> placement::StayBehindWhereItStands(Workspace& workspace, const Settling& start,
                                                        std::span<Window* const> brought,
                                                        const Settling& settled, const StandsHeld& held,
                                                        const DrawingOrder& startOrder,
                                                        std::span<Window* const> placedTops) {
    const auto cameToFront = [&](const Settling& settling) {
        return std::ranges::find(settling.cameToFront, start.framedTop) != settling.cameToFront.end();
    };
    if (!cameToFront(settled))
        return settled.cameToFront;
    const Rect inFront = ChainRect(*start.framedTop);
    const StandsHeld settledStands(placedTops);
    const DrawingOrder settledOrder(workspace);
    held.PutBack(workspace);
    startOrder.Restore();
    Settling behind = start;
    behind.othersMakeWayForMain = true;
    SettleAll(behind, brought);
    const Rect chain = ChainRect(*start.framedTop);
    const bool standsAsInFront =
        glm::distance(chain.min, inFront.min) < HAIR && glm::distance(chain.max, inFront.max) < HAIR;
    // In front it may only have found a place hanging past the screen's edge, where behind them it stands
    // whole on the screen: a window coming into reach moves only as far as keeps it whole there.
    const bool wholeOnlyBehind = WholeOnTheScreen(workspace, chain) && !WholeOnTheScreen(workspace, inFront);
    if (OpenMain(workspace) && !cameToFront(behind) && (standsAsInFront || wholeOnlyBehind) &&
        SettledClear(workspace, brought, NOTHING_LEFT_OVER))
        return behind.cameToFront;
    settledStands.PutBack(workspace);
    settledOrder.Restore();
    return settled.cameToFront;
}

std::optional<std::vector<Window*>> placement::HangMainBehind(Workspace& workspace, const Settling& start,
                                                              std::span<Window* const> brought,
                                                              const StandsHeld& held,
                                                              const DrawingOrder& startOrder) {
    Window& top = *start.framedTop;
    if (!OpenMainIn(workspace, top))
        return std::nullopt;
    for (const WayBehind way : WAYS_BEHIND) {
        for (const DroneLeft drone : DRONE_LEFT_BEHIND) {
            held.PutBack(workspace);
            startOrder.Restore();
            GoBehindTheOthers(top);
            Settling behind = start;
            behind.drawn = DrawnNow(workspace);
            if (!PlaceLeavingGrabsBehind(workspace, top, behind.drawn, behind.standing, behind.mainWasLeft,
                                         drone, way.clear, BehindFor::MainsChain))
                continue;
            behind.placed.push_back(&top);
            behind.mainPinned = true;
            behind.headersMayPile = way.leaving.titleBars != LeftOver::Nothing;
            SettleAll(behind, brought);
            if (SettledClearBehind(workspace, top, brought, way.leaving))
                return behind.cameToFront;
        }
    }
    startOrder.Restore();
    return std::nullopt;
}

std::optional<std::vector<Window*>> placement::HangChainBehind(Workspace& workspace, const Settling& start,
                                                               std::span<Window* const> brought,
                                                               const StandsHeld& settled,
                                                               const DrawingOrder& startOrder) {
    Window& top = *start.framedTop;
    if (!OpenMainIn(workspace, top) || !top.DockedChild())
        return std::nullopt;
    constexpr Leaving LINKS_WITH_A_GRAB{LeftOver::Nothing, RunButtonsLeft::Clear,
                                        MainsLeft::ItsRunButtonsRow};
    for (const DroneLeft drone : DRONE_LEFT_BEHIND) {
        settled.PutBack(workspace);
        startOrder.Restore();
        GoBehindTheOthers(top);
        Settling behind = start;
        behind.drawn = DrawnNow(workspace);
        if (!PlaceLeavingGrabsBehind(workspace, top, behind.drawn, behind.standing, behind.mainWasLeft, drone,
                                     TitleBarLeft::Whole, BehindFor::MainsChainAlongTheScreen))
            continue;
        behind.placed.push_back(&top);
        behind.mainPinned = true;
        SettleAll(behind, brought);
        if (SettledClearBehind(workspace, top, brought, LINKS_WITH_A_GRAB))
            return behind.cameToFront;
    }
    startOrder.Restore();
    return std::nullopt;
}

} // namespace qeld
