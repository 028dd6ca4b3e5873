// The state of the current tutorial step: the director writes it, and the overlay reads it every frame.
//
// The target lists are refilled in place by Evaluate, so a frame allocates nothing once they have grown to
// the step's size.
#pragma once

#include "tutorial/step/step_records.h"

#include <string>
#include <utility>

namespace qeld {

class CodeWindow;

class StepState {
public:
    // A choice under the message: its localised label and what choosing it does.
    using Choice = std::pair<std::u16string, std::function<void()>>;

    const UiList& Interactive() const { return _interactive; }
    const UiList& Visible() const { return _visible; }
    const UiList& Framed() const { return _framed; }
    const UiList& Looked() const { return _looked; }
    const UiList& Locked() const { return _locked; }
    const UiList& KeptClear() const { return _keptClear; }
    const UiList& KeptClearWhereRoom() const { return _keptClearWhereRoom; }

    // The step shows the speech bubble.
    bool BubbleVisible = false;
    // The localised text in the bubble.
    std::u16string Message;
    // The key of the message that the director showed last.
    std::string Key;
    std::vector<Choice> Choices;
    // A tap on the bubble is awaited.
    bool TapToContinue = false;
    // An awaited tap arrived. It stays set after the wait, so that a script can ask how its last wait
    // ended, and is cleared when the next wait is armed.
    bool Tapped = false;
    // When the current tap wait was armed, in seconds of real time.
    double TapArmedAt = 0;
    StepFocus Focus;
    // The window whose code the bubble must not cover.
    engine::Ref<CodeWindow> AvoidsCodeOf;
    // Elements whose rectangles the bubble keeps clear of.
    TargetFinder KeepsClear;
    // Elements that the bubble also keeps clear of where the screen has room for it beside them.
    TargetFinder KeepsClearWhereRoom;
    // A workspace tooltip was on screen this frame.
    bool TooltipSeen = false;
    // The gesture hint of this frame.
    std::optional<GesturePath> Gesture;

    // Every frame while the overlay shows: asks the focus and both KeepsClear for this frame's targets.
    void Evaluate();
    // Ends what a step showed. The message, its key, the tap record, the focus and the gesture stay.
    void Reset();

    // Empties `into`, then appends what `targets` finds, if it is set.
    static void Fill(UiList& into, const TargetFinder& targets);

private:
    UiList _interactive;
    UiList _visible;
    UiList _framed;
    UiList _looked;
    UiList _locked;
    UiList _keptClear;
    UiList _keptClearWhereRoom;
};

} // namespace qeld
