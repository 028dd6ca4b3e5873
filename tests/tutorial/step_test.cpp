/*
 * Checks the plain records behind a tutorial step without a game or a screen: which keys a Part
 * declares, what StepState makes of its finders and what Reset leaves in place. It also covers the
 * arithmetic of gesture points and of scaled transition times.
 */
#include "engine/canvas/rect_transform.h"
#include "tutorial/step/step_state.h"
#include "tutorial/step/tutorial_settings.h"

#include <gtest/gtest.h>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

TEST(StepRecords, APartShowsOnlyTheKeysItDeclares) {
    const Part part(BubbleContext::Fullscreen, true,
                    {"tutorial_type_harvest", Message::WithChoices("tutorial_show_around", {"yes", "no"})});
    EXPECT_TRUE(part.Shows("tutorial_show_around"));
    // A choice's label is not a message key, even though the part mentions it.
    EXPECT_FALSE(part.Shows("yes"));
    EXPECT_TRUE(part.HoldsLow);
    EXPECT_FALSE(part.KeepsCodeClear);
    EXPECT_EQ(part.Messages[1].Choices.size(), 2u);
    EXPECT_TRUE(part.Messages[0].Choices.empty());
}

TEST(StepRecords, AFocusWithoutFindersOrWithDeadEntriesEvaluatesToWhatConsumersSkip) {
    StepState step;
    // Null entries stay in the evaluated list, so whoever reads it has to check each one.
    step.Focus = StepFocus(BlockerMode::Block, [](UiList& into) { into.push_back(nullptr); });
    step.KeepsClear = [](UiList& into) { into.emplace_back(); };
    step.Evaluate();
    // The second call must rebuild the lists and not append to them, or the sizes below would be
    // 2.
    step.Evaluate();
    ASSERT_EQ(step.Interactive().size(), 1u);
    EXPECT_EQ(step.Interactive()[0].Get(), nullptr);
    EXPECT_TRUE(step.Visible().empty());
    EXPECT_TRUE(step.Framed().empty());
    EXPECT_EQ(step.KeptClear().size(), 1u);
    EXPECT_FALSE(step.Gesture);
}

TEST(StepRecords, ResetEndsTheStepButKeepsTheMessageTheTapRecordAndTheFocus) {
    StepState step;
    step.Message = u"Hello";
    step.Key = "tutorial_welcome";
    step.Tapped = true;
    step.TapArmedAt = 3;
    step.TapToContinue = true;
    step.BubbleVisible = true;
    step.Choices.emplace_back(u"yes", [] {});
    step.KeepsClear = [](UiList&) {};
    step.Focus = StepFocus(BlockerMode::Clear);
    step.Gesture = GesturePath{};

    // Clears the choices, the KeepsClear finder and the two bubble flags. What belongs to the
    // message, the tap record and the focus survives, the gesture included.
    step.Reset();

    EXPECT_EQ(step.Message, u"Hello");
    EXPECT_EQ(step.Key, "tutorial_welcome");
    EXPECT_TRUE(step.Tapped);
    EXPECT_EQ(step.TapArmedAt, 3);
    EXPECT_EQ(step.Focus.Mode, BlockerMode::Clear);
    EXPECT_TRUE(step.Gesture);
    EXPECT_FALSE(step.TapToContinue);
    EXPECT_FALSE(step.BubbleVisible);
    EXPECT_TRUE(step.Choices.empty());
    EXPECT_FALSE(step.KeepsClear);
}

TEST(StepRecords, GesturePointsAreClampedToTheTargetsRectangle) {
    const Rect rect{{10, 20}, {110, 60}};
    // Halfway gives 10 + 0.5 * 100 = 60 and 20 + 0.5 * 40 = 40. The next point, (-1, 2), is first
    // clamped to (0, 1) and so lands on the corner (10, 60).
    EXPECT_EQ(GesturePath::PointIn(rect, {0.5f, 0.5f}), Vec2(60, 40));
    EXPECT_EQ(GesturePath::PointIn(rect, {-1, 2}), Vec2(10, 60));
    // A path whose start and end are equal counts as a tap, and no target is needed to tell.
    EXPECT_TRUE((GesturePath{nullptr, {0.3f, 0.3f}, {0.3f, 0.3f}}.IsTap()));
}

TEST(TutorialSettings, TransitionTimesFollowTheirScale) {
    TutorialSettings settings;
    // The scale starts at 1 and leaves times unchanged. At 2, the default move time of 0.5 seconds
    // becomes 1.
    EXPECT_FLOAT_EQ(settings.Scaled(0.5f), 0.5f);
    settings.transitionTimeScale = 2;
    EXPECT_FLOAT_EQ(settings.Scaled(settings.BubbleMoveSeconds), 1);
}

} // namespace
} // namespace qeld
