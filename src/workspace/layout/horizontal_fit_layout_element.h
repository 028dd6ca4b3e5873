#pragma once

#include "engine/canvas/layout/layout_element.h"

namespace qeld {

// Unless a preferred height was set, asks for the height that the shape of its object's picture demands at
// the current width. For a video that shape is the one of its AspectRatioFitter.
class HorizontalFitLayoutElement : public engine::LayoutElement {
public:
    using LayoutElement::LayoutElement;

    engine::LayoutSizes Sizes(engine::Axis axis) override;
};

} // namespace qeld
