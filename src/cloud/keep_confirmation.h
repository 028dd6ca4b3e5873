#pragma once

#include "cloud/version_card.h"
#include "ui/panels/cloud_save_popup.h"

namespace qeld {

// Asks once more before a version replaces the saves: the chosen card again, what keeping it does, and Back
// or Keep. Where the screen is too low for it, it shrinks to fit. Escape never answers it.
class KeepConfirmation : public CloudSavePopup {
public:
    KeepConfirmation();

    void Open(const VersionCard::Content& content, size_t number);

    engine::Event<> keepPressed;
    engine::Event<> backPressed;

protected:
    void OnCreated() override;
    void OnShapeChanged(EShape shape) override;
    float ContentWidth() const override;
    void OnBack() override {}
    void LateUpdate() override;

private:
    int fitPasses = 0;
    std::optional<EShape> fittedShape;

    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> body;
    engine::Ref<engine::Object> buttons;
    engine::Ref<SimpleButton> keep;
    engine::Ref<VersionCard> card;
};

} // namespace qeld
