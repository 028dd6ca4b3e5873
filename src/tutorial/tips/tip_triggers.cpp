/*
 * Turns keyboard and code window events into flags and counts, which the tips read when they
 * decide whether to start and when to stop waiting. Subscribe ties the handlers to static events,
 * and Update, once a frame, picks up the window whose run last failed. A gesture that shows a tip
 * is not needed goes through MarkKnown into the saved progress. The handlers only raise the
 * evidence; the caret tips lower the swipe flags themselves before they wait on them.
 */
#include "tutorial/tips/tip_triggers.h"

#include "editor/field/code_input_field.h"
#include "editor/window/code_window.h"
#include "keyboard/widget/keyboard.h"
#include "saves/tutorial_progress.h"
#include "tutorial/targets/targets.h"
#include "tutorial/tips/tutorial_tips.h"
#include "workspace/window/keyboard_host.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace qeld {

void TipTriggers::Subscribe() {
    // Old subscriptions go first, or a second call would make each tap count twice.
    Unsubscribe();
    subscriptions.push_back(Keyboard::CaretSwipeEnded.Subscribe(
        [this](int start, int end, const std::u16string& text, bool selected) {
            OnCaretSwipeEnded(start, end, text, selected);
        }));
    subscriptions.push_back(Keyboard::CompletionSwiped.Subscribe([this] { OnCompletionSwiped(); }));
    subscriptions.push_back(Keyboard::ShiftTapped.Subscribe([this] { OnShiftTapped(); }));
    subscriptions.push_back(
        CodeWindow::CodeTapped.Subscribe([this](CodeWindow& window) { OnCodeTapped(window); }));
    subscriptions.push_back(CodeWindow::TextSelectedByPointer.Subscribe(
        [this](CodeWindow& window) { OnTextSelectedByPointer(window); }));
}

void TipTriggers::Unsubscribe() {
    subscriptions.clear();
}

void TipTriggers::Update(const Workspace& workspace, int stepTipMinLines) {
    // Taking the window out means each error is looked at once: if its window has closed or its
    // program is too short, it is dropped for good.
    const engine::Ref<CodeWindow> errored = std::exchange(CodeWindow::LastRuntimeErrorWindow, nullptr);
    if (!errored)
        return;
    const std::vector<CodeWindow*> open = workspace.ContentsOf<CodeWindow>();
    if (std::ranges::find(open, errored.Get()) == open.end())
        return;
    const std::u16string code = Targets::Code(errored.Get());
    // A feed separates two lines, so "a\nb" has one feed and counts 2, while empty code counts 0
    // instead of 1.
    const auto lines = code.empty() ? 0 : std::ranges::count(code, u'\n') + 1;
    if (lines >= stepTipMinLines)
        StepTipWindow = errored;
}

void TipTriggers::OnCaretSwipeEnded(int start, int end, const std::u16string& text, bool selected) {
    if (text.empty())
        return;
    const LineAndColumn from = LineAndColumnAt(text, start);
    const LineAndColumn to = LineAndColumnAt(text, end);
    if (start != end)
        MarkKnown(TutorialTips::CARET);
    if (from.line != to.line && from.column != to.column)
        SwipedAcrossLinesAndColumns = true;
    if (selected) {
        SwipeSelected = true;
        MarkKnown(TutorialTips::CARET_SELECT);
    }
}

void TipTriggers::OnCompletionSwiped() {
    MarkKnown(TutorialTips::AUTOCOMPLETE);
}

void TipTriggers::OnShiftTapped() {
    ShiftTapped = true;
}

void TipTriggers::OnCodeTapped(CodeWindow& window) {
    if (IKeyboardHost::CustomActive() && window.CodeInput().IsFocused())
        ++CaretTaps;
}

void TipTriggers::OnTextSelectedByPointer(CodeWindow&) {
    PointerSelected = true;
    if (IKeyboardHost::CustomActive())
        ++CaretTaps;
}

void TipTriggers::MarkKnown(std::string_view tip) {
    if (runningTip() != tip)
        TutorialProgress::MarkTipDone(tip);
}

LineAndColumn TipTriggers::LineAndColumnAt(std::u16string_view text, int index) {
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(text.size())));
    const std::u16string_view before = text.substr(0, at);
    const auto line = static_cast<int>(std::ranges::count(before, u'\n'));
    const std::size_t lastFeed = before.rfind(u'\n');
    const std::size_t lineStart = lastFeed == std::u16string_view::npos ? 0 : lastFeed + 1;
    return {line, static_cast<int>(at - lineStart)};
}

} // namespace qeld
