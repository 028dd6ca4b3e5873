#include "workspace/view/settled_clear.h"

#include "workspace/view/drawing_order.h"
#include "workspace/view/grabs_beside_the_front.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/window_placement.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using namespace placement;

namespace {

// What of the title bar of a link of the chain of `top` the window `over` it, drawn in front, must leave
// clear once settled: all of it, or as `leaving` lets headers lie over another's, its run buttons or nothing;
// of main's, all of it, or as `leaving` lets the windows in front of it, its start out to the end of its run
// buttons.
std::optional<Rect> TitleBarKept(const Workspace& workspace, const Window& top, const Window& link,
                                 const Window& over, Leaving leaving) {
    const LeftOver left = leaving.titleBars;
    const Rect titleBar = TitleBarOf(link);
    const std::optional<float> reach = RunButtonsReach(workspace, link);
    const auto start = [&](float length) {
        return Rect{titleBar.min, {titleBar.min.x + length, titleBar.max.y}};
    };
    // Of the other links of main's chain, the row of their run buttons, where they run code: the chain keeps
    // a grab of each title bar once all have settled.
    if (&top == FramedChain(workspace) && leaving.mains == MainsLeft::ItsRunButtonsRow)
        return &link == OpenMain(workspace) ? RunButtonsRow(workspace, link).value_or(titleBar)
                                            : RunButtonsRow(workspace, link);
    if (&top == FramedChain(workspace))
        return left == LeftOver::HeadersBesideMainsRunButtons && reach
                   ? start(*reach + MarginIn(workspace, GAP))
                   : titleBar;
    if (left == LeftOver::Nothing || !OnlyHeaders(over))
        return titleBar;
    if (!reach || leaving.runButtons == RunButtonsLeft::MayLieUnder)
        return std::nullopt;
    return start(*reach);
}

// The links of the chains that stand where they are, apart from those `moved` into view.
std::vector<const Window*> LinksStanding(const DrawnAt& drawn, std::span<const Window* const> moved) {
    std::vector<const Window*> standing;
    for (const auto& [top, place] : drawn) {
        for (const Window* link = top; link && !Among(moved, *top); link = link->DockedChild())
            standing.push_back(link);
    }
    return standing;
}

// Whether the chain `over`, drawn in front of that of `top`, leaves each of its title bars clear as `leaving`
// asks, but one that the player left with no grab under the windows that stand.
bool LeavesItsTitleBars(const Workspace& workspace, const Window& top, const Window& over,
                        const DrawnAt& drawn, std::span<const Window* const> standing, Leaving leaving) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const std::optional<Rect> kept = TitleBarKept(workspace, top, *link, over, leaving);
        if (kept && ChainRect(over).Overlaps(*kept) && !LeftWithoutAGrab(workspace, *link, drawn, standing))
            return false;
    }
    return true;
}

} // namespace

bool placement::SettledClear(const Workspace& workspace, std::span<Window* const> brought, Leaving leaving) {
    const std::vector<const Window*> moved(brought.begin(), brought.end());
    const DrawnAt drawn = DrawnNow(workspace);
    const std::vector<const Window*> standing = LinksStanding(drawn, moved);
    for (const auto& [top, place] : drawn) {
        if (!IsPlaced(*top))
            continue;
        if (Among(moved, *top) && (!InReach(workspace, *top, WhatIsCut::TheTitleBar) ||
                                   !BarsOverTitleBars(workspace, *top).empty()))
            return false;
        for (const auto& [other, at] : drawn) {
            if (at <= place || !IsPlaced(*other) || (!Among(moved, *top) && !Among(moved, *other)))
                continue;
            if (!LeavesItsTitleBars(workspace, *top, *other, drawn, standing, leaving))
                return false;
        }
    }
    return true;
}

bool placement::WholeOnTheScreen(const Workspace& workspace, const Rect& rect) {
    constexpr float SLACK = 0.5f;
    return rect.Intersection(ScreenIn(workspace).Expanded(SLACK)) == rect;
}

} // namespace qeld
