// Evidence for the one-time tips, gathered from the keyboard's and the code windows' events: taps on code,
// caret swipes and selections, Shift, completion swipes, and long programs that stopped with an error.
//
// A tip whose gesture the player shows unprompted is marked done without being shown, unless it is the tip
// that runs now, whose own wait reacts to the evidence instead. Counters last one game scene.
#pragma once

#include "engine/base/event.h"
#include "engine/base/ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

class CodeWindow;
class Workspace;

struct LineAndColumn {
    int line = 0;
    int column = 0;
};

class TipTriggers {
public:
    // `runningTip` answers the id of the tip that shows now, or empty.
    explicit TipTriggers(std::function<std::string_view()> runningTip) : runningTip(std::move(runningTip)) {}

    int CaretTaps = 0;
    // -1 until counted.
    int KnownCodeWindowCount = -1;
    bool ShiftTapped = false;
    bool PointerSelected = false;
    bool SwipedAcrossLinesAndColumns = false;
    bool SwipeSelected = false;
    engine::Ref<CodeWindow> StepTipWindow;

    void Subscribe();
    void Unsubscribe();
    // Every frame while the overlay shows.
    void Update(const Workspace& workspace, int stepTipMinLines);

    void OnCaretSwipeEnded(int start, int end, const std::u16string& text, bool selected);
    void OnCompletionSwiped();
    void OnShiftTapped();
    void OnCodeTapped(CodeWindow& window);
    void OnTextSelectedByPointer(CodeWindow& window);
    void MarkKnown(std::string_view tip);

    static LineAndColumn LineAndColumnAt(std::u16string_view text, int index);

private:
    std::function<std::string_view()> runningTip;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace qeld
