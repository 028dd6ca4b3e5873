/*
 * Checks how rectangles follow their parents, anchors, scales and the screen. World rectangles are
 * read straight after a change, without a Step, because they have to be right at once; a Step is
 * needed only where a column lays out its children.
 */
#include "canvas_test.h"

namespace qeld::engine {
namespace {

using RectTransformTest = CanvasTest;

TEST_F(RectTransformTest, DescendantsFollowAResizeAtOnce) {
    const Node panel = Box(root, "Panel", {100, 100}, {400, 200});
    // The panel spans 100 to 500 by 100 to 300, and an inset of 10 gives 110 to 490 by 110 to 290.
    // The header takes the top 30 of that and starts 5 further right.
    const Node inner = panel.Child("Inner").Stretch(10);
    const Node header = inner.Child("Header").Top(30, {.left = 5});
    EXPECT_THAT(header.GetRect().WorldRect(), IsRect(115, 260, 490, 290));

    panel.Size({600, 300});
    EXPECT_THAT(header.GetRect().WorldRect(), IsRect(115, 360, 690, 390));
    EXPECT_EQ(inner.GetRect().OffsetMin(), Vec2(10));
    // For a stretched rectangle this is its size less that of the parent, so it stays at -20
    // however large the panel grows.
    EXPECT_EQ(inner.GetRect().SizeDelta(), Vec2(-20));
}

TEST_F(RectTransformTest, TheAnchoredPositionFollowsAWorldPosition) {
    const Node panel = Box(root, "Panel", {100, 100}, {400, 200});
    RectTransform& dot = panel.Child("Dot").At(Anchor::UpperRight, Vec2(0), Vec2(10)).GetRect();
    // The anchor is the panel's upper right corner at (500, 300), from which the new position lies
    // 20 left and 50 down.
    dot.SetPosition({480, 250, 0});
    EXPECT_EQ(dot.AnchoredPosition(), Vec2(-20, -50));
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheAnchorsOrTheScreenPlace) {
    const Node first = Box(root, "First", {0, 0}, {100, 100});
    const Node second = Box(root, "Second", {500, 0}, {200, 200});
    const Node child = first.Child("Child").Size(Vec2(20));

    // Keeping the world values leaves the child where it was; keeping the anchors would have
    // centred it in the second box, around (600, 100).
    child.GetObject().SetParent(second.GetObject(), Object::Keep::WorldValues);
    EXPECT_THAT(child.GetRect().WorldRect(), IsRect(40, 40, 60, 60));
    child.Position(Vec2(0)).GetObject().SetParent(first.GetObject());
    EXPECT_THAT(child.GetRect().WorldRect(), IsRect(40, 40, 60, 60));
}

TEST_F(RectTransformTest, AScaleOfZeroIsHarmless) {
    const Node panel = Box(root, "Panel", {0, 0}, {100, 100}).Column();
    const Node row = panel.Child("Row").Height(30).CatchRays();
    // A scale of zero has no inverse, so a point cannot be mapped back and the local result is
    // zero. Layout works in unscaled units and still gives the row its 30.
    panel.GetRect().SetLocalScale(Vec3(0));
    Step();
    EXPECT_FALSE(row.GetRect().Contains(Vec2(0)));
    EXPECT_EQ(row.GetRect().ToLocal({5, 5}), Vec2(0));
    EXPECT_EQ(row.GetRect().Size().y, 30);
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreenAtAnyScaleAndAfterATurn) {
    root.GetObject().Get<CanvasScaler>()->SetMatchReference({1920, 1080}, 1);
    for (int turn = 0; turn < 2; ++turn) {
        // With the match set to 1 the height alone decides the scale, so the canvas is 1080 units
        // high in both orientations, while its world rectangle is in screen pixels.
        EXPECT_NEAR(root.GetRect().Size().y, 1080, 0.01);
        EXPECT_THAT(root.GetRect().WorldRect(), IsRect(0, 0, ScreenSize().x, ScreenSize().y));
        Rotate();
    }
}

} // namespace
} // namespace qeld::engine
