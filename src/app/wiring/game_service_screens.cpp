#include "app/wiring/game_service_screens.h"

#include "engine/scene/object.h"
#include "ui/service/account_chooser_popup.h"
#include "ui/service/review_sheet_popup.h"
#include "ui/service/service_achievements_panel.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

// Above every menu and popup of the game, as the system's own screens are.
constexpr int SERVICE_ORDER = style::POPUP_ORDER + 100;

} // namespace

void GameServiceScreens::ShowAchievements(std::vector<ServiceAchievementRow> rows,
                                          std::function<void()> onClosed) {
    // The first call builds the panel; later calls find the reference set and only show the same
    // panel with new rows and a new callback.
    if (!achievements)
        achievements =
            &AddPortCanvas(Owner(), "ServiceAchievements", SERVICE_ORDER).Add<ServiceAchievementsPanel>();
    achievements->Show(rows, std::move(onClosed));
}

void GameServiceScreens::ChooseAccount(std::vector<ServiceAccount> accounts,
                                       std::function<void(std::optional<ServiceAccount>)> onChosen) {
    if (!chooser)
        chooser = &AddPortCanvas(Owner(), "ServiceAccountChooser", SERVICE_ORDER).Add<AccountChooserPopup>();
    chooser->Show(std::move(accounts), std::move(onChosen));
}

void GameServiceScreens::ShowReviewSheet(std::function<void()> onClosed) {
    if (!reviewSheet)
        reviewSheet = &AddPortCanvas(Owner(), "ServiceReviewSheet", SERVICE_ORDER).Add<ReviewSheetPopup>();
    reviewSheet->Show(std::move(onClosed));
}

} // namespace qeld
