#include "workspace/tooltip/tooltip_placement.h"

#include <algorithm>

namespace qeld {

using engine::Rect;
using engine::Vec2;

Rect TooltipPlacement::NextToTarget(const Rect& target, float gap) const {
    const float roomBelow = target.min.y - gap - room.min.y;
    const float roomAbove = room.max.y - (target.max.y + gap);
    const bool below = std::min(size.y, roomBelow) > roomAbove;
    return Above({target.Center().x, below ? target.min.y - gap - size.y : target.max.y + gap});
}

Rect TooltipPlacement::Above(Vec2 point) const {
    return ClampToScreen({point.x - size.x / 2, point.y});
}

Rect TooltipPlacement::AtCorner(Vec2 point, Vec2 direction, float gap) const {
    const Vec2 corner = point + direction * gap;
    return ClampToScreen(glm::min(corner, corner + direction * size));
}

Rect TooltipPlacement::ClampToScreen(Vec2 lowerLeft) const {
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
