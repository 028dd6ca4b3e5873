#pragma once

#include "engine/scene/component.h"
#include "platform/stand_in/service_screens.h"

namespace qeld {

class AccountChooserPopup;
class ReviewSheetPopup;
class ServiceAchievementsPanel;

// Shows the stand-in game service's screens over whatever scene is loaded, above the game's own menus.
// It lives on the persistent object of the platform, beside the handler that uses it.
class GameServiceScreens : public engine::Component, public IServiceScreens {
public:
    void ShowAchievements(std::vector<ServiceAchievementRow> rows, std::function<void()> onClosed) override;
    void ChooseAccount(std::vector<ServiceAccount> accounts,
                       std::function<void(std::optional<ServiceAccount>)> onChosen) override;
    void ShowReviewSheet(std::function<void()> onClosed) override;

    ServiceAchievementsPanel* AchievementsPanel() const { return achievements; }

private:
    engine::Ref<ServiceAchievementsPanel> achievements;
    engine::Ref<AccountChooserPopup> chooser;
    engine::Ref<ReviewSheetPopup> reviewSheet;
};

} // namespace qeld
