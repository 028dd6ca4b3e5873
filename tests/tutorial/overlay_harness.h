/*
 * Builds the tutorial overlay over the topmost object of a running game and keeps it up to date
 * once per frame. Show writes a step into the shared StepState and the blocker, then draws the
 * bubble's text. LateUpdate evaluates the step's finders and hands the resulting target lists to
 * lifts, locks, outlines and hint, and after them to the bubble's rest and placement. While
 * visibility reports the overlay as hidden, the same pass gives back whatever lifts and locks hold
 * and clears the outlines and the hint.
 */
#pragma once

#include "driver/game_test.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "tutorial/bubble/bubble_motion.h"
#include "tutorial/bubble/bubble_placement.h"
#include "tutorial/bubble/bubble_rest.h"
#include "tutorial/bubble/bubble_view.h"
#include "tutorial/overlay/blocker.h"
#include "tutorial/overlay/gesture_hint.h"
#include "tutorial/overlay/lifts.h"
#include "tutorial/overlay/locks.h"
#include "tutorial/overlay/outlines.h"
#include "tutorial/overlay/overlay_tree.h"
#include "tutorial/overlay/overlay_visibility.h"
#include "tutorial/overlay/sorting_orders.h"
#include "tutorial/step/step_state.h"
#include "tutorial/step/tutorial_settings.h"
#include "workspace/workspace.h"

namespace qeld {

// The overlay's pieces put together over a played game and driven in a late pass each frame, in the order
// the tutorial drives them, so that a step can be shown without a script.
class OverlayHarness : public engine::Component {
public:
    // Inside the lambda, this->parts means the member. The plain name would mean the constructor's
    // parameter, which has been moved from by then.
    OverlayHarness(Workspace& workspace, std::vector<const Part*> parts)
        : workspace(workspace),
          parts(std::move(parts)),
          tree(BuildTutorialOverlay(*TopOf(workspace.Owner()))),
          visibility(tree.canvas.Owner(), workspace),
          lifts(tree.canvas, workspace),
          blocker(tree.blocker, workspace),
          view(tree.bubble, tree.bubbleText, tree.skipButton),
          rest(
              settings, view, [this] { return std::span<const Part* const>(this->parts); }, step, workspace),
          obstacles(step, workspace, [this]() -> const UiList& { return lifts.Current(); }),
          placement(settings, tree.bubble, tree.bubble.AnchoredPosition(), rest, obstacles, step, workspace),
          outlines(settings, tree.canvas.GetRect(), SortingOrders::Outlines(tree.canvas.SortingOrder()),
                   tree.frameSource.GetSprite(), &workspace),
          motion(settings, view, workspace),
          hint(settings, &tree.gestureHintCanvas, &tree.gestureHintFingertip, &workspace) {
        tree.bubble.Owner().Add<engine::Canvas>(SortingOrders::Bubble(tree.canvas.SortingOrder()));
        blocker.Apply();
    }

    void Show(const Part& part, std::string_view key, StepFocus focus,
              std::vector<StepState::Choice> choices = {}) {
        rest.Part = &part;
        step.BubbleVisible = true;
        step.Key = key;
        step.Message = Localizer::Localize(key);
        step.Choices = std::move(choices);
        // Reads step.Choices, since the parameter was moved away a line earlier.
        step.TapToContinue = step.Choices.empty();
        // Must come before the focus is moved into the step, which may leave DragThrough empty.
        blocker.Set(focus.Mode, focus.DragThrough);
        step.Focus = std::move(focus);
        Render();
    }
    // Runs only from Show, so a test that writes to step directly changes the targets but not the
    // drawn text. Readable is passed as a callback because its answer changes after the text is
    // drawn.
    void Render() {
        view.Render(
            step.BubbleVisible, motion.OnScreen, step.Message, step.Choices,
            [this] { return motion.Readable(); }, [this] { motion.KeepOldText(); });
    }
    bool TapIndicatorShows() const {
        return step.BubbleVisible && step.TapToContinue && step.Choices.empty();
    }

    void LateUpdate() override {
        // A hidden overlay stops here, so the finders do not run and the bubble is not placed.
        if (!visibility.Refresh()) {
            lifts.ReleaseAll();
            outlines.Clear();
            hint.Clear();
            locks.ReleaseAll();
            return;
        }
        // Refreshes the target lists read below; without it they would still describe the previous
        // frame.
        step.Evaluate();
        motion.UpdateJumpWindow();
        blocker.UpdateDim(settings.farmDimAlpha, settings.dimFadeSeconds);
        lifts.Sync(step.Interactive(), step.Visible(), blocker.CatchesInput());
        locks.Sync(step.Locked());
        outlines.Update(step.Framed(), step.Looked(), motion.Jumping());
        hint.Update(step.Gesture);
        if (step.BubbleVisible) {
            const bool padding = view.SetTapIndicatorPadding(TapIndicatorShows());
            // ReleaseLayout stands on the left so that it runs each time; behind a true padding it
            // would be skipped.
            if (motion.ReleaseLayout() || padding)
                view.RebuildLayout();
            rest.Update();
            placement.Place(tree.canvas.ScaleFactor());
        }
        motion.Animate(step.BubbleVisible);
        view.UpdateTapIndicator(TapIndicatorShows());
    }

    static engine::Object* TopOf(engine::Object& object) {
        engine::Object* top = &object;
        while (top->Parent())
            top = top->Parent();
        return top;
    }

    // Members are constructed in this order and destroyed in reverse. Keep tree ahead of what uses
    // its canvas or bubble, and rest and obstacles ahead of placement.
    Workspace& workspace;
    std::vector<const Part*> parts;
    TutorialSettings settings;
    StepState step;
    TutorialOverlayTree tree;
    OverlayVisibility visibility;
    Lifts lifts;
    Locks locks;
    Blocker blocker;
    BubbleView view;
    BubbleRest rest;
    Obstacles obstacles;
    BubblePlacement placement;
    Outlines outlines;
    BubbleMotion motion;
    GestureHint hint;
};

// Finds the first element of that name, as a target list of one.
inline TargetFinder Named(engine::Object& scene, std::string name) {
    // Searches again on each call and adds a null entry when nothing is found, so the list grows
    // by one either way. The scene is held by reference and must outlive the finder.
    return [&scene, name](UiList& into) {
        engine::Object* found = scene.FindDescendant(name);
        into.emplace_back(found ? engine::RectOf(*found) : nullptr);
    };
}

} // namespace qeld
