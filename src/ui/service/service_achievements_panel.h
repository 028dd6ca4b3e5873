#pragma once

#include "platform/stand_in/service_screens.h"
#include "ui/panels/full_screen_panel.h"

#include <functional>

namespace qeld {

// "0.1 %", "50 %": one decimal only where it says something.
std::u16string FormatPercent(double percent);

// The game service's list of achievements, over the whole screen: each one's title, description and how
// far the player has come. Back closes it.
class ServiceAchievementsPanel : public FullScreenPanel {
public:
    ServiceAchievementsPanel() : FullScreenPanel("service_achievements_title") {}

    void Show(std::span<const ServiceAchievementRow> rows, std::function<void()> onClosed);
    size_t RowCount() const;

protected:
    void OnCreated() override;
    void OnClosed() override;

private:
    void AddRow(const ServiceAchievementRow& row);

    engine::Ref<engine::RectTransform> list;
    std::function<void()> closed;
};

} // namespace qeld
