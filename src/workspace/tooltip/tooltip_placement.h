// Where a tooltip stands, as arithmetic on screen pixels.
#pragma once

#include "ui/widgets/tooltip_info.h"

#include <span>

namespace qeld {

// A panel that is about to be placed. Each answer is the rectangle that it then covers, inside `room`.
struct TooltipPlacement {
    engine::Vec2 size;
    engine::Rect room;

    // Centred over the target; under it when it does not fit above and there is more room below. When that
    // would hide some of `inSight`, the other side, a place to the left or right of the target, or one just
    // past what it would hide at the target's height, that hides less, and none of the target itself, is
    // taken instead.
    engine::Rect NextToTarget(const engine::Rect& target, float gap,
                              std::span<const engine::Rect> inSight = {}) const;

    // With the middle of its lower edge on the point.
    engine::Rect Above(engine::Vec2 point) const;

    // With a corner `gap` away from the point along both axes, reaching out in `direction`.
    engine::Rect AtCorner(engine::Vec2 point, engine::Vec2 direction, float gap) const;

    // As AtCorner, but reaching out toward another corner where the preferred one would cover some of
    // `clear`; the preferred one when every corner would.
    engine::Rect AtClearCorner(engine::Vec2 point, engine::Vec2 direction, float gap,
                               std::span<const engine::Rect> clear) const;

    // A panel that is too large keeps its left and its top edge inside.
    engine::Rect ClampToScreen(engine::Vec2 lowerLeft) const;
};

// The way that a tooltip opens, as 1 or -1 on each axis: where its anchor says, or else from the pointer
// toward the middle of the screen.
engine::Vec2 OpeningDirection(TooltipInfo::Anchor anchor, engine::Vec2 pointer, engine::Vec2 screenSize);

} // namespace qeld
