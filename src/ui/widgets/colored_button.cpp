/*
 * Dresses the engine's button on the same object. One widget colours it, times holds and supplies
 * its tooltip, a second draws a lip and sinks the content into it, and a third just plays a press
 * sound. Colour requests meet in UpdateColor, which picks override, running or theme colours and
 * hands them to the engine's button. For a hold, OnPointerDown stores an end time that Update
 * checks and that a release or disabling clears. In the raised button the pointer handlers set two
 * flags, which Refresh turns into a depth for RaiseContent.
 */
#include "ui/widgets/colored_button.h"

#include "core/localization/localizer.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/scene/time.h"
#include "ui/sound/ui_sounds.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/simple_button.h"

namespace qeld {

using namespace engine;

ColoredButton::ColoredButton(Button& button, Label* nameText, Image* icon)
    : button(button), nameText(nameText), icon(icon) {}

void ColoredButton::SetRunning(bool value) {
    if (std::exchange(running, value) != value)
        UpdateColor(1);
}

void ColoredButton::SetText(std::u16string_view text) {
    if (nameText)
        nameText->SetText(text);
}

void ColoredButton::SetOverrideColors(std::optional<StateColors> colors) {
    // An empty value hands the button back to the theme's colours.
    overrideColors = colors;
    UpdateColor(1);
}

void ColoredButton::UpdateColor(float brightness) {
    const ThemePtr theme = ThemeManager::Theme();
    if (!overrideColors && !theme)
        return;
    StateColors colors = overrideColors
                             ? *overrideColors
                             : (running ? theme->code.buttonExec : theme->ui.button).ToColorBlock();
    // Only the normal colour moves: 1.25 takes it a quarter of the way to the pressed one, and the
    // clamp holds values below 1 or above 2 at the ends.
    colors.normal = Lerp(colors.normal, colors.pressed, std::clamp(brightness - 1, 0.0f, 1.0f));
    button.SetColors(colors);
}

void ColoredButton::ApplyTheme(const ColorTheme& theme) {
    if (nameText)
        nameText->SetColor(theme.ui.buttonText);
    if (icon)
        icon->SetColor(theme.ui.buttonText);
    UpdateColor(1);
}

void ColoredButton::ShowRestingLook() {
    // The button ends up enabled, whatever it was before.
    button.SetEnabled(false);
    button.SetEnabled(true);
}

void ColoredButton::SetTooltipDescription(std::string_view key) {
    if (tooltipDescription == key)
        return;
    tooltipDescription = key;
    // A copy, since the tooltip asks again and so replaces the callback.
    if (const std::function<void()> update = updateTooltipCallback)
        update();
}

std::optional<TooltipInfo> ColoredButton::GetTooltipInfo(std::function<void()> updateTooltip) {
    // Stored before the early return, so that a description set later can still bring up a tooltip
    // where there was none.
    updateTooltipCallback = std::move(updateTooltip);
    if (tooltipDescription.empty() && tooltipNotice.empty())
        return std::nullopt;
    TooltipInfo info;
    info.text = Localizer::Localize(tooltipNotice.empty() ? tooltipDescription : tooltipNotice);
    // A notice also skips the hover delay. It is not cleared here, so it survives repeated queries
    // until TooltipGone.
    info.delay = tooltipNotice.empty() ? TooltipInfo::HOVER_DELAY : 0;
    info.anchor = tooltipAnchor;
    info.keepClear = tooltipKeepClear;
    if (tooltipPos)
        info.fixedPosition = tooltipPos->ToWorld(Vec2(0));
    else
        info.neighbours = [self = engine::Ref(this)] {
            // The callback can outlive the button, so it holds a Ref and gives an empty list once
            // the button is gone.
            return self ? self->SiblingButtons() : std::vector<Rect>{};
        };
    return info;
}

// A tooltip at the pointer leaves the buttons beside this one in sight, since the pointer may go there next.
std::vector<Rect> ColoredButton::SiblingButtons() const {
    std::vector<Rect> rects;
    const engine::Object* row = Owner().Parent();
    if (!row)
        return rects;
    for (const std::unique_ptr<engine::Object>& child : row->Children()) {
        const ColoredButton* other = child->Get<ColoredButton>();
        if (other && other != this && child->IsActiveInHierarchy())
            rects.push_back(other->GetRect().WorldRect());
    }
    return rects;
}

void ColoredButton::OnPointerEnter(PointerEvent& event) {
    if (button.IsInteractable() && SimpleButton::IsMouse(event))
        UISounds::Hover();
}

void ColoredButton::OnPointerDown(PointerEvent&) {
    if (button.IsInteractable() || pressSoundWhenNotInteractable)
        UISounds::Press();
    if (button.IsInteractable() && holdDuration > 0)
        holdEndsAt = Time::UnscaledNow() + holdDuration;
}

void ColoredButton::Update() {
    if (holdEndsAt && Time::UnscaledNow() >= *holdEndsAt) {
        // Cleared before the event, so that one press raises it once. A press at 10.0 with a
        // duration of 0.5 fires in the first Update at or after 10.5.
        holdEndsAt.reset();
        onHeld.Raise();
    }
}

void ColoredButton::OnDisable() {
    // Otherwise an old end time would fire as soon as the button is enabled again.
    holdEndsAt.reset();
    ThemedWidget::OnDisable();
}

void RaisedColoredButton::OnCreated() {
    button = Owner().Get<Button>();
    face = button ? dynamic_cast<Image*>(button->TargetGraphic()) : nullptr;
    if (!face || &face->Owner() == &Owner())
        return SetEnabled(false);

    // The lip takes the bottom 6 units, so the face's centre lies 3 higher and the other children
    // move up with it. The stretch comes afterwards and places the face itself.
    RaiseContent(STICK_OUT / 2);
    Node(*face).Stretch(Edges{.bottom = STICK_OUT});
    // Negative padding enlarges the target, here down over the lip.
    face->rayPadding = {.bottom = -STICK_OUT};

    const Node lip = Node(*this).Child("Shadow").Stretch().IgnoreLayout();
    // Taking over the face's index puts the lip behind the face.
    lip.GetObject().SetSiblingIndex(face->Owner().SiblingIndex());
    shadow = &lip.Add<Image>(face->GetSprite());
    shadow->SetPixelsPerUnitMultiplier(face->PixelsPerUnitMultiplier());
    shadow->rayTarget = false;
    LateUpdate();
}

void RaisedColoredButton::LateUpdate() {
    if (face && shadow)
        shadow->SetColor(SimpleButton::ShadowOf(face->GetColor() * face->Tint()));
}

void RaisedColoredButton::OnPointerEnter(PointerEvent&) {
    pointerInside = true;
    Refresh();
}

void RaisedColoredButton::OnPointerExit(PointerEvent&) {
    pointerInside = false;
    Refresh();
}

void RaisedColoredButton::OnPointerDown(PointerEvent& event) {
    if (event.IsPrimary())
        pointerDown = pointerInside = true;
    Refresh();
}

void RaisedColoredButton::OnPointerUp(PointerEvent& event) {
    if (event.IsPrimary())
        pointerDown = false;
    Refresh();
}

void RaisedColoredButton::OnDisable() {
    pointerDown = pointerInside = false;
    Refresh();
}

void RaisedColoredButton::Refresh() {
    const bool push = pointerDown && pointerInside && button && button->IsInteractable();
    const float depth = push ? STICK_OUT * PUSH_FRACTION : 0;
    if (depth == pushDepth || !face)
        return;
    // Old depth minus new: a push moves the content by 0 - 4.2 = -4.2, and the release by +4.2.
    // While pushed, the padding is -1.8 at the bottom and -4.2 at the top.
    RaiseContent(std::exchange(pushDepth, depth) - depth);
    // The target stays where the button rests, or a finger at its edge would push and release in turn.
    face->rayPadding = {.bottom = depth - STICK_OUT, .top = -depth};
}

void RaisedColoredButton::RaiseContent(float distance) {
    const Vec2 up(0, distance);
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        RectTransform* child = GetRect().ChildRect(i);
        // Only the lip's top edge moves, so its bottom stays put while the face sinks over it.
        if (shadow && child == &shadow->GetRect())
            child->SetOffsets(child->OffsetMin(), child->OffsetMax() + up);
        else if (child)
            child->SetAnchoredPosition(child->AnchoredPosition() + up);
    }
}

void PressFeedback::OnPointerDown(PointerEvent& event) {
    const Selectable* control = Owner().Get<Selectable>();
    if (event.IsPrimary() && control && control->IsInteractable())
        UISounds::Press();
}

} // namespace qeld
