// Whether a chain hides what must stay in sight: the drone and the other windows' title bars, or its own
// title bars under another window; and the cores of the sights, of which a window that an earlier placement
// left where it is may cover an edge.
#include "workspace/view/placement_room.h"
#include "workspace/view/settling.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;
using namespace placement;

Sights placement::Cores(const Workspace& workspace, const Sights& sights) {
    constexpr float EDGE_SHARE = 0.25f;
    // In cells of the farm, from the sides, the bottom and the top of the drone's sight.
    constexpr float DRONE_EDGE_SIDE = 0.55f;
    constexpr float DRONE_EDGE_BELOW = 0.375f;
    constexpr float DRONE_EDGE_ABOVE = 0.775f;
    const std::optional<Rect> drone = DroneSight(workspace);
    const float cell = workspace.view.FarmCellInContainer();
    Sights cores;
    for (const Rect& kept : sights.kept) {
        if (drone && kept == *drone) {
            cores.kept.push_back({kept.min + cell * Vec2(DRONE_EDGE_SIDE, DRONE_EDGE_BELOW),
                                  kept.max - cell * Vec2(DRONE_EDGE_SIDE, DRONE_EDGE_ABOVE)});
            continue;
        }
        const Vec2 edge = kept.Size() * EDGE_SHARE;
        cores.kept.push_back({kept.min + edge, kept.max - edge});
    }
    return cores;
}

bool placement::HidesSights(const Workspace& workspace, const Window& top, TitleBarEdges edges,
                            std::span<const Rect> inFront, std::span<const Window* const> comingIn) {
    const Rect chain = ChainRect(top);
    std::vector<Rect> titleBarsLeftOut(inFront.begin(), inFront.end());
    std::vector<Rect> windowsLeftOut;
    for (const Window* other : comingIn) {
        for (const Window* link = other; link; link = link->DockedChild()) {
            titleBarsLeftOut.push_back(TitleBarOf(*link));
            windowsLeftOut.push_back(WindowContainerRect(*link));
        }
    }
    const auto leftOut = [](const std::vector<Rect>& rects) {
        return [&rects](const Rect& rect) { return std::ranges::find(rects, rect) != rects.end(); };
    };
    Sights sights = SightsAround(workspace, top);
    std::erase_if(sights.kept, leftOut(titleBarsLeftOut));
    // An open window hides only more than an edge, as where a placement has put it.
    if (CoversKept(chain, top.IsMinimized() ? sights : Cores(workspace, sights)))
        return true;
    Others others = OthersThan(workspace, top);
    std::erase_if(others.titleBars, leftOut(titleBarsLeftOut));
    std::erase_if(others.windows, leftOut(windowsLeftOut));
    if (edges == TitleBarEdges::Kept &&
        std::ranges::any_of(others.titleBars, [&](const Rect& titleBar) { return chain.Overlaps(titleBar); }))
        return true;
    return TitleBarUnderAnother(others, top);
}

bool placement::TitleBarUnderAnother(const Others& others, const Window& top) {
    for (const Window* link = &top; link; link = link->DockedChild()) {
        const Rect titleBar = TitleBarOf(*link);
        if (std::ranges::any_of(others.windows, [&](const Rect& other) { return other.Overlaps(titleBar); }))
            return true;
    }
    return false;
}

} // namespace qeld
