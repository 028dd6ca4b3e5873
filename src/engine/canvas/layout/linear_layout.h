#pragma once

#include "engine/canvas/layout/layout_group.h"

namespace qeld::engine {

struct LinearLayoutStyle {
    float spacing = 0;
    Edges padding{};
    Anchor alignment = Anchor::UpperLeft;
    // Off, the children keep the size they have.
    bool controlWidth = true;
    bool controlHeight = true;
    // On, every child counts as flexible.
    bool expandWidth = false;
    bool expandHeight = false;
};

// Children side by side along one axis. Each gets its minimum, then all grow evenly toward their preferred
// sizes, and room beyond that goes to the flexible ones.
class LinearLayoutGroup : public LayoutGroup {
public:
    LinearLayoutGroup(Axis direction, const LinearLayoutStyle& style);

    float Spacing() const { return spacing; }
    void SetSpacing(float value);
    void SetControlsChildSize(Axis axis, bool value);
    void SetExpandsChildren(Axis axis, bool value);

    bool ControlsChildSize(Axis axis) const override { return control[axis]; }
    void Arrange(Axis axis) override;

protected:
    LayoutSizes MeasureChildren(Axis axis) override;

private:
    LayoutSizes ChildSizes(RectTransform& child, Axis axis) const;
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);
    void PlaceInSlot(RectTransform& child, Axis axis, float offset, float slot) const;

    Axis direction;
    float spacing;
    bool control[2];
    bool expand[2];
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    explicit HorizontalLayoutGroup(const LinearLayoutStyle& style = {}) : LinearLayoutGroup(X, style) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    explicit VerticalLayoutGroup(const LinearLayoutStyle& style = {}) : LinearLayoutGroup(Y, style) {}
};

} // namespace qeld::engine
