#pragma once

#include "ui/panels/cloud_save_popup.h"
#include "ui/panels/warning_popup.h"

#include <span>

namespace qeld {

enum class ButtonLook;

namespace engine {
class Label;
}

// What a WarningPopup shows: the message, and the buttons in a row, or in a column when a label would not
// fit its share of the row. The back key answers "cancel", or the only button.
class GameWarningPopup : public CloudSavePopup {
public:
    void Open(std::u16string_view text, std::span<const WarningPopup::ButtonData> buttons);

protected:
    void OnCreated() override;
    void OnShapeChanged(EShape) override { ArrangeButtons(); }
    void KeepPlaced() override;
    void OnBack() override;

private:
    struct Answer {
        engine::Ref<SimpleButton> button;
        engine::Subscription clicked;
    };

    void AddButton(const WarningPopup::ButtonData& data, ButtonLook look);
    void ArrangeButtons();

    engine::Ref<engine::Label> body;
    engine::Ref<engine::RectTransform> row;
    engine::Ref<engine::RectTransform> column;
    std::vector<Answer> answers;
    std::function<void()> backAction;
    float arrangedForWidth = 0;
};

} // namespace qeld
