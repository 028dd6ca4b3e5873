/*
 * Lays children out from left to right and starts a new row when the width is used up. BreakRows
 * does the wrapping for both measuring and arranging, so the measured height matches the rows that
 * are placed. The height depends on the current width, which must therefore be settled first.
 * Children keep their own sizes.
 */
#include "workspace/layout/flow_layout_group.h"

#include "engine/canvas/layout/linear_layout.h"

namespace qeld {

using engine::RectTransform;
using engine::X;
using engine::Y;

namespace {

// Keeps rounding in the summed widths from wrapping a child that fits exactly.
constexpr float FIT_TOLERANCE = 0.01f;

} // namespace

FlowLayoutGroup& FlowLayoutGroup::ReplaceHorizontalLayout(engine::Object& object, float rowSpacing) {
    auto* row = object.Get<engine::HorizontalLayoutGroup>();
    if (row)
        row->Destroy();
    FlowLayoutGroup& flow = object.GetOrAdd<FlowLayoutGroup>();
    flow.SetPadding(row ? row->Padding() : engine::Edges{});
    flow.SetAlignment(row ? row->Alignment() : engine::Anchor::UpperLeft);
    flow.SetSpacing(row ? row->Spacing() : 0);
    flow.SetRowSpacing(rowSpacing);
    return flow;
}

float FlowLayoutGroup::AvailableWidth() const {
    return GetRect().Size().x - Padding().Total().x;
}

std::vector<FlowLayoutGroup::Row> FlowLayoutGroup::BreakRows(float available) const {
    std::vector<Row> rows;
    for (RectTransform* child : Children()) {
        const engine::Vec2 size = child->Size();
        // With 100 available and a spacing of 10, widths 40, 40 and 30 give a row of 90 and then a
        // row of 30, as 130 would not fit. A child wider than the space still gets a row, alone.
        if (rows.empty() || rows.back().size.x + spacing + size.x > available + FIT_TOLERANCE) {
            rows.push_back({{child}, size});
            continue;
        }
        Row& row = rows.back();
        row.children.push_back(child);
        row.size = {row.size.x + spacing + size.x, std::max(row.size.y, size.y)};
    }
    return rows;
}

float FlowLayoutGroup::HeightOf(const std::vector<Row>& rows) const {
    float height = 0;
    // The gap goes before each row but the first: heights 20 and 30 with a row spacing of 5 make
    // 55.
    for (const Row& row : rows)
        height += row.size.y + (&row == &rows.front() ? 0 : rowSpacing);
    return height;
}

engine::LayoutSizes FlowLayoutGroup::MeasureChildren(engine::Axis axis) {
    const float padding = Padding().Total()[axis];
    if (axis == Y) {
        const float height = HeightOf(BreakRows(AvailableWidth())) + padding;
        return {height, height};
    }
    float widest = 0;
    for (const RectTransform* child : Children())
        widest = std::max(widest, child->Size().x);
    // Nothing exceeds infinity, so all children land in one row. Its width is the preferred one,
    // the widest child the minimum: 130 and 40 for widths 40, 40 and 30 with spacing 10, before
    // padding.
    const std::vector<Row> unwrapped = BreakRows(std::numeric_limits<float>::infinity());
    return {widest + padding, (unwrapped.empty() ? 0 : unwrapped.front().size.x) + padding};
}

void FlowLayoutGroup::Arrange(engine::Axis axis) {
    const std::vector<Row> rows = BreakRows(AvailableWidth());
    float top = StartOffset(Y, HeightOf(rows));
    for (const Row& row : rows) {
        // Computed per row, so that a short last row is aligned by its own width.
        float left = StartOffset(X, row.size.x);
        for (RectTransform* child : row.children) {
            const engine::Vec2 size = child->Size();
            // A child lower than its row is shifted by the alignment: 20 high in a row of 30 with
            // a fraction of 0.5 starts 5 further down. Only the requested axis is written.
            const engine::Vec2 inset(left, top + AlignmentFraction(Y) * (row.size.y - size.y));
            child->SetInsetAndSize(axis, inset[axis], size[axis]);
            left += size.x + spacing;
        }
        top += row.size.y + rowSpacing;
    }
}

} // namespace qeld
