#include "workspace/view/title_bar_taken.h"

#include "workspace/view/placement_room.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace qeld {

namespace {

// What the screen shows of a title bar that a side of the screen cuts, out to half a pixel past its own end
// at the other side, the hair that a bar's edge leaves a finger too.
engine::Rect ReachedPastItsOwnEnd(const engine::Rect& titleBar, engine::Rect shown, float pixel) {
    const bool cutOnTheLeft = shown.min.x > titleBar.min.x;
    const bool cutOnTheRight = shown.max.x < titleBar.max.x;
    if (cutOnTheLeft && !cutOnTheRight)
        shown.max.x += pixel / 2;
    if (cutOnTheRight && !cutOnTheLeft)
        shown.min.x -= pixel / 2;
    return shown;
}

} // namespace

bool TakenOnTheScreen(const Workspace& workspace, const Window& window, const placement::DrawnAt& drawn) {
    const placement::Reach reach(workspace);
    const engine::Rect titleBar = placement::TitleBarOf(window);
    const std::optional<engine::Rect> shown = reach.Shown(titleBar);
    if (!shown)
        return false;
    std::vector<engine::Rect> over = placement::BarsOverWindows(workspace);
    std::ranges::copy(placement::LinksInFrontOf(placement::ChainTop(window), drawn),
                      std::back_inserter(over));
    return placement::HasAGrab(titleBar, ReachedPastItsOwnEnd(titleBar, *shown, reach.pixel), over,
                               reach.pixel);
}

bool TakenOnTheScreen(const Workspace& workspace, const Window& window) {
    return TakenOnTheScreen(workspace, window, placement::DrawnNow(workspace));
}

} // namespace qeld
