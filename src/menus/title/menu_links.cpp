/*
 * Loads the menus' addresses from a JSON asset and uses them: the community button goes through
 * the menu, and the feedback form opens at quit.
 */
#include "menus/title/menu_links.h"

#include "core/options/option_holder.h"
#include "docs/window/external_links.h"
#include "engine/base/files/json_view.h"
#include "menus/menu.h"
#include "ui/widgets/simple_button.h"

namespace qeld {

MenuLinks MenuLinks::Load() {
    const auto view = engine::JsonView::LoadAsset("MenuLinks.json");
    MenuLinks links;
    view.Read("communityInvitation", links.communityInvitation);
    view.Read("formUrl", links.formUrl);
    view.Read("simplifiedChineseFormUrl", links.simplifiedChineseFormUrl);
    view.Read("limitToSteamAppId", links.limitToSteamAppId);
    return links;
}

std::string MenuLinks::FeedbackFormFor(std::string_view language) const {
    // Any app id but 0 turns the form off for every language. Otherwise "ZH" gets its own form, or
    // the general one while its own is empty.
    if (limitToSteamAppId != 0)
        return {};
    return language == "ZH" && !simplifiedChineseFormUrl.empty() ? simplifiedChineseFormUrl : formUrl;
}

void DiscordMenuButton::OnCreated() {
    Keep(button.onClick.Subscribe([this] { OnTapped(); }));
}

void DiscordMenuButton::OnTapped() {
    menu.JoinDiscord();
}

void OpenFeedbackForm::OnApplicationQuit() {
    // The language is read at quit, so a change made during the run still decides the form.
    if (const std::string form = links.FeedbackFormFor(OptionHolder::GetString("language", "EN"));
        !form.empty())
        OpenExternalLink(form);
}

} // namespace qeld
