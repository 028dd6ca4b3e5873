#include "workspace/view/main_hung_beside.h"

#include "engine/canvas/layout/layout.h"
#include "workspace/view/clear_place.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/main_hung_in_front.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settled_clear.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turned_main_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// The windows back where they came, with main's chain moved so that its top left corner lies `at`.
Settling HungWithItsCornerAt(Workspace& workspace, const Settling& start, const StandsHeld& held,
                             const DrawingOrder& startOrder, const Vec2& at) {
    held.PutBack(workspace);
    startOrder.Restore();
    Settling hung = start;
    const Rect chain = ChainRect(*hung.framedTop);
    MoveChainBy(*hung.framedTop, at - Vec2(chain.min.x, chain.max.y));
    return hung;
}

// The window, parted from the chain, comes into reach as a chain does. A folded header, all title bar, comes
// in whole where the screen is wide enough for it, as a window that the game folds goes; any other link
// needs only a grab of its title bar.
void PartedIntoReach(Workspace& workspace, Window& parted) {
    const WhatIsCut cut = parted.IsMinimized() && !parted.DockedChild() &&
                                  ChainRect(parted).Width() <= SafeRoom(workspace).Width()
                              ? WhatIsCut::TheWindow
                              : WhatIsCut::TheTitleBar;
    if (!InReach(workspace, parted, cut))
        MoveIntoReach(workspace, parted, cut, ScreenIn(workspace), SafeRoom(workspace));
    workspace.OnWindowRectChanged(parted);
}

// The window, parted from the one that it hangs under in the chain of `top`, comes into reach as a chain
// does, and main hangs where the windows `brought` all find room beside it, taking their places in turn from
// where `apart` found them, or else, as main alone does, in front of the windows that stand, over their
// bodies: what came to the front there. None, with the window docked again and the chain as
// `asDocked` holds it, where no place does.
std::optional<std::vector<Window*>> HangParted(Workspace& workspace, Settling apart, Window& top,
                                               Window& parted, std::span<Window* const> brought,
                                               std::span<Window* const> placedTops,
                                               const StandsHeld& asDocked) {
    Window& parent = *parted.DockedParent();
    parted.Undock();
    workspace.OnWindowRectChanged(top);
    PartedIntoReach(workspace, parted);
    std::vector<Window*> tops(placedTops.begin(), placedTops.end());
    tops.push_back(&parted);
    const StandsHeld held(tops);
    const DrawingOrder order(workspace);
    apart.drawn = DrawnNow(workspace);
    if (std::optional<std::vector<Window*>> cameToFront =
            HangMainBeside(workspace, apart, brought, held, order))
        return cameToFront;
    if (std::optional<std::vector<Window*>> cameToFront =
            HangMainInFront(workspace, apart, brought, held, order))
        return cameToFront;
    held.PutBack(workspace);
    order.Restore();
    DockAgain(parted, parent);
    asDocked.PutBack(workspace);
    workspace.OnWindowRectChanged(top);
    return std::nullopt;
}

// Main held in a row that hangs it past the screen's right edge, which the player left it within, as beside
// the room kept for the drone's flight, narrows to end at the room's edge where its least width allows, as
// any header narrows to find room: a turn keeps it whole on the screen rather than hang it past the edge.
// Narrower, it covers less than where the others settled clear around it.
void NarrowedOntoTheScreen(Workspace& workspace, Window& main, MainWasLeft left) {
    const Rect header = ChainRect(main);
    if (left == MainWasLeft::PastTheRightEdge || main.DockedChild() || !main.IsMinimized() ||
        header.max.x <= ScreenIn(workspace).max.x + HAIR)
        return;
    const Rect row{header.min, {RoomInView(workspace).max.x, header.max.y}};
    PlaceClear(main, row, Sights{}, Gives::HeaderWidth);
}

} // namespace

