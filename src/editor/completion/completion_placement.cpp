/*
 * Picks a side of the anchor, fits the height to it and clamps the corner, with y growing upwards.
 */
#include "editor/completion/completion_placement.h"

namespace qeld {

engine::Rect PlaceCompletionList(const engine::Rect& anchor, engine::Vec2 wantedSize, float rowHeight,
                                 const engine::Rect& room) {
    const float roomBelow = anchor.min.y - room.min.y;
    const float roomAbove = room.max.y - anchor.max.y;
    // With 30 pixels below and 60 above, a wanted height of 50 goes above uncut, and 80 goes above
    // cut to 60.
    const bool below = wantedSize.y <= roomBelow || roomBelow >= roomAbove;
    const engine::Vec2 size(wantedSize.x,
                            std::max(std::min(wantedSize.y, below ? roomBelow : roomAbove), rowHeight));
    const engine::Vec2 corner(anchor.min.x, below ? anchor.min.y - size.y : anchor.max.y);
    // The lower bound is applied last, so a list larger than the room starts at `room.min`.
    return engine::Rect::FromSize(glm::max(glm::min(corner, room.max - size), room.min), size);
}

} // namespace qeld
