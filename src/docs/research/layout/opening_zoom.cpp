#include "docs/research/layout/opening_zoom.h"

#include "docs/research/layout/tree_plan.h"

#include <algorithm>

namespace qeld {

using namespace tree_measures;

namespace {

// The root and this many rows below it show at the least.
constexpr float SHOWN_ROWS = 3.5f;
// Below the new box, a glimpse of what it leads to.
constexpr float BELOW_NEW_BOX = 0.5f * VERTICAL_SPACING;
// Below that, the boxes' labels grow too small to read.
constexpr float SMALLEST_OPENING_ZOOM = 0.4f;

} // namespace

float OpeningZoom(float zoom, float viewHeight, std::optional<float> newBoxBottom) {
    if (viewHeight <= 0)
        return zoom;
    const float rows = PADDING_VERTICAL + SHOWN_ROWS * VERTICAL_SPACING;
    const float reach = std::max(rows, newBoxBottom.value_or(0) + BELOW_NEW_BOX);
    return std::clamp(viewHeight / reach, std::min(SMALLEST_OPENING_ZOOM, zoom), zoom);
}

} // namespace qeld
