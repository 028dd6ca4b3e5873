/*
 * Scrolls lists with simulated fingers and the wheel and checks where the content comes to rest.
 * The Scrolling fixture builds a list around whichever scroll view a test asks for, and moves
 * fingers relative to the middle of the screen, one frame per event. Tests read the content's
 * position before and after a gesture, and wait in between for coasting or springing back to end.
 * The last test needs no screen and computes by how much a view must shift to reveal a rectangle.
 */
#include "core/options/option_holder.h"
#include "driver/interface_test.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/scroll/reveal.h"
#include "ui/scroll/snap_scroll_rect.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;
using enum TouchPhase;

// One unit is one pixel. The view is 400 high, over twenty rows of 100.
class Scrolling : public TabletInterfaceTest {
protected:
    // The list scrolls only vertically. Its content is 2000 high in a view of 400, so the offset
    // runs from 0 to 1600. Each row catches rays, so that a finger on it reaches the view.
    template <class View>
    View& AddList() {
        View& view = node.AddScrollView<View>(false, true);
        const Node rows =
            Node(*view.Content()).Column({.expandWidth = true}).FitContent(Fit::None, Fit::Preferred);
        for (int i = 0; i < 20; ++i)
            rows.Child("Row").Height(100).CatchRays();
        // The content has its height only after a layout, and without it there would be nothing to
        // scroll.
        Step();
        return view;
    }

    void Touch(int id, TouchPhase phase, Vec2 offset) { Finger(id, phase, middle + offset); }

    // Lifts the finger while it still moves by `step` a frame.
    void Flick(Vec2 step, int frames = 12) {
        // With 12 frames the finger makes 11 moves and is lifted at the twelfth step, so there is
        // no resting frame that would end the motion before the release.
        Touch(0, Began, {});
        for (int i = 1; i < frames; ++i)
            Touch(0, Moved, step * static_cast<float>(i));
        Touch(0, Ended, step * static_cast<float>(frames));
    }

    Node node = Node::RootCanvas(Scene(), "Canvas").Child("List").Size({400, 400});
    const Vec2 middle = ScreenSize() / 2.0f;
};

TEST_F(Scrolling, AFlickCoastsAFifthOfItsSpeed) {
    auto& view = AddList<FlingScrollRect>();
    // One frame's share of 1000 pixels per second, so a fifth of the speed is the 200 pixels
    // expected below.
    Flick({0, 1000 * FRAME_SECONDS});
    const float released = view.ContentPosition().y;
    Wait(2);
    EXPECT_NEAR(view.ContentPosition().y - released, 200, 45);
    // The speed has to reach exactly zero, not just become too small to see.
    EXPECT_EQ(view.velocity, Vec2(0));
}

TEST_F(Scrolling, ADragThatRestsBeforeItsReleaseDoesNotCoast) {
    auto& view = AddList<FlingScrollRect>();
    Touch(0, Began, {});
    Touch(0, Moved, {0, 50});
    Touch(0, Moved, {0, 150});
    // The finger rests without a new event, so the speed of its last move must be forgotten by the
    // time it lifts.
    Wait(0.15f);
    const float held = view.ContentPosition().y;
    Touch(0, Ended, {0, 150});
    Wait(1);
    EXPECT_FLOAT_EQ(view.ContentPosition().y, held);
}

TEST_F(Scrolling, AtItsEdgeAListStretchesAndSpringsBackButTheWheelJustStops) {
    auto& view = AddList<FlingScrollRect>();
    // Pulls the list by up to 144 pixels beyond its top edge.
    Flick({0, -12});
    EXPECT_LT(view.ContentPosition().y, -20);
    const float stretched = view.ContentPosition().y;
    // A wheel step further outward must not add to the stretch.
    view.WheelStep({0, -50});
    EXPECT_FLOAT_EQ(view.ContentPosition().y, stretched);
    Wait(2);
    EXPECT_NEAR(view.ContentPosition().y, 0, 0.1f);

    // At the edge the wheel has nowhere to go. After the direction is inverted, the same three
    // notches move the list inward.
    Wheel(middle, 3);
    EXPECT_NEAR(view.ContentPosition().y, 0, 0.1f);
    OptionHolder::SetOptionForTheRun("scroll direction", "inverted");
    Step();
    Wheel(middle, 3);
    EXPECT_GT(view.ContentPosition().y, 100);
}

TEST_F(Scrolling, AClampedFlingStopsExactlyAtTheEdge) {
    auto& view = AddList<FlingScrollRect>();
    view.movement = ScrollMovement::Clamped;
    view.SetContentPosition({0, 250});
    // The finger moves at most 180 of the 250 pixels, so it is the coasting at 900 pixels per
    // second that reaches the edge and has to be cut off there.
    Flick({0, -15});
    Wait(0.5f);
    EXPECT_NEAR(view.ContentPosition().y, 0, 1e-3);
}

