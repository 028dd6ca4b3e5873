/*
 * Plays one script at a time, a chapter or a tip, and keeps the overlay in line with the step that
 * the script describes. Update advances the script, which writes into the shared step state;
 * LateUpdate evaluates that state and hands its targets to the lifts, locks, outlines and bubble.
 * The overlay's parts live in optionals that are mostly read unchecked, so OnCreated has to build
 * them before OnEnable or a frame pass runs. A script that finishes or is skipped passes through
 * EndScript, and only then does a chapter move the progress on.
 */
#include "tutorial/tutorial.h"

#include "docs/window/docs_window.h"
#include "editor/window/code_window.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/events/handlers.h"
#include "engine/scene/object.h"
#include "keyboard/keyboard_state.h"
#include "keyboard/widget/keyboard.h"
#include "saves/saver.h"
#include "saves/tutorial_progress.h"
#include "tutorial/overlay/sorting_orders.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

// Tapping the bubble leaves the code field focused, and so its completion list open.
class KeepsFieldFocus final : public engine::Component, public engine::IRetainsInputFieldFocus {};

template <class T>
T& GetOrAdd(engine::Object& object) {
    if (T* existing = object.Get<T>())
        return *existing;
    return object.Add<T>();
}

} // namespace

Tutorial::Tutorial(const TutorialOverlayTree& tree, const TutorialScene& scene, Saver& saver,
                   KeyboardState& keys, TutorialSettings settings)
    : settings(settings), tree(tree), targets(scene), saver(saver), keys(keys), workspace(scene.workspace) {}

void Tutorial::OnCreated() {
    SetUpOverlay();
    RenderBubble();
    blocker->Apply();
    workspace.overlays.tutorial = this;
}

// The order of construction matters, since parts keep references to earlier ones: the view comes
// before the rest, the rest and obstacles before the placement, the blocker and stage before the
// director, and the director and triggers before the tips. A lambda that reaches for a later part,
// as the stage's does for the rest, checks that it exists.
void Tutorial::SetUpOverlay() {
    stage.emplace(settings, workspace, [this] { return rest && rest->FarmOnlyStage(); });
    // Read before anything can move the bubble, because the placement needs the position from the
    // scene.
    const engine::Vec2 authoredPosition = tree.bubble.AnchoredPosition();
    visibility.emplace(Owner(), workspace);
    lifts.emplace(tree.canvas, workspace);

    // Above the outlines and every raised control, and hit tested on its own.
    engine::Canvas& bubbleLayer = GetOrAdd<engine::Canvas>(tree.bubble.Owner());
    bubbleLayer.SetSortingOrder(SortingOrders::Bubble(tree.canvas.SortingOrder()));
    bubbleLayer.receivesRays = true;
    GetOrAdd<KeepsFieldFocus>(tree.bubble.Owner());
    GetOrAdd<TutorialClickTarget>(tree.bubble.Owner()).OnClick = [this](double pressedAt) {
        OnBubbleTapped(pressedAt);
    };
    GetOrAdd<TutorialClickTarget>(tree.skipButton.Owner()).OnClick = [this](double) { OnSkipTapped(); };

    blocker.emplace(tree.blocker, workspace);
    view.emplace(tree.bubble, tree.bubbleText, tree.skipButton);
    rest.emplace(settings, *view, [this] { return chapters.Parts(); }, step, workspace);
    obstacles.emplace(step, workspace, [this]() -> const UiList& { return lifts->Current(); });
    placement.emplace(settings, tree.bubble, authoredPosition, *rest, *obstacles, step, workspace);

    director.emplace(
        settings, step, *blocker, *stage, targets, keys,
        TutorialDirector::Hooks{
            .render = [this] { RenderBubble(); },
            .enterPart = [this](const Part* next) { rest->Part = next; },
            .setTimeScale =
                [this](float scale) { visibility->SetStepTimeScale(scale, IsActiveAndEnabled()); },
        });
    skipMenu.emplace(step, [this] { RenderBubble(); });
    // Triggers and tips need each other. The triggers are built first, so they answer with an
    // empty id until the tips exist.
    tipTriggers.emplace([this]() -> std::string_view { return tips ? tips->Running : std::string_view(); });
    tips.emplace(*director, *tipTriggers, [this](StepSequence body) {
        scripts.Start(std::move(body));
        ++scriptSerial;
    });
    outlines.emplace(settings, tree.canvas.GetRect(), SortingOrders::Outlines(tree.canvas.SortingOrder()),
                     tree.frameSource.GetSprite(), &workspace);
    motion.emplace(settings, *view, workspace);
    gestureHint.emplace(settings, &tree.gestureHintCanvas, &tree.gestureHintFingertip, &workspace);
}

