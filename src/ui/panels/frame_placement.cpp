/*
 * Works out margins and widths from a shape and the size of an area. The margin helpers take their
 * margins by value and return them changed, so a caller can chain them, each working on what the
 * one before left.
 */
#include "ui/panels/frame_placement.h"

#include <algorithm>

namespace qeld {

using engine::Edges;

const Edges& PanelMetrics::Margins(EShape shape) const {
    if (shape == EShape::Portrait)
        return portraitMargins;
    return shape == EShape::Landscape ? landscapeMargins : squareMargins;
}

float PanelMetrics::MaxWidth(EShape shape) const {
    if (shape == EShape::Portrait)
        return UNLIMITED;
    return shape == EShape::Landscape ? landscapeMaxWidth : squareMaxWidth;
}

Edges AboveCover(Edges margins, float cover, float areaHeight) {
    // The gap above the cover matches the one at the sides.
    const float highest = std::max(margins.bottom, areaHeight - margins.top);
    // Side margins of 5 and a cover of 300 give a bottom margin of 305. The max above keeps the
    // bounds in the order std::clamp requires, even in an area lower than its margins.
    margins.bottom = std::clamp(margins.left + cover, margins.bottom, highest);
    return margins;
}

Edges LimitWidth(Edges margins, float areaWidth, float limit) {
    // An area of 1000 with margins of 50 and a limit of 600 has 300 to spare, 150 for each side.
    // UNLIMITED makes the difference negative, so the margins stay.
    const float spare = std::max(areaWidth - margins.Total().x - limit, 0.0f);
    margins.left += spare / 2;
    margins.right += spare / 2;
    return margins;
}

Edges LimitHeight(Edges margins, float areaHeight, float limit) {
    const float spare = std::max(areaHeight - margins.Total().y - limit, 0.0f);
    margins.bottom += spare / 2;
    margins.top += spare / 2;
    return margins;
}

float PopupMetrics::FrameWidth(EShape shape, float areaWidth, float contentWidth,
                               float maxWidthFactor) const {
    float width = areaWidth - 2 * portraitMargin;
    if (contentWidth < UNLIMITED)
        width = std::min(width, contentWidth);
    else if (shape == EShape::Square)
        width = std::min(width, squareWidth);
    else if (shape == EShape::Landscape)
        width = std::min(landscapeWidth, areaWidth * landscapeMaxFraction);
    return std::min(width, landscapeWidth * maxWidthFactor);
}

} // namespace qeld
