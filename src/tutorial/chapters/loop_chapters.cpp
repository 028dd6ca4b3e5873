/*
 * Plays the chapters in which the player buys loops in the research tree, reads their docs page
 * and writes the first loop. Each Play is a coroutine that sets the part, the focus and the
 * bubble, then yields frame by frame until the game's state shows that the player has acted.
 * Windows, boxes and buttons can vanish during a yield, so they are held as engine::Ref and tested
 * again afterwards. Chapters skip work that is already done, such as an unlocked research or a
 * loop already typed.
 */
#include "tutorial/chapters/loop_chapters.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "docs/example/code_example.h"
#include "docs/research/research_menu.h"
#include "docs/research/tree_view.h"
#include "docs/research/unlock_box.h"
#include "docs/window/docs_window.h"
#include "editor/window/code_window.h"
#include "engine/device/device.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "sim/runners/main_sim.h"
#include "tutorial/chapters/farm_chapters.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/step_helpers.h"
#include "tutorial/overlay/screen_regions.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/script/tutorial_director.h"
#include "tutorial/step/tutorial_settings.h"
#include "tutorial/targets/targets.h"
#include "ui/scroll/pinch_aware_scroll_rect.h"
#include "ui/widgets/tooltip_action_button.h"
#include "workspace/button_row.h"
#include "workspace/workspace.h"

#include <array>
#include <functional>
#include <memory>

