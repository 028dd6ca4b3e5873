// The tutorial of a game screen: it plays the six chapters one after the other, then the one-time tips, and
// drives the overlay that blocks, raises, frames and talks in the speech bubble.
//
// Every frame, after the other components' updates, it advances the current script; in the late pass it
// evaluates the step's targets and moves the overlay's pieces in a fixed order. While the game menu is open
// the overlay hides: the script stands still, nothing is raised, framed or locked, the keyboard offers every
// key and game time runs at its normal pace, until play brings all of it back in one frame.
//
// A chapter that ends moves the progress on and saves, so a game that is quit mid-chapter starts that
// chapter again. Skipping asks first, except during a tip.
#pragma once

#include "engine/scene/component.h"
#include "tutorial/bubble/bubble_motion.h"
#include "tutorial/bubble/bubble_placement.h"
#include "tutorial/bubble/bubble_rest.h"
#include "tutorial/bubble/bubble_view.h"
#include "tutorial/bubble/obstacles.h"
#include "tutorial/chapters/chapters.h"
#include "tutorial/overlay/blocker.h"
#include "tutorial/overlay/gesture_hint.h"
#include "tutorial/overlay/lifts.h"
#include "tutorial/overlay/locks.h"
#include "tutorial/overlay/outlines.h"
#include "tutorial/overlay/overlay_tree.h"
#include "tutorial/overlay/overlay_visibility.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/script/script_runner.h"
#include "tutorial/script/skip_menu.h"
#include "tutorial/script/tutorial_director.h"
#include "tutorial/step/step_state.h"
#include "tutorial/step/tutorial_settings.h"
#include "tutorial/targets/targets.h"
#include "tutorial/tips/tip_triggers.h"
#include "tutorial/tips/tutorial_tips.h"
#include "workspace/overlays.h"

#include <functional>
#include <optional>

namespace qeld {

class KeyboardState;
class Saver;

class Tutorial final : public engine::Component, public ITutorialOverlay {
public:
    // The path of the page that a player who declines the tour gets, and where it opens.
    static constexpr std::string_view GETTING_STARTED = "docs/getting_started.md";
    static constexpr engine::Vec2 GETTING_STARTED_OFFSET{-300, 100};

    // The steps limit the game keyboard's keys through `keys`.
    Tutorial(const TutorialOverlayTree& tree, const TutorialScene& scene, Saver& saver, KeyboardState& keys,
             TutorialSettings settings = {});

    const TutorialSettings settings;

    bool BlocksPanning() const override;
    bool MainDone() const override;
    static constexpr int ChapterCount() { return Chapters::COUNT; }
    bool TapIndicatorShows() const;
    float Scaled(float seconds) const { return settings.transitionTimeScale * seconds; }

    const StepState& Step() const { return step; }
    TutorialDirector& Director() { return *director; }
    bool SkipMenuOpen() const { return skipMenu->IsOpen(); }
    bool ScriptRunning() const { return scripts.Running(); }
    std::string_view RunningTip() const { return tips->Running; }
    GuidedLoop& Loop() { return chapters.FirstLoop().Loop(); }
    const UiList& LiftedNow() const { return lifts->Current(); }
    const Outlines& Frames() const { return *outlines; }
    const engine::RectTransform& Bubble() const { return tree.bubble; }
    const Targets& Find() const { return targets; }
    const KeyboardState& Keys() const { return keys; }

    // The frame's two passes, which the engine calls; public so that their cost can be measured.
    void Update() override;
    void LateUpdate() override;
    BubbleRest& Rest() { return *rest; }

    // From the bubble's click target and the skip label's, with the real time at which the press began.
    void OnBubbleTapped(double pressedAt);
    void OnSkipTapped();

protected:
    int ExecutionOrder() const override { return 100; }
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUpOverlay();
    void ReleaseOverlay();
    void StartNextScript();
    void Tick();
    void EndScript();
    void CompleteChapter(int chapter);
    void FinishMain();
    void SkipPart();
    void SkipAll();
    void LeaveBehindWhenSkipped(int chapter);
    void RenderBubble();
    void HideOverlayKeepingFilter();

    TutorialOverlayTree tree;
    Targets targets;
    Saver& saver;
    KeyboardState& keys;
    Workspace& workspace;

    ScriptRunner scripts;
    StepState step;
    Chapters chapters;
    Locks locks;

    std::optional<StageFraming> stage;
    std::optional<OverlayVisibility> visibility;
    std::optional<Lifts> lifts;
    std::optional<Blocker> blocker;
    std::optional<BubbleView> view;
    std::optional<BubbleRest> rest;
    std::optional<Obstacles> obstacles;
    std::optional<BubblePlacement> placement;
    std::optional<TutorialDirector> director;
    std::optional<SkipMenu> skipMenu;
    std::optional<TipTriggers> tipTriggers;
    std::optional<TutorialTips> tips;
    std::optional<Outlines> outlines;
    std::optional<BubbleMotion> motion;
    std::optional<GestureHint> gestureHint;

    bool overlayShown = false;
    // The key filter of the script that ran when the game menu hid the overlay, put back when it shows again.
    std::function<bool(EKeyboardKey)> filterWhileHidden;
    int scriptSerial = 0;
    int filterScriptSerial = -1;
};

} // namespace qeld
