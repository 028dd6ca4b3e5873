/*
 * Compares the bubble's box with target rectangles in one shared space, where y grows upwards.
 */
#include "tutorial/bubble/free_spot.h"

namespace qeld {

bool FreeSpot::Covers(const engine::Rect& r, float centerX, float halfWidth, float bottom, float height,
                      float below) {
    // With bottom 100, height 50 and below 20 the box spans 80 to 150, so a target whose top is at
    // 80 stays free.
    return r.max.x > centerX - halfWidth && r.min.x < centerX + halfWidth && r.max.y > bottom - below &&
           r.min.y < bottom + height;
}

bool FreeSpot::Hides(const engine::Rect& bubbleRect, const engine::Rect& target) {
    const engine::Rect overlap = bubbleRect.Intersection(target);
    if (overlap.IsEmpty())
        return false;
    // A target of 100 by 40 is hidden once more than 2000 is overlapped.
    return overlap.Width() * overlap.Height() > 0.5f * target.Width() * target.Height();
}

bool FreeSpot::CoversAny(std::span<const engine::Rect> rects, float centerX, float halfWidth, float bottom,
                         float height, float below) {
    for (const engine::Rect& r : rects) {
        if (Covers(r, centerX, halfWidth, bottom, height, below))
            return true;
    }
    return false;
}

} // namespace qeld
