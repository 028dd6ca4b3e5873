/*
 * Works out the bar's corner and tip from rectangles alone and returns at the first place that
 * fits. The places above and below share one clamped x, so only their height decides between them.
 */
#include "editor/selection/selection_bar_placement.h"

#include <algorithm>

namespace qeld {

BarPlacement PlaceSelectionBar(const BarPlacementInput& in) {
    const float w = in.size.x;
    const float h = in.size.y;
    const engine::Rect area{in.space.min + in.margin, in.space.max - in.margin};
    // For a bar larger than the area, the limit falls back to the area's minimum, which keeps the
    // clamps valid.
    const float highestLeft = std::max(area.min.x, area.max.x - w);
    const float highestBottom = std::max(area.min.y, area.max.y - h);
    const float centreX = in.selection.Center().x;
    const float left = std::clamp(centreX - w / 2, area.min.x, highestLeft);
    const auto fits = [&](float bottom) { return bottom >= area.min.y && bottom + h <= area.max.y; };
    if (const float above = in.selection.max.y + in.gap; fits(above))
        return {{left, above}, TipDirection::Down, centreX};
    // With an area up to 790, a selection from 740 to 760, a gap of 10 and a height of 40, above
    // would end at 810, so the bar goes below, at 690.
    if (const float below = in.selection.min.y - in.gap - h; fits(below))
        return {{left, below}, TipDirection::Up, centreX};
    const float roomLeft = in.selection.min.x - in.gap - area.min.x;
    const float roomRight = area.max.x - in.selection.max.x - in.gap;
    if (w <= std::max(roomLeft, roomRight)) {
        const float along = std::clamp(in.selection.Center().y, area.min.y, area.max.y);
        const float bottom = std::clamp(along - h / 2, area.min.y, highestBottom);
        // Equal room goes to the right.
        if (roomRight >= roomLeft)
            return {{in.selection.max.x + in.gap, bottom}, TipDirection::Left, along};
        return {{in.selection.min.x - in.gap - w, bottom}, TipDirection::Right, along};
    }
    engine::Rect region = in.window.Intersection(area);
    if (region.IsEmpty())
        region = area;
    const float x = std::clamp(region.Center().x - w / 2, area.min.x, highestLeft);
    // A region 600 high raises the bar's centre by 60.
    const float y = std::clamp(region.Center().y + LAST_RESORT_RAISE * region.Height() - h / 2, area.min.y,
                               highestBottom);
    return {{x, y}, TipDirection::Down, centreX};
}

} // namespace qeld
