#pragma once

#include "ui/panels/cloud_save_popup.h"

#include <functional>

namespace qeld {

// The store's rating sheet: a headline over five stars, and a button that closes it.
class ReviewSheetPopup : public CloudSavePopup {
public:
    void Show(std::function<void()> onClosed);

protected:
    void OnCreated() override;
    void OnClosed() override;

private:
    engine::Subscription closeClicked;
    std::function<void()> closed;
};

} // namespace qeld
