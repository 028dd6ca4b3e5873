/*
 * Builds candidate positions for a rectangle of fixed size from the edges of the things around it.
 * CornersBeside gathers lower left corners and row bottoms into the caller's buffers, and
 * PlacesBeside pairs their coordinates into whole rectangles. Nothing here tests a candidate for
 * overlap, so the caller has to choose among them.
 */
#include "workspace/view/places_beside.h"

#include "workspace/view/clear_place.h"

#include <algorithm>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace clear_place {

namespace {

// Into `nearest`, whose room the sizes of one search share, by way of `afar`. Each distance is measured
// once, not at each of the many comparisons that the selection makes.
std::span<const Rect> NearestObstacles(std::span<const Rect> obstacles, const Rect& rect,
                                       std::vector<Afar>& afar, std::vector<Rect>& nearest) {
    // With 16 or fewer the input itself comes back and both buffers keep what an earlier call left
    // in them.
    if (obstacles.size() <= PLACED_BESIDE)
        return obstacles;
    const Vec2 centre = rect.Center();
    afar.clear();
    for (const Rect& obstacle : obstacles)
        afar.push_back({glm::distance(obstacle.Center(), centre), obstacle});
    // The first 16 are then the nearest, in no particular order; the check above guarantees that
    // an element exists at that position.
    std::ranges::nth_element(afar, afar.begin() + PLACED_BESIDE, {}, &Afar::distance);
    nearest.clear();
    for (size_t i = 0; i < PLACED_BESIDE; ++i)
        nearest.push_back(afar[i].obstacle);
    return nearest;
}

} // namespace

void CornersBeside(std::span<const Rect> obstacles, const Rect& rect, float gap, std::span<const Rect> always,
                   std::span<const Rect> rows, Corners& corners) {
    corners.lowerLeft.assign({rect.min});
    corners.bottoms.clear();
    const auto beside = [&](const Rect& obstacle) {
        corners.lowerLeft.push_back(obstacle.max + gap);
        // The rectangle's own size comes off too, so that its far edge stops a gap short: beside
        // an obstacle from 10 to 30, with width 8 and gap 2, it starts at 32 or at 0.
        corners.lowerLeft.push_back(obstacle.min - gap - rect.Size());
    };
    std::ranges::for_each(NearestObstacles(obstacles, rect, corners.afar, corners.nearest), beside);
    // These count whatever their distance, on top of the 16.
    std::ranges::for_each(always, beside);
    for (const Rect& row : rows) {
        corners.bottoms.push_back(row.max.y + gap);
        corners.bottoms.push_back(row.min.y - gap - rect.Height());
    }
}

} // namespace clear_place

std::vector<Rect> PlacesBeside(std::span<const Rect> obstacles, const Rect& rect, float gap,
                               std::span<const Rect> always, std::span<const Rect> rows) {
    clear_place::Corners corners;
    clear_place::CornersBeside(obstacles, rect, gap, always, rows, corners);
    const std::vector<Vec2>& lowerLeft = corners.lowerLeft;
    const std::vector<float>& bottoms = corners.bottoms;
    std::vector<Rect> places;
    places.reserve(lowerLeft.size() * (lowerLeft.size() + bottoms.size()));
    // Each x meets every y, so a place may take its column from one obstacle and its height from
    // another. The first is the rectangle where it stands, and duplicates stay in.
    for (const Vec2& across : lowerLeft) {
        for (const Vec2& along : lowerLeft)
            places.push_back(Rect::FromSize({across.x, along.y}, rect.Size()));
        for (const float bottom : bottoms)
            places.push_back(Rect::FromSize({across.x, bottom}, rect.Size()));
    }
    return places;
}

} // namespace qeld
