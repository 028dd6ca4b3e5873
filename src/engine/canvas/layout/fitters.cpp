/*
 * Sizes a rectangle during the layout pass, from its elements' wishes or from its own width, and
 * asks for a new pass when a setting or the rectangle changes.
 */
#include "engine/canvas/layout/fitters.h"

#include "engine/canvas/layout/layout.h"

namespace qeld::engine {

void ContentSizeFitter::SetFit(Axis axis, Fit value) {
    SetAndMarkLayout(fit[axis], value);
}

void ContentSizeFitter::SizeSelf(Axis axis) {
    if (fit[axis] == Fit::None)
        return;
    const LayoutSizes sizes = SizesOf(GetRect(), axis);
    GetRect().SetSize(axis, fit[axis] == Fit::Min ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::OnEnable() {
    MarkOwnLayout();
}

void ContentSizeFitter::OnRectResized() {
    MarkOwnLayout();
}

void AspectRatioFitter::SetAspectRatio(float value) {
    SetAndMarkLayout(ratio, value);
}

void AspectRatioFitter::SizeSelf(Axis axis) {
    // Needs the final width, so it acts on Y alone: width 200 at ratio 2 gives height 100.
    if (axis == Y && ratio > 0)
        GetRect().SetSize(Y, GetRect().Size().x / ratio);
}

void AspectRatioFitter::OnEnable() {
    MarkOwnLayout();
}

void AspectRatioFitter::OnRectResized() {
    MarkOwnLayout();
}

} // namespace qeld::engine
