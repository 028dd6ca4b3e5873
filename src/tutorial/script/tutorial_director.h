// The vocabulary that chapter scripts and tips are written in: say, ask, show, focus and wait.
//
// Immediate operations act at once. The others return a step sequence that the script yields, and that ends
// when its condition is met; every condition is tested once per frame, the first time in the frame in which
// the sequence starts. Times are real seconds, which a slowed game does not slow.
#pragma once

#include "tutorial/script/step_sequence.h"
#include "tutorial/step/step_records.h"

#include <functional>
#include <string>
#include <string_view>

namespace qeld {

class Blocker;
class CodeWindow;
class KeyboardState;
class StageFraming;
class StepState;
class Targets;
struct TutorialSettings;

class TutorialDirector {
public:
    // What the tutorial component does for the director: render the bubble, enter a part of the bubble's
    // rest, and take the game's time scale for the step.
    struct Hooks {
        std::function<void()> render;
        std::function<void(const Part*)> enterPart;
        std::function<void(float)> setTimeScale;
    };

    TutorialDirector(const TutorialSettings& settings, StepState& step, Blocker& blocker, StageFraming& stage,
                     const Targets& targets, KeyboardState& keys, Hooks hooks);

    const TutorialSettings& Settings() const { return settings; }
    StageFraming& Stage() const { return stage; }
    const Targets& Find() const { return targets; }
    // The game keyboard's key filter, which each step sets for the keys it lets act.
    KeyboardState& Keys() const { return keys; }
    StepState& Step() const { return step; }
    bool Tapped() const;

    static std::u16string Text(std::string_view key);

    void Show(std::string_view key);
    void HideBubble();
    // Shows the message and waits for a tap on the bubble; it lasts at least until the next frame.
    StepSequence Say(std::string key);
    // Shows the question with one choice per key, then hands the chosen index to `answer` once the choices
    // are gone. The bubble takes no tap while choices show.
    StepSequence Ask(std::string key, std::function<void(int)> answer, std::vector<std::string> choiceKeys);
    // A choice that does not end the step.
    void AddChoice(std::string_view choiceKey, std::function<void()> action);
    // Ends by a tap on the bubble or by the condition; the bubble is left as it is.
    StepSequence WaitUntilOrTap(std::function<bool()> condition);
    StepSequence WaitUntil(std::function<bool()> condition);
    StepSequence WaitSeconds(double seconds);

    void Focus(BlockerMode mode, TargetFinder interactive = {}, TargetFinder visible = {},
               TargetFinder framed = {}, engine::Ref<engine::ScrollView> dragThrough = {},
               TargetFinder locked = {}, TargetFinder looked = {}, GestureFinder gesture = {});
    void EnterPart(const Part* next);
    // The bubble keeps clear of `keepsClear`, and of `whereRoom` too where the screen has room for that.
    void KeepClear(TargetFinder keepsClear, TargetFinder whereRoom = {});
    void AvoidCodeOf(CodeWindow* window);
    // Applies only while the overlay shows.
    void SetGameTimeScale(float scale);

private:
    void ArmTap();
    void Render() const;

    const TutorialSettings& settings;
    StepState& step;
    Blocker& blocker;
    StageFraming& stage;
    const Targets& targets;
    KeyboardState& keys;
    Hooks hooks;
};

} // namespace qeld
