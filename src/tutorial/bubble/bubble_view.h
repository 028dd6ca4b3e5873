// Fills the speech bubble from the current step: its message, a row of underlined choices, the "skip" link
// and the small triangle that invites a tap.
#pragma once

#include "tutorial/step/step_state.h"

#include <functional>
#include <span>

namespace qeld {

namespace engine {
class Label;
class LayoutGroup;
} // namespace engine

class TutorialTapIndicator;

class BubbleView {
public:
    // The bubble carries a layout group and a size fitter; the skip label a TutorialClickTarget.
    BubbleView(engine::RectTransform& bubble, engine::Label& text, engine::Label& skipButton);

    engine::RectTransform& Rect;
    engine::Label& Text;
    engine::Label& SkipButton;
    engine::RectTransform& ChoiceRow;
    std::vector<engine::Label*> ChoiceLabels;
    engine::LayoutGroup* Layout = nullptr;
    int PaddingRight = 0;

    // The extra right padding that makes room for the tap indicator.
    int IndicatorRoom() const;

    // When the step's bubble changes. A choice acts only while `readable` holds; `keepOldText` is called
    // before the text changes, so that the old text can fade out.
    void Render(bool visible, bool onScreen, const std::u16string& message,
                std::span<const StepState::Choice> choices, const std::function<bool()>& readable,
                const std::function<void()>& keepOldText);

    // Whether the padding changed; the caller then rebuilds the layout.
    bool SetTapIndicatorPadding(bool shows);
    void UpdateTapIndicator(bool show);
    engine::Label& CreateChoiceLabel();
    // Choice label i, made when missing, shows the label underlined; those from `count` on are hidden.
    engine::Label& ShowChoiceLabel(size_t i, std::u16string_view label);
    void HideChoiceLabelsFrom(size_t count);
    // Lays the bubble out at once.
    void RebuildLayout();

private:
    TutorialTapIndicator& _tapIndicator;
};

} // namespace qeld
