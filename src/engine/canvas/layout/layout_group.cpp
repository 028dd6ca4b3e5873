/*
 * Gathers the children a group lays out and finds where aligned content starts. Measure fills the
 * list and the stored sizes that Arrange in derived classes relies on, so Measure comes first.
 */
#include "engine/canvas/layout/layout_group.h"

#include "engine/canvas/layout/layout.h"

namespace qeld::engine {

void LayoutGroup::SetPadding(const Edges& value) {
    SetAndMarkLayout(padding, value);
}

void LayoutGroup::SetAlignment(Anchor value) {
    SetAndMarkLayout(alignment, value);
}

void LayoutGroup::Measure(Axis axis) {
    const RectTransform& rect = GetRect();
    children.clear();
    for (int i = 0; i < rect.ChildCount(); ++i) {
        RectTransform* child = rect.ChildRect(i);
        if (child && child->Owner().IsActive() && !engine::IgnoresLayout(*child))
            children.push_back(child);
    }
    measured[axis] = MeasureChildren(axis);
}

float LayoutGroup::AlignmentFraction(Axis axis) const {
    const Vec2 point = AnchorPoint(alignment);
    // Anchor points count y upward while insets count down from the top, so upper (y 1) becomes 0.
    return axis == X ? point.x : 1 - point.y;
}

float LayoutGroup::StartOffset(Axis axis, float contentSize) const {
    const float spare = GetRect().Size()[axis] - padding.Total()[axis] - contentSize;
    // With a width of 300, padding 12 on either side and content of 200, 76 is spare; centred, the
    // content starts at 12 + 38 = 50.
    return (axis == X ? padding.left : padding.top) + spare * AlignmentFraction(axis);
}

void LayoutGroup::OnEnable() {
    GetRect().attached.layout = this;
    MarkOwnLayout();
}

void LayoutGroup::OnDisable() {
    Detach(GetRect().attached.layout, this);
    MarkOwnLayout();
}

void LayoutGroup::OnRectResized() {
    MarkOwnLayout();
}

} // namespace qeld::engine
