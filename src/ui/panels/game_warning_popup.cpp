/*
 * Builds the buttons of a warning anew on each Open and picks the callback that the back key runs.
 * AddButton starts every button in the row; ArrangeButtons, called once the frame has its width,
 * moves them all to the row or the column. The order of `answers` is the order on screen.
 */
#include "ui/panels/game_warning_popup.h"

#include "engine/canvas/layout/layout.h"
#include "ui/layout/better_content_size_fitter.h"
#include "ui/panels/window_stack.h"
#include "ui/widgets/templates.h"

#include <algorithm>

namespace qeld {
namespace {

using namespace engine;

constexpr std::string_view CANCEL_KEY = "cancel";
constexpr std::string_view DELETE_KEY = "delete";

// A copy, because a callback may open the popup anew and so drop the one that is running.
void Run(const std::function<void()>& callback) {
    // An empty function is skipped, since calling one throws; a back key without an action ends
    // here.
    if (const std::function<void()> copy = callback)
        copy();
}

} // namespace

void GameWarningPopup::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node card(Frame());
    body = &AddLabel(card.Child("Body"), "", style::BODY, PortColor::Text, TextAlignment::Center);
    row = &card.Child("Buttons").Row({.spacing = style::GAP, .expandWidth = true}).GetRect();
    const float lip = SimpleButton::StickOutOf(SimpleButton::Depth::Regular);
    column =
        &card.Child("Buttons Column").Column({.spacing = style::GAP + lip, .expandWidth = true}).GetRect();
}

void GameWarningPopup::Open(std::u16string_view text, std::span<const WarningPopup::ButtonData> buttons) {
    body->SetText(text);
    for (const Answer& answer : std::exchange(answers, {})) {
        answer.button->Owner().SetActive(false);
        answer.button->Owner().Destroy();
    }

    // With several buttons and no "cancel" among them this stays empty, and the back key does
    // nothing.
    backAction = buttons.size() == 1 ? buttons.front().callback : nullptr;
    bool hasPrimary = false;
    for (const WarningPopup::ButtonData& data : buttons) {
        if (data.text == CANCEL_KEY) {
            backAction = data.callback;
            AddButton(data, ButtonLook::Regular);
            // Brings the button just added from the end to the front: "ok", "cancel" becomes
            // "cancel", "ok". ArrangeButtons carries that order over to the screen.
            std::rotate(answers.begin(), answers.end() - 1, answers.end());
        } else {
            // What cannot be undone is never the inviting choice.
            const bool primary = data.text != DELETE_KEY && !std::exchange(hasPrimary, true);
            // For "delete", "ok", "retry" only "ok" is primary: "delete" stops the test before the
            // exchange, so it does not use up the one primary place.
            AddButton(data, primary ? ButtonLook::Primary : ButtonLook::Regular);
        }
    }
    Show();
}

void GameWarningPopup::AddButton(const WarningPopup::ButtonData& data, ButtonLook look) {
    // With no preferred width of their own, the buttons share the row evenly.
    const Node node = Node(*row).Child(data.text).Preferred(X, 0);
    // The last message may have stacked its buttons and left the row off.
    row->Owner().SetActive(true);
    SimpleButton& button = AddTextButton(node, data.text, look);
    Guard(button);
    // The handler holds its own copy of the callback, because the caller's button data need not
    // outlive Open.
    answers.push_back({&button, button.onClick.Subscribe([callback = data.callback] { Run(callback); })});
}

void GameWarningPopup::ArrangeButtons() {
    arrangedForWidth = Frame().Size().x;
    // At least 1, so that a message without buttons does not divide by zero.
    const auto count = static_cast<float>(std::max<size_t>(answers.size(), 1));
    // With a gap of 10, three buttons in a row 500 wide get (500 - 20) / 3 = 160 each. One label
    // that needs more stacks them all.
    const float share = (ParentInnerSize(*row).x - style::GAP * (count - 1)) / count;
    const bool stacked = std::ranges::any_of(
        answers, [&](const Answer& answer) { return answer.button->WidthForLabel() > share; });

    for (const Answer& answer : answers) {
        Object& object = answer.button->Owner();
        object.SetParent((stacked ? column : row)->Owner());
        // Moving each to the end in turn leaves the children in the order of `answers`, whatever
        // it was before.
        object.SetAsLastSibling();
    }
    row->Owner().SetActive(!stacked);
    column->Owner().SetActive(stacked);
}

void GameWarningPopup::KeepPlaced() {
    CloudSavePopup::KeepPlaced();
    // The frame's width can change without a change of shape, and each button's share of the row
    // with it.
    if (!Approximately(Frame().Size().x, arrangedForWidth))
        ArrangeButtons();
}

void GameWarningPopup::OnBack() {
    // A back press right after opening is ignored, like a press on a guarded button. The callback
    // decides whether the popup closes; `backCloses` plays no part here.
    if (!JustOpened() && !WindowStack::BackIsTakenFrom(*this))
        Run(backAction);
}

} // namespace qeld
