/*
 * Fills in a preferred height only where the base element reports a negative one, by multiplying
 * the height-to-width ratio of the object's picture by the current width.
 */
#include "workspace/layout/horizontal_fit_layout_element.h"

#include "engine/canvas/draw/graphic.h"
#include "engine/canvas/layout/fitters.h"

namespace qeld {
namespace {

std::optional<float> HeightPerWidth(const engine::Object& object) {
    if (auto* picture = dynamic_cast<engine::ILayoutElement*>(object.Get<engine::Graphic>())) {
        const float width = picture->Sizes(engine::X).preferred;
        if (width > 0)
            return picture->Sizes(engine::Y).preferred / width;
    }
    // Also reached when a picture reports no positive preferred width. An aspect ratio of 2 gives
    // 0.5, so a width of 300 asks for a height of 150.
    const auto* fitter = object.Get<engine::AspectRatioFitter>();
    return fitter && fitter->AspectRatio() > 0 ? std::optional(1 / fitter->AspectRatio()) : std::nullopt;
}

} // namespace

engine::LayoutSizes HorizontalFitLayoutElement::Sizes(engine::Axis axis) {
    engine::LayoutSizes sizes = LayoutElement::Sizes(axis);
    if (axis == engine::Y && sizes.preferred < 0) {
        if (const std::optional<float> ratio = HeightPerWidth(Owner()))
            sizes.preferred = *ratio * GetRect().Size().x;
    }
    return sizes;
}

} // namespace qeld
