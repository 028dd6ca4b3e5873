/*
 * Wraps a text button that offers the action of a tooltip. Show stores the action and repaints,
 * ApplyTheme carries its text, state and colours over to the button, and Update repaints when
 * availability changes. With no action stored, nothing is painted and a click does nothing.
 */
#include "ui/widgets/tooltip_action_button.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr style::ButtonSize SIZE{
    .height = TooltipActionButton::HEIGHT, .corner = 12, .fontSize = 30, .iconSize = 0};
constexpr Color DISABLED_FACE = Color::Rgb(0x8A8A8A);

} // namespace

void TooltipActionButton::OnCreated() {
    button = &AddTextButton(*this, "", ButtonLook::Regular, SIZE);
    clicked = button->onClick.Subscribe([this] { Click(); });
}

void TooltipActionButton::Show(TooltipAction value) {
    action = std::move(value);
    Owner().SetActive(true);
    Repaint();
}

void TooltipActionButton::Hide() {
    action.reset();
    Owner().SetActive(false);
}

void TooltipActionButton::Update() {
    if (action && IsAvailable() != button->Interactable())
        Repaint();
    MatchPortDepth();
}

bool TooltipActionButton::IsAvailable() const {
    // Callers must first check that there is an action. An empty function counts as available.
    return !action->interactable || action->interactable();
}

void TooltipActionButton::ApplyTheme(const ColorTheme& theme) {
    if (!action)
        return;
    button->TextLabel()->SetText(ToUtf16(action->labelKey));
    // This comes before the colours, which are chosen by the state it sets.
    button->SetInteractable(IsAvailable());
    if (!button->Interactable())
        button->SetOwnColors(DISABLED_FACE, Color::WHITE);
    else if (action->style == TooltipAction::Style::Secondary)
        button->SetOwnColors(SECONDARY_FACE, Color::WHITE);
    else
        button->SetOwnColors(theme.ui.button.normal, theme.ui.buttonText);
}

// The action usually dismisses its tooltip, and with that its own record.
void TooltipActionButton::Click() const {
    // Runs a copy, since Hide resets the stored action and would destroy the function while it
    // runs.
    if (const std::function<void()> run = action ? action->onClick : nullptr)
        run();
}

// The lip is as deep as those of the menus, whatever the scale of the tooltip.
void TooltipActionButton::MatchPortDepth() const {
    // If menus draw 2 pixels per unit and the tooltip 4, the scale is 2 * 0.25 = 0.5: a lip of 6
    // units becomes 3, which is 12 pixels in both.
    const float unitsPerPixel = GetRect().ToLocalVector({0, 1}).y;
    if (UIScale::Applies())
        button->SetDepthScale(UIScale::PortPixelsPerUnit() * unitsPerPixel);
}

} // namespace qeld
