/*
 * Gives chapter scripts their vocabulary: plain calls that change the shared StepState at once,
 * and sequences that wait on it. The sequences poll, testing their condition on each advance and
 * yielding NEXT_FRAME until it holds, while code outside the script sets Tapped or runs a choice's
 * action. Changes to the bubble reach the screen through the render hook, and any hook may be
 * empty.
 */
#include "tutorial/script/tutorial_director.h"

#include "core/localization/localizer.h"
#include "editor/window/code_window.h"
#include "engine/scene/time.h"
#include "tutorial/overlay/blocker.h"
#include "tutorial/step/step_state.h"

namespace qeld {

// Everything but the hooks is kept by reference and must outlive the director.
TutorialDirector::TutorialDirector(const TutorialSettings& settings, StepState& step, Blocker& blocker,
                                   StageFraming& stage, const Targets& targets, KeyboardState& keys,
                                   Hooks hooks)
    : settings(settings),
      step(step),
      blocker(blocker),
      stage(stage),
      targets(targets),
      keys(keys),
      hooks(std::move(hooks)) {}

bool TutorialDirector::Tapped() const {
    return step.Tapped;
}

std::u16string TutorialDirector::Text(std::string_view key) {
    return Localizer::Localize(key);
}

void TutorialDirector::Show(std::string_view key) {
    step.Message = Text(key);
    step.Key = std::string(key);
    step.Choices.clear();
    step.TapToContinue = false;
    step.BubbleVisible = true;
    Render();
}

// Message and choices stay in the step; only the bubble and the tap wait go.
void TutorialDirector::HideBubble() {
    step.BubbleVisible = false;
    step.TapToContinue = false;
    Render();
}

void TutorialDirector::ArmTap() {
    step.TapToContinue = true;
    // Clears an earlier tap, which would otherwise end the new wait at once.
    step.Tapped = false;
    step.TapArmedAt = engine::Time::UnscaledNow();
}

// The key is taken by value because the body first runs at its first advance, after the caller's
// string may be gone.
StepSequence TutorialDirector::Say(std::string key) {
    Show(key);
    ArmTap();
    while (!step.Tapped)
        co_yield NEXT_FRAME;
    step.TapToContinue = false;
}

StepSequence TutorialDirector::Ask(std::string key, std::function<void(int)> answer,
                                   std::vector<std::string> choiceKeys) {
    Show(key);
    // Shared with the choices' actions, which the skip menu may copy and outlive this sequence.
    auto chosen = std::make_shared<int>(-1);
    // Each action stores its index, so the second of three choices yields 1. With no keys nothing
    // can set it and the wait never ends.
    for (std::size_t index = 0; index < choiceKeys.size(); ++index)
        step.Choices.emplace_back(Text(choiceKeys[index]),
                                  [chosen, index] { *chosen = static_cast<int>(index); });
    Render();
    while (*chosen < 0)
        co_yield NEXT_FRAME;
    // Cleared before the answer runs, so choices that the answer adds are kept.
    step.Choices.clear();
    Render();
    if (answer)
        answer(*chosen);
}

void TutorialDirector::AddChoice(std::string_view choiceKey, std::function<void()> action) {
    step.Choices.emplace_back(Text(choiceKey), std::move(action));
    Render();
}

// An empty condition waits for the tap alone. Tapped is left set, so the script can ask afterwards
// whether a tap ended the wait.
StepSequence TutorialDirector::WaitUntilOrTap(std::function<bool()> condition) {
    ArmTap();
    while (!step.Tapped && !(condition && condition()))
        co_yield NEXT_FRAME;
    step.TapToContinue = false;
}

// Unlike WaitUntilOrTap, this needs a condition: calling an empty std::function throws.
StepSequence TutorialDirector::WaitUntil(std::function<bool()> condition) {
    while (!condition())
        co_yield NEXT_FRAME;
}

StepSequence TutorialDirector::WaitSeconds(double seconds) {
    // Counted from the first advance, not from the call, and in unscaled time, so a time scale of
    // 0 does not stop it. Zero or less ends without a wait.
    const double endsAt = engine::Time::UnscaledNow() + seconds;
    while (engine::Time::UnscaledNow() < endsAt)
        co_yield NEXT_FRAME;
}

void TutorialDirector::Focus(BlockerMode mode, TargetFinder interactive, TargetFinder visible,
                             TargetFinder framed, engine::Ref<engine::ScrollView> dragThrough,
                             TargetFinder locked, TargetFinder looked, GestureFinder gesture) {
    // Replaces the whole focus, so finders from the previous step do not linger. `dragThrough` is
    // copied, as the blocker needs it too.
    step.Focus = StepFocus(mode, std::move(interactive), std::move(visible), std::move(framed), dragThrough,
                           std::move(locked), std::move(looked), std::move(gesture));
    blocker.Set(mode, dragThrough);
}

void TutorialDirector::EnterPart(const Part* next) {
    if (hooks.enterPart)
        hooks.enterPart(next);
}

// Both finders are replaced together; an empty one clears what was set before.
void TutorialDirector::KeepClear(TargetFinder keepsClear, TargetFinder whereRoom) {
    step.KeepsClear = std::move(keepsClear);
    step.KeepsClearWhereRoom = std::move(whereRoom);
}

void TutorialDirector::AvoidCodeOf(CodeWindow* window) {
    step.AvoidsCodeOf = window;
}

void TutorialDirector::SetGameTimeScale(float scale) {
    if (hooks.setTimeScale)
        hooks.setTimeScale(scale);
}

void TutorialDirector::Render() const {
    if (hooks.render)
        hooks.render();
}

} // namespace qeld