// Panning stays possible under a blocker that catches input in one case: when its drag forwarder
// is active and passes drags to the workspace's own scroll view.
bool Tutorial::BlocksPanning() const {
    if (!overlayShown || !blocker || !blocker->CatchesInput())
        return false;
    const TutorialDragForwarder& forwarder = blocker->DragForwarder;
    return !forwarder.Active() ||
           forwarder.Target.Get() != static_cast<engine::ScrollView*>(&workspace.scrollRect);
}

bool Tutorial::MainDone() const {
    return TutorialProgress::MainDone();
}

bool Tutorial::TapIndicatorShows() const {
    return step.BubbleVisible && step.TapToContinue && step.Choices.empty() && !skipMenu->IsOpen();
}

void Tutorial::OnEnable() {
    tipTriggers->Subscribe();
}

void Tutorial::OnDisable() {
    tipTriggers->Unsubscribe();
    // The keyboard state is only borrowed, so the filter and the covered mark are taken back here
    // rather than left on the keyboard.
    keys.SetKeyFilter({});
    keys.SetKeysCovered(false);
    ReleaseOverlay();
    blocker->SetBottomButtonsDisabled(false);
    visibility->RestoreTimeScale();
}

void Tutorial::OnDestroy() {
    // Clears the entry only if it still points here, so another tutorial that has registered
    // meanwhile keeps its place.
    if (workspace.overlays.tutorial.Get() == this)
        workspace.overlays.tutorial = nullptr;
}

void Tutorial::ReleaseOverlay() {
    lifts->ReleaseAll();
    outlines->Clear();
    gestureHint->Clear();
    locks.ReleaseAll();
}

// Runs on every hidden frame. The first one stores the filter and clears it from the keyboard;
// later ones find no filter there and so leave the stored one alone.
void Tutorial::HideOverlayKeepingFilter() {
    if (keys.Filter() && scripts.Running()) {
        filterWhileHidden = keys.Filter();
        filterScriptSerial = scriptSerial;
    }
    keys.SetKeyFilter({});
    keys.SetKeysCovered(false);
    ReleaseOverlay();
}

void Tutorial::Update() {
    const bool shown = visibility->Refresh();
    visibility->ApplyTimeScale(IsActiveAndEnabled());
    const bool wasShown = std::exchange(overlayShown, shown);
    if (!shown) {
        HideOverlayKeepingFilter();
        return;
    }
    if (!wasShown && filterWhileHidden) {
        // The serial ties the filter to its script: one stored under serial 4 returns only while
        // script 4 still runs, and is dropped if the serial has reached 5.
        if (scripts.Running() && filterScriptSerial == scriptSerial)
            keys.SetKeyFilter(filterWhileHidden);
        filterWhileHidden = nullptr;
    }
    stage->UpdateHiddenWindowFade();
    // After the tutorial, main and the view stand where the player left them, also through a tip.
    if (scripts.Running() && tips->Running.empty())
        stage->HangAgainIfTurned(targets.MainWindow());
    // Comes before a script can start, so an error picked up in this frame can already start its
    // tip.
    tipTriggers->Update(workspace, settings.stepTipMinLines);
    step.TooltipSeen = targets.TooltipOnScreen();
    if (skipMenu->IsOpen())
        return;
    if (!scripts.Running())
        StartNextScript();
    if (!scripts.Running())
        return;
    Tick();
    // When a chapter ends in this tick, the next one starts and takes its first tick in the same
    // frame, so no frame shows an empty overlay between them. Tips wait for the next frame.
    if (scripts.Running() || TutorialProgress::MainDone())
        return;
    StartNextScript();
    if (scripts.Running())
        Tick();
}

