/*
 * Makes the popup's view when the first message needs it, passes messages on to it, and notes the
 * frame of closing for BlocksHotkeys.
 */
#include "ui/panels/warning_popup.h"

#include "engine/scene/time.h"
#include "ui/panels/game_warning_popup.h"
#include "ui/widgets/templates.h"

namespace qeld {

void WarningPopup::ShowPopup(std::u16string_view text, std::vector<ButtonData> buttons) {
    if (!view)
        view = &AddPortCanvas(Owner(), "GameWarningPopup", style::POPUP_ORDER).Add<GameWarningPopup>();
    view->Open(text, buttons);
}

void WarningPopup::ShowMessage(std::u16string_view text) {
    ShowPopup(text, {{"ok", [this] { Close(); }}});
}

void WarningPopup::Close() {
    if (!IsOpen())
        return;
    closedAtFrame = engine::Time::FrameCount();
    view->Close();
}

bool WarningPopup::IsOpen() const {
    return view && view->IsOpen();
}

bool WarningPopup::BlocksHotkeys() {
    // The key that closed the popup still counts as pressed for components updated later in that
    // frame. Closed in frame 120, it frees the hotkeys in 121.
    return Inst() && (Inst()->IsOpen() || Inst()->closedAtFrame == engine::Time::FrameCount());
}

} // namespace qeld
