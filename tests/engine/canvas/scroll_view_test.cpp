/*
 * Drags, flicks, taps and wheels a vertical scroll view and follows its content position over
 * time. The fixture puts 3000 units of content into a view 400 high, so the offset runs from 0 at
 * the top to 2600 at the end. Pull presses and moves but does not release, which lets a test look
 * at the held state before it calls PointerUp.
 */
#include "canvas_test.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/canvas/widgets/scrollbar.h"

namespace qeld::engine {
namespace {

class ScrollViewTest : public CanvasTest {
protected:
    ScrollViewTest() { view.Content()->SetSize(Y, 3000); }

    float Offset() const { return view.ContentPosition().y; }
    void Pull(Vec2 from, float distance, int frames) {
        PointerDown(from);
        // Equal moves give the content a steady speed, and the last one ends exactly at the full
        // distance.
        for (int i = 1; i <= frames; ++i)
            PointerMove(from + Vec2(0, distance * static_cast<float>(i) / static_cast<float>(frames)));
    }

    ScrollView& view = Box(root, "List", Vec2(100), Vec2(400)).AddScrollView(false, true);
};

TEST_F(ScrollViewTest, AFlickCoastsAndComesToRest) {
    Pull({200, 150}, 200, 10);
    PointerUp();
    const float released = Offset();
    Wait(5);
    EXPECT_GT(Offset(), released + 150);
    // The coasting must end at exactly zero and not creep on by ever smaller steps.
    EXPECT_EQ(view.velocity, Vec2(0));
}

TEST_F(ScrollViewTest, ADragThatRestsBeforeTheReleaseDoesNotCoast) {
    Pull({200, 150}, 200, 10);
    // The pointer stays down without moving, which has to use up the speed gathered by the pull.
    Wait(0.4f);
    const float held = Offset();
    PointerUp();
    Wait(1);
    EXPECT_NEAR(Offset(), held, 1);
}

TEST_F(ScrollViewTest, PastItsEdgeItResistsAndSpringsBack) {
    Pull({200, 450}, -300, 15);
    // The content is already at its top edge, so a pull of 300 moves it only part of the way.
    EXPECT_THAT(Offset(), testing::AllOf(testing::Lt(-60), testing::Gt(-160)));
    PointerUp();
    Wait(2);
    EXPECT_NEAR(Offset(), 0, 0.01);

    view.movement = ScrollMovement::Clamped;
    // When clamped, the content stays at the edge even while the pointer still holds it.
    Pull({200, 450}, -300, 15);
    EXPECT_NEAR(Offset(), 0, 0.01);
}

TEST_F(ScrollViewTest, ATapOnCoastingContentOnlyStopsIt) {
    int clicks = 0;
    Node(*view.Content()).CatchRays().Add<Button>().clicked.Subscribe([&] { ++clicks; }).Detach();
    view.velocity = {0, 1500};
    Step(5);
    // The press that stops the content is not passed on as a click; the next tap finds it at rest
    // and clicks.
    Tap(Vec2(200));
    EXPECT_EQ(view.velocity, Vec2(0));
    EXPECT_EQ(clicks, 0);
    Tap(Vec2(200));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ScaledContentFollowsThePointerAndCountsItsScale) {
    // The extra node between viewport and content halves the content on the screen, from 3000 to
    // 1500.
    const Node zoom = Node(view.Viewport()).Child("Zoom").Stretch();
    view.Content()->Owner().SetParent(zoom.GetObject());
    zoom.GetRect().SetLocalScale(Vec3(0.5f));
    view.SetNormalizedPosition(Y, 0);
    EXPECT_NEAR(view.Content()->WorldRect().min.y, 100, 0.01);

    // The first 20 are spent on starting the drag. The next move of 100 shifts the content by the
    // same 100 on the screen, which is 200 of its own units.
    Pull({200, 400}, -20, 1);
    PointerMove({200, 280});
    EXPECT_NEAR(view.Content()->WorldRect().min.y, 0, 0.01);
}

TEST_F(ScrollViewTest, TheScrollbarFollowsAndLeadsAndHidesWhenAllFits) {
    Scrollbar& bar = AddScrollbar(view, Y, "Sprites/Panel", 10);
    Wheel(Vec2(200), -2);
    Step();
    EXPECT_NEAR(Offset(), 2 * view.wheelSensitivity, 0.01);
    // The bar counts from the bottom, so it stands at 1 when the offset is 0.
    EXPECT_NEAR(bar.Value(), 1 - Offset() / 2600, 0.001);

    Drag(bar.Handle()->Owner(), {0, -400});
    EXPECT_NEAR(Offset(), 2600, 0.01);

    // The content is now shorter than the view, so the offset has to return from 2600 to 0 and the
    // bar has nothing to scroll.
    view.Content()->SetSize(Y, 300);
    Wait(2);
    EXPECT_FALSE(bar.Owner().IsActive());
    EXPECT_NEAR(Offset(), 0, 0.01);
}

} // namespace
} // namespace qeld::engine
