#pragma once

#include "engine/canvas/layout/layout_element.h"

#include <vector>

namespace qeld::engine {

// Base of the components that place their object's children. Inactive children and those that ignore
// layout are left alone.
class LayoutGroup : public Widget, public ILayoutElement {
public:
    explicit LayoutGroup(const Edges& padding = {}, Anchor alignment = Anchor::UpperLeft)
        : padding(padding), alignment(alignment) {}

    const Edges& Padding() const { return padding; }
    void SetPadding(const Edges& value);
    Anchor Alignment() const { return alignment; }
    void SetAlignment(Anchor value);

    // Whether the group also sets its children's size along the axis.
    virtual bool ControlsChildSize(Axis) const { return true; }

    // Places the children along one axis.
    virtual void Arrange(Axis axis) = 0;

    void Measure(Axis axis) final;
    LayoutSizes Sizes(Axis axis) override { return measured[axis]; }

protected:
    // What the group needs for Children(), padding included.
    virtual LayoutSizes MeasureChildren(Axis axis) = 0;

    // Valid during a pass.
    const std::vector<RectTransform*>& Children() const { return children; }

    // 0 for left or upper alignment, 0.5 for the middle, 1 for right or lower.
    float AlignmentFraction(Axis axis) const;
    // Where content of this size, without padding, starts: an inset for RectTransform::SetInsetAndSize.
    float StartOffset(Axis axis, float contentSize) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectResized() override;

private:
    Edges padding;
    Anchor alignment;
    LayoutSizes measured[2];
    std::vector<RectTransform*> children;
};

} // namespace qeld::engine
