/*
 * Offers a list of accounts as buttons and hands the choice to the callback given to Show. The
 * account buttons, Cancel and Back all end in Choose, where nullopt means that no account was
 * picked. Show rebuilds the account rows and their click subscriptions on each call, while the
 * title and Cancel come from OnCreated.
 */
#include "ui/service/account_chooser_popup.h"

#include "engine/base/text/unicode.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

} // namespace

void AccountChooserPopup::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node card(Frame());
    AddLabel(card.Child("Title"), "service_chooser_title", style::TITLE, PortColor::Title,
             TextAlignment::Center);
    // The spacing adds how far a button sticks out, so that a full GAP stays clear between rows.
    const float lip = SimpleButton::StickOutOf(SimpleButton::Depth::Regular);
    rows = &card.Child("Accounts").Column({.spacing = style::GAP + lip, .expandWidth = true}).GetRect();
    SimpleButton& cancel = AddTextButton(card.Child("Cancel"), "service_chooser_cancel");
    Guard(cancel);
    cancelClicked = cancel.onClick.Subscribe([this] { Choose(std::nullopt); });
}

void AccountChooserPopup::Show(std::vector<ServiceAccount> accounts,
                               std::function<void(std::optional<ServiceAccount>)> onChosen) {
    rows->Owner().DestroyChildren();
    accountClicks.clear();
    for (ServiceAccount& account : accounts) {
        // The label looks its text up as a key, and a display name is none, so it shows as it stands.
        SimpleButton& button = AddTextButton(Node(*rows).Child("Account"), "", ButtonLook::Primary);
        button.Owner().GetInChildren<Label>()->SetText(ToUtf16(account.displayName));
        Guard(button);
        // The lambda holds its own copy of the account, since the list passed to Show is gone by
        // the time of a click.
        accountClicks.push_back(button.onClick.Subscribe([this, account] { Choose(account); }));
    }
    chosen = std::move(onChosen);
    CloudSavePopup::Show();
}

void AccountChooserPopup::Choose(std::optional<ServiceAccount> account) {
    Close();
    // The member is emptied before the call, so one Show is answered at most once, and a callback
    // that calls Show again does not lose its new callback.
    if (const auto callback = std::exchange(chosen, nullptr))
        callback(std::move(account));
}

} // namespace qeld