void Tutorial::StartNextScript() {
    if (TutorialProgress::MainDone()) {
        // No serial is raised here, because the callback given to the tips does that when one
        // starts.
        tips->TryStart(settings.caretTipTaps);
        return;
    }
    tips->Running = {};
    const int chapter = TutorialProgress::MainSection();
    // Saved progress outside the range of chapters ends the main tutorial instead of indexing past
    // the list.
    if (chapter < 0 || chapter >= ChapterCount()) {
        FinishMain();
        return;
    }
    scripts.Start(chapters.All()[static_cast<std::size_t>(chapter)]->Play(*director),
                  [this, chapter] { CompleteChapter(chapter); });
    ++scriptSerial;
}

void Tutorial::Tick() {
    if (!scripts.Advance())
        return;
    // The callback is taken out before EndScript clears the runner and called after it, so it
    // meets a step that is already reset. Tips start without a callback, hence the check below.
    std::function<void()> finished = std::move(scripts.OnFinished);
    EndScript();
    if (finished)
        finished();
}

// Undoes whatever a script may have set, because a skipped one stops midway and cannot tidy up
// after itself. It does not call the finish callback; whoever skips a chapter has to complete it.
// The step is reset before the bubble renders, so that the old message goes.
void Tutorial::EndScript() {
    scripts.Clear();
    tips->Running = {};
    rest->Part = nullptr;
    step.Reset();
    RenderBubble();
    director->Focus(BlockerMode::None);
    keys.SetKeyFilter({});
    director->SetGameTimeScale(1);
    workspace.view.HoldCameraOnRun = false;
}

void Tutorial::CompleteChapter(int chapter) {
    const bool valid = chapter >= 0 && chapter < ChapterCount();
    if (valid && chapters.All()[static_cast<std::size_t>(chapter)]->Declined()) {
        FinishMain();
        Window& page = workspace.AddNewDocsWindow(GETTING_STARTED, GETTING_STARTED_OFFSET, false);
        StageFraming::FrameStartWithoutTutorial(workspace, &page, targets.MainWindow());
        return;
    }
    // With six chapters, ending chapter 4 stores 5 as the next one, while ending chapter 5 gives 6
    // and finishes the main tutorial.
    if (chapter + 1 >= ChapterCount()) {
        FinishMain();
        return;
    }
    TutorialProgress::SetMainSection(chapter + 1);
    // The code too: a chapter may rely on what the one before left in "main".
    saver.SaveAll();
}

void Tutorial::FinishMain() {
    // A window that the stage still hides has to come back now, as no later chapter will show it.
    stage->ShowHiddenWindowNow();
    TutorialProgress::FinishMain();
    saver.SaveAll();
}

// The null checks let this run while the overlay is being set up, since the director's render hook
// exists before the skip menu and the motion. Without a motion the text counts as readable.
void Tutorial::RenderBubble() {
    // While the skip question shows, its own choices are the only way on: the link that asked it goes.
    view->SkipButton.Owner().SetActive(!skipMenu || !skipMenu->IsOpen());
    view->Render(
        step.BubbleVisible, motion && motion->OnScreen, step.Message, step.Choices,
        [this] { return !motion || motion->Readable(); },
        [this] {
            if (motion)
                motion->KeepOldText();
        });
}

