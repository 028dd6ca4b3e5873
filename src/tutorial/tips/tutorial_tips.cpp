#include "tutorial/tips/tutorial_tips.h"

#include "editor/window/code_window.h"
#include "engine/scene/time.h"
#include "keyboard/layout/keyboard_keys.h"
#include "platform/platform_manager.h"
#include "saves/tutorial_progress.h"
#include "sim/runners/main_sim.h"
#include "tutorial/chapters/step_helpers.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/script/tutorial_director.h"
#include "tutorial/targets/targets.h"
#include "tutorial/tips/tip_triggers.h"
#include "workspace/button_row.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr double WINDOWS_TIP_SECONDS = 12;

// The windows that the windows' tip speaks of are out of sight: the research screen or the menu stands over
// the workspace, or a page or code fills the screen.
bool WindowsHidden(const Workspace& workspace) {
    return !workspace.Owner().IsActiveInHierarchy() || Window::CoveringFullscreenWindow();
}

// What a tip that waits for its tap speaks of is out of sight: the research screen stands over the
// workspace, or a page fills the screen with no search open over it.
bool CodeOutOfSight(const Targets& targets) {
    if (!targets.Ws().Owner().IsActiveInHierarchy())
        return true;
    const Window* covering = Window::CoveringFullscreenWindow();
    return covering && !covering->Content<CodeWindow>() && !targets.SearchOpen();
}

bool AnyFullscreenCode() {
    const Window* window = Window::ActiveFullscreenWindow();
    return window && window->Content<CodeWindow>();
}

// A tip's bubble keeps the title bars of the windows, with their run buttons, in sight, windows that open
// while it waits among them, and their code too where the screen has room between them.
void KeepWindowsInSight(TutorialDirector& director) {
    const Targets* targets = &director.Find();
    director.KeepClear(
        [targets](UiList& into) {
            for (const Window* window : targets->Ws().OpenWindows()) {
                if (window->titleBar && !window->IsFullscreen())
                    into.push_back(window->titleBar->ParentRect());
            }
        },
        [targets](UiList& into) {
            for (const Window* window : targets->Ws().OpenWindows()) {
                if (!window->IsFullscreen())
                    into.push_back(&window->GetRect());
            }
        });
}

} // namespace

TutorialTips::TutorialTips(TutorialDirector& director, TipTriggers& triggers,
                           std::function<void(StepSequence)> startScript)
    : director(director), triggers(triggers), startScript(std::move(startScript)) {}

bool TutorialTips::Done(std::string_view tip) {
    return TutorialProgress::IsTipDone(tip);
}

void TutorialTips::TryStart(int caretTipTaps) {
    const Targets& targets = director.Find();
    Workspace& workspace = targets.Ws();
    if (!PlatformManager::UsesMobileLayout() || !workspace.Owner().IsActiveInHierarchy())
        return;
    const int count = static_cast<int>(workspace.ContentsOf<CodeWindow>().size());
    const bool grew = triggers.KnownCodeWindowCount >= 0 && count > triggers.KnownCodeWindowCount;
    triggers.KnownCodeWindowCount = count;
    const bool custom = IKeyboardHost::CustomActive();
    const bool fullscreen = AnyFullscreenCode();
    const bool editing = custom && fullscreen;

    // Import is mostly bought on the research screen, whose page then fills the screen: the tip that points
    // at plus waits for the windows, or it would be used up unseen.
    if (!Done(WINDOWS) && workspace.sim.IsUnlocked("import") && !WindowsHidden(workspace))
        return Start(WINDOWS, WindowsTip(true));
    if (!Done(WINDOWS) && grew)
        return Start(WINDOWS, WindowsTip(false));
    if (editing && !Done(CARET) && triggers.CaretTaps >= caretTipTaps)
        return Start(CARET, CaretTip());
    if (editing && Done(CARET) && !Done(CARET_SELECT) &&
        (triggers.ShiftTapped || triggers.PointerSelected || lastTipWasCaret))
        return Start(CARET_SELECT, CaretSelectTip());
    if (editing && Done(CARET) && !Done(AUTOCOMPLETE) && targets.CompletionOpen())
        return Start(AUTOCOMPLETE, AutocompleteTip());
    if (!Done(WORD_INFO) && workspace.sim.IsUnlocked("variables"))
        return Start(WORD_INFO, SayTip("tutorial_tip_word_info", {}));
    // A run that failed waits at its error with its step button showing pause, so the tip waits for the run
    // to end.
    if (!Done(STEP) && triggers.StepTipWindow && !triggers.StepTipWindow->IsExecuting())
        return Start(STEP, StepTip(triggers.StepTipWindow));
    if (!Done(SEARCH) && targets.SearchOpen())
        return Start(SEARCH, SearchTip());
    lastTipWasCaret = false;
}

