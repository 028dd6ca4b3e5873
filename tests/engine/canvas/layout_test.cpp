/*
 * Checks the sizes and places that rows, columns and fitted boxes give to their children. The
 * tests build a small tree, call Step so that the layout runs, and compare rectangles worked out
 * by hand. One test asks for the merged sizes of an item directly and needs no Step.
 */
#include "canvas_test.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"

namespace qeld::engine {
namespace {

using LayoutTest = CanvasTest;

TEST_F(LayoutTest, ARowGivesMinimumsThenPreferencesThenSpareRoom) {
    const Node row = Box(root, "Row", Vec2(0), Vec2(100)).Row({.spacing = 10, .padding = Edges::All(5)});
    // The numbers are the minimum, the preferred size and the share of spare room.
    const Node a = row.Child("A").With<LayoutElement>(LayoutSizes{20, 100, 0});
    const Node b = row.Child("B").With<LayoutElement>(LayoutSizes{60, 80, 1});
    const struct {
        // Padding and spacing take 20 of each width. At 150, 130 is left: the minimums use 80, and
        // the other 50 is half of the 100 still wanted, so A gets 20 + 40 and B 60 + 10. At 50 the
        // minimums hold and overflow; at 300 the spare 100 goes to B.
        float width, a, b;
    } cases[] = {{50, 20, 60}, {150, 60, 70}, {200, 100, 80}, {300, 100, 180}};
    for (const auto& expected : cases) {
        row.Size({expected.width, 100});
        Step();
        EXPECT_FLOAT_EQ(a.GetRect().Size().x, expected.a) << expected.width;
        EXPECT_FLOAT_EQ(b.GetRect().Size().x, expected.b) << expected.width;
    }
    EXPECT_FLOAT_EQ(b.GetRect().WorldRect().max.x, 295);
}

TEST_F(LayoutTest, AlignmentPlacesWhatDoesNotFill) {
    const Node column = Box(root, "Column", Vec2(0), {200, 200}).Column({.alignment = Anchor::LowerRight});
    const Node item = column.Child("Item").Fixed({50, 20});
    Step();
    EXPECT_THAT(item.GetRect().WorldRect(), IsRect(150, 0, 200, 20));
}

TEST_F(LayoutTest, AFittedColumnFollowsItsChildrenComingAndGoing) {
    // The height is the sum of the children and the gaps between them: 30 + 10 + 50 = 90, with the
    // decoration left out.
    const Node column = root.Child("Column").Column({.spacing = 10}).FitContent(Fit::None, Fit::Preferred);
    const Node inner = column.Child("Inner").Column();
    const Node hidden = inner.Child("A").Height(30);
    const Node doomed = column.Child("B").Height(50);
    column.Child("Decoration").Height(500).IgnoreLayout();
    const auto height = [&] {
        Step();
        return column.GetRect().Size().y;
    };

    EXPECT_EQ(height(), 90);
    // The inner column shrinks to 0 but still counts as a child, so its gap remains: 0 + 10 + 50 =
    // 60.
    hidden.Active(false);
    EXPECT_EQ(height(), 60);
    doomed.GetObject().Destroy();
    EXPECT_EQ(height(), 0);

    // Changes made while the column is inactive must show as soon as it is active again.
    column.Active(false);
    hidden.Active(true).Height(40);
    column.Active(true);
    EXPECT_EQ(height(), 40);
}

TEST_F(LayoutTest, TheHighestPriorityWithAnOpinionWins) {
    const Node item = root.Child("Item").With<LayoutElement>(LayoutSizes{10, 300, 2});
    // Each value is settled by itself. The preferred 50 beats 300 by its priority, but this
    // element sets no minimum, so the larger of 10 and 20 wins there.
    item.Add<LayoutElement>(LayoutSizes{.preferred = 50}).SetLayoutPriority(2);
    item.Add<LayoutElement>(LayoutSizes{.min = 20});
    EXPECT_EQ(SizesOf(item.GetRect(), X), (LayoutSizes{20, 50, 2}));
}

TEST_F(LayoutTest, TextHeightFollowsWidthWithinOnePass) {
    const Node card =
        root.Child("Card").Size({600, 0}).Column({.expandWidth = true}).FitContent(Fit::None, Fit::Preferred);
    card.Child("Text").Add<Label>(u"one two three four five six", TextFormat{.size = 20});
    Step();
    const float oneLine = card.GetRect().Size().y;

    const size_t passes = runtime->canvases.stats.layoutPasses;
    card.GetRect().SetSize(X, 80);
    Step(3);
    EXPECT_GT(card.GetRect().Size().y, 2 * oneLine);
    // The text's height depends on its new width, so widths must be settled before heights are
    // asked for; otherwise a second pass would be needed.
    EXPECT_EQ(runtime->canvases.stats.layoutPasses, passes + 1);
}

} // namespace
} // namespace qeld::engine
