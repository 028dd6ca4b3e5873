#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace qeld {

// The addresses that the menus open in the browser (assets/MenuLinks.json). Each may be empty, and then
// nothing opens it: no button shows for an empty community invitation, and no form opens at quit.
struct MenuLinks {
    std::string communityInvitation;
    std::string formUrl;
    std::string simplifiedChineseFormUrl;
    // A build for one store page leaves the feedback form to that store.
    int limitToSteamAppId = 0;

    static MenuLinks Load();

    // The form for the game's language, or empty for none.
    std::string FeedbackFormFor(std::string_view language) const;
};

class Menu;
class SimpleButton;

// The title's community button, which opens the invitation through the game menu. The title makes it only
// while there is an invitation.
class DiscordMenuButton : public engine::Component {
public:
    DiscordMenuButton(Menu& menu, SimpleButton& button) : menu(menu), button(button) {}

    void OnTapped();

private:
    void OnCreated() override;

    Menu& menu;
    SimpleButton& button;
};

// Opens the feedback form in the browser when the app quits.
class OpenFeedbackForm : public engine::Component {
public:
    explicit OpenFeedbackForm(MenuLinks links) : links(std::move(links)) {}

private:
    void OnApplicationQuit() override;

    MenuLinks links;
};

} // namespace qeld