void Tutorial::LateUpdate() {
    if (!overlayShown)
        return;
    // Evaluation comes first because the calls below read the step's target lists. The lifts are
    // synced before the bubble is placed, since the placement's obstacles include what is lifted
    // now.
    step.Evaluate();
    motion->UpdateJumpWindow();
    blocker->UpdateDim(settings.farmDimAlpha, settings.dimFadeSeconds);
    lifts->Sync(step.Interactive(), step.Visible(), blocker->CatchesInput());
    // Keys that the dim takes every touch of draw as taking none, though a step may only show them.
    const Keyboard* keyboard = Targets::VisibleKeyboard();
    keys.SetKeysCovered(keyboard && blocker->CatchesInput() && !lifts->RaisesToUse(keyboard->Owner()));
    locks.Sync(step.Locked());
    outlines->Update(step.Framed(), step.Looked(), motion->Jumping());
    gestureHint->Update(step.Gesture);
    if (step.BubbleVisible) {
        const bool padded = view->SetTapIndicatorPadding(TapIndicatorShows());
        // Both results are stored before they are combined, so that this call also runs when the
        // padding has changed; a direct || would skip it. The layout is then rebuilt ahead of the
        // placement, which follows below.
        const bool released = motion->ReleaseLayout();
        if (padded || released)
            view->RebuildLayout();
        rest->Update();
        placement->Place(tree.canvas.ScaleFactor());
    }
    motion->Animate(step.BubbleVisible);
    view->UpdateTapIndicator(TapIndicatorShows());
}

void Tutorial::OnBubbleTapped(double pressedAt) {
    if (skipMenu->IsOpen())
        return;
    // The press has to begin after the tap was armed: with arming at 10.0, a finger put down at
    // 9.8 and lifted at 10.1 does not continue the step.
    if (step.Choices.empty() && step.TapToContinue && pressedAt > step.TapArmedAt && motion->Readable())
        step.Tapped = true;
}

void Tutorial::OnSkipTapped() {
    if (skipMenu->IsOpen())
        return;
    if (!tips->Running.empty()) {
        TutorialProgress::MarkTipDone(tips->Running);
        EndScript();
        return;
    }
    if (scripts.Running())
        skipMenu->Open([this] { SkipPart(); }, [this] { SkipAll(); });
}

void Tutorial::SkipPart() {
    skipMenu->Dismiss();
    const int chapter = TutorialProgress::MainSection();
    EndScript();
    // Comes after EndScript, so the script no longer holds the step, and before CompleteChapter,
    // whose save then includes what the chapter leaves behind.
    LeaveBehindWhenSkipped(chapter);
    CompleteChapter(chapter);
}

void Tutorial::SkipAll() {
    skipMenu->Dismiss();
    const int first = TutorialProgress::MainSection();
    EndScript();
    // Starts with the current chapter and keeps their order, as a later one may build on what an
    // earlier one left: from chapter 2 of six it visits 2, 3, 4 and 5. FinishMain then saves once
    // for all of them.
    for (int chapter = std::max(first, 0); chapter < ChapterCount(); ++chapter)
        LeaveBehindWhenSkipped(chapter);
    FinishMain();
    // The skipped chapters would have framed the farm with "main"; the close view of the welcome stays
    // otherwise, where the window is wider than a phone's screen. A window in fullscreen keeps its place, and
    // returns to where it stood when it leaves fullscreen.
    if (CodeWindow* main = targets.MainWindow()) {
        // A code window without an owner window counts as not fullscreen and is hung as well.
        if (const Window* window = main->OwnerWindow(); !window || !window->IsFullscreen())
            stage->HangWindowBelowFarm(*main);
        stage->Frame(main);
    }
}

// The range check is here so that callers can pass the saved section as it is.
void Tutorial::LeaveBehindWhenSkipped(int chapter) {
    if (chapter >= 0 && chapter < ChapterCount())
        chapters.All()[static_cast<std::size_t>(chapter)]->LeaveBehindWhenSkipped(*director);
}

} // namespace qeld
