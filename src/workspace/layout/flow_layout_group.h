#pragma once

#include "engine/canvas/layout/layout_group.h"

#include <vector>

namespace qeld {

// Children in rows that wrap at the group's width. They keep their own sizes, and each row is aligned by
// itself. A child that is wider than the group gets a row of its own.
class FlowLayoutGroup : public engine::LayoutGroup {
public:
    // Takes over the padding, spacing and alignment of the object's horizontal group, which it removes.
    static FlowLayoutGroup& ReplaceHorizontalLayout(engine::Object& object, float rowSpacing);

    void SetSpacing(float value) { SetAndMarkLayout(spacing, value); }
    void SetRowSpacing(float value) { SetAndMarkLayout(rowSpacing, value); }

    bool ControlsChildSize(engine::Axis) const override { return false; }
    void Arrange(engine::Axis axis) override;

protected:
    engine::LayoutSizes MeasureChildren(engine::Axis axis) override;

private:
    struct Row {
        std::vector<engine::RectTransform*> children;
        engine::Vec2 size{0};
    };

    std::vector<Row> BreakRows(float available) const;
    float AvailableWidth() const;
    float HeightOf(const std::vector<Row>& rows) const;

    float spacing = 0;
    float rowSpacing = 0;
};

} // namespace qeld
