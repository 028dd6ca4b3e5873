#pragma once

#include "platform/stand_in/service_screens.h"
#include "ui/panels/cloud_save_popup.h"

#include <functional>

namespace qeld {

// The game service's account chooser: one button per account on the device, and Cancel.
class AccountChooserPopup : public CloudSavePopup {
public:
    void Show(std::vector<ServiceAccount> accounts,
              std::function<void(std::optional<ServiceAccount>)> onChosen);

protected:
    void OnCreated() override;
    void OnBack() override { Choose(std::nullopt); }

private:
    void Choose(std::optional<ServiceAccount> account);

    engine::Ref<engine::RectTransform> rows;
    engine::Subscription cancelClicked;
    std::vector<engine::Subscription> accountClicks;
    std::function<void(std::optional<ServiceAccount>)> chosen;
};

} // namespace qeld