TEST_F(Scrolling, TwoFingersHoldTheViewAndTheOneThatStaysGoesOnWithoutAJump) {
    auto& view = AddList<PinchAwareScrollRect>();
    Touch(0, Began, {});
    Touch(0, Moved, {0, 20});
    Touch(0, Moved, {0, 40});
    const float before = view.ContentPosition().y;
    Touch(1, Began, {100, -100});
    Touch(1, Moved, {100, -150});
    // With two fingers down, even the one that began the drag moves nothing.
    Touch(0, Moved, {0, 100});
    Touch(1, Ended, {100, -150});
    // The first move after the other finger has lifted only sets a new starting point at 110.
    // Going on to 140 then scrolls by exactly 30, and the distance covered during the pinch is
    // never made up.
    Touch(0, Moved, {0, 110});
    EXPECT_FLOAT_EQ(view.ContentPosition().y, before);
    Touch(0, Moved, {0, 140});
    EXPECT_FLOAT_EQ(view.ContentPosition().y, before + 30);
}

TEST_F(Scrolling, AViewHiddenInMidDragTakesTheNextFinger) {
    auto& view = AddList<PinchAwareScrollRect>();
    Touch(5, Began, {});
    Touch(5, Moved, {0, 40});
    // The view is hidden when the finger lifts, so it cannot count on hearing of the release. It
    // must drop the drag by itself, or it would go on waiting for finger 5 and ignore the next
    // one.
    node.Active(false);
    Touch(5, Ended, {0, 40});
    node.Active(true);
    const float before = view.ContentPosition().y;
    Flick({0, 10});
    EXPECT_GT(view.ContentPosition().y, before + 50);
}

TEST_F(Scrolling, ANestedViewKeepsOnlySidewaysDragsAndOnlyWhileItOverflows) {
    auto& outer = AddList<FlingScrollRect>();
    auto& inner = Node(*outer.Content())
                      .Child("Example")
                      .IgnoreLayout()
                      .Top(1000)
                      .AddScrollView<NestedScrollRect>(true, false);
    // Wider than the view, so there is something to scroll sideways, and able to catch the finger
    // before the outer rows do.
    Node(*inner.Content()).CatchRays().GetRect().SetSize(X, 900);
    // Mostly sideways: the 24 pixels of vertical drift must not reach the outer list at all.
    Flick({-10, 2});
    EXPECT_LT(inner.ContentPosition().x, -50);
    EXPECT_EQ(outer.ContentPosition().y, 0);

    // The inner view has to stop coasting first, or its position would change without being
    // dragged.
    Wait(3);
    const Vec2 innerAtRest = inner.ContentPosition();
    Flick({-2, 10});
    EXPECT_GT(outer.ContentPosition().y, 50);
    EXPECT_EQ(inner.ContentPosition(), innerAtRest);
}

TEST_F(Scrolling, ASnappingListComesToRestAtARow) {
    auto& view = AddList<SnapScrollRect>();
    Flick({0, 13});
    Wait(2);
    EXPECT_GT(view.FirstInView(), 0);
    // The rows are 100 high, so the offset must be a whole multiple of that.
    EXPECT_FLOAT_EQ(view.ScrollOffset(), 100.0f * view.FirstInView());

    // Row 19 cannot come to the top, as the content ends 1600 below its start. The view stops
    // there, with row 16 first.
    view.ScrollTo(19);
    EXPECT_TRUE(view.AtEnd());
    EXPECT_FLOAT_EQ(view.ScrollOffset(), 1600);
    // Without any rows there is nothing to snap to, and the answer is 0.
    EXPECT_EQ(SnapScrollRect::RestPoint(50, {}, 100), 0);
}

// The view runs from 0 to 100 upward.
TEST(RevealShift, MovesTheLeastToShowTheFirstWishThatFits) {
    const Rect view{{0, 0}, {50, 100}};
    const auto tall = [](float bottom, float top) { return Rect{{0, bottom}, {50, top}}; };
    // The wishes are tried in order, so a caller puts the largest first. A positive shift moves
    // the content up.
    struct Case {
        std::vector<Rect> wishes;
        float shift;
    };
    // A rectangle already in view needs no shift. One from -30 to 40 has to rise by 30, and one
    // from 70 to 130 has to sink by 30. In the last case with wishes both are taller than 100, and
    // a top at 10 needs 90 to reach the view's top.
    const Case cases[] = {
        {{tall(20, 80)}, 0},
        {{tall(-30, 40)}, 30},
        {{tall(70, 130)}, -30},
        // The whole does not fit, the part does.
        {{tall(-100, 60), tall(-40, 10)}, 40},
        // Nothing fits: the last one's top meets the view's.
        {{tall(-200, 60), tall(-150, 10)}, 90},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RevealShift(view, c.wishes), c.shift) << c.wishes.size();
}

} // namespace
} // namespace qeld
