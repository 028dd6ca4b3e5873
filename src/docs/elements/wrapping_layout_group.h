#pragma once

#include "engine/canvas/layout/layout_group.h"

#include <functional>

namespace qeld {

// Spreads lines of text over as many columns as its width allows, reading downward. Its children are the
// columns; it needs GetMaxPopulatedColumnCount of them.
class WrappingLayoutGroup : public engine::LayoutGroup {
public:
    using SetText = std::function<void(int column, std::u16string_view text)>;

    static constexpr float MIN_COLUMN_WIDTH = 240;
    static constexpr float COLUMN_SPACING = 24;
    static constexpr int MIN_LINES_PER_COLUMN = 3;

    WrappingLayoutGroup(std::vector<std::u16string> lines, SetText setText)
        : lines(std::move(lines)), setText(std::move(setText)) {}

    static int GetMaxPopulatedColumnCount(std::ptrdiff_t lineCount);

    void Arrange(engine::Axis axis) override;

protected:
    engine::LayoutSizes MeasureChildren(engine::Axis axis) override;
    void OnCreated() override { Distribute(1); }

private:
    void Distribute(int columnCount);

    std::vector<std::u16string> lines;
    SetText setText;
    int populatedColumnCount = 0;
};

} // namespace qeld
