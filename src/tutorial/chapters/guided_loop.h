// Guides the typing that turns harvest() into `while True:` with harvest() indented below it.
//
// Every frame it reads the main window's text and caret (loop_reading.h), shows the text of the step the
// player is at, frames the key or control to use, and lets the game's keyboard offer only the keys that keep
// the player on track. Holding a key never changes the bubble under the player's finger. It ends when the
// text holds the finished loop.
#pragma once

#include "tutorial/chapters/loop_reading.h"
#include "tutorial/script/step_sequence.h"
#include "tutorial/step/step_records.h"

namespace qeld {

class CodeWindow;
class Targets;
class TutorialDirector;

class GuidedLoop {
public:
    StepSequence Run(TutorialDirector& director, engine::Ref<CodeWindow> main);

    LoopStep Read(const Targets& targets, const CodeWindow* main);
    int Typed() const { return typed; }
    LoopStep Step() const { return step; }

    static std::optional<GesturePath> CaretSwipe();
    std::optional<EKeyboardKey> NextKey() const { return LoopNextKey(step, typed); }
    // "while" or "True" while the completion list offers it.
    static std::optional<std::u16string> Suggestion(const Targets& targets);
    bool KeyAllowed(const Targets& targets, const CodeWindow* main, EKeyboardKey key);
    static void StartOver(CodeWindow* main);

private:
    void Focus(TutorialDirector& director, engine::Ref<CodeWindow> main, LoopStep shownStep);

    LoopStep step = LoopStep::TapMain;
    int typed = 0;
};

} // namespace qeld
