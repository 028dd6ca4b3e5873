// How far the research tree is zoomed out when it first opens, so that the player sees the way from the root
// to the research that can be bought now, and never only a couple of boxes.
#pragma once

#include <optional>

namespace qeld {

// At most `zoom`, the tree's zoom until now. `viewHeight` is the view's height, `newBoxBottom` how far below
// the top of the tree the lowest box that can be bought now ends, both in canvas units.
float OpeningZoom(float zoom, float viewHeight, std::optional<float> newBoxBottom);

} // namespace qeld
