// Where the screen after a turn is too short for the headers to keep their places clear of one another's
// title bars, the lone headers that the placement may move pack up from the top left corner of the room.
//
// A pack moves every such header at once, also those that had found a place, so the uncovering tries it only
// where title bars are still left with no grab, and keeps it only where it leaves fewer of them.
#pragma once

#include "workspace/view/drawing_order.h"

#include <functional>
#include <span>

namespace qeld {

class Window;
class Workspace;

namespace placement {

// How wide the headers pack.
enum class Packed {
    // As wide as they stood, and narrower only where a column has no room left.
    AsWide,
    // Each first as narrow as its buttons and the start of its name let it, so that two share a row that one
    // as wide as it stood would take alone, and then as wide again as the room beside it leaves it.
    Narrowest,
};

// The lone headers among `tops` on the screen, but those `standing` as the player left them, pack up from the
// top left corner of the room, in front of the windows whose bodies they come to lie over, each as close as
// the others leave it and narrower where a column has no room left, and from there make way as the others do.
// Each comes to the front through `toFront` as it packs up.
void PackHeaders(Workspace& workspace, std::span<Window* const> tops, std::span<Window* const> standing,
                 const DrawnAt& drawn, const std::function<void(Window&)>& toFront, Packed packed);

} // namespace placement
} // namespace qeld
