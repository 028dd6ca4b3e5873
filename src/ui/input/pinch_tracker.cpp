/*
 * Keeps the ids of two touches from frame to frame and measures the midpoint and distance between
 * them. Track fills a missing id with another finger and in that frame sets a new base distance
 * instead of a new ratio.
 */
#include "ui/input/pinch_tracker.h"

#include <algorithm>
#include <utility>

namespace qeld {
namespace {

using engine::Touch;

const Touch* FindTouch(std::span<const Touch> touches, int id) {
    const auto found = std::ranges::find(touches, id, &Touch::id);
    return found != touches.end() ? &*found : nullptr;
}

const Touch* OldestExcept(std::span<const Touch> touches, const Touch* excluded) {
    // Pairs compare their first parts first and false sorts before true, so a finger still down
    // beats a lifted one; then the earlier start wins.
    const auto rank = [](const Touch& touch) { return std::pair(!touch.IsDown(), touch.startTime); };
    const Touch* oldest = nullptr;
    for (const Touch& touch : touches) {
        if (&touch != excluded && (!oldest || rank(touch) < rank(*oldest)))
            oldest = &touch;
    }
    return oldest;
}

} // namespace

void PinchTracker::Track(std::span<const Touch> touches, float minStartDistance) {
    const Touch* first = FindTouch(touches, firstId);
    const Touch* second = FindTouch(touches, secondId);
    const bool pairChanged = !first || !second;
    if (!first)
        first = OldestExcept(touches, second);
    if (!second)
        second = OldestExcept(touches, first);
    firstId = first->id;
    secondId = second->id;

    const engine::Vec2 midpoint = (first->position + second->position) / 2.0f;
    centerDelta = pairChanged ? engine::Vec2(0) : midpoint - center;
    center = midpoint;

    const float distance = glm::distance(first->position, second->position);
    // The old distance is rebuilt from the deltas, so it also holds for a new pair.
    shrink = glm::distance(first->position - first->delta, second->position - second->delta) - distance;
    // With a ratio of 1.5, a new pair 300 pixels apart gets the base 200, and the next frame
    // continues from 1.5.
    if (!startDistance || pairChanged)
        startDistance = ratio > 0.0f ? distance / *ratio : distance;
    else if (*startDistance > minStartDistance)
        ratio = distance / *startDistance;
}

void PinchTracker::Release() {
    const engine::Vec2 lastCenter = center;
    *this = {};
    center = lastCenter;
}

} // namespace qeld