std::optional<std::vector<Window*>> placement::HoldMainsRow(Workspace& workspace, const Settling& start,
                                                            std::span<Window* const> brought,
                                                            const StandsHeld& held,
                                                            const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    const std::vector<Vec2> rows =
        PlacesToHangBeside(workspace, *start.framedTop, start.drawn, start.standing, start.mainWasLeft);
    const std::optional<Rect> drone = DroneSight(workspace);
    const std::optional<Rect> picture =
        drone ? std::optional(CloserToTheDrone(workspace, Sights{{*drone}}).back().kept.front())
              : std::nullopt;
    for (const Vec2& at : rows) {
        Settling hung = HungWithItsCornerAt(workspace, start, held, startOrder, at);
        const Rect row = ChainRect(*hung.framedTop);
        if (drone && row.Overlaps(*drone) &&
            (!WholeOnTheScreen(workspace, row) || (picture && row.Overlaps(*picture))))
            continue;
        hung.placed.push_back(hung.framedTop);
        hung.mainHeld = true;
        SettleAll(hung, brought);
        if (SettledClear(workspace, brought, NOTHING_LEFT_OVER)) {
            NarrowedOntoTheScreen(workspace, *hung.framedTop, start.mainWasLeft);
            return hung.cameToFront;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Window*>> placement::HangMainBeside(Workspace& workspace, const Settling& start,
                                                              std::span<Window* const> brought,
                                                              const StandsHeld& held,
                                                              const DrawingOrder& startOrder) {
    const std::vector<Vec2> clearWhole =
        PlacesToHangBeside(workspace, *start.framedTop, start.drawn, start.standing, start.mainWasLeft);
    const std::vector<Vec2> clearToItsRunButtons =
        PlacesToHangBeside(workspace, *start.framedTop, start.drawn, start.standing, start.mainWasLeft,
                           TitleBarLeft::ItsRunButtons);
    for (const Leaving leaving : WAYS_OF_LEAVING) {
        const LeftOver left = leaving.titleBars;
        for (const Vec2& at :
             left == LeftOver::HeadersBesideMainsRunButtons ? clearToItsRunButtons : clearWhole) {
            Settling hung = HungWithItsCornerAt(workspace, start, held, startOrder, at);
            hung.placed.push_back(hung.framedTop);
            hung.mainPinned = true;
            hung.headersMayPile = left != LeftOver::Nothing;
            SettleAll(hung, brought);
            if (OpenMain(workspace) && SettledClear(workspace, brought, leaving))
                return hung.cameToFront;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Window*>> placement::HangMainInFront(Workspace& workspace, const Settling& start,
                                                               std::span<Window* const> brought,
                                                               const StandsHeld& held,
                                                               const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    Settling inFront = start;
    ComeToFrontForNow(inFront, *inFront.framedTop);
    const DrawingOrder frontOrder(workspace);
    return HangMainBeside(workspace, inFront, brought, held, frontOrder);
}

std::optional<std::vector<Window*>>
placement::HangMainApartFromItsHeaders(Workspace& workspace, const Settling& start,
                                       std::span<Window* const> brought,
                                       std::span<Window* const> placedTops) {
    Window& main = *start.framedTop;
    Window* below = main.DockedChild();
    if (&main != OpenMain(workspace) || !below)
        return std::nullopt;
    // A page left open under main folds first, as the links of a chain that finds no room do, drawn where
    // it was.
    Window* const mains[] = {&main};
    const StandsHeld asDocked(mains);
    if (!OnlyHeaders(*below)) {
        const DrawingOrder drawn(workspace);
        MinimizeChain(*below, RoomInView(workspace).Width());
        engine::UpdateLayoutsNow();
        workspace.OnWindowRectChanged(main);
        drawn.Restore();
    }
    // Folded where the page's title bar hung, below main's body, it comes into reach as a chain does.
    std::vector<Window*> broughtApart(brought.begin(), brought.end());
    broughtApart.push_back(below);
    return HangParted(workspace, start, main, *below, broughtApart, placedTops, asDocked);
}

std::optional<std::vector<Window*>>
placement::HangMainApartFromItsChain(Workspace& workspace, const Settling& start,
                                     std::span<Window* const> brought, std::span<Window* const> placedTops) {
    Window& top = *start.framedTop;
    Window* main = top.DockedChild();
    while (main && main != OpenMain(workspace))
        main = main->DockedChild();
    if (!main)
        return std::nullopt;
    Window* const chain[] = {&top};
    const StandsHeld asDocked(chain);
    Settling apart = start;
    apart.framedTop = main;
    // It takes its place first, and the others make way for the whole of it.
    std::vector<Window*> broughtApart{main};
    std::ranges::copy(brought, std::back_inserter(broughtApart));
    return HangParted(workspace, apart, top, *main, broughtApart, placedTops, asDocked);
}

std::optional<std::vector<Window*>>
placement::HangMainInFrontOverTheTitleBars(Workspace& workspace, const Settling& start,
                                           std::span<Window* const> brought, const StandsHeld& held,
                                           const DrawingOrder& startOrder) {
    held.PutBack(workspace);
    startOrder.Restore();
    Settling inFront = start;
    if (!inFront.framedTop || !OpenMainIn(workspace, *inFront.framedTop) ||
        !HungInFrontOverTheTitleBars(inFront, *inFront.framedTop))
        return std::nullopt;
    inFront.placed.push_back(inFront.framedTop);
    inFront.mainPinned = true;
    SettleAll(inFront, brought);
    if (OpenMain(workspace))
        return inFront.cameToFront;
    return std::nullopt;
}

} // namespace qeld
