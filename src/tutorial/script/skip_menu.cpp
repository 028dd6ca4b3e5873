/*
 * Swaps the question into the shared StepState and back, rendering after each swap.
 */
#include "tutorial/script/skip_menu.h"

#include "tutorial/script/tutorial_director.h"

namespace qeld {

void SkipMenu::Open(std::function<void()> skipPart, std::function<void()> skipAll) {
    isOpen = true;
    // Open only while closed: a second call would save the question itself as the state to
    // restore.
    messageBefore = step.Message;
    choicesBefore = step.Choices;
    tapToContinueBefore = step.TapToContinue;
    step.Message = TutorialDirector::Text("tutorial_skip_question");
    step.TapToContinue = false;
    step.Choices.clear();
    step.Choices.emplace_back(TutorialDirector::Text("tutorial_skip_part"), std::move(skipPart));
    step.Choices.emplace_back(TutorialDirector::Text("tutorial_skip_all"), std::move(skipAll));
    // Captures this menu, so it must outlive the choice.
    step.Choices.emplace_back(TutorialDirector::Text("tutorial_skip_cancel"), [this] { Close(); });
    step.BubbleVisible = true;
    render();
}

void SkipMenu::Close() {
    isOpen = false;
    // Restores copies, choice actions included, so the waiting script can still be answered.
    step.Message = messageBefore;
    step.Choices = choicesBefore;
    step.TapToContinue = tapToContinueBefore;
    render();
}

} // namespace qeld
