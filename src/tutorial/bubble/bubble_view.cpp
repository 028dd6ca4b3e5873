/*
 * Keeps one bubble's widgets in step with the tutorial step. Render fills in the message, the skip
 * link and the choices, reusing the choice labels made earlier, and rebuilds the layout when the
 * content changed. The tap triangle lies outside the layout: SetTapIndicatorPadding reserves its
 * room on the right, and UpdateTapIndicator then places it from the laid-out text. The padding
 * therefore has to be settled and the layout rebuilt before the triangle's place fits the text.
 */
#include "tutorial/bubble/bubble_view.h"

#include "core/localization/localizer.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/node.h"
#include "engine/scene/time.h"
#include "tutorial/overlay/blocker.h"

#include <cmath>

namespace qeld {
namespace {

constexpr float CHOICE_SPACING = 40;
constexpr float CHOICE_PADDING_TOP = 15;
// The triangle's size and place, as shares of the font size.
constexpr float INDICATOR_WIDTH = 0.5f;
constexpr float INDICATOR_HEIGHT = 0.4f;
constexpr float INDICATOR_GAP = 0.45f;
// The height of the bob, also a share of the font size; the speed below is in radians per second.
constexpr float INDICATOR_BOB = 0.12f;
constexpr float INDICATOR_BOB_SPEED = 4;
constexpr float INDICATOR_ROOM = 0.8f;
// Canvas units around a choice's words that still take its tap.
constexpr float CHOICE_TOUCH_MARGIN = 12;

engine::RectTransform& BuildChoiceRow(engine::RectTransform& bubble, const engine::Label& text) {
    const engine::Node row =
        engine::Node(bubble).Child("Choices").Row({.spacing = CHOICE_SPACING,
                                                   .padding = {.top = CHOICE_PADDING_TOP},
                                                   .alignment = engine::Anchor::MiddleLeft});
    // The row goes directly behind the text among the siblings, so that the layout group puts the
    // choices right after the message.
    row.GetObject().SetSiblingIndex(text.Owner().SiblingIndex() + 1);
    row.GetObject().SetActive(false);
    return row.GetRect();
}

TutorialTapIndicator& BuildTapIndicator(engine::RectTransform& bubble, const engine::Label& text) {
    const engine::Node node = engine::Node(bubble).Child("Tap Indicator").IgnoreLayout();
    TutorialTapIndicator& indicator = node.Add<TutorialTapIndicator>();
    // Taps pass through the triangle to whatever lies under it.
    indicator.rayTarget = false;
    indicator.SetColor(text.GetColor());
    node.GetObject().SetActive(false);
    return indicator;
}

} // namespace

BubbleView::BubbleView(engine::RectTransform& bubble, engine::Label& text, engine::Label& skipButton)
    : Rect(bubble),
      Text(text),
      SkipButton(skipButton),
      ChoiceRow(BuildChoiceRow(bubble, text)),
      Layout(bubble.Owner().Get<engine::LayoutGroup>()),
      _tapIndicator(BuildTapIndicator(bubble, text)) {
    // Remembers the padding before any indicator room is added. SetTapIndicatorPadding computes
    // from this value, so repeated calls never add up.
    if (Layout)
        PaddingRight = static_cast<int>(Layout->Padding().right);
}

int BubbleView::IndicatorRoom() const {
    // Rounded up to whole units: a font size of 36 gives 28.8, so 29.
    return static_cast<int>(std::ceil(const_cast<engine::Label&>(Text).FontSize() * INDICATOR_ROOM));
}

void BubbleView::Render(bool visible, bool onScreen, const std::u16string& message,
                        std::span<const StepState::Choice> choices, const std::function<bool()>& readable,
                        const std::function<void()>& keepOldText) {
    // A bubble that should go while it shows stays active: its fade-out belongs to the motion.
    if (!onScreen || visible)
        Rect.Owner().SetActive(visible);
    // A hidden bubble keeps its old content, which a fade-out still shows.
    if (!visible)
        return;
    // Must be read before the text and the row are set below, or the comparison would always find
    // them equal.
    const bool unchanged = Text.Text() == message && ChoiceRow.Owner().IsActive() == !choices.empty();
    if (Text.Text() != message && keepOldText)
        keepOldText();
    Text.SetText(message);
    SkipButton.SetText(Localizer::Localize("tutorial_skip"));

    ChoiceRow.Owner().SetActive(!choices.empty());
    // Ascending order matters: a missing label is appended to the list, so label i exists only
    // once those before it do.
    for (size_t i = 0; i < choices.size(); ++i) {
        engine::Label& label = ShowChoiceLabel(i, choices[i].first);
        // The handler is replaced on each call, because a reused label may still hold an earlier
        // step's action. It copies `readable` and the action, so it does not depend on the
        // caller's span after Render returns.
        label.Owner().Get<TutorialClickTarget>()->OnClick = [readable, action = choices[i].second](double) {
            if ((!readable || readable()) && action)
                action();
        };
    }
    HideChoiceLabelsFrom(choices.size());
    if (!unchanged)
        RebuildLayout();
}

engine::Label& BubbleView::CreateChoiceLabel() {
    const engine::Node node = engine::Node(ChoiceRow).Child("Choice");
    engine::TextFormat format = SkipButton.Format();
    format.bold = true;
    engine::Label& label = node.Add<engine::Label>(u"", format, engine::TextAlignment::Left);
    label.SetColor(Text.GetColor());
    // Choices are tapped on their words, with room around them for a finger.
    label.rayTarget = true;
    // Negative padding makes the tap area larger than the label, by 12 units on each side.
    label.rayPadding = engine::Edges::All(-CHOICE_TOUCH_MARGIN);
    node.Add<TutorialClickTarget>();
    ChoiceLabels.push_back(&label);
    return label;
}

engine::Label& BubbleView::ShowChoiceLabel(size_t i, std::u16string_view text) {
    engine::Label& label = i < ChoiceLabels.size() ? *ChoiceLabels[i] : CreateChoiceLabel();
    label.Owner().SetActive(true);
    label.SetText(u"<u>" + std::u16string(text) + u"</u>");
    return label;
}

void BubbleView::HideChoiceLabelsFrom(size_t count) {
    for (size_t i = count; i < ChoiceLabels.size(); ++i)
        ChoiceLabels[i]->Owner().SetActive(false);
}

void BubbleView::RebuildLayout() {
    engine::RebuildLayoutNow(Rect);
}

bool BubbleView::SetTapIndicatorPadding(bool shows) {
    if (!Layout)
        return false;
    // With a base padding of 30 and a room of 29 the right padding is 59 while the triangle shows,
    // and 30 again without it.
    const float wanted = static_cast<float>(PaddingRight + (shows ? IndicatorRoom() : 0));
    engine::Edges padding = Layout->Padding();
    if (padding.right == wanted)
        return false;
    padding.right = wanted;
    Layout->SetPadding(padding);
    return true;
}

void BubbleView::UpdateTapIndicator(bool show) {
    if (_tapIndicator.Owner().IsActive() != show)
        _tapIndicator.Owner().SetActive(show);
    if (!show)
        return;
    // Follows the text's colour every time, so that the triangle changes along with it.
    if (_tapIndicator.GetColor() != Text.GetColor())
        _tapIndicator.SetColor(Text.GetColor());
    const engine::TextLayout& layout = Text.Layout();
    int last = layout.CharacterCount() - 1;
    // Trailing spaces and line breaks are passed over, so that the triangle follows the last
    // character the player sees.
    while (last >= 0 && !layout.Character(last).isVisible)
        --last;
    // Without a visible character there is nothing to stand beside, and the triangle keeps its
    // last place.
    if (last < 0)
        return;
    const engine::CharacterInfo character = layout.Character(last);
    const engine::LineInfo line = layout.Line(character.lineNumber);
    const float f = Text.FontSize();
    // The absolute sine runs from 0 to 1 and back about every 0.79 seconds. It is subtracted
    // below, so the triangle dips from the line's middle by at most 0.12 of the font size and
    // never rises above it.
    const float bob =
        INDICATOR_BOB * f *
        std::abs(static_cast<float>(std::sin(INDICATOR_BOB_SPEED * engine::Time::UnscaledNow())));
    const engine::Vec2 local(character.xAdvance + INDICATOR_GAP * f,
                             (line.ascender + line.baseline) / 2 - bob);
    engine::RectTransform& rect = _tapIndicator.GetRect();
    rect.SetSizeDelta({INDICATOR_WIDTH * f, INDICATOR_HEIGHT * f});
    // The point goes from the text's space through the world into the bubble's, then becomes an
    // offset from the bubble's centre.
    rect.SetAnchoredPosition(Rect.ToLocal(Text.GetRect().ToWorld(local)) - Rect.LocalRect().Center());
}

} // namespace qeld
