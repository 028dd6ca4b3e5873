/*
 * Computes where a tooltip card goes on the screen, as rectangles in pixels with y growing upward.
 * Each placement builds a lower left corner and passes it through ClampToScreen, so overlap is
 * judged on the card as it would really stand. Nothing here keeps state; the caller supplies the
 * size, the room and the rectangles to keep clear.
 */
#include "workspace/tooltip/tooltip_placement.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace qeld {

using engine::Rect;
using engine::Vec2;

namespace {

// Sums the overlaps one by one, so a spot under two of `rects` counts twice. That is enough for
// ranking places and for the test against zero.
float CoveredArea(const Rect& panel, std::span<const Rect> rects) {
    float area = 0;
    for (const Rect& rect : rects) {
        const Rect covered = panel.Intersection(rect);
        if (!covered.IsEmpty())
            area += covered.Width() * covered.Height();
    }
    return area;
}

} // namespace

Rect TooltipPlacement::NextToTarget(const Rect& target, float gap, std::span<const Rect> inSight) const {
    const float roomBelow = target.min.y - gap - room.min.y;
    const float roomAbove = room.max.y - (target.max.y + gap);
    // A card 100 high with 300 below and 80 above goes under, as 100 > 80; with 120 above it stays
    // above. If neither side fits, the larger room wins.
    const bool below = std::min(size.y, roomBelow) > roomAbove;
    const Rect above = Above({target.Center().x, target.max.y + gap});
    const Rect under = Above({target.Center().x, target.min.y - gap - size.y});
    const Rect usual = below ? under : above;
    if (inSight.empty() || (!usual.Overlaps(target) && CoveredArea(usual, inSight) == 0))
        return usual;

    // Else beside it, toward the middle of the screen first, where there is more room: rising from its
    // bottom, at its height, or hanging from its top.
    std::vector<Rect> places{usual, below ? above : under};
    const float leftX = target.min.x - gap - size.x;
    const float rightX = target.max.x + gap;
    const bool leftFirst = target.Center().x > room.Center().x;
    for (const float x : {leftFirst ? leftX : rightX, leftFirst ? rightX : leftX}) {
        for (const float y : {target.min.y, target.Center().y - size.y / 2, target.max.y - size.y})
            places.push_back(ClampToScreen({x, y}));
    }
    // Else over or under what the usual place would hide and the target lies across, such as the row of
    // buttons at the screen's edge, which leaves no place beside the target clear of it.
    for (const Rect& kept : inSight) {
        const bool acrossTheTarget = kept.min.y <= target.max.y && target.min.y <= kept.max.y;
        if (acrossTheTarget && usual.Overlaps(kept)) {
            places.push_back(Above({target.Center().x, kept.max.y + gap}));
            places.push_back(Above({target.Center().x, kept.min.y - gap - size.y}));
        }
    }

    // Only a strictly smaller cover replaces the best, so the order of `places` settles ties. If
    // they all overlap the target, the usual place stands.
    Rect best = usual;
    float bestCovered = std::numeric_limits<float>::infinity();
    for (const Rect& place : places) {
        if (place.Overlaps(target))
            continue;
        const float covered = CoveredArea(place, inSight);
        if (covered < bestCovered) {
            best = place;
            bestCovered = covered;
        }
    }
    return best;
}

Rect TooltipPlacement::Above(Vec2 point) const {
    return ClampToScreen({point.x - size.x / 2, point.y});
}

Rect TooltipPlacement::AtCorner(Vec2 point, Vec2 direction, float gap) const {
    const Vec2 corner = point + direction * gap;
    // The minimum gives the lower left corner whichever way it opens: from (500, 400) toward (-1,
    // 1) with gap 10 and size (200, 100), the corners (490, 410) and (290, 510) give (290, 410).
    return ClampToScreen(glm::min(corner, corner + direction * size));
}

Rect TooltipPlacement::AtClearCorner(Vec2 point, Vec2 direction, float gap,
                                     std::span<const Rect> clear) const {
    for (const Vec2& flip : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
        const Rect placed = AtCorner(point, direction * flip, gap);
        if (std::ranges::none_of(clear, [&](const Rect& kept) { return kept.Overlaps(placed); }))
            return placed;
    }
    return AtCorner(point, direction, gap);
}

Rect TooltipPlacement::ClampToScreen(Vec2 lowerLeft) const {
    // With a card larger than the room, `furthest` lies before `room.min`. The outer call wins, so
    // the opposite nesting on x and y is what keeps the left and the top edge.
    const Vec2 furthest = room.max - size;
    return Rect::FromSize({std::max(std::min(lowerLeft.x, furthest.x), room.min.x),
                           std::min(std::max(lowerLeft.y, room.min.y), furthest.y)},
                          size);
}

Vec2 OpeningDirection(TooltipInfo::Anchor anchor, Vec2 pointer, Vec2 screenSize) {
    switch (anchor) {
    case TooltipInfo::Anchor::TopLeft: return {-1, 1};
    case TooltipInfo::Anchor::BottomLeft: return {-1, -1};
    case TooltipInfo::Anchor::TopRight: return {1, 1};
    case TooltipInfo::Anchor::BottomRight: return {1, -1};
    case TooltipInfo::Anchor::Auto:
    case TooltipInfo::Anchor::BesideTarget: break;
    }
    return {2 * pointer.x > screenSize.x ? -1 : 1, 2 * pointer.y > screenSize.y ? -1 : 1};
}

} // namespace qeld
