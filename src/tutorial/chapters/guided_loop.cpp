/*
 * Turns the state of the main window into a step, and the step into a bubble, framed controls and
 * a filter on the keyboard's keys. Run polls once a frame, while the key filter it installs calls
 * KeyAllowed, which reads the window again by itself. Both write the shared fields step and typed,
 * from which NextKey works out the key to offer. Focus and the bubble are set again only when the
 * step or its message changes.
 */
#include "tutorial/chapters/guided_loop.h"

#include "core/text_span.h"
#include "editor/window/code_window.h"
#include "keyboard/keyboard_state.h"
#include "keyboard/keyboard_target.h"
#include "keyboard/layout/keyboard_keys.h"
#include "keyboard/widget/keyboard.h"
#include "tutorial/chapters/first_program.h"
#include "tutorial/chapters/loop_chapters.h"
#include "tutorial/chapters/step_helpers.h"
#include "tutorial/script/tutorial_director.h"
#include "tutorial/targets/targets.h"
#include "workspace/window/keyboard_host.h"

namespace qeld {
namespace {

// Right to left along the middle of the keyboard, which moves the caret towards the start.
constexpr engine::Vec2 SWIPE_FROM{0.8f, 0.5f};
constexpr engine::Vec2 SWIPE_TO{0.2f, 0.5f};

// The caret is taken as the end of the selection: start 3 with length 4 gives 7. A window without
// a keyboard target counts as caret 0.
int CaretOf(const CodeWindow& window) {
    const IKeyboardTarget* target = window.KeyboardTarget();
    return target ? target->Selection().start + target->Selection().length : 0;
}

} // namespace

// Returns the step without storing it, which is left to the callers, but does update typed.
LoopStep GuidedLoop::Read(const Targets& targets, const CodeWindow* main) {
    if (!main)
        return LoopStep::TapMain;
    const LoopReading reading = ReadLoop({.fullscreen = Targets::IsFullscreen(main),
                                          .text = main->Text(),
                                          .caret = CaretOf(*main),
                                          .completionOpen = targets.CompletionOpen()});
    // A reading without a count leaves the previous one in place, so NextKey and the message go on
    // from the last known progress.
    if (reading.typed)
        typed = *reading.typed;
    return reading.step;
}

// Gives no path while a key is held or no keyboard is visible, so the hint does not play under the
// player's finger.
std::optional<GesturePath> GuidedLoop::CaretSwipe() {
    const Keyboard* keyboard = Targets::VisibleKeyboard();
    if (!keyboard || keyboard->Held())
        return std::nullopt;
    return GesturePath{RectOf(keyboard), SWIPE_FROM, SWIPE_TO};
}

// With "whi" typed and "while" selected this returns "while". Any other selected word gives
// nothing, so the tutorial never points at a completion that leads away from the loop.
std::optional<std::u16string> GuidedLoop::Suggestion(const Targets& targets) {
    if (!targets.CompletionOpen() || !targets.SelectedCompletionRow())
        return std::nullopt;
    std::u16string selection = targets.CompletionSelection();
    // A word typed whole needs no completion, and the next key is the one to show.
    if (selection == targets.CompletionTyped())
        return std::nullopt;
    if (selection == u"while" || selection == u"True")
        return selection;
    return std::nullopt;
}

bool GuidedLoop::KeyAllowed(const Targets& targets, const CodeWindow* main, EKeyboardKey key) {
    // The step is refreshed before NextKey() uses it, so a second key within one frame is judged
    // by the text as it is now, not as Run last saw it.
    step = Read(targets, main);
    return LoopKeyAllowed(step, key, NextKey(), Suggestion(targets).has_value());
}

void GuidedLoop::StartOver(CodeWindow* main) {
    IKeyboardTarget* target = main ? main->KeyboardTarget() : nullptr;
    if (!target)
        return;
    target->ReplaceRange(TextSpan{0, static_cast<int>(target->Text().size())}, FirstProgram::HARVEST_CODE);
    // The caret goes in front of harvest(), where the loop's first line has to be typed. Run picks
    // up the new text at its next reading.
    target->SetSelection(TextSpan{0, 0});
}

void GuidedLoop::Focus(TutorialDirector& director, engine::Ref<CodeWindow> main, LoopStep shownStep) {
    const Targets* targets = &director.Find();
    if (shownStep == LoopStep::TapMain) {
        director.Focus(BlockerMode::Block, CodeAreaOf(main), {}, CodeAreaOf(main), {},
                       WindowControlsOf(main));
        return;
    }
    TargetFinder framed;
    switch (shownStep) {
    case LoopStep::CaretToStart:
    case LoopStep::CaretBack: framed = Just(&Targets::KeyboardRoot); break;
    case LoopStep::Type:
        // The finder looks up the key each time it is called, because the next key changes with
        // every letter while the step stays at Type and Focus is not called again. It captures
        // this, so the GuidedLoop must outlive the focus.
        framed = [this, targets](UiList& into) {
            if (Suggestion(*targets)) {
                into.push_back(targets->SelectedCompletionRow());
                into.push_back(Targets::Key(EKeyboardKey::Tab));
            } else {
                into.push_back(Targets::Key(NextKey()));
            }
        };
        break;
    case LoopStep::Return: framed = Just([] { return Targets::Key(EKeyboardKey::Return); }); break;
    case LoopStep::Indent: framed = Just([] { return Targets::Key(EKeyboardKey::Tab); }); break;
    // The remaining steps are answered by deleting. Done does not get here, as Run leaves its loop
    // first.
    default: framed = Just([] { return Targets::Key(EKeyboardKey::Delete); }); break;
    }
    GestureFinder gesture;
    if (shownStep == LoopStep::CaretToStart)
        gesture = &GuidedLoop::CaretSwipe;
    director.Focus(BlockerMode::Block, Concat(EditorOf(main), CompletionListOf(targets)), {},
                   std::move(framed), {}, WindowControlsOf(main), {}, std::move(gesture));
}

StepSequence GuidedLoop::Run(TutorialDirector& director, engine::Ref<CodeWindow> main) {
    const Targets* targets = &director.Find();
    const bool custom = IKeyboardHost::CustomActive();
    bool indentedByHand = false;
    std::optional<LoopStep> shown;
    std::string shownKey;
    director.Keys().SetKeyFilter(
        [this, targets, main](EKeyboardKey key) { return KeyAllowed(*targets, main.Get(), key); });
    for (;;) {
        if (!main)
            co_return;
        const Keyboard* keyboard = Targets::VisibleKeyboard();
        // While a key is held the step on show is kept, even if KeyAllowed has changed step in the
        // meantime. The new step appears once the key is released.
        step = shown && keyboard && keyboard->Held() ? *shown : Read(*targets, main.Get());
        if (step == LoopStep::Done)
            break;
        director.EnterPart(step == LoopStep::TapMain ? &FirstLoopChapter::LoopOnFarm()
                                                     : &FirstLoopChapter::LoopInEditor());
        // Passing through this step even once means the player made the indent, so the line about
        // automatic indenting at the end would be untrue and is left out.
        if (step == LoopStep::Indent)
            indentedByHand = true;
        const std::string key(LoopMessageFor(step, typed, custom));
        // The step alone is not enough to compare: the message also depends on typed, so it can
        // change while the step stays the same.
        if (step != shown || key != shownKey) {
            shown = step;
            shownKey = key;
            Focus(director, main, step);
            director.Show(key);
            if (step == LoopStep::OffTrack)
                director.AddChoice("tutorial_loop_start_over", [main] { StartOver(main.Get()); });
        }
        co_yield NEXT_FRAME;
    }
    // The filter lets through only keys that serve the loop, so it is lifted as soon as the text
    // is finished, before the closing explanations.
    director.Keys().SetKeyFilter({});
    director.Focus(BlockerMode::Block, {}, EditorOf(main));
    if (!indentedByHand)
        co_yield director.Say("tutorial_loop_auto_indent");
    co_yield director.Say("tutorial_loop_explain");
}

} // namespace qeld
