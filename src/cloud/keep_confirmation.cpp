/*
 * Builds a popup that shows one version card again and asks for the final choice with two buttons.
 * OnCreated makes the widgets once, Open fills them and shows the popup, and either button closes
 * it before raising its event. While it is open, LateUpdate shrinks the canvas over a few frames
 * until the popup's frame fits the safe area.
 */
#include "cloud/keep_confirmation.h"

#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "ui/layout/layout_elements.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float FIT_MARGIN = 1.02f;
constexpr float FIT_TOLERANCE = 0.5f;
constexpr int MAX_FIT_PASSES = 4;
constexpr PopupMetrics METRICS{
    .portraitMargin = 18, .landscapeWidth = 520, .landscapeMaxFraction = 0.72f, .squareWidth = 602};

} // namespace

KeepConfirmation::KeepConfirmation()
    : CloudSavePopup(
          {.metrics = METRICS, .backdropColor = PortColor::MenuBackdrop, .overMenuBackdropAlpha = 0.6f}) {
    backCloses = true;
}

void KeepConfirmation::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node content(Frame());
    title = &AddPlainLabel(content.Child("Title"), style::TITLE, PortColor::Title);
    OneLineLabel::Apply(*title);
    card = &VersionCard::AddTo(content.Child("Card"));
    // The card only displays here: it takes no press and shows no tick, yet wears the chosen
    // colours.
    card->SetPressable(false);
    card->SetShowsCheck(false);
    card->SetChosen(true);
    body = &AddPlainLabel(content.Child("Body"), style::BODY, PortColor::Text);
    const Node row = content.Child("Buttons").Row({.spacing = style::GAP, .expandWidth = true});
    buttons = &row.GetObject();
    SimpleButton& back = AddTextButton(row.Child("Back").Preferred(X, 0), "back");
    keep = &AddTextButton(row.Child("Keep").Preferred(X, 0), "cloud_conflict_keep", ButtonLook::Primary);
    Guard(back);
    Guard(*keep);
    // Close comes first, so a handler of the event may open this popup again without the close
    // undoing it.
    Keep(back.onClick.Subscribe([this] {
        Close();
        backPressed.Raise();
    }));
    Keep(keep->onClick.Subscribe([this] {
        Close();
        keepPressed.Raise();
    }));
}

void KeepConfirmation::Open(const VersionCard::Content& content, size_t number) {
    title->SetText(Format(Localizer::Localize("cloud_conflict_confirm_title"), number));
    body->SetText(Localizer::Localize("cloud_conflict_confirm_body"));
    if (Label* label = keep->TextLabel())
        label->SetText(Format(Localizer::Localize("cloud_conflict_keep"), number));
    card->Bind(content);
    Show();
}

// A zoom raises a change of shape too; only a new shape starts the fit again.
void KeepConfirmation::OnShapeChanged(EShape shape) {
    // `fittedShape` starts empty and so differs from any shape: the first call always resets the
    // count.
    if (std::exchange(fittedShape, shape) != shape)
        fitPasses = 0;
}

// The canvas zooms out, a little more than needed, until the whole card and its buttons fit the safe area.
void KeepConfirmation::LateUpdate() {
    CloudSavePopup::LateUpdate();
    // Each shrink changes what the next frame measures; the cap keeps a popup that never fits from
    // zooming out without end.
    if (!IsOpen() || fitPasses >= MAX_FIT_PASSES)
        return;
    const float height = Frame().Size().y;
    const float room = SafeRect().Size().y;
    if (room <= 0 || height - room <= FIT_TOLERANCE)
        return;
    // Height and room are measured under the shrink already in force, so the new factor multiplies
    // it: from 1, a height of 1100 in a room of 1000 gives 1 * 1.1 * 1.02 = 1.122.
    ShapeScaler().SetShrink(ShapeScaler().Shrink() * height / room * FIT_MARGIN);
    ++fitPasses;
}

float KeepConfirmation::ContentWidth() const {
    return VersionCard::MAX_WIDTH + 2 * style::PADDING;
}

} // namespace qeld
