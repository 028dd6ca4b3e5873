/*
 * Computes shifts from rectangles alone and keeps no state; y grows upward, so a positive scroll
 * moves the code up.
 */
#include "editor/explain/notice_geometry.h"

namespace qeld {

engine::Rect ViewAroundLine(const engine::Rect& view, const engine::Rect& line, float margin) {
    if (view.Width() < line.Width() + 2 * margin)
        return view.Moved({line.Center().x - view.Center().x, 0});
    // The test above keeps these bounds in order: with less room, the lower one would exceed the
    // upper.
    return view.Moved(
        {engine::Clamp(0.0f, line.max.x + margin - view.max.x, line.min.x - margin - view.min.x), 0});
}

float ScrollToRevealNotice(const engine::Rect& notice, const engine::Rect& line, const engine::Rect& view,
                           float margin) {
    const float bottom = view.min.y + margin;
    const float top = view.max.y - margin;
    const float up = bottom - notice.min.y;
    const float down = top - notice.max.y;
    // A notice around its line can stick out at both ends; the two shifts then add up to one that
    // centres it.
    if (notice.min.y <= line.min.y && notice.max.y >= line.max.y)
        return std::max(up, 0.0f) + std::min(down, 0.0f);
    // With 30 needed but only 20 left above the line, it moves 20.
    if (notice.Center().y < line.Center().y)
        return std::max(std::min(up, top - line.max.y), 0.0f);
    return std::min(std::max(down, bottom - line.min.y), 0.0f);
}

engine::Vec2 ShiftIntoSight(const engine::Rect& together, const engine::Rect& must,
                            const engine::Rect& room) {
    const bool fits = together.Width() <= room.Width() && together.Height() <= room.Height();
    return room.Center() - (fits ? together : must).Center();
}

} // namespace qeld
