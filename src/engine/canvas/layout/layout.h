// Asking for layout passes and reading their results. layout_element.h explains a pass.
#pragma once

#include "engine/canvas/layout/layout_element.h"

namespace qeld::engine {

// What the rectangle's enabled elements ask for together, leaving out `except`. Values without an opinion
// come back as 0, and the preferred size is at least the minimum. Groups answer as last measured.
LayoutSizes SizesOf(RectTransform& rect, Axis axis, const ILayoutElement* except = nullptr);

// The same after measuring the subtree afresh. Nothing is moved or resized.
LayoutSizes MeasureNow(RectTransform& rect, Axis axis);

inline float PreferredWidth(RectTransform& rect) {
    return MeasureNow(rect, X).preferred;
}
inline float PreferredHeight(RectTransform& rect) {
    return MeasureNow(rect, Y).preferred;
}

bool IgnoresLayout(RectTransform& rect);

// Schedules a pass over the largest subtree whose layout depends on the rectangle. A mark made by that
// subtree's own pass is dropped.
void MarkLayoutDirty(RectTransform& rect);

// Lays out the rectangle and what its groups govern, at once.
void RebuildLayoutNow(RectTransform& rect);

// Runs every scheduled pass at once.
void UpdateLayoutsNow();

bool IsRebuildingLayout();

namespace detail {
void RunLayoutPass(RectTransform& root);
} // namespace detail

} // namespace qeld::engine
