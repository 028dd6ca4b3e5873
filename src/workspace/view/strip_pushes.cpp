#include "workspace/view/placement_room.h"
#include "workspace/view/window_placement.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

namespace {

// A square of the title bar as tall as it is, on the screen and beside the items, which a finger takes.
bool GrabLeftBeside(const Workspace& workspace, const Rect& titleBar, const Rect& items) {
    const Rect onScreen = titleBar.Intersection(ScreenIn(workspace));
    const float grab = titleBar.Height();
    return std::max(items.min.x - onScreen.min.x, onScreen.max.x - items.max.x) >= grab;
}

} // namespace

void KeepTitleBarsOffTheStrip(Workspace& workspace, UnderTheStrip which,
                              std::vector<engine::Ref<Window>>& covered,
                              const std::optional<Rect>& itemsBefore) {
    const std::optional<Rect> items = ResourceItemsIn(workspace);
    if (!items)
        return;
    const engine::RectTransform& space = workspace.container;
    const std::optional<Rect> before =
        itemsBefore ? std::optional<Rect>({space.ToLocal(itemsBefore->min), space.ToLocal(itemsBefore->max)})
                    : std::nullopt;
    std::vector<engine::Ref<Window>> coveredNow;
    for (Window* window : workspace.OpenWindows()) {
        if (!IsPlaced(*window))
            continue;
        const Rect titleBar = TitleBarOf(*window);
        if (!titleBar.Overlaps(*items))
            continue;
        const bool wasCovered = std::ranges::any_of(
            covered, [&](const engine::Ref<Window>& under) { return under.Get() == window; });
        // A title bar that the view brings under the items as they fill came under where they stood.
        const bool filledOver = which == UnderTheStrip::Filled && !(before && titleBar.Overlaps(*before)) &&
                                !GrabLeftBeside(workspace, titleBar, *items);
        const bool newlyCovered = !wasCovered && (which == UnderTheStrip::NewlyCovered || filledOver);
        const bool pushed = window->IsDragged() || which == UnderTheStrip::All || newlyCovered;
        if (pushed)
            MoveChainBy(window->HighestDockedParent(), Vec2(0, items->min.y - GAP - titleBar.max.y));
        else
            coveredNow.emplace_back(window);
    }
    covered = std::move(coveredNow);
}

} // namespace qeld
