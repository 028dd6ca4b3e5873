// The one-time tips that follow the main tutorial on a phone or a tablet: several code windows, moving the
// caret and selecting with swipes, taking a completion, learning about a word, stepping through a program
// and search. Each shows at most once per save, and is used up when it starts, so one cut short by quitting
// does not come back. Tips block no input and run on the tutorial's runner, one at a time.
#pragma once

#include "tutorial/script/step_sequence.h"
#include "tutorial/step/step_records.h"

#include <array>
#include <functional>
#include <string_view>

namespace qeld {

class CodeWindow;
class TipTriggers;
class TutorialDirector;

class TutorialTips {
public:
    static constexpr std::string_view WINDOWS = "windows";
    static constexpr std::string_view CARET = "caret";
    static constexpr std::string_view CARET_SELECT = "caret_select";
    static constexpr std::string_view AUTOCOMPLETE = "autocomplete";
    static constexpr std::string_view WORD_INFO = "word_info";
    static constexpr std::string_view STEP = "step";
    static constexpr std::string_view SEARCH = "search";
    // In the order in which they are considered.
    static constexpr std::array<std::string_view, 7> NAMES{WINDOWS,   CARET, CARET_SELECT, AUTOCOMPLETE,
                                                           WORD_INFO, STEP,  SEARCH};

    // `startScript` hands a tip's body to the tutorial's runner.
    TutorialTips(TutorialDirector& director, TipTriggers& triggers,
                 std::function<void(StepSequence)> startScript);

    // The tip that shows now, or empty. The tutorial clears it whenever a script ends.
    std::string_view Running;

    // Starts at most one tip; only while no script runs.
    void TryStart(int caretTipTaps);
    static bool Done(std::string_view tip);

private:
    void Start(std::string_view tip, StepSequence body);
    StepSequence SayTip(std::string key, TargetFinder looked);
    StepSequence WindowsTip(bool fromImport);
    StepSequence CaretTip();
    StepSequence CaretSelectTip();
    StepSequence AutocompleteTip();
    StepSequence StepTip(engine::Ref<CodeWindow> window);
    StepSequence SearchTip();

    TutorialDirector& director;
    TipTriggers& triggers;
    std::function<void(StepSequence)> startScript;
    bool lastTipWasCaret = false;
};

} // namespace qeld
