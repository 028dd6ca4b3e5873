/*
 * Sets lines of text in equally wide columns, as many as the width holds and the lines can fill.
 * Arrange for X chooses the count and lets Distribute pass each column its text through `setText`.
 * MeasureChildren for Y then takes the tallest column in use, and Arrange for Y gives those
 * columns the full height. `populatedColumnCount` carries the choice from one step to the next.
 */
#include "docs/elements/wrapping_layout_group.h"

#include "engine/canvas/layout/layout.h"

namespace qeld {

using engine::X;
using engine::Y;

int WrappingLayoutGroup::GetMaxPopulatedColumnCount(std::ptrdiff_t lineCount) {
    // The division rounds down: 7 lines allow 2 columns, and 2 lines or none still give 1.
    return std::max(1, static_cast<int>(lineCount) / MIN_LINES_PER_COLUMN);
}

void WrappingLayoutGroup::Distribute(int columnCount) {
    // An unchanged count leaves the texts alone. The initial 0 differs from the 1 that OnCreated
    // passes, so the first call gets through.
    if (std::exchange(populatedColumnCount, columnCount) == columnCount)
        return;
    const int lineCount = static_cast<int>(lines.size());
    auto line = lines.begin();
    // This also visits the columns beyond `columnCount`, to empty any that a wider layout had
    // filled. 11 lines in 3 columns are shared out as 4, 4 and 3.
    for (int column = 0; column < GetMaxPopulatedColumnCount(lineCount); ++column) {
        // The first columns take the lines that are left over.
        const int share =
            column < columnCount ? lineCount / columnCount + (column < lineCount % columnCount ? 1 : 0) : 0;
        std::u16string text;
        for (int i = 0; i < share; ++i)
            text.append(i > 0 ? u"\n" : u"").append(*line++);
        setText(column, text);
    }
}

engine::LayoutSizes WrappingLayoutGroup::MeasureChildren(engine::Axis axis) {
    if (axis == X)
        return {.min = MIN_COLUMN_WIDTH, .preferred = MIN_COLUMN_WIDTH, .flexible = 1};
    float height = 0;
    for (int column = 0; column < std::min<int>(populatedColumnCount, std::ssize(Children())); ++column)
        height = std::max(height, engine::SizesOf(*Children()[column], Y).preferred);
    return {.min = height, .preferred = height};
}

// Widths are given out before heights are measured, so the lines can move in the same pass.
void WrappingLayoutGroup::Arrange(engine::Axis axis) {
    const engine::Vec2 size = glm::max(GetRect().Size(), 0.0f);
    // The last column has no spacing after it, so one is added to the width: 504 gives 528 / 264 =
    // 2 columns, 503 only 1.
    const int gridColumnCount =
        std::max(1, static_cast<int>((size.x + COLUMN_SPACING) / (MIN_COLUMN_WIDTH + COLUMN_SPACING)));
    const float pitch = (size.x + COLUMN_SPACING) / static_cast<float>(gridColumnCount);
    if (axis == X)
        Distribute(std::min(gridColumnCount, GetMaxPopulatedColumnCount(std::ssize(lines))));

    for (int column = 0; column < std::ssize(Children()); ++column) {
        engine::RectTransform& child = *Children()[column];
        if (column >= populatedColumnCount)
            child.SetInsetAndSize(axis, 0, 0);
        else if (axis == X)
            child.SetInsetAndSize(X, pitch * static_cast<float>(column), pitch - COLUMN_SPACING);
        else
            child.SetInsetAndSize(Y, 0, size.y);
    }
}

} // namespace qeld