namespace qeld {
namespace {

// This one name finds the unlock in the simulation, its box in the research tree and its entry in
// the resource catalogue.
constexpr std::string_view LOOPS = "loops";
// How long the docs chapter waits for the research tree to open the page of loops by itself.
constexpr double DOCS_WAIT_SECONDS = 3;
constexpr double AFTER_EXAMPLE_SECONDS = 1;
// The last wait of the tutorial: for two more hay, or this long.
constexpr double LOOP_HARVEST_SECONDS = 8;
constexpr double LOOP_HAY = 2;

// Returns the first button of the tooltip that is active in the scene, or an empty reference when
// no tooltip is open or none of its buttons is active.
UiRef FirstActionButton(const Targets& targets) {
    const UiRef panel = targets.TooltipPanel();
    if (!panel)
        return {};
    for (TooltipActionButton* button : panel->Owner().GetAllInChildren<TooltipActionButton>()) {
        if (button->Owner().IsActiveInHierarchy())
            return RectOf(button);
    }
    return {};
}

PinchAwareScrollRect* TreeScroller(const ResearchMenu& tree) {
    const TreeView* view = tree.Owner().GetInChildren<TreeView>();
    return view ? &view->Scroller() : nullptr;
}

// Keeps the page's content out of the bubble's column on a wide screen for as long as it lives, even when a
// skip ends the chapter in mid-step: on a phone once `wanted` says so, elsewhere while the page fills the
// screen, which leaves the bubble no room beside it.
class ScopedBubbleColumn {
public:
    // The docs window stores this callback, so the window is captured as a Ref that can turn null.
    // The screen is measured at every call, which lets the answer follow a rotation or a change to
    // fullscreen.
    ScopedBubbleColumn(DocsWindow& docs, Workspace& workspace, std::function<bool()> wanted) : docs(&docs) {
        const engine::Ref<Window> window = docs.Owner().Get<Window>();
        docs.KeepContentLeftOf(
            [ws = &workspace, window, wanted = std::move(wanted)]() -> std::optional<float> {
                const ScreenShape shape = ScreenRegions::Measure(ws);
                const bool leaves = shape.phone ? wanted() : window && window->IsFullscreen();
                if (!ScreenRegions::Wide(shape) || !leaves)
                    return std::nullopt;
                const engine::Rect band = ScreenRegions::BandPx(shape);
                // The limit is the left edge of the bubble's column. With a band from 100 to 1100
                // and a share of 0.3, for example, it would be 1100 - 0.3 * 1000 = 800.
                return band.max.x - ScreenRegions::BUBBLE_SHARE_WIDE * band.Width();
            });
    }
    // The docs window may have been destroyed before this object, in which case there is no limit
    // left to lift.
    ~ScopedBubbleColumn() {
        if (docs)
            docs->KeepContentLeftOf({});
    }
    // A copy would lift the limit on its own destruction while the other object still counted on
    // it.
    ScopedBubbleColumn(const ScopedBubbleColumn&) = delete;
    ScopedBubbleColumn& operator=(const ScopedBubbleColumn&) = delete;

private:
    engine::Ref<DocsWindow> docs;
};

} // namespace

// ---- The research tree

const Part& TechTreeChapter::TechTreeClosed() {
    // Each part is built once, on first use, so Parts() lists the very object that Play hands to
    // EnterPart.
    static const Part part(BubbleContext::Farm,
                           {"tutorial_hay_five", "tutorial_play_gets_old", "tutorial_open_tech_tree"});
    return part;
}

const Part& TechTreeChapter::TechTreeOpen() {
    static const Part part(BubbleContext::TechTree,
                           {"tutorial_tech_tree", "tutorial_buy_loops", "tutorial_tap_loops"});
    return part;
}

std::span<const Part* const> TechTreeChapter::Parts() const {
    static const std::array<const Part*, 2> parts{&TechTreeClosed(), &TechTreeOpen()};
    return parts;
}

// Follows the tree through three states, closed, open, and open with the tooltip of the loops box,
// in whatever order the player moves between them. It ends when loops is unlocked or the menu is
// gone.
StepSequence TechTreeChapter::Play(TutorialDirector& director) {
    const Targets* targets = &director.Find();
    const MainSim& sim = targets->Ws().sim;
    if (sim.IsUnlocked(LOOPS))
        co_return;
    const engine::Ref<ResearchMenu> tree = targets->Research();
    if (!tree)
        co_return;
    LeaveAnyFullscreen();
    // A player who already has the tree open skips the two introductory lines about the farm.
    if (!tree->IsOpen()) {
        director.EnterPart(&TechTreeClosed());
        director.Focus(BlockerMode::Block, {}, ItemOf(targets, std::string(FirstProgram::HAY)));
        co_yield director.Say("tutorial_hay_five");
        co_yield director.Say("tutorial_play_gets_old");
    }
    // Both variables live outside the loop. Closing and reopening the tree therefore does not
    // repeat the introduction, and shownKey tells whether the focus and bubble on show still fit.
    bool introduced = false;
    std::string_view shownKey;
    for (;;) {
        if (!tree || sim.IsUnlocked(LOOPS))
            co_return;
        if (!tree->IsOpen()) {
            director.EnterPart(&TechTreeClosed());
            LeaveAnyFullscreen();
            const TargetFinder button =
                Just([targets] { return targets->MainButtonOf(MainButton::Research); });
            director.Focus(BlockerMode::Block, button, {}, button);
            director.Show("tutorial_open_tech_tree");
            // The bubble now shows another text, so the key is cleared. Otherwise a reopened tree
            // would match the old key and keep the request to open it.
            shownKey = {};
            while (tree && !tree->IsOpen() && !sim.IsUnlocked(LOOPS))
                co_yield NEXT_FRAME;
            continue;
        }
        director.EnterPart(&TechTreeOpen());
        const engine::Ref<UnlockBox> loops = tree->TryGetBox(LOOPS);
        // The tree can be open without having this box, so the chapter tries again next frame.
        if (!loops) {
            co_yield NEXT_FRAME;
            continue;
        }
        const engine::Ref<PinchAwareScrollRect> scroller = TreeScroller(*tree);
        if (!introduced) {
            introduced = true;
            director.Focus(BlockerMode::Clear, {}, {}, {}, scroller);
            co_yield director.Say("tutorial_tech_tree");
            // The player may have closed or rebuilt the tree while the line was on show. Going
            // back to the top repeats the checks and fetches the box again, with introduced
            // already set.
            if (!tree || !loops)
                continue;
            tree->CenterOnBox(*loops, director.Settings().TechTreeZoom);
            // Clamping comes second so that it works on the position and zoom that centring leaves
            // behind.
            if (scroller)
                scroller->ClampToEdges();
            shownKey = {};
        }
        const TargetFinder box = Just([loops] { return RectOf(loops.Get()); });
        // Opening the tooltip moves the prompt on to buying and closing it moves the prompt back
        // to tapping the box. Comparing shownKey keeps Focus and Show from being called every
        // frame.
        if (targets->TooltipShowsPartOf(RectOf(loops.Get()))) {
            if (shownKey != "tutorial_buy_loops") {
                shownKey = "tutorial_buy_loops";
                director.Focus(BlockerMode::Clear,
                               Concat(box, Just([targets] { return targets->TooltipPanel(); })), {},
                               Just([targets] { return FirstActionButton(*targets); }), scroller);
                director.Show(shownKey);
            }
        } else if (shownKey != "tutorial_tap_loops") {
            shownKey = "tutorial_tap_loops";
            director.Focus(BlockerMode::Clear, box, {}, box, scroller);
            director.Show(shownKey);
        }
        co_yield NEXT_FRAME;
    }
}

// ---- The docs

const Part& DocsChapter::DocsPageFolded() {
    // The lambda sets RestsHigh before the part becomes const.
    static const Part part = [] {
        Part folded(BubbleContext::Docs, {"tutorial_docs_intro", "tutorial_docs_example"});
        folded.RestsHigh = true;
        return folded;
    }();
    return part;
}

const Part& DocsChapter::DocsPage() {
    static const Part part(BubbleContext::Docs, {"tutorial_docs_navigate"});
    return part;
}

const Part& DocsChapter::DocsClosed() {
    static const Part part(BubbleContext::Farm, false, true, {"tutorial_docs_reopen"});
    return part;
}

std::span<const Part* const> DocsChapter::Parts() const {
    static const std::array<const Part*, 3> parts{&DocsPageFolded(), &DocsPage(), &DocsClosed()};
    return parts;
}

// A window that shows the wanted page wins over all others. Failing that, the last fullscreen docs
// window in the workspace's order is taken, whatever its page, and null is returned when there is
// neither.
DocsWindow* DocsChapter::FindDocs(const Workspace& workspace, std::string_view page) {
    DocsWindow* fullscreen = nullptr;
    for (const Window* window : workspace.OpenWindows()) {
        DocsWindow* docs = window->Content<DocsWindow>();
        if (!docs)
            continue;
        if (docs->OpenDoc() == page)
            return docs;
        if (window->IsFullscreen())
            fullscreen = docs;
    }
    return fullscreen;
}

// Only the centre counts, so a button that is partly cut off still passes while its middle is
// visible. On a screen 1280 wide, a centre at x = 1280 is already outside. World coordinates are
// compared directly with pixels, so the rect must belong to a canvas where the two agree.
bool DocsChapter::IsOnScreen(const engine::RectTransform& rect) {
    const engine::Rect world = rect.WorldRect();
    const engine::Vec2 centre = world.Center();
    const engine::Vec2 screen(engine::Device::Inst()->ScreenSize());
    return centre.x > 0 && centre.x < screen.x && centre.y > 0 && centre.y < screen.y;
}

// Finds or opens the page, explains it, lets the player run its example if there is one in view,
// waits for the page to be closed and then points at the button that reopens it.
StepSequence DocsChapter::Play(TutorialDirector& director) {
    const Targets* targets = &director.Find();
    Workspace& workspace = targets->Ws();
    const UnlockSO* research = ResourceManager::GetUnlock(LOOPS);
    const std::string page = research ? research->docs : std::string();
    // Unscaled time keeps the wait the same length whatever the game's time scale is.
    const double giveUpAt = engine::Time::UnscaledNow() + DOCS_WAIT_SECONDS;
    engine::Ref<DocsWindow> docs;
    for (;;) {
        docs = FindDocs(workspace, page);
        // The deadline is tested after the search, so at least one search is made and a page that
        // appears in the last frame is still used.
        if (docs || engine::Time::UnscaledNow() > giveUpAt)
            break;
        co_yield NEXT_FRAME;
    }
    if (!docs && !page.empty()) {
        // The chapter opens the page in the tree's place, so it also records the page as opened
        // there.
        if (ResearchMenu* tree = targets->Research())
            tree->openedUnlockDocs.MarkOpened(page);
        // The new window may have no docs content, which the next check catches.
        docs = workspace.OpenAndGoTo(page).Content<DocsWindow>();
    }
    if (!docs)
        co_return;

    const engine::Ref<Window> docsWindow = docs->Owner().Get<Window>();
    engine::Ref<CodeExample> example;
    // Takes the first example that is active in the scene. A page without one leaves play null,
    // and the step that asks the player to run it is skipped.
    for (CodeExample* candidate : docs->Owner().GetAllInChildren<CodeExample>()) {
        if (candidate->Owner().IsActiveInHierarchy()) {
            example = candidate;
            break;
        }
    }
    const engine::Ref<engine::RectTransform> play = example ? example->ExecuteButton() : nullptr;
    director.KeepClear([example, docsWindow, targets](UiList& into) {
        into.push_back(RectOf(example.Get()));
        into.push_back(Targets::CloseButton(docsWindow.Get()));
        into.push_back(targets->MainButtonOf(MainButton::Info));
    });
    // A page that fills a wide screen leaves the bubble its column, so that the bubble hides none of its
    // text. A sideways phone has no room to spare: there the page has its whole width, with the bubble
    // resting beside its heading, until the example's farm unfolds, and only then leaves the column to it.
    const auto unfolded = std::make_shared<bool>(false);
    // The callback inside the docs window shares the flag, so setting it further down changes the
    // layout without a new column object. The flag is set even when the example step is skipped.
    // As a local of the coroutine, the column stays until Play ends or is abandoned.
    const ScopedBubbleColumn column(*docs, workspace, [unfolded] { return *unfolded; });
    director.EnterPart(&DocsPageFolded());
    const TargetFinder window = Just([docsWindow] { return RectOf(docsWindow.Get()); });
    director.Focus(BlockerMode::Block, {}, window);
    co_yield director.Say("tutorial_docs_intro");

    const auto usable = [](const engine::Ref<engine::RectTransform>& rect) {
        return rect && rect->Owner().IsActiveInHierarchy();
    };
    // A page that is scrolled so that the button is out of view skips this step, because the
    // player would be asked to press something that cannot be seen.
    if (usable(play) && IsOnScreen(*play)) {
        const TargetFinder button = Just([play] { return UiRef(play); });
        director.Focus(BlockerMode::Block, button, window, button);
        director.Show("tutorial_docs_example");
        // A theme or language change builds the page anew, and the button with it.
        while (usable(play) && !targets->DocsFarmRunning())
            co_yield NEXT_FRAME;
        // The wait above also ends when the button disappears. Only a farm that is really running
        // earns the extra second to watch it.
        if (targets->DocsFarmRunning())
            co_yield director.WaitSeconds(AFTER_EXAMPLE_SECONDS);
    }

    *unfolded = true;
    director.EnterPart(&DocsPage());
    director.Focus(BlockerMode::Block, window, {},
                   Just([docsWindow] { return Targets::CloseButton(docsWindow.Get()); }));
    director.Show("tutorial_docs_navigate");
    // A window counts as closed both when it has been destroyed and when it has merely been
    // deactivated.
    while (docsWindow && docsWindow->Owner().IsActiveInHierarchy())
        co_yield NEXT_FRAME;

    director.EnterPart(&DocsClosed());
    const TargetFinder info = Just([targets] { return targets->MainButtonOf(MainButton::Info); });
    director.Focus(BlockerMode::Block, {}, info, {}, {}, {}, info);
    co_yield director.Say("tutorial_docs_reopen");
}

// ---- The first loop

const Part& FirstLoopChapter::LoopOnFarm() {
    static const Part part(BubbleContext::Farm, false, true, {"tutorial_loop_tap_main"});
    return part;
}

const Part& FirstLoopChapter::LoopDone() {
    static const Part part(BubbleContext::Farm,
                           {"tutorial_done", "tutorial_done_more", "tutorial_done_petting"});
    return part;
}

const Part& FirstLoopChapter::LoopInEditor() {
    // GuidedLoop enters this part too and shows its own messages under it. The off-track message
    // declares the choice that GuidedLoop::Run adds when it is shown.
    static const Part part(BubbleContext::Fullscreen, true,
                           {"tutorial_loop_caret_swipe", "tutorial_loop_caret_tap",
                            "tutorial_loop_caret_back", "tutorial_loop_type_while", "tutorial_loop_type_true",
                            "tutorial_loop_type_colon", "tutorial_loop_return", "tutorial_loop_tab",
                            "tutorial_loop_spaces", "tutorial_loop_true_case",
                            Message::WithChoices("tutorial_loop_off_track", {"tutorial_loop_start_over"}),
                            "tutorial_loop_auto_indent", "tutorial_loop_explain", "tutorial_loop_run"});
    return part;
}

std::span<const Part* const> FirstLoopChapter::Parts() const {
    static const std::array<const Part*, 4> parts{&LoopOnFarm(), &LoopDone(), &LoopInEditor(),
                                                  &SharedSteps::LeavingEditor()};
    return parts;
}

// Gets the loop typed, started and watched. Typing is skipped when the finished code is already
// there, and the prompt to run is skipped when a program is already executing.
StepSequence FirstLoopChapter::Play(TutorialDirector& director) {
    const Targets* targets = &director.Find();
    director.EnterPart(&LoopOnFarm());
    const engine::Ref<CodeWindow> main = targets->EnsureMainWindow();
    if (!main)
        co_return;
    director.AvoidCodeOf(main.Get());
    StageFraming& stage = director.Stage();
    stage.SetWindowHidden(main.Get(), false);
    // Set before the player is asked to run anything, so that it already applies when the program
    // starts.
    targets->Ws().view.HoldCameraOnRun = true;

    // Targets::Code supplies normalised text, so blank lines around the loop or white space at the
    // ends of lines do not force the player to type it again.
    if (!FirstProgram::MatchesLoopCode(Targets::Code(main.Get()))) {
        if (!Targets::IsFullscreen(main.Get())) {
            // Another fullscreen window would cover the main window that the player is about to be
            // asked to tap.
            LeaveAnyFullscreen();
            director.Focus(BlockerMode::Block, CodeAreaOf(main), {}, CodeAreaOf(main), {},
                           WindowControlsOf(main));
            stage.Frame(main.Get());
            director.Show("tutorial_loop_tap_main");
            // The wait also ends when the window disappears. GuidedLoop::Run then returns at once
            // and the check after it ends the chapter.
            while (main && !Targets::IsFullscreen(main.Get()))
                co_yield NEXT_FRAME;
        }
        co_yield loop.Run(director, main);
    }
    if (!main)
        co_return;
    if (!targets->IsExecuting()) {
        director.EnterPart(&LoopInEditor());
        director.Focus(BlockerMode::Block, RunButtonOf(main), EditorOf(main), RunButtonOf(main));
        director.Show("tutorial_loop_run");
        // The player's own run ends the wait, as the tutorial does not start the program itself.
        while (!targets->IsExecuting())
            co_yield NEXT_FRAME;
    }
    co_yield SharedSteps::LeaveFullscreen(director, main);

    director.EnterPart(&LoopDone());
    director.HideBubble();
    director.Focus(BlockerMode::Pass);
    stage.Frame(main.Get());
    // The goal is counted from the current stock, not from zero: with 5 hay now, the wait ends at
    // 7. The time limit lets the closing lines follow even if the program stops early or harvests
    // too slowly.
    const double hayBefore = targets->ItemCount(FirstProgram::HAY);
    const double giveUpAt = engine::Time::UnscaledNow() + LOOP_HARVEST_SECONDS;
    while (targets->ItemCount(FirstProgram::HAY) < hayBefore + LOOP_HAY &&
           engine::Time::UnscaledNow() <= giveUpAt)
        co_yield NEXT_FRAME;
    co_yield director.Say("tutorial_done");
    co_yield director.Say("tutorial_done_more");
    co_yield director.Say("tutorial_done_petting");
}

} // namespace qeld
