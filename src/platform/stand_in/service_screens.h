#pragma once

#include "services/stand_in/service_folder.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qeld {

struct ServiceAchievementRow {
    std::u16string title;
    std::u16string description;
    double percent = 0;
    bool done = false;
};

// The screens that the stand-in game service shows over the game, as the real one would. The interface
// draws them; each calls back once, on the main thread, when the player leaves it.
class IServiceScreens {
public:
    virtual ~IServiceScreens() = default;

    virtual void ShowAchievements(std::vector<ServiceAchievementRow> rows,
                                  std::function<void()> onClosed) = 0;
    // None when the player cancels.
    virtual void ChooseAccount(std::vector<ServiceAccount> accounts,
                               std::function<void(std::optional<ServiceAccount>)> onChosen) = 0;
    virtual void ShowReviewSheet(std::function<void()> onClosed) = 0;
};

} // namespace qeld