void TutorialTips::Start(std::string_view tip, StepSequence body) {
    TutorialProgress::MarkTipDone(tip);
    lastTipWasCaret = tip == CARET;
    startScript(std::move(body));
    Running = tip;
}

StepSequence TutorialTips::SayTip(std::string key, TargetFinder looked) {
    const Targets* targets = &director.Find();
    KeepWindowsInSight(director);
    // The tip speaks of the code and its windows, so it never stands over the research screen or a page
    // that fills the screen: it hides there and comes back with them, still waiting for its tap.
    for (;;) {
        director.Focus(BlockerMode::None, {}, {}, {}, {}, {}, looked);
        director.Show(key);
        co_yield director.WaitUntilOrTap([targets] { return CodeOutOfSight(*targets); });
        if (director.Tapped())
            co_return;
        director.Focus(BlockerMode::None);
        director.HideBubble();
        co_yield director.WaitUntil([targets] { return !CodeOutOfSight(*targets); });
    }
}

StepSequence TutorialTips::WindowsTip(bool fromImport) {
    const Targets* targets = &director.Find();
    KeepWindowsInSight(director);
    if (fromImport) {
        director.Focus(BlockerMode::None, {}, {},
                       Just([targets] { return targets->MainButtonOf(MainButton::Plus); }));
        director.Show("tutorial_tip_windows_new");
        const auto before = targets->Ws().ContentsOf<CodeWindow>().size();
        // A player who wants no other window is not kept under the tip, nor does it stand over the
        // research screen, the menu or a fullscreen window.
        const double until = engine::Time::UnscaledNow() + WINDOWS_TIP_SECONDS;
        co_yield director.WaitUntilOrTap([targets, before, until] {
            return targets->Ws().ContentsOf<CodeWindow>().size() > before || WindowsHidden(targets->Ws()) ||
                   engine::Time::UnscaledNow() > until;
        });
        triggers.KnownCodeWindowCount = static_cast<int>(targets->Ws().ContentsOf<CodeWindow>().size());
        // Without a new window there is nothing to manage yet.
        if (targets->Ws().ContentsOf<CodeWindow>().size() <= before) {
            director.HideBubble();
            co_return;
        }
    }
    // It speaks of the windows, so it goes with them and never stands over the research screen or a page
    // that fills the screen.
    director.Focus(BlockerMode::None);
    director.Show("tutorial_tip_windows_manage");
    co_yield director.WaitUntilOrTap([targets] { return WindowsHidden(targets->Ws()); });
}

StepSequence TutorialTips::CaretTip() {
    triggers.SwipedAcrossLinesAndColumns = false;
    director.Focus(BlockerMode::None, {}, {}, Just(&Targets::KeyboardRoot));
    director.Show("tutorial_tip_caret");
    TipTriggers* evidence = &triggers;
    co_yield director.WaitUntilOrTap(
        [evidence] { return evidence->SwipedAcrossLinesAndColumns || !AnyFullscreenCode(); });
}

StepSequence TutorialTips::CaretSelectTip() {
    triggers.SwipeSelected = false;
    director.Focus(BlockerMode::None, {}, {}, Just([] { return Targets::Key(EKeyboardKey::Shift); }));
    director.Show("tutorial_tip_caret_select");
    TipTriggers* evidence = &triggers;
    co_yield director.WaitUntilOrTap([evidence] { return evidence->SwipeSelected || !AnyFullscreenCode(); });
}

StepSequence TutorialTips::AutocompleteTip() {
    const Targets* targets = &director.Find();
    director.Focus(BlockerMode::None, {}, {}, CompletionListOf(targets));
    director.Show("tutorial_tip_autocomplete");
    co_yield director.WaitUntilOrTap([targets] { return !targets->CompletionOpen(); });
}

StepSequence TutorialTips::StepTip(engine::Ref<CodeWindow> window) {
    triggers.StepTipWindow = nullptr;
    const Targets* targets = &director.Find();
    const UiRef button = Targets::StepButton(window.Get());
    if (button && !targets->InSight(*button))
        director.Stage().Frame(window.Get());
    co_yield SayTip("tutorial_tip_step",
                    Just([targets, window] { return targets->StepButtonInSight(window.Get()); }));
}

StepSequence TutorialTips::SearchTip() {
    const Targets* targets = &director.Find();
    co_yield SayTip("tutorial_tip_search", Just([targets] { return targets->SearchBox(); }));
}

} // namespace qeld
