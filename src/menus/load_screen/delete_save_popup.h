#pragma once

#include "engine/base/event.h"
#include "menus/load_screen/save_card.h"
#include "ui/panels/cloud_save_popup.h"

#include <cstdint>

namespace qeld {

// Asks before a slot is deleted, showing the slot's card so that the player sees which farm goes.
class DeleteSavePopup : public CloudSavePopup {
public:
    DeleteSavePopup() : CloudSavePopup(Settings{.belongsToViewUnder = true}) {}

    engine::Event<> deletePressed;

    void Open(const SaveCard::Content& content);
    // Open, or closed during this frame.
    bool TakesEscape() const;

protected:
    void OnCreated() override;
    void OnBack() override;
    void OnClosed() override;

private:
    engine::Ref<engine::Label> title;
    engine::Ref<SaveCard> card;
    std::int64_t closedAtFrame = -1;
};

} // namespace qeld
