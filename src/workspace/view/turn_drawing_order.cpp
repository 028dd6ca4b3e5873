/*
 * Reads the current drawing order, in which a higher place lies further in front, and finds chains
 * whose run buttons or whole body ended up behind another. One step redraws such chains itself,
 * trying places and measuring what stays covered after each; the others only return lists. The
 * list of chains with covered run buttons has to be taken before the windows move if it is to tell
 * what the player had covered.
 */
#include "workspace/view/turn_drawing_order.h"

#include "workspace/view/covered_by_the_front.h"
#include "workspace/view/drawing_order.h"
#include "workspace/view/placement_room.h"
#include "workspace/view/title_bar_grabs.h"
#include "workspace/view/turn_placement.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <span>
#include <vector>

namespace qeld {

using placement::IsPlaced;

namespace {

// Whether the player left `under` a window the title bar of every code window of the chain with run buttons
// shown: then the player covered those run buttons.
bool RunButtonsLeftUnder(const Workspace& workspace, const Window& top,
                         std::span<const Window* const> under) {
    // A chain that shows no run buttons at all passes as well, so the caller skips it. A single
    // link with run buttons that is missing from `under` is enough to fail.
    for (const Window* link = &top; link; link = link->DockedChild()) {
        if (!placement::RunButtonsShown(workspace, *link).empty() && !placement::Among(under, *link))
            return false;
    }
    return true;
}

// Where the chains of the windows that stand are drawn that lie in front of `top` over its title bar, the
// nearest to it first.
std::vector<int> StandingOverItsTitleBar(const placement::DrawnAt& drawn, const Window& top,
                                         std::span<Window* const> standing) {
    const int place = placement::DrawnPlace(drawn, top);
    std::vector<int> over;
    for (const Window* other : standing) {
        const int at = placement::DrawnPlace(drawn, *other);
        if (!other->DockedParent() && at > place &&
            placement::ChainRect(*other).Overlaps(placement::TitleBarOf(top)))
            over.push_back(at);
    }
    // Ascending places put the window just in front of `top` first, so the caller's trials raise
    // the chain as little as they can.
    std::ranges::sort(over);
    return over;
}

} // namespace

std::vector<const Window*> RunButtonsThemselvesUnder(const Workspace& workspace) {
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    std::vector<const Window*> under;
    for (const auto& [top, place] : drawn) {
        // The list holds the tops of chains, so a docked window is to be looked up by its chain's
        // top.
        if (IsPlaced(*top) && placement::RunButtonsThemselvesUnderAWindowInFront(workspace, *top, drawn))
            under.push_back(top);
    }
    return under;
}

void DrawOverWindowsOnItsRunButtons(Workspace& workspace, StackingKept& stacking,
                                    std::span<TurnedWindow> turned, std::span<Window* const> standing,
                                    std::span<const Window* const> under) {
    for (TurnedWindow& moving : turned) {
        Window* top = moving.window.Get();
        if (!top || !IsPlaced(*top) || top->DockedParent() || placement::Stays(standing, *top) ||
            placement::Among(stacking.KeptInFront(), *top) || RunButtonsLeftUnder(workspace, *top, under))
            continue;
        // Taken afresh for each chain, since one redrawn earlier in the loop may have changed what
        // is covered.
        const Covered before(workspace);
        if (!placement::Among(before.runButtonsUnder, *top))
            continue;
        const placement::DrawnAt drawn = placement::DrawnNow(workspace);
        const int place = placement::DrawnPlace(drawn, *top);
        const std::vector<int> over = StandingOverItsTitleBar(drawn, *top, standing);
        // The trial itself redraws the chain, and the search stops at the first place that leaves
        // less covered, with the chain still drawn there. A chain at 2 with standing windows over
        // it at 3 and 5 is tried at 3, then at 5.
        const bool drawnOver = std::ranges::any_of(over, [&](int at) {
            stacking.DrawAt(*top, at);
            return Covered(workspace).LessThan(before);
        });
        // After failed trials the chain is still drawn at the last place tried, so it has to be
        // returned to its own.
        if (!drawnOver)
            stacking.DrawAt(*top, place);
        else if (moving.drawnBefore < 0)
            moving.drawnBefore = stacking.DrawnPlaceOf(*top);
    }
}

std::vector<Window*> BackInFrontOfMain(const Workspace& workspace, std::span<Window* const> cameToFront) {
    std::vector<Window*> again;
    const Window* main = placement::OpenMain(workspace);
    if (!main)
        return again;
    // Main may itself be docked, and drawing places belong to whole chains, so its chain's top
    // stands for it here.
    const Window& mainTop = placement::ChainTop(*main);
    const engine::Rect mainChain = placement::ChainRect(mainTop);
    const placement::DrawnAt drawn = placement::DrawnNow(workspace);
    for (Window* top : cameToFront) {
        if (top == &mainTop || !IsPlaced(*top) ||
            placement::DrawnPlace(drawn, *top) > placement::DrawnPlace(drawn, mainTop))
            continue;
        const engine::Rect chain = placement::ChainRect(*top);
        const placement::Others others = placement::OthersThan(workspace, *top);
        // A chain that does not overlap main gains nothing from coming forward, and one that lies
        // over another title bar would hide it there.
        if (chain.Overlaps(mainChain) &&
            std::ranges::none_of(others.titleBars,
                                 [&](const engine::Rect& titleBar) { return chain.Overlaps(titleBar); }))
            again.push_back(top);
    }
    return again;
}

} // namespace qeld
