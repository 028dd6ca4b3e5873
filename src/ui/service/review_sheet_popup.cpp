/*
 * Builds a popup with a headline, a row of star icons and a close button, and tells the caller
 * when it has closed. The callback runs from OnClosed and not from the button's handler, so it is
 * tied to the closing itself.
 */
#include "ui/service/review_sheet_popup.h"

#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr int STARS = 5;
constexpr float STAR_SIZE = 52;

} // namespace

void ReviewSheetPopup::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node card(Frame());
    AddLabel(card.Child("Headline"), "service_review_headline", style::TITLE, PortColor::Title,
             TextAlignment::Center);
    const Node stars =
        card.Child("Stars").Row({.spacing = style::SMALL_GAP, .alignment = Anchor::MiddleCenter});
    for (int i = 0; i < STARS; ++i)
        AddIcon(stars.Child("Star").Fixed(Vec2(STAR_SIZE)), Icon::Star, PortColor::Accent);
    SimpleButton& close = AddTextButton(card.Child("Close"), "service_review_close");
    Guard(close);
    closeClicked = close.onClick.Subscribe([this] { Close(); });
}

void ReviewSheetPopup::Show(std::function<void()> onClosed) {
    closed = std::move(onClosed);
    CloudSavePopup::Show();
}

void ReviewSheetPopup::OnClosed() {
    CloudSavePopup::OnClosed();
    // Taking the callback out first makes it run once per Show and lets it open the sheet again
    // with a new callback.
    if (const std::function<void()> callback = std::exchange(closed, nullptr))
        callback();
}

} // namespace qeld
