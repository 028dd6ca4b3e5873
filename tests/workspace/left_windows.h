// Windows left where a test wants them, as a player would have put them: relative to the farm, which moves
// with the view.
#pragma once

#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {

// Open or folded, with its top left corner so far from the farm, at a size in the farm's units (none keeps
// its own; of a folded window only the width counts), and drawn in front of the others.
inline void LeaveWindow(Workspace& workspace, Window& window, engine::Vec2 fromFarm, bool open,
                        engine::Vec2 size = engine::Vec2(0)) {
    const engine::RectTransform& farm = workspace.farmPosition;
    const auto onScreen = [&](engine::Vec2 point) {
        return engine::Vec2(farm.TransformPoint(engine::Vec3(point, 0)));
    };
    if (window.IsMinimized() == open)
        window.SetMinimized(!open);
    const float scale = window.GetRect().WorldScale().x;
    const engine::Vec2 shown = glm::abs(onScreen(size) - onScreen(engine::Vec2(0)));
    if (size != engine::Vec2(0) && open)
        window.playerSetSize = shown / scale;
    else if (size != engine::Vec2(0))
        window.minimizedSize.x *= shown.x / window.HeaderWorldRect().Width();
    window.UpdateSize();
    const engine::Rect rect = window.GetRect().WorldRect();
    window.GetRect().SetAnchoredPosition(window.GetRect().AnchoredPosition() +
                                         (onScreen(fromFarm) - engine::Vec2(rect.min.x, rect.max.y)) / scale);
    window.Owner().SetAsLastSibling();
}

} // namespace qeld
