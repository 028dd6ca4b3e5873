/*
 * Plays the first three chapters as coroutines that set a focus and a text and then yield to the
 * director until a tap, a condition or the next frame. Progress is read from live state, namely
 * the code, the fullscreen flag and the hay count, so a step the player has already done is passed
 * over. A window can go away during a wait, which is why its Ref is tested again after many of the
 * yields. LeaveBehindWhenSkipped brings about what a skipped chapter would have left for the next
 * one.
 */
#include "tutorial/chapters/farm_chapters.h"

#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "engine/scene/time.h"
#include "keyboard/keyboard_state.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/step_helpers.h"
#include "tutorial/overlay/stage_framing.h"
#include "tutorial/script/tutorial_director.h"
#include "tutorial/step/tutorial_settings.h"
#include "tutorial/targets/targets.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/window/window.h"
#include "workspace/workspace.h"

#include <array>

namespace qeld {
namespace {

// Workspace content units that the player must drag the farm before the look-around may end early.
constexpr float LOOK_AROUND_DRAG = 300;

} // namespace

// ---- The farm

const Part& TheFarmChapter::FarmAlone() {
    // Built on the first call and kept, so its address stays the same for EnterPart and for
    // Parts(). A text that Play shows must be declared here too, because the bubble's resting
    // place is planned from the declared messages.
    static const Part part(BubbleContext::FarmHalf,
                           {"tutorial_welcome",
                            Message::WithChoices("tutorial_show_around",
                                                 {"tutorial_show_around_no", "tutorial_show_around_yes"}),
                            "tutorial_farm", "tutorial_look_around", "tutorial_drone"});
    return part;
}

std::span<const Part* const> TheFarmChapter::Parts() const {
    static const std::array<const Part*, 1> parts{&FarmAlone()};
    return parts;
}

StepSequence TheFarmChapter::Play(TutorialDirector& director) {
    director.EnterPart(&FarmAlone());
    const engine::Ref<CodeWindow> main = director.Find().EnsureMainWindow();
    StageFraming& stage = director.Stage();
    // The window stays hidden while the farm is introduced. The first line's chapter shows it
    // again, as does LeaveBehindWhenSkipped.
    stage.SetWindowHidden(main.Get(), true);
    LeaveAnyFullscreen();
    if (main)
        stage.HangWindowBelowFarm(*main);
    director.Focus(BlockerMode::Clear);
    stage.Frame(main.Get());
    co_yield director.Say("tutorial_welcome");

    // The member outlives a run, so an answer from an earlier one must not linger, least of all
    // when the question is not asked.
    declinedTour = false;
    if (director.Settings().AskShowAround) {
        // Answers are numbered in the order of the keys below, so 0 is the "no".
        co_yield director.Ask("tutorial_show_around", [this](int answer) { declinedTour = answer == 0; },
                              {"tutorial_show_around_no", "tutorial_show_around_yes"});
        if (declinedTour)
            co_return;
    }
    co_yield director.Say("tutorial_farm");

    director.Focus(BlockerMode::Pass);
    director.Show("tutorial_look_around");
    // Unscaled time runs on whatever the game's time scale is.
    const double shownAt = engine::Time::UnscaledNow();
    co_yield director.WaitUntilOrTap(DraggedFarther(director.Find().Ws(), LOOK_AROUND_DRAG));

    // After a tap the player is done looking, so only the minimum time still counts.
    const double rest = director.Tapped() ? 0 : director.Settings().LookAroundRestSeconds;
    double lastTouch = engine::Time::UnscaledNow();
    // Ends when the text has stood long enough and the player's fingers have rested. With a
    // minimum of 4 and a rest of 1, a text shown at 10 and last touched at 13.5 ends at 14.5; last
    // touched at 12, it ends at 14.
    for (;;) {
        const double now = engine::Time::UnscaledNow();
        if (StageFraming::PlayerTouching())
            lastTouch = now;
        if (now >= shownAt + director.Settings().LookAroundMinSeconds && now >= lastTouch + rest)
            break;
        co_yield NEXT_FRAME;
    }

    director.Focus(BlockerMode::Clear);
    stage.Frame(main.Get(), director.Settings().DroneZoomSeconds, &WorkspaceView::EaseInOut);
    co_yield director.Say("tutorial_drone");
}

void TheFarmChapter::LeaveBehindWhenSkipped(TutorialDirector& director) {
    director.Stage().ShowHiddenWindowNow();
}

// ---- The first line

const Part& FirstLineChapter::FirstLineOnFarm() {
    static const Part part(BubbleContext::Farm, {"tutorial_tap_window"});
    return part;
}

const Part& FirstLineChapter::FirstLineInEditor() {
    static const Part part(BubbleContext::Fullscreen,
                           {"tutorial_code_window", "tutorial_type_harvest", "tutorial_autocomplete",
                            "tutorial_accept_completion", "tutorial_run_harvest", "tutorial_error",
                            "tutorial_type_bracket", "tutorial_brackets_pair"});
    return part;
}

std::span<const Part* const> FirstLineChapter::Parts() const {
    static const std::array<const Part*, 2> parts{&FirstLineOnFarm(), &FirstLineInEditor()};
    return parts;
}

StepSequence FirstLineChapter::Play(TutorialDirector& director) {
    director.EnterPart(&FirstLineOnFarm());
    const Targets& find = director.Find();
    const engine::Ref<CodeWindow> main = find.EnsureMainWindow();
    if (!main)
        co_return;
    director.AvoidCodeOf(main.Get());
    // The finished line is already there, so nothing is left to teach.
    if (Targets::Code(main.Get()).find(FirstProgram::HARVEST_CODE) != std::u16string::npos)
        co_return;
    // Other code is removed, because the steps below compare the whole text with the word being
    // typed.
    if (!Targets::Code(main.Get()).empty())
        main->CodeInput().SetText(u"");

    // Without brackets the first run ends in the error that ExplainError speaks about, so their
    // key stays shut until TypeBrackets.
    director.Keys().SetKeyFilter([](EKeyboardKey key) { return key != EKeyboardKey::Parenthesis; });
    // A player who is already in the editor skips the farm part and its prompt.
    if (!Targets::IsFullscreen(main.Get())) {
        director.Stage().SetWindowHidden(main.Get(), false);
        director.Focus(BlockerMode::Block, CodeAreaOf(main), {}, CodeAreaOf(main), {},
                       WindowControlsOf(main));
        director.Stage().Frame(main.Get());
        director.Show("tutorial_tap_window");
        // The window is tested as well, so the wait also ends when it goes away.
        while (main && !Targets::IsFullscreen(main.Get()))
            co_yield NEXT_FRAME;
        if (!main)
            co_return;
    }

    director.EnterPart(&FirstLineInEditor());
    director.Focus(BlockerMode::Block, {}, EditorOf(main));
    co_yield director.Say("tutorial_code_window");

    // Lambdas copy this pointer instead of referring to a local of the coroutine, since the
    // director may call them later.
    const Targets* targets = &find;
    // Lets through only the next missing letter and Delete for mistakes, plus Tab while there is a
    // completion to accept.
    director.Keys().SetKeyFilter([main, targets](EKeyboardKey key) {
        return key == EKeyboardKey::Delete || (key == EKeyboardKey::Tab && targets->CompletionOpen()) ||
               key == Targets::NextKeyOf(main.Get(), u"harvest");
    });
    // Each pass starts again from the code as it stands: ask for typing, explain the list, ask to
    // accept it. When the list closes early or the text changes, `continue` leads back to the
    // prompt that now fits.
    for (;;) {
        if (!main)
            co_return;
        const std::u16string code = Targets::Code(main.Get());
        if (code == u"harvest" || code == FirstProgram::HARVEST_CODE)
            break;
        director.Focus(
            BlockerMode::Block, EditorOf(main), {},
            [main](UiList& into) {
                // Looked up whenever the finder runs, so the marked key moves on with each letter
                // typed.
                into.push_back(Targets::Key(Targets::NextKeyOf(main.Get(), u"harvest")));
            },
            {}, WindowControlsOf(main));
        director.Show("tutorial_type_harvest");
        while (main) {
            const std::u16string now = Targets::Code(main.Get());
            // The list is explained only from "har" on: with "ha" the typing prompt stays, even if
            // a list is open.
            if (now == u"harvest" || now == FirstProgram::HARVEST_CODE ||
                (targets->CompletionOpen() && now.starts_with(u"har")))
                break;
            co_yield NEXT_FRAME;
        }
        // The inner wait also ends when the word is complete or the window is gone; the top of the
        // loop sorts out which.
        if (!targets->CompletionOpen())
            continue;
        // The keys stay live, so that a player who types on loses no letter to the new text.
        director.Focus(BlockerMode::Block, EditorOf(main), Concat(EditorOf(main), CompletionListOf(targets)),
                       {}, {}, WindowControlsOf(main), CompletionListOf(targets));
        // Read as a tap-to-go-on text, but never left speaking of a list that has closed.
        director.Show("tutorial_autocomplete");
        // Remembers the text the list was opened for, so that any further key press ends the
        // explanation.
        const std::u16string listed = Targets::Code(main.Get());
        co_yield director.WaitUntilOrTap([main, targets, listed] {
            return !main || !targets->CompletionOpen() || Targets::Code(main.Get()) != listed;
        });
        // A player who typed on to "harv" with the list still open goes straight to the accept
        // prompt.
        if (!main || !targets->CompletionOpen() || Targets::Code(main.Get()) == u"harvest")
            continue;
        director.Focus(
            BlockerMode::Block, Concat(EditorOf(main), CompletionListOf(targets)), {},
            [targets](UiList& into) {
                // The selected row is asked for anew each time, so the mark follows the selection.
                into.push_back(targets->SelectedCompletionRow());
                into.push_back(Targets::Key(EKeyboardKey::Tab));
            },
            {}, WindowControlsOf(main));
        director.Show("tutorial_accept_completion");
        while (main && targets->CompletionOpen() && Targets::Code(main.Get()) != u"harvest")
            co_yield NEXT_FRAME;
    }

    // The letter-by-letter limit ends here, but the brackets stay shut for the run that follows.
    director.Keys().SetKeyFilter([](EKeyboardKey key) { return key != EKeyboardKey::Parenthesis; });
    // A completed line has its brackets, so there is no error to explain. The filter is lifted
    // here because this path leaves before the one at the end.
    if (Targets::Code(main.Get()) == FirstProgram::HARVEST_CODE) {
        director.Keys().SetKeyFilter({});
        co_return;
    }

    director.Focus(BlockerMode::Block, RunButtonOf(main), EditorOf(main), RunButtonOf(main));
    director.Show("tutorial_run_harvest");
    // Waits for any outcome of the run button, but also gives up when the text is no longer the
    // bare word.
    while (main && !main->HasError() && !targets->IsExecuting() && Targets::Code(main.Get()) == u"harvest")
        co_yield NEXT_FRAME;
    if (!main)
        co_return;
    if (main->HasError())
        co_yield ExplainError(director, main);
    // Runs with or without an error before it, since the brackets are still missing.
    co_yield TypeBrackets(director, main);
    director.Keys().SetKeyFilter({});
}

StepSequence FirstLineChapter::ExplainError(TutorialDirector& director, engine::Ref<CodeWindow> main) {
    co_yield NEXT_FRAME;
    if (!main)
        co_return;
    // When the box is not up yet, the field gives up its focus and selection first, and the loop
    // below waits for the box.
    if (!ErrorBoxShowing(*main)) {
        main->CodeInput().DeactivateInputField(false);
        ClearSelectionOf(main->CodeInput());
    }
    // Also ends when the error itself goes away, or the wait could last forever.
    while (main && !ErrorBoxShowing(*main) && main->HasError())
        co_yield NEXT_FRAME;
    if (!main)
        co_return;
    // Keeps the bubble off the error only while its notice is open; afterwards the finder adds
    // nothing and the space is free again.
    director.KeepClear([main](UiList& into) {
        if (main && !ErrorNoticeClosed(*main))
            into.push_back(ErrorFrameOf(main.Get()));
    });
    const TargetFinder errorFrame = [main](UiList& into) { into.push_back(ErrorFrameOf(main.Get())); };
    director.Focus(BlockerMode::Block, errorFrame, Concat(EditorOf(main), errorFrame), {}, {}, {},
                   [main](UiList& into) {
                       if (main && !ErrorNoticeClosed(*main))
                           into.push_back(ErrorFrameOf(main.Get()));
                   });
    director.Show("tutorial_error");
    // Closing the notice counts as having read the text, just as a tap does.
    co_yield director.WaitUntilOrTap([main] { return !main || ErrorNoticeClosed(*main); });
}

StepSequence FirstLineChapter::TypeBrackets(TutorialDirector& director, engine::Ref<CodeWindow> main) {
    // The letters stay allowed beside the bracket, so that a player who deletes part of the word
    // can type it again.
    director.Keys().SetKeyFilter([main](EKeyboardKey key) {
        return key == EKeyboardKey::Parenthesis || key == EKeyboardKey::Delete ||
               key == Targets::NextKeyOf(main.Get(), u"harvest");
    });
    director.Focus(
        BlockerMode::Block, EditorOf(main),
        [main](UiList& into) { into.push_back(ErrorFrameOf(main.Get())); },
        [](UiList& into) { into.push_back(Targets::Key(EKeyboardKey::Parenthesis)); }, {},
        WindowControlsOf(main));
    director.Show("tutorial_type_bracket");
    // Starts from the present state, so that only a later change to focused counts as the player
    // entering the field.
    bool wasFocused = main && main->CodeInput().IsFocused();
    bool caretPlaced = false;
    for (;;) {
        if (!main)
            co_return;
        // The key press that gives the field focus may type the pair too, and leaves the caret inside it.
        if (Targets::Code(main.Get()) == FirstProgram::HARVEST_CODE)
            break;
        const bool focused = main->CodeInput().IsFocused();
        // The caret is moved once, on the first time the field gains focus. After that the
        // player's own caret moves are left alone.
        if (focused && !wasFocused && !caretPlaced) {
            caretPlaced = true;
            PutCaretAfterHarvest(*main);
        }
        wasFocused = focused;
        co_yield NEXT_FRAME;
    }
    // The text about the pair is shown only while the game's own keyboard is active.
    if (IKeyboardHost::CustomActive()) {
        director.Focus(BlockerMode::Block, {}, EditorOf(main));
        co_yield director.Say("tutorial_brackets_pair");
    }
}

void FirstLineChapter::LeaveBehindWhenSkipped(TutorialDirector& director) {
    CodeWindow* main = director.Find().EnsureMainWindow();
    // The next chapter needs a program to run, so code without the line is replaced as a whole;
    // code that contains it stays as it is.
    if (main && Targets::Code(main).find(FirstProgram::HARVEST_CODE) == std::u16string::npos)
        main->CodeInput().SetText(FirstProgram::HARVEST_CODE);
}

// ---- The run

const Part& RunChapter::RunInEditor() {
    static const Part part(BubbleContext::Fullscreen, {"tutorial_run_program"});
    return part;
}

const Part& RunChapter::RunOnFarm() {
    static const Part part(BubbleContext::Farm,
                           {"tutorial_first_program", "tutorial_hay", "tutorial_get_five"});
    return part;
}

std::span<const Part* const> RunChapter::Parts() const {
    // The shared part is listed too, because LeaveFullscreen enters it during this chapter.
    static const std::array<const Part*, 3> parts{&RunInEditor(), &RunOnFarm(),
                                                  &SharedSteps::LeavingEditor()};
    return parts;
}

StepSequence RunChapter::Play(TutorialDirector& director) {
    director.EnterPart(&RunOnFarm());
    const Targets& find = director.Find();
    const engine::Ref<CodeWindow> main = find.EnsureMainWindow();
    if (!main)
        co_return;
    StageFraming& stage = director.Stage();
    stage.SetWindowHidden(main.Get(), false);
    // Counts afresh on every call, so each test below sees the current stock.
    const auto hay = [&find] { return find.ItemCount(FirstProgram::HAY); };
    // A player who already has enough hay gets no run chapter at all.
    if (hay() >= FirstProgram::HAY_GOAL)
        co_return;
    find.Ws().view.HoldCameraOnRun = true;

    // The guided first run is only for a player without any hay; others go on to the hay texts.
    if (hay() < 1) {
        director.EnterPart(&RunInEditor());
        director.Focus(BlockerMode::Block, RunButtonOf(main), EditorOf(main), RunButtonOf(main));
        director.Show("tutorial_run_program");
        while (!find.IsExecuting() && hay() < 1)
            co_yield NEXT_FRAME;
        // Stops the game as soon as the program starts, so that the first harvest does not happen
        // unseen while the player leaves the editor and the view moves to the farm.
        if (find.IsExecuting())
            director.SetGameTimeScale(0);
        co_yield SharedSteps::LeaveFullscreen(director, main);

        director.EnterPart(&RunOnFarm());
        director.HideBubble();
        director.Focus(BlockerMode::Clear);
        stage.Frame(main.Get());
        // Gives the camera time to arrive, and a short pause, before anything moves.
        co_yield director.WaitSeconds(director.Settings().CameraPanSeconds +
                                      director.Settings().PauseSeconds);
        // The first harvest plays in slow motion. The scale returns to 1 after the wait, whether
        // hay came or WaitForHay gave up.
        director.SetGameTimeScale(director.Settings().FirstRunSlowMotion);
        co_yield WaitForHay(director, 1);
        director.SetGameTimeScale(1);
        co_yield director.WaitSeconds(director.Settings().PauseSeconds);
        // After a wait that gave up there is no hay, and the texts that speak of it are left out.
        if (hay() >= 1) {
            director.Focus(BlockerMode::Block);
            co_yield director.Say("tutorial_first_program");
        }
    }
    if (hay() >= 1) {
        director.Focus(BlockerMode::Block, {}, ItemOf(&find, std::string(FirstProgram::HAY)));
        co_yield director.Say("tutorial_hay");
    }

    const Targets* targets = &find;
    director.Focus(
        BlockerMode::Pass, {}, {},
        [main, targets](UiList& into) {
            // The run button is marked only while nothing runs; during a run the last finder of
            // this call names the hay count instead.
            if (!targets->IsExecuting())
                into.push_back(Targets::RunButton(main.Get()));
        },
        {},
        [main](UiList& into) {
            const UiRef run = Targets::RunButton(main.Get());
            UiList controls;
            Targets::WindowControls(main.Get(), controls);
            for (const UiRef& control : controls) {
                // The run button is left out of this list, as it is the one control the player
                // needs here.
                if (control.Get() != run.Get())
                    into.push_back(control);
            }
            if (main)
                into.push_back(RectOf(&main->CodeInput()));
        },
        [targets](UiList& into) {
            if (targets->IsExecuting())
                into.push_back(targets->ItemUI(FirstProgram::HAY));
        });
    stage.FrameKeptInView(main.Get());
    director.Show("tutorial_get_five");
    for (;;) {
        // Repeated every frame, because the player may move the farm while the goal is open.
        stage.KeepInView(main.Get());
        if (hay() >= FirstProgram::HAY_GOAL)
            break;
        co_yield NEXT_FRAME;
    }
    co_yield director.WaitSeconds(director.Settings().PauseSeconds);
    // The chapter ends only when the program has stopped, so a run never carries over from here.
    while (find.IsExecuting())
        co_yield NEXT_FRAME;
}

// Returns when the amount is reached or when no program has run for 1.5 seconds on end, so callers
// must check the count themselves. A program that stops at 10 leads to giving up just after 11.5,
// while a new start at 11 clears the clock.
StepSequence RunChapter::WaitForHay(TutorialDirector& director, int amount) {
    constexpr double GIVE_UP_IDLE_SECONDS = 1.5;
    const Targets& find = director.Find();
    std::optional<double> idleSince;
    for (;;) {
        if (find.ItemCount(FirstProgram::HAY) >= amount)
            co_return;
        // Unscaled time keeps the limit the same in slow motion.
        const double now = engine::Time::UnscaledNow();
        if (find.IsExecuting())
            idleSince.reset();
        else if (!idleSince)
            idleSince = now;
        else if (now - *idleSince > GIVE_UP_IDLE_SECONDS)
            co_return;
        co_yield NEXT_FRAME;
    }
}

const Part& SharedSteps::LeavingEditor() {
    static const Part part(BubbleContext::Fullscreen, {"tutorial_leave_fullscreen"});
    return part;
}

StepSequence SharedSteps::LeaveFullscreen(TutorialDirector& director, engine::Ref<CodeWindow> main) {
    constexpr double GRACE_SECONDS = 0.2;
    director.EnterPart(&LeavingEditor());
    // The part is entered even when there is nothing to leave, so callers have to enter their own
    // part afterwards.
    if (!Targets::IsFullscreen(main.Get()))
        co_return;
    // The window may leave fullscreen by itself in this short time, and then the prompt never
    // flashes up.
    co_yield director.WaitSeconds(GRACE_SECONDS);
    if (!Targets::IsFullscreen(main.Get()))
        co_return;
    const TargetFinder exit = [main](UiList& into) {
        into.push_back(Targets::ExitFullscreenButton(main.Get()));
    };
    director.Focus(BlockerMode::Block, exit, EditorOf(main), exit);
    director.Show("tutorial_leave_fullscreen");
    // No tap skips this step: it ends when the window is no longer fullscreen.
    while (Targets::IsFullscreen(main.Get()))
        co_yield NEXT_FRAME;
}

} // namespace qeld
